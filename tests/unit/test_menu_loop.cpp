// The one loop of the button screens: which keys move the focus and how it wraps, that a choice
// is made on Enter's release, that the Enter of Alt+Enter switches the display and is never read
// as a choice, and how the loop ends (a choice, Escape, the close button, a failure).
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <string>
#include <vector>

#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_menu_loop.h"
#include "vnt_screen_event.h"
#include "queued_input.h"

namespace {

int switches = 0;
bool count_switch()
{
    switches++;
    return true;
}

bool failed_switch()
{
    switches++;
    return false;
}

// Three buttons with no pictures; Escape and a choice of the last button end the screen (once it is
// drawn with that look, as every screen is). The middle button opens a page that ends as `page`.
struct FAKE_SCREEN : MENU_SCREEN {
    BUTTON row[3] = {};
    std::vector<int> chosen;
    int drawn = 0, display_switches = 0;
    OUTCOME page = OUTCOME_GO_ON;

    FAKE_SCREEN() : MENU_SCREEN(row, 3) {}
    void escape_down() override
    {
        done = true;
        setting.redraw = true;
    }
    void choose(int index) override
    {
        chosen.push_back(index);
        done = index == 2;
        if (index == 1)
            goes_on(page);
    }
    void display_switched() override { display_switches++; }
    void draw() override { drawn++; }
};

ALLEGRO_EVENT key(ALLEGRO_EVENT_TYPE type, int keycode, unsigned modifiers = 0)
{
    ALLEGRO_EVENT e = {};
    e.type = type;
    e.keyboard.type = type;
    e.keyboard.keycode = keycode;
    e.keyboard.modifiers = modifiers;
    return e;
}

// A key pressed and let go.
std::vector<ALLEGRO_EVENT> press(int keycode)
{
    return {key(ALLEGRO_EVENT_KEY_DOWN, keycode), key(ALLEGRO_EVENT_KEY_UP, keycode)};
}

struct MenuLoop : QueuedInputTest {
    void SetUp() override
    {
        QueuedInputTest::SetUp();
        switches = 0;
        switch_display_mode = count_switch;
        setting.sound_on = false;
    }

    void drop_queue() { al_flush_event_queue(event_queue); }

