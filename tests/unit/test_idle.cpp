// The idle show of the waiting screens: it is due only after IDLE_SECONDS without input on any
// screen, the screens opened from the main menu included, and never in test mode.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>

#include "vnt_idle.h"
#include "vnt_main.h"
#include "vnt_screen_event.h"

namespace {

OUTCOME show() { return OUTCOME_GO_ON; }

// An event of `type` that happened `at` seconds after `base` (platform time).
ALLEGRO_EVENT event_at(ALLEGRO_EVENT_TYPE type, double base, double at)
{
    ALLEGRO_EVENT ev = {};
    ev.type = type;
    ev.any.timestamp = base + at;
    if (type == ALLEGRO_EVENT_KEY_DOWN || type == ALLEGRO_EVENT_KEY_UP)
        ev.keyboard.keycode = ALLEGRO_KEY_ESCAPE;
    return ev;
}

}  // namespace

TEST(Idle, CountsFromTheLastInputOnAnyScreen)
{
    ASSERT_TRUE(al_init());
    idle_show = show;
    // Each case: the main menu opens at 0; the player presses a key on a screen opened from it
    // (seen only by that screen's screen_event) at `input` seconds, or never (-1); the menu's
    // next tick comes at `tick`. The cases without a key come first: a key stays the last input.
    struct {
        double input, tick;
        bool testbed, due;
    } cases[] = {
        {-1, IDLE_SECONDS + 0.5, true, false},   // test mode: never
        {-1, IDLE_SECONDS - 0.5, false, false},  // not yet
        {-1, IDLE_SECONDS + 0.5, false, true},   // left alone on the menu
        {25, 26, false, false},                  // back from twenty-five seconds on the options
        {25, 25 + IDLE_SECONDS - 0.5, false, false},
        {25, 25 + IDLE_SECONDS + 0.5, false, true},  // left alone since the key on the options
    };
    for (const auto &c : cases) {
        setting.cheat_mode = c.testbed;
        idle_watch_reset();  // the menu opens now
        const double opened = al_get_time();
        if (c.input >= 0) {
            ALLEGRO_EVENT key = event_at(ALLEGRO_EVENT_KEY_UP, opened, c.input);
            EXPECT_EQ(screen_event(&key), SCREEN_EVENT_OWN);
        }
        const ALLEGRO_EVENT tick = event_at(ALLEGRO_EVENT_TIMER, opened, c.tick);
        EXPECT_EQ(idle_due(tick), c.due) << "input at " << c.input << ", tick at " << c.tick
                                         << (c.testbed ? ", test mode" : "");
    }
    setting.cheat_mode = false;
}
