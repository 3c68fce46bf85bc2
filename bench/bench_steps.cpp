// Chompa and ghost steps per second through the real frame loop, for 10 s of play in test mode
// (god mode on, so nothing ends the level early) while another thread keeps the second core busy.
// The game clock places 60 of each per second, however many frames the drawing manages.
// Run under Xvfb with VANTOR_RUN_DIR naming the folder with the pack:
//   VANTOR_RUN_DIR=build/run xvfb-run -a build/bench_steps
// With the argument "fast" the game is in fast mode: 120 steps of each per second.
// The key that dismisses the level banner and the test-mode key that ends the level come from a
// helper thread as keyboard events of an event source of its own.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

namespace {

const double PLAY_SECONDS = 10.0;

}  // namespace

int main(int argc, char **argv)
{
    const bool fast = argc > 1 && std::strcmp(argv[1], "fast") == 0;
    if (!bench_open_pack("bench_steps", argv[0]))
        return 1;
    bench_listen_to_keys();
    setting.fullscreen = 0;
    setting.vsync = 2;
    setting.shadows = true;
    setting.sound_on = setting.music_on = false;
    setting.cheat_mode = true;
    setting.suicide = fast ? 1 : 0;
    init_display(false);

    if (!bench_start_level_one("bench_steps"))
        return 1;

    std::atomic<bool> playing{true};
    std::thread busy([&] {
        volatile unsigned long spin = 0;
        while (playing)
            spin = spin + 1;
    });
    std::thread player_hand([] {
        al_rest(0.5);
        bench_press(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_D);  // dismisses the banner
        al_rest(PLAY_SECONDS);
        bench_press(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_PGUP);  // test mode: the level ends
    });

    const int door = frame_loop(0);
    al_stop_timer(redraw_timer);
    playing = false;
    player_hand.join();
    busy.join();

    // every step the game clock reached was taken: the clock runs them in order before it moves on
    const double seconds = game_time.now / double(CLOCK_RATE);
    const int64_t chompa_steps = game_time.chompa_steps;
    const int64_t ghost_steps = game_time.ghost_steps;
    std::printf("%s mode: door %d after %.2f s of play: %lld Chompa steps (%.1f per second), %lld ghost steps (%.1f per "
                "second), %d frames (%.0f per second)\n",
                fast ? "fast" : "normal", door, seconds, (long long)chompa_steps, chompa_steps / seconds, (long long)ghost_steps,
                ghost_steps / seconds, frames, fps);
    shutdown_display();
    return 0;
}
