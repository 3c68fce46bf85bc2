#include "vnt_idle.h"

#include "vnt_banner.h"
#include "vnt_main.h"
#include "vnt_media.h"

void (*idle_show)() = nullptr;

namespace {

double last_input;  // platform time of the last key, click or mouse move on the watching screen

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

// Test mode is for trying things out at leisure: no show breaks in.
bool show_allowed()
{
    return idle_show && !setting.cheat_mode;
}

}  // namespace

void idle_watch_reset()
{
    last_input = al_get_time();
}

bool idle_due(const ALLEGRO_EVENT &ev)
{
    const double now = al_get_time();
    if (is_input(ev))
        last_input = now;
    return show_allowed() && now - last_input >= IDLE_SECONDS;
}

WAIT_END idle_wait()
{
    return wait_for_keypress(show_allowed() ? IDLE_SECONDS : 0.0);
}
