// Game pads. What a pad does reaches the game as the key presses the keyboard would make, so every
// screen that answers keys answers the pad as well: the d-pad and the left stick are the arrow
// keys; in play one face button fires (Space), a shoulder, a trigger or the second face button
// runs (Ctrl), Start pauses (P) and Back opens the in-game menu (Escape); on every other screen the
// first face button and Start choose (Enter), the second face button and Back go back (Escape).
// Pads may come and go at any time; one unplugged in play asks for a pause.
#pragma once

#include <allegro5/allegro.h>

#include <vector>

enum PAD_MODE { PAD_MENUS, PAD_PLAY };

// What a stick of a pad is for.
enum STICK_USE { STICK_IGNORED, STICK_STEERS, STICK_RUNS };

// The most sticks and buttons of a pad that are looked at; a pad reporting more has the rest
// ignored.
const int PAD_STICKS = 16;
const int PAD_BUTTONS = 32;

// A stick must be pushed this far (of 1) to count.
const float PAD_DEAD_ZONE = 0.5f;

struct PAD_LAYOUT {
    int sticks = 0;
    STICK_USE use[PAD_STICKS] = {};
    int buttons = 0;
};

// The uses of a pad's sticks, from how many axes each has and whether it is digital (a d-pad):
// every d-pad and the first analogue stick of two or more axes steer, one-axis sticks (triggers)
// run, the rest is ignored. Counts beyond what is looked at, or below zero, are cut.
PAD_LAYOUT pad_layout(int sticks, const int *axes, const bool *digital, int buttons);

// A key the pads pressed or let go.
struct KEY_CHANGE {
    int keycode;
    bool down;
    bool operator==(const KEY_CHANGE &o) const { return keycode == o.keycode && down == o.down; }
};

// How many pad inputs hold each key down, over all pads: a key goes up only when the last one
// holding it lets go (the d-pad and the stick both pushed right, say).
struct PAD_KEYS {
    int held[ALLEGRO_KEY_MAX] = {};
};

// One pad: its layout and the key each of its inputs holds down (0 for none).
struct PAD_STATE {
    PAD_LAYOUT layout;
    int axis_key[PAD_STICKS][2] = {};
    int run_key[PAD_STICKS] = {};
    int button_key[PAD_BUTTONS] = {};
};

// The key changes that the joystick event `ev` of `pad` makes in `mode`. Events of other kinds, and
// sticks, axes or buttons the layout does not have, change nothing.
void pad_event(PAD_STATE &pad, PAD_KEYS &keys, const ALLEGRO_EVENT &ev, PAD_MODE mode,
               std::vector<KEY_CHANGE> &out);
// Lets go every key `pad` holds down, as when it is unplugged.
void pad_let_go(PAD_STATE &pad, PAD_KEYS &keys, std::vector<KEY_CHANGE> &out);

// The event sent to the game's queue when a pad that was plugged in goes while in play.
extern const ALLEGRO_EVENT_TYPE PAD_GONE_EVENT;

// Starts listening to pads; their key presses arrive in `queue`. Without joystick support the
// game simply has no pads.
void start_pads(ALLEGRO_EVENT_QUEUE *queue);
// Play or the screens around it: what the buttons mean.
void set_pad_mode(PAD_MODE mode);
PAD_MODE pad_mode();
// Stops listening; keys the pads held are let go.
void stop_pads();
