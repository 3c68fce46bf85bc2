// The Controls page's workings, without a display: moving the focus, waiting for a key and giving
// it, refusals with their messages, Escape that ends a wait but not the page, Reset and the choice
// of whose keys are shown.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <string>

#include "vnt_controls_page.h"

namespace {

class ControlsPage : public ::testing::Test {
protected:
    CONTROLS_PAGE p{};
    void SetUp() override
    {
        controls = default_controls();
        controls_page_begin(&p);
    }
    void TearDown() override { controls = default_controls(); }
    // presses and releases a key
    void key(int keycode)
    {
        controls_page_key_down(&p, keycode);
        controls_page_key_up(&p, keycode);
    }
    int place(int control, int slot) const { return FOCUS_FIRST_KEY + control * KEYS_PER_CONTROL + slot; }
};

TEST_F(ControlsPage, TheFocusGoesRoundThePage)
{
    EXPECT_EQ(p.focus, place(CONTROL_UP, 0));
    const struct {
        int keycode, focus, who;
    } steps[] = {
        {ALLEGRO_KEY_RIGHT, place(CONTROL_UP, 1), SHARED_KEYS},
        {ALLEGRO_KEY_S, place(CONTROL_DOWN, 1), SHARED_KEYS},
        {ALLEGRO_KEY_A, place(CONTROL_DOWN, 0), SHARED_KEYS},
        {ALLEGRO_KEY_UP, place(CONTROL_UP, 0), SHARED_KEYS},
        {ALLEGRO_KEY_UP, FOCUS_WHO, SHARED_KEYS},
        {ALLEGRO_KEY_RIGHT, FOCUS_WHO, 0},
        {ALLEGRO_KEY_RIGHT, FOCUS_WHO, 1},
        {ALLEGRO_KEY_LEFT, FOCUS_WHO, 0},
        {ALLEGRO_KEY_LEFT, FOCUS_WHO, SHARED_KEYS},
        {ALLEGRO_KEY_LEFT, FOCUS_WHO, 3},  // round to player 4
        {ALLEGRO_KEY_RIGHT, FOCUS_WHO, SHARED_KEYS},
        {ALLEGRO_KEY_W, FOCUS_RESET, SHARED_KEYS},
        {ALLEGRO_KEY_D, FOCUS_BACK, SHARED_KEYS},
        {ALLEGRO_KEY_UP, place(CONTROL_SCREENSHOT, 1), SHARED_KEYS},
        {ALLEGRO_KEY_DOWN, FOCUS_BACK, SHARED_KEYS},
        {ALLEGRO_KEY_DOWN, FOCUS_WHO, SHARED_KEYS},
    };
    int step = 0;
    for (const auto &s : steps) {
        key(s.keycode);
        EXPECT_EQ(p.focus, s.focus) << "step " << step;
        EXPECT_EQ(p.who, s.who) << "step " << step;
        EXPECT_FALSE(p.waiting);
        step++;
    }
    EXPECT_TRUE(controls == default_controls()) << "moving about changes no key";
}

TEST_F(ControlsPage, ANewKeyIsGivenByPressingIt)
{
    // fire: Enter waits, W is up's and is refused, Enter itself is taken
    p.focus = place(CONTROL_FIRE, 0);
    key(ALLEGRO_KEY_ENTER);
    EXPECT_TRUE(p.waiting);
    EXPECT_EQ(p.note, NOTE_ASK);
    key(ALLEGRO_KEY_W);
    EXPECT_FALSE(p.waiting);
    EXPECT_EQ(p.note, NOTE_REFUSED);
    EXPECT_STREQ(p.message, "W is already the key for up: not changed.");
    EXPECT_TRUE(controls == default_controls());
    EXPECT_EQ(p.focus, place(CONTROL_FIRE, 0)) << "a key pressed while waiting moves nothing";

    controls_page_key_down(&p, ALLEGRO_KEY_ENTER);
    controls_page_key_down(&p, ALLEGRO_KEY_LEFT);
    EXPECT_STREQ(p.message, "The arrow keys always steer: not changed.");
    controls_page_key_down(&p, ALLEGRO_KEY_ENTER);
    controls_page_key_down(&p, ALLEGRO_KEY_ENTER);
    EXPECT_EQ(p.note, NOTE_DONE);
    EXPECT_STREQ(p.message, "Fire: Enter.");
    EXPECT_EQ(control_of_key(controls, SHARED_KEYS, ALLEGRO_KEY_ENTER), CONTROL_FIRE);
    EXPECT_EQ(control_of_key(controls, SHARED_KEYS, ALLEGRO_KEY_SPACE), -1);

    // Delete: fire has one key only and keeps it; run loses its second one
    key(ALLEGRO_KEY_DELETE);
    EXPECT_EQ(p.note, NOTE_REFUSED);
    p.focus = place(CONTROL_RUN, 1);
    key(ALLEGRO_KEY_DELETE);
    EXPECT_EQ(control_of_key(controls, SHARED_KEYS, ALLEGRO_KEY_RCTRL), -1);
    EXPECT_FALSE(p.done);
}

// A message speaks of the place that has the focus: once the focus moves on, by an arrow key or the
// pointer, it goes. While the page waits for a key the question stays.
TEST_F(ControlsPage, AMessageGoesWhenTheFocusMovesOn)
{
    struct {
        const char *what;
        int keycode;  // 0: the pointer moves onto another place instead
    } moves[] = {{"Up", ALLEGRO_KEY_UP},     {"Down", ALLEGRO_KEY_DOWN}, {"Left", ALLEGRO_KEY_LEFT},
                 {"Right", ALLEGRO_KEY_RIGHT}, {"S", ALLEGRO_KEY_S},     {"the pointer", 0}};
    for (const auto &m : moves) {
        SCOPED_TRACE(m.what);
        controls_page_begin(&p);
        p.focus = place(CONTROL_FIRE, 0);
        key(ALLEGRO_KEY_ENTER);
        key(ALLEGRO_KEY_W);  // up's key: refused
        ASSERT_EQ(p.note, NOTE_REFUSED);
        controls_page_focus(&p, p.focus);  // the pointer still on the same place
        EXPECT_EQ(p.note, NOTE_REFUSED);
        if (m.keycode)
            key(m.keycode);
        else
            controls_page_focus(&p, place(CONTROL_RUN, 1));
        EXPECT_NE(p.focus, place(CONTROL_FIRE, 0));
        EXPECT_EQ(p.note, NOTE_NONE);
        EXPECT_STREQ(p.message, "");
    }
    // the question while waiting stays, and so does the focus, whatever the pointer does
    p.focus = place(CONTROL_FIRE, 0);
    key(ALLEGRO_KEY_ENTER);
    controls_page_focus(&p, place(CONTROL_RUN, 1));
    EXPECT_EQ(p.note, NOTE_ASK);
    EXPECT_EQ(p.focus, place(CONTROL_FIRE, 0));
}

TEST_F(ControlsPage, EscapeEndsAWaitAndThenThePage)
{
    p.focus = place(CONTROL_MENU, 1);
    key(ALLEGRO_KEY_ENTER);
    ASSERT_TRUE(p.waiting);
    key(ALLEGRO_KEY_ESCAPE);
    EXPECT_FALSE(p.waiting);
    EXPECT_FALSE(p.done) << "the release of the Escape that ended the wait stays on the page";
    EXPECT_TRUE(controls == default_controls());
    key(ALLEGRO_KEY_ESCAPE);
    EXPECT_TRUE(p.done);
}

TEST_F(ControlsPage, APlayersOwnKeysAndReset)
{
    controls_page_turn(&p, 2);  // player 2
    ASSERT_EQ(p.who, 1);
    p.focus = place(CONTROL_FIRE, 0);
    key(ALLEGRO_KEY_ENTER);
    key(ALLEGRO_KEY_J);
    EXPECT_STREQ(p.message, "Fire for player 2: J.");
    EXPECT_EQ(control_of_key(controls, 1, ALLEGRO_KEY_J), CONTROL_FIRE);
    EXPECT_EQ(control_of_key(controls, 0, ALLEGRO_KEY_J), -1);

    // on the shared keys J is refused for pause: player 2 fires with it
    controls_page_turn(&p, -2);
    p.focus = place(CONTROL_PAUSE, 0);
    key(ALLEGRO_KEY_ENTER);
    key(ALLEGRO_KEY_J);
    EXPECT_STREQ(p.message, "J is already the key for fire for player 2: not changed.");

    // Reset on player 2's keys: the shared ones again; on the shared keys: every default
    controls_page_turn(&p, 2);
    controls_page_choose(&p, FOCUS_RESET);
    EXPECT_TRUE(controls == default_controls());
    controls_page_turn(&p, -2);
    p.focus = place(CONTROL_UP, 0);
    key(ALLEGRO_KEY_ENTER);
    key(ALLEGRO_KEY_I);
    controls_page_choose(&p, FOCUS_RESET);
    EXPECT_TRUE(controls == default_controls());
    controls_page_choose(&p, FOCUS_BACK);
    EXPECT_TRUE(p.done);
}

}  // namespace
