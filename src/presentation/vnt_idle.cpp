#include "vnt_idle.h"

#include "vnt_banner.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_screen_event.h"

OUTCOME (*idle_show)() = nullptr;

namespace {

double watch_start;  // platform time when the watching screen opened or its show ended

// Test mode is for trying things out at leisure: no show breaks in.
bool show_allowed()
{
    return idle_show && !setting.cheat_mode;
}

}  // namespace

void idle_watch_reset()
{
    watch_start = al_get_time();
}

bool idle_due(const ALLEGRO_EVENT &ev)
{
    // Idle time counts from the last input on any screen: a player back from twenty seconds on
    // the options has not been away. Events carry the platform time they happened at.
    const double since = MAX(watch_start, last_screen_input());
    return show_allowed() && ev.any.timestamp - since >= IDLE_SECONDS;
}

WAIT_END idle_wait()
{
    return wait_for_keypress(show_allowed() ? IDLE_SECONDS : 0.0);
}
