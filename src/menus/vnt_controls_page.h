// The Controls page of the options screen: every control of play with its keys, for all players or
// for one player of a hot-seat game, and the button of a game pad that does it (the Pad column,
// kept per pad name: every player shares the pad). A key is changed by choosing its place and
// pressing the new one, a pad's button by choosing its Pad place and pressing the button on the
// pad; a key or button that something else already uses is refused with a message. The page
// changes `controls` at once; the options screen's Save keeps the keys and its Exit puts them back.
#pragma once

#include "vnt_controls.h"
#include "vnt_pump.h"

// What has the focus: whose keys are shown, one of the key places, Reset or Back, or one of the
// Pad places.
enum CONTROLS_FOCUS {
    FOCUS_WHO = 0,
    FOCUS_FIRST_KEY = 1,  // then NUM_CONTROLS * KEYS_PER_CONTROL places, row by row
    FOCUS_RESET = FOCUS_FIRST_KEY + NUM_CONTROLS * KEYS_PER_CONTROL,
    FOCUS_BACK,
    FOCUS_FIRST_PAD,  // then NUM_CONTROLS places, one per row
    NUM_CONTROLS_FOCUS = FOCUS_FIRST_PAD + NUM_CONTROLS
};

// How the message line reads: a question, a change made, or a refusal.
enum PAGE_NOTE { NOTE_NONE, NOTE_ASK, NOTE_DONE, NOTE_REFUSED };

struct CONTROLS_PAGE {
    int who;           // SHARED_KEYS or a player slot
    int focus;         // a CONTROLS_FOCUS
    bool waiting;      // the next key pressed goes to the focused place
    bool swallow_escape;  // the Escape that ended a wait must not leave the page when released
    PAGE_NOTE note;
    char message[160];
    bool done;         // Back was chosen
    char pad[PAD_NAME_SIZE];  // the pad whose buttons the Pad column shows ("" for none)
};

// Shows the page until Back or Escape (done), the window is closed, or it breaks: a picture or
// sound of the page is missing, or Alt+Enter could not make a new display.
SCREEN_RESULT controls_page();

// ---------------------------------------------------------------- the page's workings
void controls_page_begin(CONTROLS_PAGE *p);
// A key pressed: the new key while waiting for one, else the page's own keys (arrows or W A S D
// move the focus, Enter chooses, Delete takes a second key away).
void controls_page_key_down(CONTROLS_PAGE *p, int keycode);
// A key released: Escape leaves the page (unless it ended a wait).
void controls_page_key_up(CONTROLS_PAGE *p, int keycode);
// Chooses `focus` (Enter on it, or a click): waits for a key, turns whose keys are shown, resets
// or goes back.
void controls_page_choose(CONTROLS_PAGE *p, int focus);
// Gives the focus to `focus` (the pointer over it); the message about the place it leaves goes.
// Nothing moves while the page waits for a key.
void controls_page_focus(CONTROLS_PAGE *p, int focus);
// Shows the keys of the next (+1) or previous (-1) of all players, player 1 .. player 4.
void controls_page_turn(CONTROLS_PAGE *p, int step);
// The control and key place of a focus on a key place; false for any other focus.
bool controls_page_place(int focus, int *control, int *slot);

// ---------------------------------------------------------------- the Pad column
// A button of pad `pad` pressed: while the page waits on a Pad place, that control's button.
void controls_page_pad_button(CONTROLS_PAGE *p, const char *pad, int button);
// A stick or hat of a pad pushed past the dead zone: while the page waits on a Pad place it is
// refused (they always steer).
void controls_page_pad_stick(CONTROLS_PAGE *p);
// The control of a focus on a Pad place; false for any other focus.
bool controls_page_pad_place(int focus, int *control);
