// A game pad's events read as keys: the sticks steer past the dead zone and only on a change, the
// buttons press the current player's keys in play and Enter or Escape in the menus, odd pads
// (no axes, forty buttons, numbers out of range) are read without harm, and a pad unplugged in
// play lets go of everything and asks play to pause. Real Allegro events, no pad plugged in.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <cmath>

#include "vnt_controls.h"
#include "vnt_pad_input.h"

namespace {

class Pad : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(al_init()); }
    void SetUp() override
    {
        controls = default_controls();
        forget_pads(PAD_AS_MENU_KEYS);
    }
    void TearDown() override { controls = default_controls(); }

    // The pads plugged in changed (here: every pad went away).
    static bool forget_pads(PAD_KEYS mode, ALLEGRO_EVENT *out = nullptr)
    {
        ALLEGRO_EVENT ev{};
        ev.type = ALLEGRO_EVENT_JOYSTICK_CONFIGURATION;
        const bool key = pad_event_as_key(&ev, mode, 0);
        if (out)
            *out = ev;
        return key;
    }
    struct Key {
        bool is_key;
        ALLEGRO_EVENT_TYPE type;
        int keycode;
    };
    static Key result(bool is_key, const ALLEGRO_EVENT &ev)
    {
        return {is_key, ev.type, is_key ? ev.keyboard.keycode : 0};
    }
    static Key axis(int stick, int axis_no, float pos, PAD_KEYS mode = PAD_AS_PLAY_KEYS, int cplayer = 0)
    {
        ALLEGRO_EVENT ev{};
        ev.type = ALLEGRO_EVENT_JOYSTICK_AXIS;
        ev.joystick.stick = stick;
        ev.joystick.axis = axis_no;
        ev.joystick.pos = pos;
        return result(pad_event_as_key(&ev, mode, cplayer), ev);
    }
    static Key button(int b, bool down, PAD_KEYS mode = PAD_AS_PLAY_KEYS, int cplayer = 0)
    {
        ALLEGRO_EVENT ev{};
        ev.type = down ? ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN : ALLEGRO_EVENT_JOYSTICK_BUTTON_UP;
        ev.joystick.button = b;
        return result(pad_event_as_key(&ev, mode, cplayer), ev);
    }
    static void expect(const Key &k, ALLEGRO_EVENT_TYPE type, int keycode, const char *what)
    {
        EXPECT_TRUE(k.is_key) << what;
        EXPECT_EQ(k.type, type) << what;
        EXPECT_EQ(k.keycode, keycode) << what;
    }
};

TEST_F(Pad, TheLeftStickSteersPastTheDeadZoneOnlyOnAChange)
{
    EXPECT_FALSE(axis(0, 0, 0.2f).is_key) << "inside the dead zone";
    EXPECT_FALSE(axis(0, 1, -0.3f).is_key) << "inside the dead zone";
    expect(axis(0, 0, 0.9f), ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_RIGHT, "right");
    EXPECT_FALSE(axis(0, 0, 0.95f).is_key) << "still right: nothing again";
    EXPECT_FALSE(axis(0, 1, -0.5f).is_key) << "x is further from the middle: still right";
    expect(axis(0, 1, -1.0f), ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_UP, "up wins, and is pressed");
    EXPECT_FALSE(axis(0, 0, 0.0f).is_key) << "still up";
    expect(axis(0, 1, 0.1f), ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_UP, "back in the middle: up let go");
    expect(axis(0, 1, 0.8f, PAD_AS_MENU_KEYS), ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_DOWN, "down in a menu");
    // only the left stick steers when the pad's layout is unknown; other axes and odd numbers are
    // ignored, as is a value that is not a number
    EXPECT_FALSE(axis(1, 0, 1.0f).is_key);
    EXPECT_FALSE(axis(0, 2, 1.0f).is_key);
    EXPECT_FALSE(axis(-1, 0, 1.0f).is_key);
    EXPECT_FALSE(axis(99, 1, -1.0f).is_key);
    EXPECT_FALSE(axis(0, 0, std::nanf("")).is_key);
}

