// A game pad read as a handful of roles: the d-pad and the left stick steer (with a dead zone), and
// a face button, the shoulders or triggers, Start and Back press what they stand for. Only the
// changes are reported, so a pad's drift or a held button repeats nothing. Plain numbers: the
// platform layer turns the pad's events into these calls and the roles into keys.
#pragma once

enum PAD_ROLE {
    PAD_UP,
    PAD_DOWN,
    PAD_LEFT,
    PAD_RIGHT,
    PAD_A,      // the first face button: fire, or Enter in the menus
    PAD_B,      // the second face button: Escape in the menus
    PAD_RUN,    // a shoulder button or a trigger
    PAD_START,  // pause, or Enter in the menus
    PAD_BACK,   // the in-game menu, or Escape in the menus
    NUM_PAD_ROLES
};

// What a stick of the pad is for.
enum PAD_STICK_KIND { STICK_STEERS, STICK_TRIGGER, STICK_IGNORED };

const float PAD_DEAD_ZONE = 0.4f;    // a stick nearer the middle than this steers nowhere
const float PAD_TRIGGER_PULL = 0.5f; // a trigger pulled past this runs
const int PAD_STICKS = 16;           // sticks and buttons beyond these are ignored
const int PAD_BUTTONS = 32;

struct PAD_STATE {
    int way[PAD_STICKS];           // the role a steering stick holds, or -1
    bool pulled[PAD_STICKS];       // a trigger held
    float x[PAD_STICKS], y[PAD_STICKS];
    bool button[PAD_BUTTONS];
};

struct PAD_CHANGE {
    int role;  // a PAD_ROLE
    bool down;
};

void pad_clear(PAD_STATE *s);
// The role of button `button` (the usual layout: 0 A, 1 B, 4 and 5 the shoulders, 6 Back,
// 7 Start), or -1.
int pad_button_role(int button);
// A button pressed or released: the changes (at most one) go to `out`; returns their number.
int pad_button(PAD_STATE *s, int button, bool down, PAD_CHANGE out[2]);
// An axis of a stick moved to `pos` (-1 .. 1): for a steering stick the way it now points, by the
// axis further from the middle; the changes (a release and a press at most) go to `out`.
int pad_axis(PAD_STATE *s, int stick, int axis, float pos, PAD_STICK_KIND kind, PAD_CHANGE out[2]);
// Everything the pad held is let go (it was unplugged): the releases go to `out`, which must hold
// PAD_STICKS * 2 + PAD_BUTTONS changes; returns their number.
int pad_release_all(PAD_STATE *s, PAD_CHANGE *out);
