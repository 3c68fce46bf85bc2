// Chompa and ghost steps per second through the real frame loop, for 10 s of play in test mode
// (god mode on, so nothing ends the level early) while another thread keeps the second core busy.
// Every tick of the two step timers must become a step: 60 of each per second, however many
// frames the drawing manages. Run under Xvfb with VANTOR_RUN_DIR naming the folder with the pack:
//   VANTOR_RUN_DIR=build/run xvfb-run -a build/bench_steps
// With the argument "fast" the game is in fast mode: 120 steps of each per second.
// The key that dismisses the level banner and the test-mode key that ends the level come from a
// helper thread as keyboard events of an event source of its own.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_physfs.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <physfs.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

}  // namespace

int main(int argc, char **argv)
{
    const bool fast = argc > 1 && std::strcmp(argv[1], "fast") == 0;
    const char *run = std::getenv("VANTOR_RUN_DIR");
    const std::string pak = std::string(run ? run : ".") + "/Vantor.pak";
    if (!al_init() || !PHYSFS_init(argv[0]) || !PHYSFS_mount(pak.c_str(), "/", 1)) {
        std::printf("bench_steps: cannot mount %s (set VANTOR_RUN_DIR to the folder with the pack)\n", pak.c_str());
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
    setting.vsync = 2;
    setting.shadows = true;
    setting.sound_on = setting.music_on = false;
    setting.cheat_mode = true;
    setting.suicide = fast ? 1 : 0;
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
        std::printf("bench_steps: Levels/level001.vnt is not in the pack\n");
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

    std::atomic<bool> playing{true};
    std::thread busy([&] {
        volatile unsigned long spin = 0;
        while (playing)
            spin = spin + 1;
    });
    std::thread player_hand([] {
        al_rest(0.5);
        press(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_D);  // dismisses the banner
        al_rest(PLAY_SECONDS);
        press(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_PGUP);  // test mode: the level ends
    });

    const int door = frame_loop(0);
    al_stop_timer(chompa_timer);
    al_stop_timer(ghost_timer);
    al_stop_timer(redraw_timer);
    playing = false;
    player_hand.join();
    busy.join();

    // ticks still queued when the loop ended are steps not yet taken
    int64_t queued_chompa = 0, queued_ghost = 0;
    ALLEGRO_EVENT ev;
    while (al_get_next_event(event_queue, &ev))
        if (ev.type == ALLEGRO_EVENT_TIMER) {
            queued_chompa += ev.timer.source == chompa_timer;
            queued_ghost += ev.timer.source == ghost_timer;
        }
    const double seconds = al_get_timer_count(redraw_timer) / double(REDRAW_TIMER);
    const int64_t chompa_steps = al_get_timer_count(chompa_timer) - queued_chompa;
    const int64_t ghost_steps = al_get_timer_count(ghost_timer) - queued_ghost;
    std::printf("%s mode: door %d after %.2f s of play: %lld Chompa steps (%.1f per second), %lld ghost steps (%.1f per "
                "second), %d frames (%.0f per second)\n",
                fast ? "fast" : "normal", door, seconds, (long long)chompa_steps, chompa_steps / seconds, (long long)ghost_steps,
                ghost_steps / seconds, frames, fps);
    shutdown_display();
    return 0;
}
