// What every screen does first with an event, whatever it shows: a pad read as keys, a resized
// window followed, and Alt+Enter switching between a window and a full-screen window. The event
// pump (vnt_pump) calls it for every event.
#pragma once

#include <allegro5/allegro.h>

#include "vnt_pad_input.h"

enum SCREEN_EVENT {
    SCREEN_EVENT_OWN,       // the screen's own to handle
    SCREEN_EVENT_TAKEN,     // nothing more to do with it
    SCREEN_EVENT_RESIZED,   // the window took a new size: the screen draws itself again
    SCREEN_EVENT_SWITCHED,  // the display was made again in the other mode: the same, and the
                            // screen's own pictures of the old display are to be taken again
    SCREEN_EVENT_BROKEN,    // Alt+Enter, and the new display could not be made (told already):
                            // the screen ends and hands the failure up
};

// Rewrites a pad's event as the key it stands for (`pad`; in play player `cplayer`'s), then follows a resize, and on Alt+Enter
// makes the display again in the other mode (stored in the settings). The Enter of an Alt+Enter
// is taken whole, its release and its character too, so that no screen reads it as a choice.
SCREEN_EVENT screen_event(ALLEGRO_EVENT *ev, PAD_KEYS pad = PAD_AS_MENU_KEYS, int cplayer = 0);
// When (al_get_time) the player last gave any screen a key, a click or a mouse move through
// screen_event; 0 before the first.
double last_screen_input();
// What Alt+Enter does: switch_window_mode in the game, replaceable in tests. False when the new
// display could not be made.
extern bool (*switch_display_mode)();
