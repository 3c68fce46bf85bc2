// What the play benchmarks share: the pack mounted and Allegro set up as the game does it, a key
// source that stands in for the player's hand, and level 1 ready to play on the game clock.
#pragma once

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
#include <string>

#include "vnt_clock.h"
#include "vnt_draw.h"
#include "vnt_level_file.h"
#include "vnt_main.h"
#include "vnt_map.h"
#include "vnt_media.h"

// Mounts the pack of $VANTOR_RUN_DIR (or the working folder) and starts Allegro, its addons and the
// event queue; false, with a line naming benchmark `name`, when the pack cannot be mounted.
inline bool bench_open_pack(const char *name, const char *argv0)
{
    const char *run = std::getenv("VANTOR_RUN_DIR");
    const std::string pak = std::string(run ? run : ".") + "/Vantor.pak";
    if (!al_init() || !PHYSFS_init(argv0) || !PHYSFS_mount(pak.c_str(), "/", 1)) {
        std::printf("%s: cannot mount %s (set VANTOR_RUN_DIR to the folder with the pack)\n", name, pak.c_str());
        return false;
    }
    al_init_image_addon();
    al_init_primitives_addon();
    al_init_font_addon();
    al_init_ttf_addon();
    al_set_physfs_file_interface();
    event_queue = al_create_event_queue();
    return true;
}

// The player's keys: events of this source reach the game's queue as the keyboard's would.
inline ALLEGRO_EVENT_SOURCE bench_keys;

inline void bench_listen_to_keys()
{
    al_init_user_event_source(&bench_keys);
    al_register_event_source(event_queue, &bench_keys);
}

inline void bench_press(int type, int keycode)
{
    ALLEGRO_EVENT ev;
    std::memset(&ev, 0, sizeof ev);
    ev.type = type;
    ev.keyboard.keycode = keycode;
    al_emit_user_event(&bench_keys, &ev, nullptr);
}

inline ALLEGRO_TIMER *bench_timer(double period)
{
    ALLEGRO_TIMER *t = al_create_timer(period);
    al_register_event_source(event_queue, al_get_timer_event_source(t));
    return t;
}

// Player 1 on level 1 of the pack in god mode, Chompa and the ghosts on their start cells, the
// heartbeat made (not started), the game clock at 0 and the first frame shown; false, with a line, when the pack
// has no level 1.
inline bool bench_start_level_one(const char *name)
{
    init_player();
    init_variables();
    init_chompa();
    init_ghosts();
    redraw_timer = bench_timer(1.0 / REDRAW_TIMER);
    reset_clock(chompa.ts, ghost[0].ts);

    level = &player[0].level;
    if (!load_map(level, "level001.vnt", false)) {
        std::printf("%s: Levels/level001.vnt is not in the pack\n", name);
        return false;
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
    return true;
}
