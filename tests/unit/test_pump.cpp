// The one event pump: what reaches a screen and in what order, the screenshot key taken for every
// screen, the close button ending any screen, the draining of play, and the stack of screens.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "queued_input.h"
#include "vnt_main.h"
#include "vnt_pump.h"

namespace fs = std::filesystem;

namespace {

// A screen that notes every call the pump makes of it.
struct NOTED {
    std::string seen;          // one letter per event: d down, c char, u up, x close, t timer
    std::vector<int> keys;     // the key of each key event seen
    int ticks = 0, draws = 0, shots = 0;
    int end_after = -1;        // events seen, then the tick ends the screen with that count
    bool raw = false;
    int depth_inside = 0;      // screen_depth() as the events came
};

SCREEN_RESULT noted_event(void *data, ALLEGRO_EVENT &ev)
{
    NOTED &n = *(NOTED *)data;
    n.depth_inside = screen_depth();
    switch (ev.type) {
    case ALLEGRO_EVENT_KEY_DOWN:
        n.seen += 'd';
        break;
    case ALLEGRO_EVENT_KEY_CHAR:
        n.seen += 'c';
        break;
    case ALLEGRO_EVENT_KEY_UP:
        n.seen += 'u';
        break;
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
        n.seen += 'x';
        return screen_go_on();  // the pump ends the screen all the same
    default:
        n.seen += 't';
        break;
    }
    if (ev.type != ALLEGRO_EVENT_DISPLAY_CLOSE && ev.type != ALLEGRO_EVENT_TIMER)
        n.keys.push_back(ev.keyboard.keycode);
    return screen_go_on();
}

SCREEN_RESULT noted_tick(void *data)
{
    NOTED &n = *(NOTED *)data;
    n.ticks++;
    if (n.end_after >= 0 && (int)n.seen.size() >= n.end_after)
        return screen_done((int)n.seen.size());
    return screen_go_on();
}

SCREEN noted_screen(NOTED &n)
{
    SCREEN s{};
    s.data = &n;
    s.event = noted_event;
    s.tick = noted_tick;
    s.draw = [](void *data) { ((NOTED *)data)->draws++; };
    s.screenshot_taken = [](void *data) { ((NOTED *)data)->shots++; };
    s.raw = [](void *data) { return ((NOTED *)data)->raw; };
    return s;
}

struct Pump : QueuedInputTest {
    std::string home;
    char folder[64] = "/tmp/vantor_pump_XXXXXX";
    ALLEGRO_BITMAP *picture = nullptr;

    void SetUp() override
    {
        QueuedInputTest::SetUp();
        ASSERT_TRUE(al_init_image_addon());
        setting.sound_on = false;
        // the screenshots land in a folder of the test's own, from a picture in memory
        home = fs::current_path();
        ASSERT_NE(mkdtemp(folder), nullptr);
        fs::current_path(folder);
        fs::create_directory("Screenshots");
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        picture = al_create_bitmap(8, 8);
        al_set_target_bitmap(picture);
    }

    void TearDown() override
    {
        al_set_target_bitmap(nullptr);
        al_destroy_bitmap(picture);
        fs::current_path(home);
        fs::remove_all(folder);
        QueuedInputTest::TearDown();
    }

    void queue(const std::vector<ALLEGRO_EVENT> &events)
    {
        for (const ALLEGRO_EVENT &e : events)
            emit(e);
    }

