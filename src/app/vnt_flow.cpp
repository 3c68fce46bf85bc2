// The game flow: the main menu, the turn loop of one to four players, level starts (load or
// resume), level completion, bonus levels, and game over with the Hall of Fame.
#include "vnt_flow.h"

#include <allegro5/allegro_audio.h>
#include <cstdio>

#include "a5_error.h"
#include "vnt_catalogue.h"
#include "vnt_display.h"
#include "vnt_draw.h"
#include "vnt_fame.h"
#include "vnt_ghosts.h"
#include "vnt_hiscore.h"
#include "vnt_init.h"
#include "vnt_loop.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_menu.h"
#include "vnt_banner.h"
#include "vnt_callout.h"
#include "vnt_comfort_look.h"
#include "vnt_play.h"
#include "vnt_sound.h"
#include "vnt_sound_cues.h"

#define NEW_GAME_LIVES 3        // lives of every player at the start of a game
#define LEVEL_BONUS 10000u      // points for every level cleared
#define BONUS_LEVEL_BONUS 50000u // points for clearing a bonus level
#define PVALUE_STEP 1000u       // a pickup is worth this much more after every level...
#define PVALUE_MAX 20000u       // ...until it is worth this much
#define GROW_STEP 16            // pixels the maze grows by per picture at a level start
#define FLASH_TIMES 3           // the walls flash this often when a level is cleared
#define FLASH_PAUSE 0.3         // seconds per flash picture

// ---------------------------------------------------------------- decisions

void new_game(int players)
{
    for (int i = 0; i < players && i < 4; i++)
        player[i].lives = player[i].oldlives = NEW_GAME_LIVES;
}

int next_player(int cplayer)
{
    for (int i = cplayer + 1; i < 4; i++)
        if (player[i].lives > 0)
            return i;
    for (int i = 0; i < cplayer; i++)
        if (player[i].lives > 0)
            return i;
    return cplayer;
}

bool level_needs_load(int cplayer)
{
    const PLAYER &p = player[cplayer];
    return p.clevel != p.oldlevel || p.bonus_level != 0 || game_loaded;
}

void place_actors(int cplayer, int64_t now)
{
    const PLAYER &p = player[cplayer];
    if (p.bonus_level == 0) {
        // a bonus level keeps the pickup and tool records as the interrupted level left them
        init_pickups(level);
        init_tools(level);
        tool.use_time = (p.extra_time ? tool.wait : TOOL_USE_TIME) >> setting.suicide;
    }
    tool.cntr = pickup.cntr = now;

    chompa.cur_img = 1;
    chompa.map = level->player;
    chompa.x = chompa.ox = TILE_SIZE * chompa.map.x + TILE_SIZE / 2;
    chompa.y = chompa.oy = TILE_SIZE * chompa.map.y + TILE_SIZE / 2;
    chompa.dx = 1;
    chompa.dy = 0;
    chompa.rot = 0.0f;
    chompa.flip = 0;

    for (int i = 0; i < 4; i++) {
        GHOST &g = ghost[i];
        g.scared = g.dead = g.frozen = false;
        g.spawn = g.map = level->ghost[i];
        g.x = g.ox = TILE_SIZE * g.spawn.x;
        g.y = g.oy = TILE_SIZE * g.spawn.y;
        g.eyes = dir(level, &g, &chompa.map, true);
        g.dx = g.dy = 0;
        switch (g.eyes) {
        case 0: g.dy = 1; break;
        case 1: g.dx = -1; break;
        case 2: g.dx = 1; break;
        case 3: g.dy = -1; break;
        default: break;  // no way out: the ghost stands
        }
    }
}

void level_started(int cplayer)
{
    PLAYER &p = player[cplayer];
    if (p.bonus_level == 0 || game_loaded)
        p.oldlevel = p.clevel;
    chompa.dead = false;
    game_loaded = false;
}

bool no_lives_left()
{
    for (const PLAYER &p : player)
        if (p.lives > 0)
            return false;
    return true;
}

// Points added outside a Chompa step raise the best score at once, so that no banner or frame
// shows a best score below the player's own.
static void keep_hiscore(const PLAYER &p)
{
    if (p.score > hiscore)
        hiscore = p.score;
}

