// Chompa meeting the ghosts, and the loss of a life.
#include "vnt_collision.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "a5_error.h"
#include "vnt_banner.h"
#include "vnt_init.h"
#include "vnt_main.h"
#include "vnt_pills.h"
#include "vnt_play.h"
#include "vnt_sound.h"

#if __has_include("vnt_draw.h")
#include "vnt_draw.h"
#else
bool update_screen(int cplayer);
#endif

void (*death_sequence)(int cplayer) = player_dies;

bool vnt_collision(CHOMPA *p, GHOST *g)
{
    if (g->dead)
        return false;
    const double dist_x = p->x - (g->x + 16.0);
    const double dist_y = p->y - (g->y + 16.0);
    const int rt = std::abs((int)(g->r + p->r));
    if (std::abs((int)dist_x) > rt || std::abs((int)dist_y) > rt)
        return false;
    return std::sqrt(dist_x * dist_x + dist_y * dist_y) <= rt;
}

static void release_keys()
{
    std::memset(pressed_key, 0, sizeof pressed_key);
}

static void normal_chompa_rate()
{
    if (chompa.timer)
        al_set_timer_speed(chompa.timer, 1.0 / chompa.ts);
}

bool ghost_contact(int i, int cplayer)
{
    GHOST &g = ghost[i];
    PLAYER &p = player[cplayer];

    // a blue ghost is eaten, thaws if frozen, and its eyes head home
    if (g.scared) {
        if (setting.sound_on) {
            ALLEGRO_SAMPLE *cry[3] = {sfx_ghost1, sfx_ghost2, sfx_ghost3};
            play_sound(cry[std::rand() % 3], setting.pan);
        }
        g.dead = true;
        g.scared = false;
        g.frozen = false;
        add_points(ghostscore, false, false, true, cplayer);
        ghostscore *= 2;
        g.eyes = dir(level, &g, &g.spawn, true);
        return false;
    }
    if (p.god_mode)
        return false;

    // caught in a bonus level: the bonus ends without its reward, and no life is lost
    if (p.bonus_level != 0) {
        release_keys();
        normal_chompa_rate();
        p.clevel = p.oldlevel;
        p.dead = true;
        done = true;
        skip_level = true;
        redraw = false;
        return true;
    }
    // shields and a frozen ghost let Chompa pass through
    if (tool_inuse[SHIELDS] || g.frozen)
        return false;

    init_chompa();
    release_keys();
    normal_chompa_rate();
    chompa.dead = true;
    death_sequence(cplayer);
    p.dead = true;
    redraw = false;
    return true;
}

// Draws the play screen for the death sequence; a frame that cannot be drawn ends the game as the
// frame loop does.
static void death_frame(int cplayer)
{
    if (!update_screen(cplayer))
        shut_down_and_exit(1);
}

void player_dies(int cplayer)
{
    PLAYER &p = player[cplayer];

    ALLEGRO_BITMAP *game_over_pic = al_load_bitmap("Graphics/Game_Over.png");
    if (!game_over_pic) {
        a5_error(AT, setting.screen, "Failed to Game_Over.png");
        shut_down_and_exit(1);
    }
    const int w = al_get_bitmap_width(game_over_pic);
    const int h = al_get_bitmap_height(game_over_pic);

    if (setting.sound_on && al_is_audio_installed())
        al_stop_samples();  // the background loops and anything still sounding

    // a lost life ends run mode, SPEED, GLUE and every other tool effect, and clears the pickup cell
    init_chompa();
    normal_chompa_rate();
    ghost[0].ts = TIMER_SPEED * (setting.suicide + 1);
    if (ghost[0].timer)
        al_set_timer_speed(ghost[0].timer, 1.0 / ghost[0].ts);
    pickup.active = INACTIVE;
    tool.active = INACTIVE;
    for (bool &t : tool_inuse)
        t = false;

    play_sound(sfx_death, setting.pan);
    for (int frame = 4; frame <= 24; frame++) {
        chompa.cur_img = frame;
        death_frame(cplayer);
        al_flip_display();
        al_rest(0.08);
    }

    if (p.lives > 0)
        p.lives -= 1;
    p.energy = 0;
    p.extra_time = false;
    tool.use_time = TOOL_USE_TIME >> setting.suicide;

    // the last life: the Game Over picture unrolls downward over the maze, a row per tenth second
    if (p.lives == 0) {
        play_sound(sfx_laugh, 0.0f);
        for (int n = 50; n <= h; n++) {
            death_frame(cplayer);
            al_draw_bitmap_region(game_over_pic, 0, 0, w, n, WIDTH / 2 - w / 2, HEIGHT / 2 - h / 2, 0);
            al_flip_display();
            al_rest(0.1);
        }
    }
    al_rest(2.0);

    al_destroy_bitmap(game_over_pic);
    // the keys pressed during the sequence are dropped, but not the window's close button
    if (event_queue && drop_input())
        shut_down_and_exit(0);

    if (p.lives != 0) {
        chompa.cur_img = 1;
        chompa.map = level->player;
        chompa.x = chompa.ox = TILE_SIZE * level->player.x + 16;
        chompa.y = chompa.oy = TILE_SIZE * level->player.y + 16;
        chompa.dx = 1;
        chompa.dy = 0;
    }
}
