// The options screen: display mode, sound and music with their volumes, shadows, renderer,
// difficulty, custom levels, fast mode and (on a page of their own) the keys, saved to the settings
// file or put back on Exit.
#pragma once

#include "vnt_config.h"
#include "vnt_controls.h"
#include "vnt_gui.h"
#include "vnt_pump.h"

#define NUM_OPTION_BUTTONS 22

// Button indices.
enum OPTION_BUTTON {
    S_WINDOWED, S_FSWINDOW, S_FULLSCREEN, S_SOUND, B_LSOUND, B_RSOUND, S_MUSIC, B_LMUSIC, B_RMUSIC,
    S_SHADOWS, S_OPENGL, S_DIFFEASY, S_DIFFMED, S_DIFFHARD, S_USERLEVELS, S_SUICIDE,
    B_DEFAULTS, B_SAVE, B_EXIT,
    S_CALM, S_MARKS,  // the accessibility switches, on the row above Defaults, Save and Exit
    B_CONTROLS        // opens the Controls page
};

// One opening of the screen: the settings it started from, its Defaults and its buttons.
struct OPTIONS_SCREEN {
    SETTING old_settings;       // as on entry: Exit restores them, Save compares with them
    SETTING default_settings;   // what Defaults gives
    CONTROLS old_controls;      // the players' keys on entry: Exit restores them
    bool open_controls;         // the Controls page is to be shown
    BUTTON buttons[NUM_OPTION_BUTTONS];
    int selection;
    bool done;                  // a choice that ends the screen was made
    int options_shutdown;       // the result: 1 when the display must be re-created
};

// Shows the screen. Done with 0: nothing to rebuild, 1: the display must be re-created (Save
// changed the display mode or renderer); closed when the window was closed, broken when the screen
// could not be set up (a picture or sound is missing): the game cannot go on and ends as after any
// fatal problem.
SCREEN_RESULT options_menu();

// ---------------------------------------------------------------- the screen's workings
// Takes the entry and default copies of `setting`; no pictures are loaded.
void options_begin(OPTIONS_SCREEN *o);
// Performs the action of button `selection` on `setting` (the same for a click and Enter).
void options_action(OPTIONS_SCREEN *o, int selection);
// Gives the switches the looks that match the settings.
void options_update_looks(OPTIONS_SCREEN *o);
// True when the setting of switch `index` is on.
bool option_switch_on(const SETTING *s, int index);
// How a button of the screen is drawn: the frame of its picture (0 up, 1 over, 2 down), and a
// focus ring round it. A switch always shows its setting (down: on, up: off); focus, from the
// keyboard or the mouse, adds the ring instead of hiding whether it is on.
struct BUTTON_LOOK {
    int frame;
    bool ring;
};
BUTTON_LOOK option_look(const OPTIONS_SCREEN *o, int index);
// Where the focus goes from button `from`: `dx` +1 or -1 to the next button or the one before, in
// the order the screen reads from left to right and top to bottom (round from Exit to Windowed);
// `dy` +1 or -1 to the row below or above (round from the last row to the first), to its button
// nearest in x.
int option_focus_step(int from, int dx, int dy);
// A volume as the screen shows it and the settings file stores it: tenths, cut toward zero.
int volume_tenths(float volume);
