// The play fixture with the frame loop's three timers, for the rules whose step paces the frame
// loop hands to the timers.
#pragma once

#include "vnt_clock.h"
#include "play_fixture.h"
#include "vnt_media.h"
#include "vnt_play_control.h"

class TimedPlayTest : public PlayTest {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(al_init());
    }

    void SetUp() override
    {
        PlayTest::SetUp();
        done = false;  // the frame loop's own flag, set once it applies a level-over cue
        redraw_timer = al_create_timer(1.0 / REDRAW_TIMER);
        ASSERT_TRUE(redraw_timer);
    }

    void TearDown() override
    {
        al_destroy_timer(redraw_timer);
        redraw_timer = nullptr;
        PlayTest::TearDown();
    }
};