bool bonus_results(int cplayer)
{
    PLAYER &p = player[cplayer];
    if (p.bonus_level == 0)
        return false;
    if (p.dead) {
        // caught in a bonus level: no life lost, the bonus level simply ends
        p.dead = false;
        level->pills = 0;
        return false;
    }
    if (level->pills != 0)
        return false;
    p.score += BONUS_LEVEL_BONUS;
    keep_hiscore(p);
    // the level bonus that every cleared level brings follows with the level's completion
    const bool life = p.lives < MAX_LIVES;
    announce_bonus_cleared(BONUS_LEVEL_BONUS + LEVEL_BONUS, life);
    if (life) {
        p.lives += 1;
        return true;
    }
    return false;
}

int settle_attempt(int cplayer, int way)
{
    if (way == LOOP_ABANDON) {
        // left with Exit: the game ends here, with no reward for the level or bonus level
        game_over = true;
        return SETTLED_NOTHING;
    }
    game_over = no_lives_left();
    int settled = bonus_results(cplayer) ? SETTLED_NEW_LIFE : SETTLED_NOTHING;
    if (level->pills == 0)
        settled |= SETTLED_LEVEL_CLEAR;
    return settled;
}

static void normal_speeds()
{
    chompa.ts = ghost[0].ts = TIMER_SPEED * (setting.suicide + 1);
    chompa.fast = false;
    if (chompa_timer)
        al_set_timer_speed(chompa_timer, 1.0 / chompa.ts);
    if (ghost_timer)
        al_set_timer_speed(ghost_timer, 1.0 / ghost[0].ts);
}

void complete_level(int cplayer)
{
    PLAYER &p = player[cplayer];
    // after a bonus level this is the level after the one the bonus interrupted
    p.clevel += 1;
    pickup.active = tool.active = INACTIVE;
    // the keys pressed during the flash are dropped, but not the window's close button
    if (event_queue && drop_input())
        shut_down_and_exit(0);
    for (bool &k : pressed_key)
        k = false;
    normal_speeds();
    p.score += LEVEL_BONUS;
    keep_hiscore(p);
    if (p.pvalue < PVALUE_MAX)
        p.pvalue += PVALUE_STEP;
    p.bonus_level = 0;
    skip_level = false;
}

// ---------------------------------------------------------------- pictures and sounds of the flow

static void stop_all_samples()
{
    if (al_is_audio_installed())
        al_stop_samples();
}

static void draw_frame(int cplayer)
{
    if (!update_screen(cplayer))
        shut_down_and_exit(1);
}

// The maze grows onto the screen from the right edge, keeping its right edge in place.
static void grow_maze()
{
    al_set_target_backbuffer(game_display);
    for (int x = MAZE_W; x >= TILE_SIZE; x -= GROW_STEP) {
        al_draw_scaled_bitmap(levelmap, 0, 0, MAZE_W, MAZE_H, x + MAZE_LEFT, MAZE_TOP, MAZE_W - x, MAZE_H, 0);
        al_flip_display();
        al_rest(0.01);
    }
}

static void show_preview(int clevel)
{
    char name[TEXT_BUFFER];
    std::snprintf(name, sizeof name, "level%03d.png", clevel);
    if (!load_map_image(level, name, true))
        load_map_image(level, name, false);
}

// The walls of a cleared level flash: the maze and its bare floor take turns.
static void level_flash()
{
    ALLEGRO_BITMAP *floor = al_create_bitmap(MAZE_W, MAZE_H);
    if (!floor) {
        std::printf("%s(%d): Error creating tempBitmap.\n", "vnt_main", __LINE__);
        shut_down_and_exit(1);
    }
    al_set_target_bitmap(floor);
    ALLEGRO_BITMAP *tile = background[level->background % 20];
    if (tile)
        for (int y = 0; y < MAPY; y++)
            for (int x = 0; x < MAPX; x++)
                al_draw_bitmap(tile, x * TILE_SIZE, y * TILE_SIZE, 0);
    al_set_target_backbuffer(game_display);
    for (int i = 0; i < FLASH_TIMES && !setting.calm_flashing; i++) {
        al_draw_bitmap(levelmap, MAZE_LEFT, MAZE_TOP, 0);
        al_flip_display();
        al_rest(FLASH_PAUSE);
        play_sound(sfx_end_of_level1);
        al_draw_bitmap(floor, MAZE_LEFT, MAZE_TOP, 0);
        al_flip_display();
        al_rest(FLASH_PAUSE);
    }
    if (setting.calm_flashing)
        calm_level_clear(floor);
    al_draw_bitmap(levelmap, MAZE_LEFT, MAZE_TOP, 0);
    al_flip_display();
    al_rest(FLASH_PAUSE);
    al_destroy_bitmap(floor);
}

