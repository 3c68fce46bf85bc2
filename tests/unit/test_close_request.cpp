// Input given while an animation plays is dropped afterwards, but the window's close button never
// is: dropping input reports a close request, and the level completion honours it.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <cstdlib>
#include <vector>

#include "vnt_banner.h"
#include "vnt_flow.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "queued_input.h"

namespace {

// Queues made-up Allegro events and checks what drop_input and complete_level make of them. Each
// test fills the shared event_queue through emit and then makes one of the two calls. The return
// value, the emptied queue, the raised level or the exit status of a child process shows how the
// input was treated.
struct CloseRequestTest : QueuedInputTest {
    void emit(ALLEGRO_EVENT_TYPE type, int keycode = 0)
    {
        ALLEGRO_EVENT e = {};
        e.type = type;
        // ALLEGRO_EVENT is a union: the keycode has a meaning for key events only, and for a mouse
        // or display event it lands in bytes of that event's own fields.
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
        // The cases share one queue, so each relies on the drop before it having emptied the
        // queue.
        EXPECT_EQ(drop_input(), c.close) << c.name;
        EXPECT_TRUE(al_is_event_queue_empty(event_queue)) << c.name << ": input left in the queue";
    }
}

using CloseRequestDeathTest = CloseRequestTest;

TEST_F(CloseRequestDeathTest, ACloseDuringTheLevelClearFlashEndsTheProgramWithStatusZero)
{
    // This style starts the test program afresh for the child instead of only forking, which
    // matters when threads are already running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            emit(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_A);
            emit(ALLEGRO_EVENT_DISPLAY_CLOSE);
            complete_level(0);
            std::exit(3);  // the level completed as if nothing had been pressed
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(CloseRequestTest, KeysPressedDuringTheLevelClearFlashAreDropped)
{
    emit(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_LEFT);
    emit(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_LEFT);
    // Taken before the call, so the check holds whatever level the fixture starts on.
    const int before = player[0].clevel;
    complete_level(0);
    EXPECT_TRUE(al_is_event_queue_empty(event_queue));
    EXPECT_EQ(player[0].clevel, before + 1);
}

}  // namespace
