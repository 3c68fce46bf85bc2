// The settings record: what "Vantor.ini" holds and the display's state.
#pragma once

struct SETTING {
    const char *name;              // unused
    int w, h;                      // real display size in pixels
    bool redraw;                   // menus: the screen must be drawn again
    int vsync;                     // "vsync", default 2
    int fullscreen;                // "fullscreen": 0 window, 1 full-screen window, 2 full screen
    int frequency;                 // "frequency": refresh rate, 0 = the display's own
    bool sound_on;                 // "sound_on"
    bool music_on;                 // "music_on"
    float sound_volume;            // 0.0..1.0, stored as "sound_volume" in tenths
    float music_volume;            // 0.0..1.0, stored as "music_volume" in tenths
    bool cheat_mode;               // "testbed": cheat keys
    bool shadows;                  // "shadows"
    float pan;                     // stereo pan of Chompa's sounds
    bool opengl;                   // "opengl"
    int difficulty;                // "difficulty": 0 easy, 1 medium, 2 hard
    int suicide;                   // "suicide": fast mode when 1
    bool user_levels;              // "user_levels": prefer levels from "Custom"
    // Kept in the file's section "accessibility", written only when one of them is on.
    bool calm_flashing;            // "reduced_flashing": calm changes instead of flashes and blinks
    bool ghost_marks;              // "ghost_marks": each ghost wears its own mark, the scared ones too
    // Kept in the file's section "window", written only when it differs from 800 x 600.
    int window_w, window_h;        // "width", "height": the window's size in pixels when played in a window
};

extern SETTING setting;
