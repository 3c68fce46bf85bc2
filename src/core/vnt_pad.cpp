/*
 * Turns raw button and axis readings into presses and releases of roles, with PAD_STATE as the
 * only memory between calls. Buttons, steering sticks and triggers all pass through take and
 * let_go, which share one holder count per role, so overlapping controls merge into one press. A
 * state must go through pad_clear before its first reading.
 */
#include "vnt_pad.h"

namespace {

float size_of(float v)
{
    return v < 0 ? -v : v;
}

// The way a stick points, as a role, or -1 in the dead zone.
int way_of(float x, float y)
{
    if (size_of(x) < PAD_DEAD_ZONE && size_of(y) < PAD_DEAD_ZONE)
        return -1;
    // A tie goes to the horizontal: 0.5, 0.5 gives PAD_RIGHT, while 0.5, 0.6 gives PAD_DOWN.
    if (size_of(x) >= size_of(y))
        return x < 0 ? PAD_LEFT : PAD_RIGHT;
    return y < 0 ? PAD_UP : PAD_DOWN;
}

// The role a control stands for, in the order of CONTROL.
const int CONTROL_ROLES[NUM_CONTROLS] = {PAD_UP,    PAD_DOWN,  PAD_LEFT, PAD_RIGHT,  PAD_RUN,
                                         PAD_A,     PAD_START, PAD_BACK, PAD_PICTURE};

// Takes role `role` once more: a change when it was not held before.
int take(PAD_STATE *s, int role, PAD_CHANGE *out)
{
    // The count rises even when nothing is reported: buttons 4 and 5 take PAD_RUN to 1, then 2,
    // and only the first is a change.
    if (role < 0 || s->held[role]++ > 0)
        return 0;
    *out = {role, true};
    return 1;
}

// Lets go of role `role` once: a change when nothing holds it any more.
int let_go(PAD_STATE *s, int role, PAD_CHANGE *out)
{
    // The zero test comes before the decrement, so a stray release can't drive the count negative.
    if (role < 0 || s->held[role] == 0 || --s->held[role] > 0)
        return 0;
    *out = {role, false};
    return 1;
}

}  // namespace

// Zero bytes would not do: 0 is PAD_UP in both `way` and `button`.
void pad_clear(PAD_STATE *s)
{
    for (int i = 0; i < PAD_STICKS; i++) {
        s->way[i] = -1;
        s->pulled[i] = false;
        s->x[i] = s->y[i] = 0.0f;
    }
    for (int &b : s->button)
        b = PAD_NOT_HELD;
    for (int &h : s->held)
        h = 0;
}

int pad_button_role(int button)
{
    switch (button) {
    case 0:
        return PAD_A;
    case 1:
        return PAD_B;
    case 4:
    case 5:
        return PAD_RUN;
    case 6:
        return PAD_BACK;
    case 7:
        return PAD_START;
    default:
        return -1;
    }
}

int pad_role_of_control(int control)
{
    return control >= 0 && control < NUM_CONTROLS ? CONTROL_ROLES[control] : -1;
}

void pad_roles(const int chosen[NUM_CONTROLS], int role[PAD_BUTTONS])
{
    for (int b = 0; b < PAD_BUTTONS; b++) {
        role[b] = pad_button_role(b);
        for (int a = 0; a < NUM_CONTROLS; a++)
            if (chosen[a] != NO_BUTTON && role[b] == CONTROL_ROLES[a])
                role[b] = -1;  // the control has its own button now
    }
    // Runs after the usual layout is settled, so a choice overrides it; if two controls chose one
    // button, the later control wins.
    for (int a = 0; a < NUM_CONTROLS; a++)
        if (chosen[a] >= 0 && chosen[a] < PAD_BUTTONS)
            role[chosen[a]] = CONTROL_ROLES[a];
}

int pad_button(PAD_STATE *s, int button, bool down, int role, PAD_CHANGE out[2])
{
    // Also drops a repeated press or release, which would upset the counts.
    if (button < 0 || button >= PAD_BUTTONS || (s->button[button] != PAD_NOT_HELD) == down)
        return 0;
    if (down) {
        s->button[button] = role;
        return take(s, role, out);
    }
    const int took = s->button[button];
    s->button[button] = PAD_NOT_HELD;
    return let_go(s, took, out);
}

int pad_axis(PAD_STATE *s, int stick, int axis, float pos, PAD_STICK_KIND kind, PAD_CHANGE out[2])
{
    // The last test rejects NaN, which is unequal to itself.
    if (stick < 0 || stick >= PAD_STICKS || axis < 0 || kind == STICK_IGNORED || !(pos == pos))
        return 0;
    if (kind == STICK_TRIGGER) {
        if (axis != 0)
            return 0;
        const bool pulled = pos > PAD_TRIGGER_PULL;
        if (pulled == s->pulled[stick])
            return 0;
        s->pulled[stick] = pulled;
        return pulled ? take(s, PAD_RUN, out) : let_go(s, PAD_RUN, out);
    }
    if (axis > 1)
        return 0;
    (axis == 0 ? s->x : s->y)[stick] = pos;
    const int way = way_of(s->x[stick], s->y[stick]);
    const int old = s->way[stick];
    if (way == old)
        return 0;
    s->way[stick] = way;
    // Release goes first, so `out + n` packs the press behind it, or into slot 0 if another
    // control still holds the old role.
    int n = let_go(s, old, out);
    n += take(s, way, out + n);
    return n;
}

int pad_release_all(PAD_STATE *s, PAD_CHANGE *out)
{
    int n = 0;
    for (int r = 0; r < NUM_PAD_ROLES; r++)
        if (s->held[r] > 0)
            out[n++] = {r, false};
    pad_clear(s);
    return n;
}
