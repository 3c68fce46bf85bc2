// A game pad read as a handful of roles: the d-pad and the left stick steer (with a dead zone), and
// a face button, the shoulders or triggers, Start and Back press what they stand for. Only the
// changes are reported, so a pad's drift or a held button repeats nothing, and a role held by two
// things at once (a hat and a stick, two shoulders) is let go when the last of them lets go.
// Plain numbers: the platform layer turns the pad's events into these calls and the roles into
// keys.
#pragma once

#include "vnt_controls.h"

enum PAD_ROLE {
    PAD_UP,
    PAD_DOWN,
    PAD_LEFT,
    PAD_RIGHT,
    PAD_A,       // the first face button: fire, or Enter in the menus
    PAD_B,       // the second face button: Escape in the menus
    PAD_RUN,     // a shoulder button or a trigger
    PAD_START,   // pause, or Enter in the menus
    PAD_BACK,    // the in-game menu, or Escape in the menus
    PAD_PICTURE, // a screenshot (no button has it unless one is chosen)
    NUM_PAD_ROLES
};

// What a stick of the pad is for.
enum PAD_STICK_KIND { STICK_STEERS, STICK_TRIGGER, STICK_IGNORED };

const float PAD_DEAD_ZONE = 0.4f;    // a stick nearer the middle than this steers nowhere
const float PAD_TRIGGER_PULL = 0.5f; // a trigger pulled past this runs
const int PAD_STICKS = 16;           // sticks and buttons beyond these are ignored
const int PAD_BUTTONS = PAD_BUTTON_COUNT;
const int PAD_NOT_HELD = -2;         // in PAD_STATE::button: not held (-1: held, with no role)

struct PAD_STATE {
    int way[PAD_STICKS];           // the role a steering stick holds, or -1
    bool pulled[PAD_STICKS];       // a trigger held
    float x[PAD_STICKS], y[PAD_STICKS];
    int button[PAD_BUTTONS];       // the role a held button pressed, -1 for none, or PAD_NOT_HELD
    int held[NUM_PAD_ROLES];       // how many sticks and buttons hold each role
};

struct PAD_CHANGE {
    int role;  // a PAD_ROLE
    bool down;
};

void pad_clear(PAD_STATE *s);
// The role of button `button` in the usual layout (0 A, 1 B, 4 and 5 the shoulders, 6 Back,
// 7 Start), or -1.
int pad_button_role(int button);
// The role of each button of a pad for which `chosen` gives the button chosen per control
// (NO_BUTTON: none): a chosen button does its control alone, a control with a button chosen no
// longer has its usual ones, and the rest keep the usual layout.
void pad_roles(const int chosen[NUM_CONTROLS], int role[PAD_BUTTONS]);
// The role that does `control` (a CONTROL).
int pad_role_of_control(int control);
// A button with role `role` (-1 for none) pressed or released: the changes (at most one) go to
// `out`; returns their number. A release lets go of the role the press took, whatever the button
// does by then.
int pad_button(PAD_STATE *s, int button, bool down, int role, PAD_CHANGE out[2]);
// An axis of a stick moved to `pos` (-1 .. 1): for a steering stick the way it now points, by the
// axis further from the middle; the changes (a release and a press at most) go to `out`.
int pad_axis(PAD_STATE *s, int stick, int axis, float pos, PAD_STICK_KIND kind, PAD_CHANGE out[2]);
// Everything the pad held is let go (it was unplugged): the releases go to `out`, which must hold
// NUM_PAD_ROLES changes; returns their number.
int pad_release_all(PAD_STATE *s, PAD_CHANGE *out);
