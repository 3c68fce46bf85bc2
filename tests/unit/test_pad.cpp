// A game pad's events read as keys: the sticks steer past the dead zone and only on a change, the
// buttons press the current player's keys in play and Enter or Escape in the menus, odd pads
// (no axes, forty buttons, numbers out of range) are read without harm, and a pad unplugged in
// play lets go of everything and asks play to pause. Real Allegro events, no pad plugged in.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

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

// A pad that numbers its buttons otherwise (here the d-pad as buttons 12 to 15, fire 1, run 6,
// pause 9, the menu 8, as some makes do): with its buttons chosen on the Controls page, they do
// their controls in play and in the menus, and the usual buttons of those controls do nothing
// any more; a control with no button chosen keeps its usual one.
TEST_F(Pad, ButtonsChosenForThePadReplaceTheUsualOnes)
{
    const char *name = pad_name(nullptr);  // the pad of these events
    const struct {
        int control, button;
    } chosen[] = {{CONTROL_UP, 12},   {CONTROL_DOWN, 13}, {CONTROL_LEFT, 14}, {CONTROL_RIGHT, 15},
                  {CONTROL_FIRE, 1},  {CONTROL_RUN, 6},   {CONTROL_PAUSE, 9}, {CONTROL_MENU, 8},
                  {CONTROL_SCREENSHOT, 3}};
    for (const auto &c : chosen)
        ASSERT_EQ(assign_pad_button(&controls, name, c.control, c.button).result, KEY_ASSIGNED);
    ASSERT_EQ(assign_key(&controls, SHARED_KEYS, CONTROL_SCREENSHOT, 0, ALLEGRO_KEY_F11).result, KEY_ASSIGNED);
    const struct {
        int button;
        int play_key, menu_key;  // 0: nothing
    } cases[] = {
        {12, ALLEGRO_KEY_UP, ALLEGRO_KEY_UP},       {13, ALLEGRO_KEY_DOWN, ALLEGRO_KEY_DOWN},
        {14, ALLEGRO_KEY_LEFT, ALLEGRO_KEY_LEFT},   {15, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_RIGHT},
        {1, ALLEGRO_KEY_SPACE, ALLEGRO_KEY_ENTER},  {6, ALLEGRO_KEY_LCTRL, 0},
        {9, ALLEGRO_KEY_P, ALLEGRO_KEY_ENTER},      {8, ALLEGRO_KEY_ESCAPE, ALLEGRO_KEY_ESCAPE},
        {3, ALLEGRO_KEY_F11, ALLEGRO_KEY_F12},
        {0, 0, 0},  // fire's usual button
        {4, 0, 0},  {5, 0, 0},  // run's
        {7, 0, 0},  // pause's
    };
    for (const auto &c : cases)
        for (PAD_KEYS mode : {PAD_AS_PLAY_KEYS, PAD_AS_MENU_KEYS}) {
            const int want = mode == PAD_AS_PLAY_KEYS ? c.play_key : c.menu_key;
            SCOPED_TRACE(::testing::Message() << "button " << c.button << (mode == PAD_AS_PLAY_KEYS ? " in play" : " in a menu"));
            const Key down = button(c.button, true, mode);
            const Key up = button(c.button, false, mode);
            if (want == 0) {
                EXPECT_FALSE(down.is_key || up.is_key);
                continue;
            }
            expect(down, ALLEGRO_EVENT_KEY_DOWN, want, "pressed");
            expect(up, ALLEGRO_EVENT_KEY_UP, want, "released");
        }
    // the menu's usual button is 6, now run's: in play it runs; B (1) is fire's now
    expect(button(6, true), ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_LCTRL, "run");
    // a button held while its choice changes lets go of what it pressed
    ASSERT_EQ(assign_pad_button(&controls, name, CONTROL_RUN, 2).result, KEY_ASSIGNED);
    expect(button(6, false), ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_LCTRL, "run let go");
    // another pad's buttons are not this pad's
    controls = default_controls();
    ASSERT_EQ(assign_pad_button(&controls, "Some Other Pad", CONTROL_FIRE, 1).result, KEY_ASSIGNED);
    expect(button(0, true), ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_SPACE, "the usual fire button");
    EXPECT_FALSE(button(1, true).is_key);
}

// A d-pad of buttons and a stick (or hat) steer side by side: a way held by both is let go when
// the last of them lets go, so letting go of one never stops the other's steering.
TEST_F(Pad, ADpadOfButtonsAndAStickSteerTogether)
{
    ASSERT_EQ(assign_pad_button(&controls, pad_name(nullptr), CONTROL_LEFT, 14).result, KEY_ASSIGNED);
    expect(button(14, true), ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_LEFT, "d-pad left");
    EXPECT_FALSE(axis(0, 0, -1.0f).is_key) << "the stick left too: already held";
    EXPECT_FALSE(button(14, false).is_key) << "the stick still holds left";
    expect(axis(0, 0, 0.0f), ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_LEFT, "both let go");
    // two run buttons held: run ends with the last
    expect(button(4, true), ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_LCTRL, "run");
    EXPECT_FALSE(button(5, true).is_key);
    EXPECT_FALSE(button(4, false).is_key);
    expect(button(5, false), ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_LCTRL, "run let go");
}

// SDL-format mappings that a player drops beside the settings are read where the game's Allegro
// reads them (5.2.11 and newer), and otherwise named with a way to set the pad by hand; with no
// such file nothing is said. The joystick driver goes in, finding whatever pads the machine has,
// and stays to the end (Allegro's own threads keep it).
TEST_F(Pad, AMappingsFileBesideTheSettingsIsReadOrNamed)
{
    char folder[] = "/tmp/vantor-pad-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    char was[4096];
    ASSERT_NE(getcwd(was, sizeof was), nullptr);
    ASSERT_EQ(chdir(folder), 0);
    ALLEGRO_EVENT_QUEUE *queue = al_create_event_queue();
    auto said = [&] {
        testing::internal::CaptureStdout();
        pad_install(queue);  // a second install finds the driver in place
        const std::string out = testing::internal::GetCapturedStdout();
        std::string lines;  // the pads the machine has are named too: only the file's line counts
        size_t at = 0;
        for (size_t end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
            if (out.compare(at, 8, "Game pad") != 0)
                lines += out.substr(at, end + 1 - at);
        return lines;
    };
    EXPECT_EQ(said(), "");
    {
        std::FILE *f = std::fopen(PAD_MAPPINGS_FILE, "w");
        ASSERT_NE(f, nullptr);
        std::fputs("03000000de2800000112000001000000,Retro Pad 12,a:b1,b:b2,x:b0,y:b3,start:b9,platform:Linux,\n", f);
        std::fclose(f);
    }
    const std::string out = said();
    EXPECT_TRUE(out == "Game pad mappings read from gamecontrollerdb.txt.\n" ||
                out == "gamecontrollerdb.txt: this build of the game reads no game pad mappings (that takes Allegro "
                       "5.2.11); the Pad column of the Controls page sets a pad's buttons.\n")
        << out;
    al_destroy_event_queue(queue);
    std::remove(PAD_MAPPINGS_FILE);
    ASSERT_EQ(chdir(was), 0);
    rmdir(folder);
}

}  // namespace
