// Chompa meeting the ghosts, and the loss of a life.
#include "vnt_random.h"
#include "vnt_collision.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "vnt_main.h"
#include "vnt_pills.h"
#include "vnt_play.h"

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
    cues.release_keys = true;
}

static void normal_chompa_rate()
{
    cues.chompa_pace = chompa.ts;
}

bool ghost_contact(int i, int cplayer, int64_t now)
{
    GHOST &g = ghost[i];
    PLAYER &p = player[cplayer];

    // a blue ghost is eaten, thaws if frozen, and its eyes head home
    if (g.scared) {
        // the cry is drawn whether sound is on or not: the sound setting must not change the game
        const SOUND cry[3] = {SOUND_GHOST1, SOUND_GHOST2, SOUND_GHOST3};
        cue_sound(cry[rules_rand() % 3], setting.pan);
        g.dead = true;
        g.scared = false;
        g.frozen = false;
        add_points(ghostscore, false, false, true, cplayer, now);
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
        cue_level_over();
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
    cue_caught(cplayer);
    p.dead = true;
    redraw = false;
    return true;
}

void end_life_effects()
{
    // a lost life ends run mode, SPEED, GLUE and every other tool effect, and clears the pickup cell
    init_chompa();
    normal_chompa_rate();
    ghost[0].ts = TIMER_SPEED * (setting.suicide + 1);
    cues.ghost_pace = ghost[0].ts;
    pickup.active = INACTIVE;
    tool.active = INACTIVE;
    for (bool &t : tool_inuse)
        t = false;
}

void take_life(int cplayer)
{
    PLAYER &p = player[cplayer];
    if (p.lives > 0)
        p.lives -= 1;
    p.energy = 0;
    p.extra_time = false;
    tool.use_time = TOOL_USE_TIME >> setting.suicide;
}

void chompa_to_start(int cplayer)
{
    if (player[cplayer].lives == 0)
        return;
    chompa.cur_img = 1;
    chompa.map = level->player;
    chompa.x = chompa.ox = TILE_SIZE * level->player.x + 16;
    chompa.y = chompa.oy = TILE_SIZE * level->player.y + 16;
    chompa.dx = 1;
    chompa.dy = 0;
}

void cue_caught(int cplayer)
{
    cues.caught = true;
    cues.caught_player = cplayer;
}

void lose_life(int cplayer)
{
    end_life_effects();
    take_life(cplayer);
    chompa_to_start(cplayer);
}
