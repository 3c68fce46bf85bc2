// The game flow: the main menu, the turn loop of one to four players, level starts (load or
// resume), level completion, bonus levels, and game over with the Hall of Fame.
#include "vnt_flow.h"

#include <allegro5/allegro_audio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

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
#include "vnt_random.h"
#include "vnt_file.h"
#include "vnt_game_menu.h"
#include "vnt_replay.h"

#define GROW_STEP 16            // pixels the maze grows by per picture at a level start
#define FLASH_TIMES 3           // the walls flash this often when a level is cleared
#define FLASH_PAUSE 0.3         // seconds per flash picture

// A name for a new game that no other game on this or any machine is likely to have had: its one
// entry in the Hall of Fame, however often it is saved and loaded. Drawn outside the rules'
// generator, which it must not move.
static uint64_t new_run()
{
    static std::random_device source;
    uint64_t run = 0;
    while (run == 0)
        run = (uint64_t)source() << 32 ^ source() ^ (uint64_t)std::time(nullptr) << 16;
    return run;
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
        end_play(OUTCOME_BROKEN);
}

// The maze grows onto the screen from the right edge, keeping its right edge in place.
static void grow_maze()
{
    al_set_target_backbuffer(game_display);
    for (int x = MAZE_W; x >= TILE_SIZE; x -= GROW_STEP) {
        al_draw_scaled_bitmap(levelmap, 0, 0, MAZE_W, MAZE_H, x + MAZE_LEFT, MAZE_TOP, MAZE_W - x, MAZE_H, 0);
        al_flip_display();
        if (rest_unless_closed(0.01)) {
            end_play(OUTCOME_CLOSED);
            return;
        }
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
        end_play(OUTCOME_BROKEN);
        return;
    }
    al_set_target_bitmap(floor);
    ALLEGRO_BITMAP *tile = background[level->background % 20];
    if (tile)
        for (int y = 0; y < MAPY; y++)
            for (int x = 0; x < MAPX; x++)
                al_draw_bitmap(tile, x * TILE_SIZE, y * TILE_SIZE, 0);
    al_set_target_backbuffer(game_display);
    // the window's close button ends the flash, and the game, at once
    bool closed = false;
    for (int i = 0; i < FLASH_TIMES && !setting.calm_flashing && !closed; i++) {
        al_draw_bitmap(levelmap, MAZE_LEFT, MAZE_TOP, 0);
        al_flip_display();
        if ((closed = rest_unless_closed(FLASH_PAUSE)))
            break;
        play_sound(sfx_end_of_level1);
        al_draw_bitmap(floor, MAZE_LEFT, MAZE_TOP, 0);
        al_flip_display();
        closed = rest_unless_closed(FLASH_PAUSE);
    }
    if (setting.calm_flashing && !closed)
        calm_level_clear(floor);
    if (!closed) {
        al_draw_bitmap(levelmap, MAZE_LEFT, MAZE_TOP, 0);
        al_flip_display();
        closed = rest_unless_closed(FLASH_PAUSE);
    }
    al_destroy_bitmap(floor);
    if (closed)
        end_play(OUTCOME_CLOSED);
}

static void level_complete(int cplayer)
{
    if (!skip_level)
        level_flash();
    if (play_outcome != OUTCOME_GO_ON)
        return;
    play_sound(sfx_end_of_level2);
    complete_level(cplayer);
}

void complete_level(int cplayer)
{
    // the keys pressed during the flash are dropped, but not the window's close button, which ends
    // the game at once, the level left as it stands
    if (event_queue && drop_input()) {
        end_play(OUTCOME_CLOSED);
        return;
    }
    for (bool &k : pressed_key)
        k = false;
    finish_level(cplayer);
}

bool load_level_of_game(int cplayer)
{
    if (choose_level_file(cplayer))
        return true;
    end_play(OUTCOME_BROKEN);
    return false;
}

// ---------------------------------------------------------------- the turn loop

// One level attempt of the player whose turn it is; false when the game was abandoned on the banner,
// or when the program ends (play_outcome).
static bool level_attempt(int &cplayer)
{
    const int attempt = begin_attempt(cplayer);
    if (attempt == ATTEMPT_FAILED)
        return false;  // the level could not be read (play_outcome says so)
    const bool load = attempt == ATTEMPT_LOADED;
    PLAYER &p = player[cplayer];
    // a loaded game brings the whole maze it was saved in, a new one on the screen all the same
    if (game_loaded)
        std::printf("Resuming level%03d.vnt as saved.\n", p.clevel);
    draw_map(cplayer);
    if (load || game_loaded)
        grow_maze();
    if (play_outcome != OUTCOME_GO_ON)
        return false;
    level_started(cplayer);

    draw_frame(cplayer);
    if (p.bonus_level == 0)
        show_preview(p.clevel);
    show_banner(cplayer);
    if (play_outcome != OUTCOME_GO_ON)
        return false;

    const int way = frame_loop(cplayer);
    if (play_outcome != OUTCOME_GO_ON)
        return false;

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
    return way != LOOP_ABANDON && play_outcome == OUTCOME_GO_ON;
}

// ---------------------------------------------------------------- menu and game over

static OUTCOME high_score_check(int players)
{
    al_show_mouse_cursor(game_display);
    ALLEGRO_SAMPLE *music = al_load_sample("Sound/High_Score.ogg");
    if (!music) {
        a5_error("main", __LINE__, game_display, "Failed to load High_Score.ogg");
        return OUTCOME_BROKEN;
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
        results[i] = {player[i].score, player[i].clevel, i + 1, player[i].run};
    }
    const OUTCOME outcome = hall_of_fame_after_game(results, count);
    if (outcome != OUTCOME_GO_ON) {
        al_destroy_sample(music);
        return outcome;
    }
    if (setting.sound_on || setting.music_on)
        stop_all_samples();
    al_destroy_sample(music);
    play_music(music_main, &music_id);
    return OUTCOME_GO_ON;
}

OUTCOME game_flow()
{
    for (;;) {
        init_player();
        chompa.dead = false;
        int players = 0;
        while (players <= 0) {
            players = main_menu(0);
            if (players == MAIN_MENU_QUIT || players == MAIN_MENU_BROKEN)
                return players == MAIN_MENU_QUIT ? OUTCOME_CLOSED : OUTCOME_BROKEN;
            if (players == -1) {
                shutdown_display();
                if (!init_display(true))
                    return OUTCOME_BROKEN;
            }
        }
        if (setting.sound_on || setting.music_on)
            stop_all_samples();
        hiscore = get_hiscore(setting.difficulty, 0);
        load_level = load_level_of_game;
        const uint64_t seed = (uint64_t)look_rand() << 31 ^ (uint64_t)look_rand();
        // a loaded game is recorded from the state it was loaded in
        begin_recorded_game(players, seed, VANTOR_VERSION);
        if (!game_loaded)
            for (int i = 0; i < players && i < 4; i++)
                player[i].run = new_run();
        else if (player[0].score > hiscore)
            hiscore = player[0].score;  // a loaded game's score is back: the best shown is never below it
        al_hide_mouse_cursor(game_display);

        int cplayer = 0;
        while (!game_over)
            if (!level_attempt(cplayer))
                break;
        if (play_outcome != OUTCOME_GO_ON)
            return play_outcome;  // the game as far as it went is kept by the shut-down
        keep_replay(true);
        const OUTCOME outcome = high_score_check(players);
        if (outcome != OUTCOME_GO_ON)
            return outcome;
    }
}