    static int pictures() { return (int)std::distance(fs::directory_iterator("Screenshots"), fs::directory_iterator()); }
};

ALLEGRO_EVENT key(ALLEGRO_EVENT_TYPE type, int keycode)
{
    ALLEGRO_EVENT e = {};
    e.type = type;
    e.keyboard.type = type;
    e.keyboard.keycode = keycode;
    return e;
}

ALLEGRO_EVENT of_type(ALLEGRO_EVENT_TYPE type)
{
    ALLEGRO_EVENT e = {};
    e.type = type;
    return e;
}

// A key pressed, typed and let go.
std::vector<ALLEGRO_EVENT> stroke(int keycode)
{
    return {key(ALLEGRO_EVENT_KEY_DOWN, keycode), key(ALLEGRO_EVENT_KEY_CHAR, keycode),
            key(ALLEGRO_EVENT_KEY_UP, keycode)};
}

TEST_F(Pump, TheScreenshotKeyIsTakenForTheScreenAndTheCloseButtonEndsIt)
{
    struct Case {
        const char *name;
        bool on_press, raw;
        std::string seen;  // what reached the screen of A, F12, close
        int pictures;
    } cases[] = {
        {"taken on the release", false, false, "dcux", 1},
        {"taken on the press (play)", true, false, "dcux", 1},
        {"every key the screen's own (a key being chosen)", false, true, "dcudcux", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all("Screenshots");
        fs::create_directory("Screenshots");
        NOTED n;
        n.raw = c.raw;
        SCREEN s = noted_screen(n);
        s.shot_on_press = c.on_press;
        std::vector<ALLEGRO_EVENT> events = stroke(ALLEGRO_KEY_A);
        for (const ALLEGRO_EVENT &e : stroke(ALLEGRO_KEY_F12))
            events.push_back(e);
        events.push_back(of_type(ALLEGRO_EVENT_DISPLAY_CLOSE));
        events.push_back(key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_B));  // not for this screen
        queue(events);
        const SCREEN_RESULT r = run_screen(s);
        EXPECT_EQ(r.end, SCREEN_CLOSED);
        EXPECT_EQ(n.seen, c.seen);
        EXPECT_EQ(n.draws, c.pictures) << "the screen is drawn for its picture";
        EXPECT_EQ(n.shots, c.pictures);
        EXPECT_EQ(pictures(), c.pictures);
        EXPECT_FALSE(al_is_event_queue_empty(event_queue)) << "the event after the close is left";
        al_flush_event_queue(event_queue);
    }
}

TEST_F(Pump, PlayDrainsTheQueueBeforeItsTickOtherScreensTakeOneEventATick)
{
    for (bool drain : {false, true}) {
        SCOPED_TRACE(drain ? "drain" : "one at a time");
        NOTED n;
        n.end_after = 4;
        SCREEN s = noted_screen(n);
        s.drain = drain;
        queue({of_type(ALLEGRO_EVENT_TIMER), of_type(ALLEGRO_EVENT_TIMER), of_type(ALLEGRO_EVENT_TIMER),
               of_type(ALLEGRO_EVENT_TIMER)});
        const SCREEN_RESULT r = run_screen(s);
        EXPECT_EQ(r.end, SCREEN_DONE);
        EXPECT_EQ(r.value, 4);
        // the tick comes first, then after each event, or after the queue is empty
        EXPECT_EQ(n.ticks, drain ? 2 : 5);
    }
}

TEST_F(Pump, AScreenRunFromAnotherStandsOnTheStackOverIt)
{
    struct TWO {
        NOTED outer, inner;
        SCREEN_RESULT inner_end{SCREEN_GO_ON, 0};
    } two;
    two.inner.end_after = 1;
    SCREEN outer{};
    outer.data = &two;
    // the first key opens the inner screen, which takes the next event and ends
    outer.event = [](void *data, ALLEGRO_EVENT &ev) {
        TWO &t = *(TWO *)data;
        noted_event(&t.outer, ev);
        if (t.inner_end.end == SCREEN_GO_ON) {
            SCREEN inner = noted_screen(t.inner);
            t.inner_end = run_screen(inner);
            return screen_go_on();
        }
        return screen_done(7);
    };
    queue({key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_A), key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_B),
           key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_C)});
    EXPECT_EQ(screen_depth(), 0);
    const SCREEN_RESULT r = run_screen(outer);
    EXPECT_EQ(r.end, SCREEN_DONE);
    EXPECT_EQ(r.value, 7);
    EXPECT_EQ(two.outer.keys, (std::vector<int>{ALLEGRO_KEY_A, ALLEGRO_KEY_C}));
    EXPECT_EQ(two.inner.keys, (std::vector<int>{ALLEGRO_KEY_B}));
    EXPECT_EQ(two.outer.depth_inside, 1);
    EXPECT_EQ(two.inner.depth_inside, 2);
    EXPECT_EQ(two.inner_end.end, SCREEN_DONE);
    EXPECT_EQ(screen_depth(), 0);
}

}  // namespace