static void level_complete(int cplayer)
{
    if (!skip_level)
        level_flash();
    play_sound(sfx_end_of_level2);
    complete_level(cplayer);
}

// ---------------------------------------------------------------- the turn loop

// One level attempt of the player whose turn it is; false when the game was abandoned on the banner.
static bool level_attempt(int &cplayer)
{
    init_variables();
    if (chompa.dead)
        cplayer = next_player(cplayer);
    PLAYER &p = player[cplayer];
    p.oldlives = p.lives;
    level = &p.level;

    const bool load = level_needs_load(cplayer);
    if (load)
        choose_level_file(cplayer);
    place_actors(cplayer, game_clock());
    draw_map(cplayer);
    if (load)
        grow_maze();
    level_started(cplayer);

    draw_frame(cplayer);
    if (p.bonus_level == 0)
        show_preview(p.clevel);
    show_banner(cplayer);

    const int way = frame_loop(cplayer);

    // the background loop ends with play; the level's last sounds are left to finish
    stop_background_sound();
    if (sample_id_on) {
        al_stop_sample(&sample_id);
        sample_id_on = false;
    }
    const int settled = settle_attempt(cplayer, way);
    if (settled & SETTLED_NEW_LIFE)
        play_sound(sfx_new_life);
    if (settled & SETTLED_LEVEL_CLEAR)
        level_complete(cplayer);
    return way != LOOP_ABANDON;
}

// ---------------------------------------------------------------- menu and game over

void start_paces()
{
    init_chompa();
    init_ghosts();
    if (chompa_timer)
        al_set_timer_speed(chompa_timer, 1.0 / chompa.ts);
    if (ghost_timer)
        al_set_timer_speed(ghost_timer, 1.0 / ghost[0].ts);
}

static void high_score_check(int players)
{
    al_show_mouse_cursor(game_display);
    ALLEGRO_SAMPLE *music = al_load_sample("Sound/High_Score.ogg");
    if (!music) {
        a5_error("main", __LINE__, game_display, "Failed to load High_Score.ogg");
        shut_down_and_exit(1);
    }
    std::printf("-> Checking highscore table...\n");
    // the tables have their music whatever the sound and music settings say
    ALLEGRO_SAMPLE_ID music_play;
    al_play_sample(music, setting.music_volume, 0.0f, 1.0f, ALLEGRO_PLAYMODE_LOOP, &music_play);
    // one table for the whole game: every player's result is marked on it
    FAME_RESULT results[FAME_PLAYERS];
    const int count = MIN(players, FAME_PLAYERS);
    for (int i = 0; i < count; i++) {
        std::printf("->    ...for player %d\n", i + 1);
        results[i] = {player[i].score, player[i].clevel, i + 1};
    }
    const OUTCOME outcome = hall_of_fame_after_game(results, count);
    if (outcome != OUTCOME_GO_ON) {
        al_destroy_sample(music);
        end_unless_going_on(outcome);
    }
    if (setting.sound_on || setting.music_on)
        stop_all_samples();
    al_destroy_sample(music);
    play_music(music_main, &music_id);
}

void game_flow()
{
    for (;;) {
        init_player();
        chompa.dead = false;
        int players = 0;
        while (players <= 0) {
            players = main_menu(0);
            if (players == MAIN_MENU_QUIT || players == MAIN_MENU_BROKEN)
                shut_down_and_exit(players == MAIN_MENU_QUIT ? 0 : 1);
            if (players == -1) {
                shutdown_display();
                if (!init_display(true))
                    shut_down_and_exit(1);
            }
        }
        if (setting.sound_on || setting.music_on)
            stop_all_samples();
        hiscore = get_hiscore(setting.difficulty, 0);
        if (!game_loaded)
            new_game(players);
        clear_callouts();
        players_in_game = players;
        start_paces();
        game_over = false;
        al_hide_mouse_cursor(game_display);

        int cplayer = 0;
        while (!game_over)
            if (!level_attempt(cplayer))
                break;
        high_score_check(players);
    }
}