    // Queues `events`, then a close request as a backstop, and runs the screen.
    MENU_END run(FAKE_SCREEN &s, const std::vector<ALLEGRO_EVENT> &events)
    {
        std::vector<ALLEGRO_EVENT> all = events;
        ALLEGRO_EVENT close = {};
        close.type = ALLEGRO_EVENT_DISPLAY_CLOSE;
        all.push_back(close);
        for (const ALLEGRO_EVENT &e : all)
            emit(e);
        return run_menu(s);
    }
};

std::vector<ALLEGRO_EVENT> operator+(std::vector<ALLEGRO_EVENT> a, const std::vector<ALLEGRO_EVENT> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(MenuLoop, TheFocusMovesAndWrapsAndEnterChoosesOnItsRelease)
{
    const struct {
        const char *name;
        std::vector<ALLEGRO_EVENT> keys;
        int selection;  // where the focus ends
    } cases[] = {
        {"down twice", press(ALLEGRO_KEY_DOWN) + press(ALLEGRO_KEY_DOWN), 2},
        {"down past the last button", press(ALLEGRO_KEY_DOWN) + press(ALLEGRO_KEY_S) + press(ALLEGRO_KEY_PAD_2), 0},
        {"up from the first button", press(ALLEGRO_KEY_UP), 2},
        {"W and keypad 8", press(ALLEGRO_KEY_W) + press(ALLEGRO_KEY_PAD_8), 1},
        {"sideways keys do not move it", press(ALLEGRO_KEY_LEFT) + press(ALLEGRO_KEY_RIGHT), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FAKE_SCREEN s;
        // Enter pressed: a button goes down but nothing is chosen until it is let go
        EXPECT_EQ(run(s, c.keys + std::vector<ALLEGRO_EVENT>{key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ENTER)}),
                  MENU_CLOSED);
        EXPECT_EQ(s.selection, c.selection);
        EXPECT_TRUE(s.chosen.empty());
        EXPECT_EQ(s.buttons[s.selection].state, 2);
        drop_queue();
        FAKE_SCREEN t;
        const MENU_END end = run(t, c.keys + press(ALLEGRO_KEY_ENTER));
        ASSERT_EQ(t.chosen, std::vector<int>{c.selection});
        EXPECT_EQ(end, c.selection == 2 ? MENU_DONE : MENU_CLOSED);
        drop_queue();
    }
}

TEST_F(MenuLoop, TheEnterOfAltEnterSwitchesTheDisplayAndChoosesNothing)
{
    const ALLEGRO_EVENT alt_enter[] = {
        key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ALT),
        key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ENTER, ALLEGRO_KEYMOD_ALT),
        key(ALLEGRO_EVENT_KEY_CHAR, ALLEGRO_KEY_ENTER, ALLEGRO_KEYMOD_ALT),
        key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ENTER, ALLEGRO_KEYMOD_ALT),
        key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ALT),
    };
    const std::vector<ALLEGRO_EVENT> switch_keys(std::begin(alt_enter), std::end(alt_enter));
    {
        FAKE_SCREEN s;
        EXPECT_EQ(run(s, switch_keys), MENU_CLOSED);
        EXPECT_EQ(switches, 1);
        EXPECT_EQ(s.display_switches, 1);
        EXPECT_TRUE(s.chosen.empty());
        EXPECT_GE(s.drawn, 2);  // drawn again on the new display
        drop_queue();
    }
    {
        // Alt let go before Enter: the release still belongs to the switch; the next Enter chooses
        FAKE_SCREEN s;
        std::vector<ALLEGRO_EVENT> keys = {key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ENTER, ALLEGRO_KEYMOD_ALT),
                                           key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ALT),
                                           key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ENTER)};
        run(s, keys + press(ALLEGRO_KEY_DOWN) + press(ALLEGRO_KEY_PAD_ENTER));
        EXPECT_EQ(switches, 2);
        EXPECT_EQ(s.chosen, std::vector<int>{1});
    }
}

TEST_F(MenuLoop, EscapeAndTheCloseButtonEndTheScreen)
{
    FAKE_SCREEN s;
    EXPECT_EQ(run(s, {key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ESCAPE)}), MENU_DONE);
    EXPECT_TRUE(s.chosen.empty());
    drop_queue();
    FAKE_SCREEN t;
    EXPECT_EQ(run(t, {}), MENU_CLOSED);
}

// A failure ends the screen at once and goes up to the caller, as does a window closed on a page
// opened from it; nothing after it is chosen or drawn.
TEST_F(MenuLoop, AFailureOrAClosedPageEndsTheScreenAtOnce)
{
    const std::vector<ALLEGRO_EVENT> after = press(ALLEGRO_KEY_DOWN) + press(ALLEGRO_KEY_ENTER);
    {
        switch_display_mode = failed_switch;
        FAKE_SCREEN s;
        EXPECT_EQ(run(s, std::vector<ALLEGRO_EVENT>{key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ENTER, ALLEGRO_KEYMOD_ALT)} +
                             after),
                  MENU_BROKEN);
        EXPECT_EQ(switches, 1);
        EXPECT_EQ(s.display_switches, 0);
        EXPECT_TRUE(s.chosen.empty());
        EXPECT_EQ(s.drawn, 1);
        drop_queue();
        switch_display_mode = count_switch;
    }
    const struct {
        OUTCOME page;
        MENU_END end;
    } cases[] = {{OUTCOME_CLOSED, MENU_CLOSED}, {OUTCOME_BROKEN, MENU_BROKEN}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        FAKE_SCREEN s;
        s.page = c.page;
        // Down and Enter choose the page; the Down and Enter after it are never read
        EXPECT_EQ(run(s, after + after), c.end);
        EXPECT_EQ(s.chosen, std::vector<int>{1});
        EXPECT_EQ(s.selection, 1);
        drop_queue();
    }
}

}  // namespace
