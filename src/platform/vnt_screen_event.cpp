// What every screen does first with an event.
#include "vnt_screen_event.h"

#include "vnt_display.h"
#include "vnt_pad_input.h"

namespace {

// The Enter of the last Alt+Enter is down: its release belongs to the switch, not to the screen.
bool switch_enter_down = false;
double last_input = 0.0;  // see last_screen_input

bool is_input(const ALLEGRO_EVENT &ev)
{
    switch (ev.type) {
    case ALLEGRO_EVENT_KEY_DOWN:
    case ALLEGRO_EVENT_KEY_UP:
    case ALLEGRO_EVENT_KEY_CHAR:
    case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
    case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
    case ALLEGRO_EVENT_MOUSE_AXES:
        return true;
    default:
        return false;
    }
}

bool is_enter(int keycode)
{
    return keycode == ALLEGRO_KEY_ENTER || keycode == ALLEGRO_KEY_PAD_ENTER;
}

}  // namespace

bool (*switch_display_mode)() = switch_window_mode;

double last_screen_input()
{
    return last_input;
}

SCREEN_EVENT screen_event(ALLEGRO_EVENT *ev, PAD_KEYS pad, int cplayer)
{
    pad_event_as_key(ev, pad, cplayer);
    if (is_input(*ev) && ev->any.timestamp > last_input)
        last_input = ev->any.timestamp;
    if (follow_resize(*ev))
        return SCREEN_EVENT_RESIZED;
    if (window_mode_key(*ev)) {
        switch_enter_down = true;
        return switch_display_mode() ? SCREEN_EVENT_SWITCHED : SCREEN_EVENT_BROKEN;
    }
    switch (ev->type) {
    case ALLEGRO_EVENT_KEY_DOWN:
        if (is_enter(ev->keyboard.keycode))
            switch_enter_down = false;  // a press of its own
        break;
    case ALLEGRO_EVENT_KEY_CHAR:
        // the character Enter types while Alt is held, repeats too
        if (is_enter(ev->keyboard.keycode) && (ev->keyboard.modifiers & ALLEGRO_KEYMOD_ALT))
            return SCREEN_EVENT_TAKEN;
        break;
    case ALLEGRO_EVENT_KEY_UP:
        if (is_enter(ev->keyboard.keycode) && switch_enter_down) {
            switch_enter_down = false;
            return SCREEN_EVENT_TAKEN;
        }
        break;
    default:
        break;
    }
    return SCREEN_EVENT_OWN;
}
