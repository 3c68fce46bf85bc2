// The process CPU that 10 s of real play costs, as a share of one core: level 1 through the real
// frame loop in an 800 x 600 window, god mode on so nothing ends the level early, Chompa steered by
// a fixed script of direction keys. Sound is off; nothing else runs in the process, so the figure
// is what the game itself takes while a player plays. Run under Xvfb with VANTOR_RUN_DIR naming
// the folder with the pack:
//   VANTOR_RUN_DIR=build/run xvfb-run -a -s "-screen 0 1280x720x24" build/bench_play
// Process CPU counts every thread of the process, the software renderer's own included; the wall
// clock of a busy machine would not tell the game's cost apart from the others'.
// The keys come from a helper thread as keyboard events of an event source of its own.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_physfs.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <physfs.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include "vnt_display.h"
#include "vnt_draw.h"
#include "vnt_level_file.h"
#include "vnt_loop.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_map.h"

namespace {

const double PLAY_SECONDS = 10.0;

// The steering script: one direction key every 0.6 s, round and round the maze.
const int steering[] = {ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_UP, ALLEGRO_KEY_LEFT, ALLEGRO_KEY_DOWN,
                        ALLEGRO_KEY_LEFT,  ALLEGRO_KEY_UP, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_DOWN};
const double STEER_EVERY = 0.6;

ALLEGRO_EVENT_SOURCE keys;

void press(int type, int keycode)
{
    ALLEGRO_EVENT ev;
    std::memset(&ev, 0, sizeof ev);
    ev.type = type;
    ev.keyboard.keycode = keycode;
    al_emit_user_event(&keys, &ev, nullptr);
}

ALLEGRO_TIMER *make_timer(double period)
{
    ALLEGRO_TIMER *t = al_create_timer(period);
    al_register_event_source(event_queue, al_get_timer_event_source(t));
    return t;
}

double process_cpu_seconds()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

}  // namespace

int main(int, char **argv)
{
    const char *run = std::getenv("VANTOR_RUN_DIR");
    const std::string pak = std::string(run ? run : ".") + "/Vantor.pak";
    if (!al_init() || !PHYSFS_init(argv[0]) || !PHYSFS_mount(pak.c_str(), "/", 1)) {
        std::printf("bench_play: cannot mount %s (set VANTOR_RUN_DIR to the folder with the pack)\n", pak.c_str());
        return 1;
    }
    al_init_image_addon();
    al_init_primitives_addon();
    al_init_font_addon();
    al_init_ttf_addon();
    al_set_physfs_file_interface();
    event_queue = al_create_event_queue();
    al_init_user_event_source(&keys);
    al_register_event_source(event_queue, &keys);
    setting.fullscreen = 0;
    setting.shadows = true;
    setting.sound_on = setting.music_on = false;
    setting.cheat_mode = false;  // a player's game: no frame rate shown
    init_display(false);

    init_player();
    init_variables();
    init_chompa();
    init_ghosts();
    redraw_timer = make_timer(1.0 / REDRAW_TIMER);
    chompa_timer = make_timer(1.0 / chompa.ts);
    ghost_timer = make_timer(1.0 / ghost[0].ts);

    level = &player[0].level;
    if (!load_map(level, "level001.vnt", false)) {
        std::printf("bench_play: Levels/level001.vnt is not in the pack\n");
        return 1;
    }
    player[0].lives = 3;
    player[0].god_mode = true;
    init_pickups(level);
    init_tools(level);
    chompa.map = level->player;
    chompa.x = chompa.ox = level->player.x * TILE_SIZE + 16;
    chompa.y = chompa.oy = level->player.y * TILE_SIZE + 16;
    for (int g = 0; g < 4; g++) {
        ghost[g].spawn = ghost[g].map = level->ghost[g];
        ghost[g].x = ghost[g].ox = level->ghost[g].x * TILE_SIZE;
        ghost[g].y = ghost[g].oy = level->ghost[g].y * TILE_SIZE;
        ghost[g].eyes = 4;
    }
    draw_map(0);
    update_screen(0);
    al_flip_display();

    double cpu_start = 0, cpu_end = 0, wall_start = 0, wall_end = 0;
    std::thread player_hand([&] {
        al_rest(0.5);
        cpu_start = process_cpu_seconds();
        wall_start = al_get_time();
        press(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_RIGHT);  // dismisses the banner
        int n = 0;
        while (al_get_time() - wall_start < PLAY_SECONDS) {
            const int key = steering[n++ % (sizeof steering / sizeof steering[0])];
            press(ALLEGRO_EVENT_KEY_DOWN, key);
            press(ALLEGRO_EVENT_KEY_UP, key);
            al_rest(STEER_EVERY);
        }
        cpu_end = process_cpu_seconds();
        wall_end = al_get_time();
        // the level-ending key of test mode; the setting is read only once the key has been taken
        // from the queue
        setting.cheat_mode = true;
        press(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_PGUP);
    });

    const int door = frame_loop(0);
    player_hand.join();
    al_stop_timer(chompa_timer);
    al_stop_timer(ghost_timer);
    al_stop_timer(redraw_timer);

    const double seconds = wall_end - wall_start, cpu = cpu_end - cpu_start;
    std::printf("bench_play: door %d, %dx%d, %.2f s of play: process CPU %.2f s = %.1f %% of one core; "
                "%d frames drawn (%.0f per second), %lld Chompa steps, score %u\n",
                door, setting.w, setting.h, seconds, cpu, 100.0 * cpu / seconds, frames, frames / seconds,
                (long long)al_get_timer_count(chompa_timer), (unsigned)player[0].score);
    shutdown_display();
    return 0;
}
