// The Controls page's workings, without a display: moving the focus, waiting for a key and giving
// it, refusals with their messages, Escape that ends a wait but not the page, Reset, the choice
// of whose keys are shown, and the Pad column's buttons.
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
    int pad_place(int control) const { return FOCUS_FIRST_PAD + control; }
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

// The Pad column: Left and Right go round a row's two keys and its Pad place, Up and Down keep to
// the column; Enter on a Pad place waits for a button of the pad (a key is no answer, Escape ends
// the wait), a button another control has on that pad is refused, a stick is refused (it always
// steers), and Delete gives the control the pad's usual button again.
TEST_F(ControlsPage, ThePadColumnTakesAButtonPressedOnThePad)
{
    const struct {
        int keycode, focus;
    } moves[] = {
        {ALLEGRO_KEY_RIGHT, place(CONTROL_UP, 1)},  {ALLEGRO_KEY_RIGHT, pad_place(CONTROL_UP)},
        {ALLEGRO_KEY_RIGHT, place(CONTROL_UP, 0)},  {ALLEGRO_KEY_LEFT, pad_place(CONTROL_UP)},
        {ALLEGRO_KEY_DOWN, pad_place(CONTROL_DOWN)}, {ALLEGRO_KEY_UP, pad_place(CONTROL_UP)},
        {ALLEGRO_KEY_UP, FOCUS_WHO},                {ALLEGRO_KEY_DOWN, place(CONTROL_UP, 0)},
        {ALLEGRO_KEY_LEFT, pad_place(CONTROL_UP)},
    };
    for (const auto &m : moves) {
        key(m.keycode);
        ASSERT_EQ(p.focus, m.focus) << "key " << m.keycode;
    }
    p.focus = pad_place(CONTROL_SCREENSHOT);
    key(ALLEGRO_KEY_DOWN);
    EXPECT_EQ(p.focus, FOCUS_BACK);

    const char *pad = "Retro Pad 12";
    const struct {
        int control;
        bool stick;
        int button;
        PAGE_NOTE note;
        const char *message;
    } presses[] = {
        {CONTROL_RUN, false, 6, NOTE_DONE, "Run on the pad: Button 6."},
        {CONTROL_FIRE, false, 6, NOTE_REFUSED, "Button 6 is already the pad's button for run: not changed."},
        {CONTROL_FIRE, true, 0, NOTE_REFUSED, "The sticks and the hat always steer: not changed."},
        {CONTROL_UP, false, 12, NOTE_DONE, "Up on the pad: Button 12."},
        {CONTROL_PAUSE, false, 40, NOTE_REFUSED, "That button cannot be used: not changed."},
    };
    for (const auto &k : presses) {
        p.focus = pad_place(k.control);
        key(ALLEGRO_KEY_ENTER);
        ASSERT_TRUE(p.waiting);
        EXPECT_EQ(p.note, NOTE_ASK);
        key(ALLEGRO_KEY_J);
        EXPECT_TRUE(p.waiting) << "a key is no button";
        if (k.stick)
            controls_page_pad_stick(&p);
        else
            controls_page_pad_button(&p, pad, k.button);
        EXPECT_FALSE(p.waiting);
        EXPECT_EQ(p.note, k.note);
        EXPECT_STREQ(p.message, k.message);
        EXPECT_STREQ(p.pad, pad) << "the column shows the pad pressed";
    }
    int b[NUM_CONTROLS];
    pad_buttons_of(controls, pad, b);
    EXPECT_EQ(b[CONTROL_RUN], 6);
    EXPECT_EQ(b[CONTROL_UP], 12);
    EXPECT_EQ(b[CONTROL_FIRE], NO_BUTTON);
    EXPECT_EQ(b[CONTROL_PAUSE], NO_BUTTON);
    EXPECT_TRUE(keys_of(controls, SHARED_KEYS) == default_keys()) << "no key changed";

    // a button pressed while no Pad place waits does nothing; nor does a stick
    p.focus = place(CONTROL_FIRE, 0);
    controls_page_pad_button(&p, pad, 2);
    key(ALLEGRO_KEY_ENTER);
    controls_page_pad_button(&p, pad, 2);
    EXPECT_TRUE(p.waiting) << "a key place waits for a key";
    key(ALLEGRO_KEY_ESCAPE);

    // Escape ends a wait on a Pad place, but not the page
    p.focus = pad_place(CONTROL_MENU);
    key(ALLEGRO_KEY_ENTER);
    key(ALLEGRO_KEY_ESCAPE);
    EXPECT_FALSE(p.waiting);
    EXPECT_FALSE(p.done);

    // Delete: the usual button again, until there is none of the pad's own
    p.focus = pad_place(CONTROL_RUN);
    key(ALLEGRO_KEY_DELETE);
    EXPECT_STREQ(p.message, "Run on the pad: its usual button again.");
    key(ALLEGRO_KEY_DELETE);
    EXPECT_STREQ(p.message, "Run has no button of its own on the pad.");
    pad_buttons_of(controls, pad, b);
    EXPECT_EQ(b[CONTROL_RUN], NO_BUTTON);
    EXPECT_EQ(b[CONTROL_UP], 12);

    // Reset on the shared keys forgets the pad's buttons too
    controls_page_choose(&p, FOCUS_RESET);
    EXPECT_TRUE(controls == default_controls());
}

}  // namespace
