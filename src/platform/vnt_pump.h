// The one event pump of the game: every screen, play included, is a small record of handlers that
// run_screen drives, and run_screen is the only loop that waits on the event queue. Each event goes
// first to what holds on every screen (screen_event: a pad read as keys, a resized window followed,
// Alt+Enter; then the close button and the screenshot key), then to the screen on top of the stack.
// A screen opened over another (a question over the Hall of Fame, the pause over play) is run by
// calling run_screen again: it stands on the stack over the one below while it runs.
#pragma once

#include <allegro5/allegro.h>

#include "vnt_outcome.h"
#include "vnt_pad_input.h"

// How a screen's run stands after a handler.
enum SCREEN_END {
    SCREEN_GO_ON,   // the screen goes on
    SCREEN_DONE,    // the screen is over, with a value of its own
    SCREEN_CLOSED,  // the window's close button: every screen ends, up to the program
    SCREEN_BROKEN,  // a failure the game cannot go on after (told already)
};
struct SCREEN_RESULT {
    SCREEN_END end;
    int value;  // SCREEN_DONE: what the screen came to (its own numbers)
};
inline SCREEN_RESULT screen_go_on() { return {SCREEN_GO_ON, 0}; }
inline SCREEN_RESULT screen_done(int value = 0) { return {SCREEN_DONE, value}; }
inline SCREEN_RESULT screen_closed() { return {SCREEN_CLOSED, 0}; }
inline SCREEN_RESULT screen_broken() { return {SCREEN_BROKEN, 0}; }
// What an outcome of the program (a page, a prompt, a picture) means for the screen that opened it:
// a closed window and a failure end it too.
SCREEN_RESULT screen_result(OUTCOME outcome);
// And the other way: what a screen's end means for the program (DONE goes on).
OUTCOME screen_outcome(SCREEN_RESULT result);

// A screen: what it does with an event that the handler of every screen left to it, what it does
// once the events waiting were handled, and its picture. Every handler but `event` may be null.
struct SCREEN {
    void *data;  // the screen's own state, handed to every handler
    // An event of the screen's own, the window's close button among them (the screen ends with
    // SCREEN_CLOSED after it, whatever it answers).
    SCREEN_RESULT (*event)(void *data, ALLEGRO_EVENT &ev);
    // Before each wait for an event: draw what changed, end on a choice made, a time gone by.
    SCREEN_RESULT (*tick)(void *data);
    // Puts the screen's whole picture on the display's back buffer (it may show it too), as the
    // player sees it: F12 saves this picture. Null: the picture on show is the screen's.
    void (*draw)(void *data);
    // The window took a new size (`made_again` false), or Alt+Enter made the display again in the
    // other mode and every picture was loaded anew (true): the screen draws itself again. `ev` is
    // the event that did it. After Alt+Enter the screens below the one on top are told too (what
    // they answer is not looked at): each takes its pictures again before it shows again.
    SCREEN_RESULT (*display_changed)(void *data, bool made_again, const ALLEGRO_EVENT &ev);
    // True when `keycode` takes a screenshot here; null: F12. The picture is taken when the key is
    // let go; its press and characters are the screenshot's too, and never reach the screen.
    bool (*screenshot_key)(void *data, int keycode);
    // Called after a screenshot was taken (the time it took is no play time, say).
    void (*screenshot_taken)(void *data);
    // True while every key and pad button is the screen's own answer (a key being chosen): only a
    // resized window and the close button are looked at first.
    bool (*raw)(void *data);
    PAD_KEYS pad_keys = PAD_AS_MENU_KEYS;  // how a pad reads on this screen
    int pad_player = 0;                    // whose keys a pad gives in play
    // Seconds the pump waits for an event before the tick comes round anyway; 0: until one comes.
    double wait = 0.0;
    // When given, the wait before each event instead: below 0 until one comes, 0 not at all (the
    // tick comes round at once), else that many seconds at most.
    double (*wait_left)(void *data) = nullptr;
    // The screenshot is taken when its key goes down, not when it is let go (play).
    bool shot_on_press = false;
    // Every event waiting is handled before the tick, even after one of them ended the screen's
    // business (play: no step is lost under load); else one event, then the tick.
    bool drain = false;
};

// Runs `screen` on top of the stack until a handler ends it, and says how it ended. The tick runs
// first, before the first wait.
SCREEN_RESULT run_screen(SCREEN &screen);
// The screens running now, the first at the bottom; `screen_depth` of them.
int screen_depth();
SCREEN *screen_at(int depth);
// F12 as every screen takes it: the camera's sound, the screen's picture drawn, then saved in
// "Screenshots".
void take_screenshot(SCREEN &screen);
