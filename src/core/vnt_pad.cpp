/*
 * Turns raw gamepad button and stick events into presses and releases of roles, reported only on a
 * change. The caller's PAD_STATE remembers what is held; an event is compared with it, stored, and
 * its changes go to `out` with their count returned. A state needs pad_clear before its first
 * event, since a zeroed `way` would count as a held direction.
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
    // Equal pulls go to the horizontal: outside the dead zone, x 0.7 with y -0.7 is PAD_RIGHT.
    if (size_of(x) >= size_of(y))
        return x < 0 ? PAD_LEFT : PAD_RIGHT;
    return y < 0 ? PAD_UP : PAD_DOWN;
}

}  // namespace

void pad_clear(PAD_STATE *s)
{
    for (int i = 0; i < PAD_STICKS; i++) {
        s->way[i] = -1;
        s->pulled[i] = false;
        s->x[i] = s->y[i] = 0.0f;
    }
    for (bool &b : s->button)
        b = false;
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

int pad_button(PAD_STATE *s, int button, bool down, PAD_CHANGE out[2])
{
    if (button < 0 || button >= PAD_BUTTONS || s->button[button] == down)
        return 0;
    s->button[button] = down;
    const int role = pad_button_role(button);
    if (role < 0)
        return 0;
    out[0] = {role, down};
    return 1;
}

int pad_axis(PAD_STATE *s, int stick, int axis, float pos, PAD_STICK_KIND kind, PAD_CHANGE out[2])
{
    // NaN is unequal to itself, so such a position is dropped before it is stored.
    if (stick < 0 || stick >= PAD_STICKS || axis < 0 || kind == STICK_IGNORED || !(pos == pos))
        return 0;
    if (kind == STICK_TRIGGER) {
        if (axis != 0)
            return 0;
        const bool pulled = pos > PAD_TRIGGER_PULL;
        if (pulled == s->pulled[stick])
            return 0;
        s->pulled[stick] = pulled;
        out[0] = {PAD_RUN, pulled};
        return 1;
    }
    if (axis > 1)
        return 0;
    (axis == 0 ? s->x : s->y)[stick] = pos;
    const int way = way_of(s->x[stick], s->y[stick]);
    const int old = s->way[stick];
    if (way == old)
        return 0;
    s->way[stick] = way;
    int n = 0;
    // Release comes before press: left to up writes {PAD_LEFT, false}, {PAD_UP, true} and returns
    // 2.
    if (old >= 0)
        out[n++] = {old, false};
    if (way >= 0)
        out[n++] = {way, true};
    return n;
}

// `out` needs room for two changes per stick and one per button with a role.
int pad_release_all(PAD_STATE *s, PAD_CHANGE *out)
{
    int n = 0;
    for (int i = 0; i < PAD_STICKS; i++) {
        if (s->way[i] >= 0)
            out[n++] = {s->way[i], false};
        if (s->pulled[i])
            out[n++] = {PAD_RUN, false};
    }
    for (int b = 0; b < PAD_BUTTONS; b++)
        if (s->button[b] && pad_button_role(b) >= 0)
            out[n++] = {pad_button_role(b), false};
    pad_clear(s);
    return n;
}
