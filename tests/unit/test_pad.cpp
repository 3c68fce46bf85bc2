// Game pads: how a pad's sticks are used, the keys its joystick events press and let go in play
// and on the other screens, the dead zone, pads that report too much or too little, and a pad
// that goes away while it holds keys down.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <algorithm>
#include <vector>

#include "vnt_pad.h"

namespace {

ALLEGRO_EVENT axis(int stick, int a, float pos)
{
    ALLEGRO_EVENT ev{};
    ev.type = ALLEGRO_EVENT_JOYSTICK_AXIS;
    ev.joystick.type = ALLEGRO_EVENT_JOYSTICK_AXIS;
    ev.joystick.stick = stick;
    ev.joystick.axis = a;
    ev.joystick.pos = pos;
    return ev;
}

ALLEGRO_EVENT button(int b, bool down)
{
    ALLEGRO_EVENT ev{};
    ev.type = down ? ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN : ALLEGRO_EVENT_JOYSTICK_BUTTON_UP;
    ev.joystick.type = ev.type;
    ev.joystick.button = b;
    return ev;
}

// A common pad: left stick (x, y, with the left trigger as a third axis), right trigger, right
// stick, d-pad; eleven buttons.
PAD_STATE usual_pad()
{
    const int axes[] = {3, 1, 2, 2};
    const bool digital[] = {false, false, false, true};
    PAD_STATE p;
    p.layout = pad_layout(4, axes, digital, 11);
    return p;
}

const KEY_CHANGE down(int k) { return {k, true}; }
const KEY_CHANGE up(int k) { return {k, false}; }

std::vector<KEY_CHANGE> feed(PAD_STATE &pad, PAD_KEYS &keys, const std::vector<ALLEGRO_EVENT> &events,
                             PAD_MODE mode)
{
    std::vector<KEY_CHANGE> out;
    for (const ALLEGRO_EVENT &ev : events)
        pad_event(pad, keys, ev, mode, out);
    return out;
}

TEST(Pad, SticksAreUsedByKind)
{
    const PAD_STATE p = usual_pad();
    EXPECT_EQ(p.layout.sticks, 4);
    EXPECT_EQ(p.layout.use[0], STICK_STEERS);   // the first analogue stick
    EXPECT_EQ(p.layout.use[1], STICK_RUNS);     // a trigger
    EXPECT_EQ(p.layout.use[2], STICK_IGNORED);  // a second analogue stick
    EXPECT_EQ(p.layout.use[3], STICK_STEERS);   // the d-pad

    // what a pad reports is cut to what is looked at
    const int axes[40] = {};
    const bool digital[40] = {};
    const struct {
        int sticks, buttons, kept_sticks, kept_buttons;
    } counts[] = {{0, 0, 0, 0}, {40, 40, PAD_STICKS, PAD_BUTTONS}, {-1, -5, 0, 0}};
    for (const auto &c : counts) {
        const PAD_LAYOUT l = pad_layout(c.sticks, axes, digital, c.buttons);
        EXPECT_EQ(l.sticks, c.kept_sticks) << c.sticks;
        EXPECT_EQ(l.buttons, c.kept_buttons) << c.buttons;
        for (int s = 0; s < l.sticks; s++)
            EXPECT_EQ(l.use[s], STICK_IGNORED) << "a stick of no axes";
    }
}

TEST(Pad, SticksSteerOutsideTheDeadZone)
{
    const struct {
        const char *what;
        std::vector<ALLEGRO_EVENT> events;
        std::vector<KEY_CHANGE> keys;
    } cases[] = {
        {"a nudge inside the dead zone", {axis(0, 0, 0.3f), axis(0, 1, -0.45f)}, {}},
        {"right, then back to the middle", {axis(0, 0, 0.9f), axis(0, 0, 0.1f)}, {down(ALLEGRO_KEY_RIGHT), up(ALLEGRO_KEY_RIGHT)}},
        {"up, held further: no second press", {axis(0, 1, -0.6f), axis(0, 1, -1.0f)}, {down(ALLEGRO_KEY_UP)}},
        {"left straight over to right",
         {axis(0, 0, -1.0f), axis(0, 0, 1.0f)},
         {down(ALLEGRO_KEY_LEFT), up(ALLEGRO_KEY_LEFT), down(ALLEGRO_KEY_RIGHT)}},
        {"a diagonal holds two arrows", {axis(3, 0, 1.0f), axis(3, 1, 1.0f)}, {down(ALLEGRO_KEY_RIGHT), down(ALLEGRO_KEY_DOWN)}},
        {"the stick's third axis and the right stick do not steer", {axis(0, 2, 1.0f), axis(2, 0, 1.0f)}, {}},
        {"a trigger runs", {axis(1, 0, 0.8f), axis(1, 0, -1.0f)}, {down(ALLEGRO_KEY_LCTRL), up(ALLEGRO_KEY_LCTRL)}},
        {"sticks and axes the pad does not have",
         {axis(4, 0, 1.0f), axis(15, 0, 1.0f), axis(99, 1, 1.0f), axis(-1, 0, 1.0f), axis(0, -1, 1.0f)},
         {}},
    };
    for (const auto &c : cases) {
        PAD_STATE pad = usual_pad();
        PAD_KEYS keys;
        EXPECT_EQ(feed(pad, keys, c.events, PAD_PLAY), c.keys) << c.what;
    }
}

// The d-pad and the stick both pushed right hold one Right: it goes up when the last lets go.
TEST(Pad, AKeyHeldByTwoInputsGoesUpWithTheLast)
{
    PAD_STATE pad = usual_pad();
    PAD_KEYS keys;
    EXPECT_EQ(feed(pad, keys, {axis(0, 0, 1.0f), axis(3, 0, 1.0f)}, PAD_PLAY),
              std::vector<KEY_CHANGE>{down(ALLEGRO_KEY_RIGHT)});
    EXPECT_EQ(feed(pad, keys, {axis(0, 0, 0.0f)}, PAD_PLAY), std::vector<KEY_CHANGE>{});
    EXPECT_EQ(feed(pad, keys, {axis(3, 0, 0.0f)}, PAD_PLAY), std::vector<KEY_CHANGE>{up(ALLEGRO_KEY_RIGHT)});

    // a shoulder and a trigger both run
    EXPECT_EQ(feed(pad, keys, {button(5, true), axis(1, 0, 1.0f), button(5, false)}, PAD_PLAY),
              std::vector<KEY_CHANGE>{down(ALLEGRO_KEY_LCTRL)});
    EXPECT_EQ(feed(pad, keys, {axis(1, 0, 0.0f)}, PAD_PLAY), std::vector<KEY_CHANGE>{up(ALLEGRO_KEY_LCTRL)});
}

TEST(Pad, ButtonsMeanWhatTheScreenNeeds)
{
    const struct {
        int button;
        int in_play, on_screens;
    } buttons[] = {
        {0, ALLEGRO_KEY_SPACE, ALLEGRO_KEY_ENTER},   // fire / choose
        {1, ALLEGRO_KEY_LCTRL, ALLEGRO_KEY_ESCAPE},  // run / back
        {4, ALLEGRO_KEY_LCTRL, 0},                   // shoulders run
        {5, ALLEGRO_KEY_LCTRL, 0},
        {6, ALLEGRO_KEY_ESCAPE, ALLEGRO_KEY_ESCAPE},  // Back
        {7, ALLEGRO_KEY_P, ALLEGRO_KEY_ENTER},        // Start: pause / choose
        {2, 0, 0},
        {10, 0, 0},
    };
    for (const auto &b : buttons) {
        for (const PAD_MODE mode : {PAD_PLAY, PAD_MENUS}) {
            const int key = mode == PAD_PLAY ? b.in_play : b.on_screens;
            PAD_STATE pad = usual_pad();
            PAD_KEYS keys;
            const std::vector<KEY_CHANGE> want =
                key ? std::vector<KEY_CHANGE>{down(key), up(key)} : std::vector<KEY_CHANGE>{};
            EXPECT_EQ(feed(pad, keys, {button(b.button, true), button(b.button, false)}, mode), want)
                << "button " << b.button << (mode == PAD_PLAY ? " in play" : " on a screen");
        }
    }

    // a button that went down on a screen lets go of the key it pressed, though play began since
    PAD_STATE pad = usual_pad();
    PAD_KEYS keys;
    EXPECT_EQ(feed(pad, keys, {button(0, true)}, PAD_MENUS), std::vector<KEY_CHANGE>{down(ALLEGRO_KEY_ENTER)});
    EXPECT_EQ(feed(pad, keys, {button(0, false)}, PAD_PLAY), std::vector<KEY_CHANGE>{up(ALLEGRO_KEY_ENTER)});

    // buttons the pad does not have, a release never pressed, other events
    ALLEGRO_EVENT other{};
    other.type = ALLEGRO_EVENT_KEY_DOWN;
    EXPECT_EQ(feed(pad, keys, {button(11, true), button(31, true), button(-1, true), button(3, false), other},
                   PAD_PLAY),
              std::vector<KEY_CHANGE>{});
    const int axes[] = {2};
    const bool digital[] = {false};
    PAD_STATE small;
    small.layout = pad_layout(1, axes, digital, 4);
    EXPECT_EQ(feed(small, keys, {button(7, true)}, PAD_PLAY), std::vector<KEY_CHANGE>{}) << "no Start on a 4-button pad";
}

// A pad pulled out while it steers and runs leaves no key held down.
TEST(Pad, APadThatGoesLetsGoOfItsKeys)
{
    PAD_STATE pad = usual_pad();
    PAD_KEYS keys;
    feed(pad, keys, {axis(0, 0, -1.0f), axis(0, 1, 1.0f), button(4, true), axis(1, 0, 1.0f), button(0, true)},
         PAD_PLAY);
    std::vector<KEY_CHANGE> out;
    pad_let_go(pad, keys, out);
    std::vector<int> released;
    for (const KEY_CHANGE &c : out) {
        EXPECT_FALSE(c.down);
        released.push_back(c.keycode);
    }
    std::sort(released.begin(), released.end());
    std::vector<int> want = {ALLEGRO_KEY_LEFT, ALLEGRO_KEY_DOWN, ALLEGRO_KEY_LCTRL, ALLEGRO_KEY_SPACE};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(released, want);
    for (int k = 0; k < ALLEGRO_KEY_MAX; k++)
        EXPECT_EQ(keys.held[k], 0) << k;
    out.clear();
    pad_let_go(pad, keys, out);
    EXPECT_TRUE(out.empty()) << "nothing is let go twice";
}

// On a machine without pads the listener starts and stops cleanly and sends nothing.
TEST(Pad, NoPadsNoKeys)
{
    ASSERT_TRUE(al_init());
    ALLEGRO_EVENT_QUEUE *queue = al_create_event_queue();
    ASSERT_NE(queue, nullptr);
    start_pads(queue);
    set_pad_mode(PAD_PLAY);
    EXPECT_EQ(pad_mode(), PAD_PLAY);
    ALLEGRO_EVENT ev;
    EXPECT_FALSE(al_wait_for_event_timed(queue, &ev, 0.2f));
    stop_pads();
    set_pad_mode(PAD_MENUS);
    al_destroy_event_queue(queue);
}

}  // namespace
