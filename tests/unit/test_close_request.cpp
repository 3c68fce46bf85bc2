// Input given while an animation plays is dropped afterwards, but the window's close button never
// is: dropping input reports a close request, and the level completion hands it up as the end of
// the game.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <cstdlib>
#include <vector>

#include "vnt_banner.h"
#include "vnt_flow.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_play_control.h"
#include "queued_input.h"

namespace {

// Adds an emit that takes just a type and a keycode. It hides the base's emit by name, which is
// why the call inside has to be qualified.
struct CloseRequestTest : QueuedInputTest {
    void emit(ALLEGRO_EVENT_TYPE type, int keycode = 0)
    {
        // Zeroed first, so fields the test doesn't set hold nothing stray. ALLEGRO_EVENT is a
        // union, so the keycode is also written into close and mouse events.
        ALLEGRO_EVENT e = {};
        e.type = type;
        e.keyboard.keycode = keycode;
        QueuedInputTest::emit(e);
    }
};

TEST_F(CloseRequestTest, DroppingInputReportsACloseRequestAmongIt)
{
    struct Case {
        const char *name;
        std::vector<ALLEGRO_EVENT_TYPE> queued;
        bool close;
    } cases[] = {
        {"nothing queued", {}, false},
        {"keys and a click", {ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_EVENT_KEY_UP, ALLEGRO_EVENT_MOUSE_BUTTON_UP}, false},
        {"a close between keys", {ALLEGRO_EVENT_KEY_UP, ALLEGRO_EVENT_DISPLAY_CLOSE, ALLEGRO_EVENT_KEY_UP}, true},
        {"a close first", {ALLEGRO_EVENT_DISPLAY_CLOSE, ALLEGRO_EVENT_KEY_DOWN}, true},
        {"a close last", {ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_EVENT_DISPLAY_CLOSE}, true},
    };
    for (const Case &c : cases) {
        for (ALLEGRO_EVENT_TYPE type : c.queued)
            emit(type, ALLEGRO_KEY_A);
        // EXPECT rather than ASSERT lets the remaining cases run. They share one queue, so a close
        // left behind here would make the next case report true.
        EXPECT_EQ(drop_input(), c.close) << c.name;
        EXPECT_TRUE(al_is_event_queue_empty(event_queue)) << c.name << ": input left in the queue";
    }
}

TEST_F(CloseRequestTest, ACloseDuringTheLevelClearFlashEndsTheGameForTheProgramToEndWithStatusZero)
{
    // Set beforehand, so that OUTCOME_CLOSED can only come from complete_level. It is a global and
    // is put back at the end for later tests.
    play_outcome = OUTCOME_GO_ON;
    // The key release lies ahead of the close, so the close is found only by reading on past other
    // input.
    emit(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_A);
    emit(ALLEGRO_EVENT_DISPLAY_CLOSE);
    const int before = player[0].clevel;
    complete_level(0);
    EXPECT_EQ(play_outcome, OUTCOME_CLOSED);
    EXPECT_EQ(exit_status(play_outcome), 0);
    EXPECT_EQ(player[0].clevel, before) << "the level was completed as if nothing had been pressed";
    EXPECT_TRUE(al_is_event_queue_empty(event_queue));
    play_outcome = OUTCOME_GO_ON;
}

TEST_F(CloseRequestTest, KeysPressedDuringTheLevelClearFlashAreDropped)
{
    emit(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_LEFT);
    emit(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_LEFT);
    const int before = player[0].clevel;
    complete_level(0);
    EXPECT_TRUE(al_is_event_queue_empty(event_queue));
    // With no close among the input, the level counts as completed and goes up by exactly one.
    EXPECT_EQ(player[0].clevel, before + 1);
}

}  // namespace
