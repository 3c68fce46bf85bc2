// The button screens on the event pump: the main menu, the player count, the in-game menu and the
// options. What they all do is here (the pump does what every screen does): it reports the display
// going and coming, hit-tests the mouse against the buttons, moves the focus with the arrow keys
// (round from the last button to the first), presses on Enter and chooses on its release, and
// draws the screen again after every change. What differs from screen to screen is in the
// screen's handlers.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include "vnt_gui.h"
#include "vnt_outcome.h"

class MENU_SCREEN {
public:
    MENU_SCREEN(BUTTON *buttons, int count) : buttons(buttons), count(count) {}
    virtual ~MENU_SCREEN() = default;

    BUTTON *const buttons;
    const int count;
    int selection = 0;
    ALLEGRO_SAMPLE *select_sound = nullptr;  // the focus moved
    ALLEGRO_SAMPLE *enter_sound = nullptr;   // a button went down
    const char *log_prefix = "";             // before "Display Switched In" and the like
    bool done = false;                       // the loop ends once this look is drawn
    bool closed = false;                     // the window's close button: the loop ends at once
    bool broken = false;                     // a failure (told already): the loop ends at once
    bool leave = false;                      // the loop ends at once, with nothing more drawn

    // Before the screen's own handling of each event.
    virtual void before_event() {}
    // The mouse: a button pressed, let go, or the pointer moved (mouse state read by the loop).
    virtual void mouse_down(ALLEGRO_MOUSE_STATE &mouse);
    virtual void mouse_up(ALLEGRO_MOUSE_STATE &mouse);
    virtual void mouse_move(ALLEGRO_MOUSE_STATE &mouse);
    // True when `keycode` moves the focus: +1 to the next button, -1 to the one before, 0 not.
    virtual int focus_key(int keycode) const;
    virtual void move_focus(int step);
    // Enter pressed and let go, Escape pressed and let go.
    virtual void enter_down();
    virtual void enter_up();
    virtual void escape_down() = 0;
    virtual void escape_up() {}
    // A key none of the above takes.
    virtual void other_key_down(int) {}
    // The action of button `index`, the same for a click and for Enter.
    virtual void choose(int index) = 0;
    // The display was made again in the other mode (Alt+Enter).
    virtual void display_switched() {}
    // An event the screen may take before anything else (true: taken, the screen is drawn again).
    virtual bool takes_first(const ALLEGRO_EVENT &) { return false; }
    // After each event: true ends the loop at once (a page opened from the screen failed, say).
    virtual void after_event() {}
    virtual void draw() = 0;

    // Takes the outcome of a page, prompt or table opened from the screen: a closed window or a
    // failure ends the loop at once. True when the screen goes on.
    bool goes_on(OUTCOME outcome);

protected:
    void play(ALLEGRO_SAMPLE *sample) const;
};

enum MENU_END {
    MENU_DONE,    // the screen's choice ended it (done, or leave)
    MENU_CLOSED,  // the window's close button
    MENU_BROKEN,  // a failure the game cannot go on after (told already)
};

// Runs the screen until a choice ends it, the window is closed or a failure stops it. The screen
// is drawn first.
MENU_END run_menu(MENU_SCREEN &screen);