TEST_F(Pad, ButtonsPressTheKeysTheyStandFor)
{
    const struct {
        int button;
        int play_key, menu_key;  // 0: nothing
    } cases[] = {
        {0, ALLEGRO_KEY_SPACE, ALLEGRO_KEY_ENTER},  {1, 0, ALLEGRO_KEY_ESCAPE},
        {2, 0, 0},                                  {3, 0, 0},
        {4, ALLEGRO_KEY_LCTRL, 0},                  {5, ALLEGRO_KEY_LCTRL, 0},
        {6, ALLEGRO_KEY_ESCAPE, ALLEGRO_KEY_ESCAPE}, {7, ALLEGRO_KEY_P, ALLEGRO_KEY_ENTER},
        {8, 0, 0},                                  {31, 0, 0},
        {39, 0, 0},                                 {-1, 0, 0},  // a pad of forty buttons, and nonsense
    };
    for (const auto &c : cases)
        for (PAD_KEYS mode : {PAD_AS_PLAY_KEYS, PAD_AS_MENU_KEYS}) {
            const int want = mode == PAD_AS_PLAY_KEYS ? c.play_key : c.menu_key;
            SCOPED_TRACE(::testing::Message() << "button " << c.button << (mode == PAD_AS_PLAY_KEYS ? " in play" : " in a menu"));
            const Key down = button(c.button, true, mode);
            const Key again = button(c.button, true, mode);
            const Key up = button(c.button, false, mode);
            if (want == 0) {
                EXPECT_FALSE(down.is_key || again.is_key || up.is_key);
                continue;
            }
            expect(down, ALLEGRO_EVENT_KEY_DOWN, want, "pressed");
            EXPECT_FALSE(again.is_key) << "a press while held repeats nothing";
            expect(up, ALLEGRO_EVENT_KEY_UP, want, "released");
        }
    // in play the buttons press the keys of the player whose turn it is
    ASSERT_EQ(assign_key(&controls, 2, CONTROL_FIRE, 0, ALLEGRO_KEY_ENTER).result, KEY_ASSIGNED);
    expect(button(0, true, PAD_AS_PLAY_KEYS, 2), ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ENTER, "player 3 fires");
    expect(button(0, false, PAD_AS_PLAY_KEYS, 2), ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ENTER, "player 3 fires");
    expect(button(0, true, PAD_AS_PLAY_KEYS, 1), ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_SPACE, "player 2 fires");
}

TEST_F(Pad, OtherEventsAreLeftAlone)
{
    ALLEGRO_EVENT ev{};
    ev.type = ALLEGRO_EVENT_KEY_DOWN;
    ev.keyboard.keycode = ALLEGRO_KEY_Q;
    EXPECT_FALSE(pad_event_as_key(&ev, PAD_AS_PLAY_KEYS, 0));
    EXPECT_EQ(ev.type, ALLEGRO_EVENT_KEY_DOWN);
    EXPECT_EQ(ev.keyboard.keycode, ALLEGRO_KEY_Q);
}

// A pad that goes away lets go of what it held (nothing stays pressed when it comes back) and, in
// play, becomes the event on which play pauses; in a menu, or with no pad in use, nothing happens.
TEST_F(Pad, APadUnpluggedInPlayPausesIt)
{
    EXPECT_FALSE(forget_pads(PAD_AS_PLAY_KEYS)) << "no pad was in use";
    expect(button(4, true), ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_LCTRL, "running");
    expect(axis(0, 0, -1.0f), ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_LEFT, "left");
    ALLEGRO_EVENT ev;
    ASSERT_TRUE(forget_pads(PAD_AS_PLAY_KEYS, &ev));
    EXPECT_EQ(ev.type, PAD_GONE_EVENT);
    // plugged in again: the held button and stick start afresh
    expect(button(4, true), ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_LCTRL, "running again");
    expect(axis(0, 0, -1.0f), ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_LEFT, "left again");
    EXPECT_FALSE(forget_pads(PAD_AS_MENU_KEYS)) << "in a menu nothing is pressed";
}

}  // namespace
