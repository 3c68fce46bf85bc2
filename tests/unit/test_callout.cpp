// Callouts: what the player is told on taking a tool, on an extra life and after a bonus level.
#include <gtest/gtest.h>

#include <string>

#include "vnt_random.h"
#include "play_fixture.h"
#include "vnt_callout.h"
#include "vnt_controls.h"
#include "vnt_flow.h"
#include "vnt_pills.h"
#include "vnt_tools.h"

namespace {

class Callout : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        level->pickup = {5, 8};
        init_pickups(level);
        init_tools(level);
        clear_callouts();
        place_chompa(5, 8, 1, 0);
    }

    // Lays tool `kind` on the pickup cell and collects it at `now`.
    void collect(TOOLS kind, int64_t now)
    {
        tool.current = kind;
        tool.active = ACTIVE;
        pickup.active = INACTIVE;
        tool.cntr = pickup.cntr = now;
        set_clock_to(now);
        take_item(0, now);
    }
    void set_clock_to(int64_t now) { play_clock = now; }
};

// Each tool is called by its help-page name; the gun says how to use it, with the fire key.
TEST(CalloutText, ToolsAreCalledByTheirHelpPageNames)
{
    const struct {
        int kind;
        const char *fire_key;
        const char *text;
    } cases[] = {
        {GUN, "Space", "GUN: SPACE TO FIRE"},
        {GUN, "W", "GUN: W TO FIRE"},
        {GUN, "Right Ctrl", "GUN: RIGHT CTRL TO FIRE"},
        {FREEZE, "W", "FREEZE"},
        {TIMES5, "Space", "POINTS x5"},
        {TIMES2, "Space", "POINTS x2"},
        {BONUS, "Space", "BONUS LEVEL!"},
        {EXTRA_R, "Space", "LETTER R"},
        {BLUE_DIAMOND, "Space", "BLUE DIAMOND"},
        {SKULL, "Space", "SKULL"},
        {OFF, "Space", ""},
    };
    for (const auto &c : cases) {
        char text[48];
        tool_callout_text(c.kind, c.fire_key, text, sizeof text);
        EXPECT_STREQ(text, c.text) << "tool " << c.kind << ", fire on " << c.fire_key;
    }
}

// Taking a tool names it above the pickup cell; the line rises for two seconds and is gone.
TEST_F(Callout, TakingAToolNamesItForTwoSeconds)
{
    collect(GUN, 1000);
    EXPECT_STREQ(callout.text, "GUN: SPACE TO FIRE");
    EXPECT_EQ(callout.x, 5 * 32 + 16);
    EXPECT_LT(callout.y, 8 * 32);
    EXPECT_EQ(callout_rise(1000), 0);
    EXPECT_EQ(callout_rise(1500), CALLOUT_RISE / 2);
    EXPECT_GT(callout_rise(1999), 0);
    EXPECT_EQ(callout_rise(2000), -1);

    // a second tool replaces the first at once, even one of the same kind, and it names the fire
    // key of the player who took it
    const int serial = callout.serial;
    const CONTROLS keys_before = controls;
    controls.own[0][CONTROL_FIRE] = true;
    controls.player[0].keys[CONTROL_FIRE][0] = KC_A + ('W' - 'A');
    collect(GUN, 9000);
    controls = keys_before;
    EXPECT_EQ(callout.serial, serial + 1);
    EXPECT_EQ(callout_rise(9000), 0);
    EXPECT_STREQ(callout.text, "GUN: W TO FIRE");
}

// A RANDOM tool is called by what it turned into, never "RANDOM".
TEST_F(Callout, ARandomToolIsCalledByWhatItBecame)
{
    seed_random(rules_random, 7);
    collect(RANDOM, 1000);
    char want[48];
    tool_callout_text(tool.current, "Space", want, sizeof want);
    EXPECT_NE(tool.current, RANDOM);
    EXPECT_STREQ(callout.text, want);
}

// A pickup pays with its floating score and is not called out.
TEST_F(Callout, APickupIsNotCalledOut)
{
    pickup.active = ACTIVE;
    take_item(0, 1000);
    EXPECT_STREQ(callout.text, "");
    EXPECT_EQ(callout_rise(1000), -1);
}

// The fifth letter of EXTRA gives a life, and the game says so.
TEST_F(Callout, TheWordExtraCallsOutTheLife)
{
    player[0].extra = 0x0F;
    player[0].lives = 2;
    collect(EXTRA_A, 1000);
    EXPECT_STREQ(callout.text, "LETTER A");
    check_extra_life(0, play_clock);
    EXPECT_EQ(player[0].lives, 3);
    EXPECT_STREQ(callout.text, "EXTRA LIFE!");
}

// A cleared bonus level is news for the next banner: the points it paid and the life.
TEST_F(Callout, AClearedBonusLevelIsNewsForTheBanner)
{
    player[0].bonus_level = 1;
    player[0].lives = 3;
    level->pills = 0;
    EXPECT_TRUE(bonus_results(0));
    EXPECT_EQ(std::string(banner_news), "BONUS LEVEL CLEARED: 60000 POINTS AND A LIFE!");

    banner_news[0] = '\0';
    player[0].lives = MAX_LIVES;
    EXPECT_FALSE(bonus_results(0));
    EXPECT_EQ(std::string(banner_news), "BONUS LEVEL CLEARED: 60000 POINTS!");

    // caught in the bonus level: nothing to announce
    banner_news[0] = '\0';
    player[0].dead = true;
    bonus_results(0);
    EXPECT_EQ(std::string(banner_news), "");
}

}  // namespace
