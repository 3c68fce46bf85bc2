// The one wait for the player: which releases end it, what it returns, the time-out, and that
// input from before the wait does not count.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "vnt_banner.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_screen_event.h"
#include "queued_input.h"

namespace {

struct WaitTest : QueuedInputTest {
    // Runs wait_for_keypress(wait_time) while another thread keeps sending `events` in order,
    // over and over, until the wait returns: the wait empties the queue when it starts, so events
    // sent before that are lost and must come again.
    // With `first_delay`, the first input comes only after that many seconds.
    WAIT_END wait_end_with(const std::vector<ALLEGRO_EVENT> &events, double wait_time = 0.0, double first_delay = 0.0)
    {
        std::atomic<bool> finished{false};
        std::thread sender([&] {
            std::this_thread::sleep_for(std::chrono::duration<double>(first_delay));
            while (!finished) {
                for (const ALLEGRO_EVENT &e : events)
                    emit(e);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        const WAIT_END end = wait_for_keypress(wait_time);
        finished = true;
        sender.join();
        return end;
    }
    // True when the wait ended with Escape.
    bool wait_with(const std::vector<ALLEGRO_EVENT> &events, double wait_time = 0.0, double first_delay = 0.0)
    {
        return wait_end_with(events, wait_time, first_delay) == WAIT_ESCAPE;
    }
};

ALLEGRO_EVENT key_event(ALLEGRO_EVENT_TYPE type, int keycode)
{
    ALLEGRO_EVENT e = {};
    e.type = type;
    e.keyboard.type = type;
    e.keyboard.keycode = keycode;
    return e;
}

ALLEGRO_EVENT mouse_event(ALLEGRO_EVENT_TYPE type)
{
    ALLEGRO_EVENT e = {};
    e.type = type;
    e.mouse.type = type;
    e.mouse.button = 1;
    return e;
}

TEST_F(WaitTest, ReleasesEndTheWaitAndOnlyEscapeCountsAsEscape)
{
    struct Case {
        const char *name;
        std::vector<ALLEGRO_EVENT> input;
        bool result;
        ALLEGRO_EVENT_TYPE last_type;
        int last_key;
    } cases[] = {
        {"Escape release", {key_event(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ESCAPE)}, true, ALLEGRO_EVENT_KEY_UP,
         ALLEGRO_KEY_ESCAPE},
        {"letter release", {key_event(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_A)}, false, ALLEGRO_EVENT_KEY_UP,
         ALLEGRO_KEY_A},
        {"arrow release", {key_event(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_LEFT)}, false, ALLEGRO_EVENT_KEY_UP,
         ALLEGRO_KEY_LEFT},
        {"mouse button release", {mouse_event(ALLEGRO_EVENT_MOUSE_BUTTON_UP)}, false,
         ALLEGRO_EVENT_MOUSE_BUTTON_UP, 0},
        // presses, characters and mouse moves keep the wait going until the release
        {"Escape pressed, then released",
         {key_event(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ESCAPE), key_event(ALLEGRO_EVENT_KEY_CHAR, ALLEGRO_KEY_ESCAPE),
          mouse_event(ALLEGRO_EVENT_MOUSE_AXES), mouse_event(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN),
          key_event(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ESCAPE)},
         true, ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ESCAPE},
        {"letter pressed, then a click",
         {key_event(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ESCAPE), mouse_event(ALLEGRO_EVENT_MOUSE_BUTTON_UP)}, false,
         ALLEGRO_EVENT_MOUSE_BUTTON_UP, 0},
    };
    for (const Case &c : cases) {
        frames = 99;
        bool result = wait_with(c.input);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(event.type, c.last_type) << c.name << ": the ending event stays in `event`";
        if (c.last_type == ALLEGRO_EVENT_KEY_UP) {
            EXPECT_EQ(event.keyboard.keycode, c.last_key) << c.name;
        }
        EXPECT_EQ(frames, 0) << c.name << ": the frame count starts afresh after a wait";
    }
}

TEST_F(WaitTest, InputFromBeforeTheWaitIsDropped)
{
    // An Escape release already queued (the key that led to the wait) must not end it as Escape.
    emit(key_event(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ESCAPE));
    emit(mouse_event(ALLEGRO_EVENT_MOUSE_BUTTON_UP));
    EXPECT_FALSE(wait_with({key_event(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_B)}));
    EXPECT_EQ(event.keyboard.keycode, ALLEGRO_KEY_B);
}

TEST_F(WaitTest, TimesOutOnTimerTicksOnlyWhenATimeIsGiven)
{
    ALLEGRO_TIMER *timer = al_create_timer(0.002);
    ASSERT_NE(timer, nullptr);
    al_register_event_source(event_queue, al_get_timer_event_source(timer));
    al_start_timer(timer);

    double start = al_get_time();
    EXPECT_EQ(wait_for_keypress(0.3), WAIT_TIMED_OUT);
    EXPECT_GE(al_get_time() - start, 0.3) << "the wait ended before its time";
    EXPECT_EQ(event.type, ALLEGRO_EVENT_TIMER);

    // Without a time dozens of ticks go by and only the player ends the wait.
    EXPECT_TRUE(wait_with({key_event(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ESCAPE)}, 0.0, 0.1));

    // A release before the time is up ends the wait at once.
    EXPECT_TRUE(wait_with({key_event(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ESCAPE)}, 600.0));

    // The time counts from the last input: a mouse moving for 0.6 s keeps a 0.3 s wait going
    // (the title's demo must not start under a player's hand).
    std::atomic<bool> finished{false};
    std::thread mover([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
        while (!finished && std::chrono::steady_clock::now() < until) {
            emit(mouse_event(ALLEGRO_EVENT_MOUSE_AXES));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    start = al_get_time();
    EXPECT_EQ(wait_for_keypress(0.3), WAIT_TIMED_OUT);
    EXPECT_GE(al_get_time() - start, 0.6) << "the wait ran out while the mouse moved";
    finished = true;
    mover.join();

    al_destroy_timer(timer);
}

}  // namespace

namespace {

bool failed_switch()
{
    return false;
}

// The wait hands the end of the program up to the app: a closed window, or a display that
// Alt+Enter could not make again.
TEST_F(WaitTest, CloseButtonAndAFailedSwitchEndTheWaitForTheProgramToEnd)
{
    ALLEGRO_EVENT close = {};
    close.type = ALLEGRO_EVENT_DISPLAY_CLOSE;
    // pressed during the wait
    EXPECT_EQ(wait_end_with({close}), WAIT_CLOSED);
    EXPECT_EQ(wait_outcome(WAIT_CLOSED), OUTCOME_CLOSED);
    // pressed before it, while an animation played: not dropped with the other input
    emit(key_event(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_A));
    emit(close);
    EXPECT_EQ(wait_end_with({key_event(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_B)}, 0.0, 1.0), WAIT_CLOSED);

    // Alt+Enter whose new display fails
    bool (*const old_switch)() = switch_display_mode;
    switch_display_mode = failed_switch;
    ALLEGRO_EVENT alt_enter = key_event(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ENTER);
    alt_enter.keyboard.modifiers = ALLEGRO_KEYMOD_ALT;
    EXPECT_EQ(wait_end_with({alt_enter}), WAIT_BROKEN);
    EXPECT_EQ(wait_outcome(WAIT_BROKEN), OUTCOME_BROKEN);
    switch_display_mode = old_switch;

    for (WAIT_END end : {WAIT_KEY, WAIT_ESCAPE, WAIT_TIMED_OUT})
        EXPECT_EQ(wait_outcome(end), OUTCOME_GO_ON) << end;
}

}  // namespace
