// The process CPU that 10 s of real play costs, as a share of one core: level 1 through the real
// frame loop in an 800 x 600 window, god mode on so nothing ends the level early, Chompa steered by
// a fixed script of direction keys. Sound is off; nothing else runs in the process, so the figure
// is what the game itself takes while a player plays. Run under Xvfb with VANTOR_RUN_DIR naming
// the folder with the pack:
//   VANTOR_RUN_DIR=build/run xvfb-run -a -s "-screen 0 1280x720x24" build/bench_play
// Process CPU counts every thread of the process, the software renderer's own included; the wall
// clock of a busy machine would not tell the game's cost apart from the others'.
// The keys come from a helper thread as keyboard events of an event source of its own.
// With --record the game is recorded as every game is (its replay made and encoded at the end), so
// that the two runs show what recording costs.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include "bench_game.h"
#include "vnt_clock.h"
#include "vnt_display.h"
#include "vnt_draw.h"
#include "vnt_level_file.h"
#include "vnt_loop.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_map.h"
#include "vnt_replay.h"
#include "vnt_replay_file.h"

namespace {

const double PLAY_SECONDS = 10.0;

// The steering script: one direction key every 0.6 s, round and round the maze.
const int steering[] = {ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_UP, ALLEGRO_KEY_LEFT, ALLEGRO_KEY_DOWN,
                        ALLEGRO_KEY_LEFT,  ALLEGRO_KEY_UP, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_DOWN};
const double STEER_EVERY = 0.6;

double process_cpu_seconds()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

}  // namespace

int main(int argc, char **argv)
{
    const bool record = argc > 1 && std::strcmp(argv[1], "--record") == 0;
    if (!bench_open_pack("bench_play", argv[0]))
        return 1;
    bench_listen_to_keys();
    setting.fullscreen = 0;
    setting.shadows = true;
    setting.sound_on = setting.music_on = false;
    setting.cheat_mode = false;  // a player's game: no frame rate shown
    init_display(false);

    if (!bench_start_level_one("bench_play"))
        return 1;
    if (record)
        start_recording(1, 1, nullptr, 0, "bench");

    double cpu_start = 0, cpu_end = 0, wall_start = 0, wall_end = 0;
    std::thread player_hand([&] {
        al_rest(0.5);
        cpu_start = process_cpu_seconds();
        wall_start = al_get_time();
        bench_press(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_RIGHT);  // dismisses the banner
        int n = 0;
        while (al_get_time() - wall_start < PLAY_SECONDS) {
            const int key = steering[n++ % (sizeof steering / sizeof steering[0])];
            bench_press(ALLEGRO_EVENT_KEY_DOWN, key);
            bench_press(ALLEGRO_EVENT_KEY_UP, key);
            al_rest(STEER_EVERY);
        }
        cpu_end = process_cpu_seconds();
        wall_end = al_get_time();
        // the level-ending key of test mode; the setting is read only once the key has been taken
        // from the queue
        setting.cheat_mode = true;
        bench_press(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_PGUP);
    });

    const int door = frame_loop(0);
    player_hand.join();
    al_stop_timer(redraw_timer);
    size_t replay_bytes = 0, events = 0;
    if (record) {
        REPLAY r;
        stop_recording(r);
        events = r.events.size();
        replay_bytes = encode_replay(r).size();
    }

    const double seconds = wall_end - wall_start, cpu = cpu_end - cpu_start;
    std::printf("bench_play: door %d, %dx%d, %.2f s of play: process CPU %.2f s = %.1f %% of one core; "
                "%d frames drawn (%.0f per second), %lld Chompa steps, score %u",
                door, setting.w, setting.h, seconds, cpu, 100.0 * cpu / seconds, frames, frames / seconds,
                (long long)game_time.chompa_steps, (unsigned)player[0].score);
    if (record)
        std::printf("; recorded: %zu events, a replay of %zu bytes", events, replay_bytes);
    std::printf("\n");
    shutdown_display();
    return 0;
}
