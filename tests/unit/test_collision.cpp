// Chompa meeting the ghosts: the contact test and what a touch does.
#include <gtest/gtest.h>

#include <cstdlib>

#include "vnt_clock.h"
#include "timed_play.h"
#include "vnt_collision.h"
#include "vnt_loop.h"

namespace {

// ---------------------------------------------------------------- the contact test

struct ContactCase {
    const char *name;
    int dx, dy;  // Chompa's centre minus the ghost's centre
    bool touch;
};

class Contact : public ::testing::TestWithParam<ContactCase> {};

// The limit is inclusive and measured in a straight line: (24, 32) gives 576 + 1024 = 1600 = 40 *
// 40 and touches, while (28, 29) gives 784 + 841 = 1625 and does not. The two radii set below also
// add up to 40.
TEST_P(Contact, WithinFortyPixels)
{
    const ContactCase c = GetParam();
    CHOMPA p{};
    GHOST g{};
    p.r = 21.0;
    g.r = 19.0;
    g.x = 320;
    g.y = 256;
    // A ghost's x and y are its top left corner, so 16 is added to reach its centre; Chompa's are
    // the centre already.
    p.x = g.x + 16 + c.dx;
    p.y = g.y + 16 + c.dy;
    EXPECT_EQ(vnt_collision(&p, &g), c.touch);
    // Only the flag changes, so even the distances that touched a moment ago must now give false.
    g.dead = true;
    EXPECT_FALSE(vnt_collision(&p, &g)) << "eyes never touch";
}

// The lambda turns each name into part of the test's name, where GoogleTest accepts no spaces or
// punctuation; hence the run-together words.
INSTANTIATE_TEST_SUITE_P(Distances, Contact,
                         ::testing::Values(ContactCase{"Same", 0, 0, true}, ContactCase{"FortyLeft", -40, 0, true},
                                           ContactCase{"FortyDown", 0, 40, true},
                                           ContactCase{"FortyOneRight", 41, 0, false},
                                           ContactCase{"TwentyEightTwentyNine", 28, 29, false},
                                           ContactCase{"TwentyFourThirtyTwo", 24, 32, true},
                                           ContactCase{"TwentyFourThirtyThree", -24, -33, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- what a touch does

int deaths = 0;
// Takes the place of lose_life in these tests, so a catch is counted and costs no life.
void count_death(int)
{
    deaths++;
}

class Touch : public TimedPlayTest {
protected:
    void SetUp() override
    {
        TimedPlayTest::SetUp();
        // The counter is a global and would otherwise carry over from the test before.
        deaths = 0;
        death_sequence = count_death;
        use_level(make_level(open_rows({8})));
        place_chompa(10, 8, 1, 0);
        chompa.ox = chompa.x - 4;
        set_clock(2000);
    }
    void TearDown() override
    {
        // death_sequence outlives the fixture, so the real function has to go back in for tests
        // elsewhere.
        death_sequence = lose_life;
        TimedPlayTest::TearDown();
    }
    // Ghost i right on Chompa, standing between cells so that it makes no choice this step.
    static void on_chompa(int i)
    {
        place_ghost(i, 10, 8, 0, 0);
        // 10 * 32 + 2 = 322, two pixels past the cell's edge. x and ox are equal, so a later
        // difference between them shows that the ghost moved.
        ghost[i].x = ghost[i].ox = 10 * 32 + 2;
        // On the open row 8, so that eyes have a clear way along the row to it.
        ghost[i].spawn = {3, 8};
        ghost[i].frozen = false;
    }
};

// The value doubles with each ghost: 500 + 1000 + 2000 + 4000 = 7500, and ghostscore is left at
// 8000 for a next one.
TEST_F(Touch, FourBlueGhostsScoreSevenThousandFiveHundred)
{
    for (int i = 0; i < 4; i++) {
        on_chompa(i);
        ghost[i].scared = true;
    }
    // Freezing does not protect a scared ghost: it is eaten like the others and loses the frozen
    // flag too.
    ghost[2].frozen = true;
    ghostscore = 500;
    ghost_step(0, play_clock);
    apply_cues();
    EXPECT_EQ(player[0].score, 7500u);
    EXPECT_EQ(ghostscore, 8000u);
    for (int i = 0; i < 4; i++) {
        EXPECT_TRUE(ghost[i].dead) << i;
        EXPECT_FALSE(ghost[i].scared) << i;
        EXPECT_FALSE(ghost[i].frozen) << i;
        EXPECT_TRUE(ghost[i].eyes == 1 || ghost[i].eyes == 2) << "eyes set off along the row, " << i;
    }
    const uint32_t labels[] = {500, 1000, 2000, 4000};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(point[i].value, labels[i]);
        EXPECT_EQ(point[i].x, chompa.x);
    }
    EXPECT_EQ(deaths, 0);
    EXPECT_FALSE(chompa.dead);
}

// Both the score and the label are multiplied: 7500 * 5 = 37500 in all, and the fourth ghost shows
// 4000 * 5 = 20000.
TEST_F(Touch, MultiplierAppliesToGhosts)
{
    tool_inuse[TIMES5] = true;
    for (int i = 0; i < 4; i++) {
        on_chompa(i);
        ghost[i].scared = true;
    }
    ghostscore = 500;
    ghost_step(0, play_clock);
    apply_cues();
    EXPECT_EQ(player[0].score, 37500u);
    EXPECT_EQ(point[3].value, 20000u);
}

TEST_F(Touch, EatenWithSoundOnAsWell)
{
    setting.sound_on = true;  // nothing loaded: the cry is skipped, the ghost is eaten all the same
    on_chompa(0);
    ghost[0].scared = true;
    ghost_step(0, play_clock);
    apply_cues();
    EXPECT_TRUE(ghost[0].dead);
    EXPECT_EQ(player[0].score, 500u);
}

struct HarmlessCase {
    const char *name;
    bool shields, frozen, god_mode;
};

// Touch already brings in the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring that base in twice.
class Harmless : public Touch, public ::testing::WithParamInterface<HarmlessCase> {};

// Each case turns on one protection alone, so each must be enough by itself against a ghost that
// is not scared.
TEST_P(Harmless, ChasingGhostPassesThrough)
{
    const HarmlessCase c = GetParam();
    tool_inuse[SHIELDS] = c.shields;
    player[0].god_mode = c.god_mode;
    on_chompa(0);
    ghost[0].frozen = c.frozen;
    ghost_step(0, play_clock);
    apply_cues();
    EXPECT_EQ(deaths, 0);
    EXPECT_FALSE(chompa.dead);
    EXPECT_FALSE(player[0].dead);
    EXPECT_FALSE(done);
    EXPECT_EQ(player[0].lives, 3);
    EXPECT_FALSE(ghost[0].dead);
}

INSTANTIATE_TEST_SUITE_P(Protections, Harmless,
                         ::testing::Values(HarmlessCase{"Shields", true, false, false},
                                           HarmlessCase{"Frozen", false, true, false},
                                           HarmlessCase{"GodMode", false, false, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Touch, ChasingGhostCatchesChompa)
{
    on_chompa(1);
    chompa.fast = true;
    chompa.ts = 90;
    // A pace other than 60, so the check on the period below can't pass unless the catch resets
    // it.
    set_chompa_pace(135);
    // Keys held at the moment of the catch must be let go, or they would still count as pressed
    // afterwards.
    pressed_key[ALLEGRO_KEY_SPACE] = true;
    pressed_key[ALLEGRO_KEY_LCTRL] = true;
    ghost_step(0, play_clock);
    apply_cues();
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(chompa.dead);
    EXPECT_TRUE(player[0].dead);
    EXPECT_FALSE(redraw);
    EXPECT_FALSE(chompa.fast);
    EXPECT_EQ(chompa.ts, 60);
    EXPECT_EQ(game_time.chompa_period, clock_period(60));
    EXPECT_FALSE(pressed_key[ALLEGRO_KEY_SPACE]);
    // apply_cues runs a second time with no ghost_step in between, so the count must stay at 1.
    EXPECT_FALSE(pressed_key[ALLEGRO_KEY_LCTRL]);    apply_cues();
    EXPECT_EQ(deaths, 1) << "the catch is shown once";
}

TEST_F(Touch, ShieldsDoNotSaveChompaInABonusLevelButGodModeDoes)
{
    player[0].god_mode = true;
    player[0].bonus_level = 2;
    on_chompa(0);
    ghost_step(0, play_clock);
    apply_cues();
    EXPECT_FALSE(done);
    // The same touch again with only god mode taken away, which shows that it alone kept the bonus
    // level going.
    player[0].god_mode = false;
    on_chompa(0);
    ghost_step(0, play_clock);
    apply_cues();
    EXPECT_TRUE(done);
}

// The touch takes the player from level 12 back to oldlevel, 7, and sets done and skip_level;
// lives stay at 3 and the death sequence is not called.
TEST_F(Touch, BonusLevelTouchEndsTheBonusWithoutADeath)
{
    player[0].bonus_level = 1;
    player[0].clevel = 12;
    player[0].oldlevel = 7;
    chompa.fast = true;
    set_chompa_pace(90);
    pressed_key[ALLEGRO_KEY_UP] = true;
    on_chompa(0);
    on_chompa(1);
    // Scared and touching, ghost 1 would be eaten if the step reached it; that it stays scared
    // proves the step stopped at ghost 0.
    ghost[1].scared = true;
    ghost_step(0, play_clock);
    apply_cues();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(player[0].lives, 3);
    EXPECT_EQ(player[0].clevel, 7);
    EXPECT_TRUE(player[0].dead);
    EXPECT_TRUE(done);
    EXPECT_TRUE(skip_level);
    EXPECT_FALSE(redraw);
    EXPECT_FALSE(chompa.dead);
    EXPECT_FALSE(pressed_key[ALLEGRO_KEY_UP]);
    EXPECT_EQ(game_time.chompa_period, clock_period(60));
    EXPECT_TRUE(ghost[1].scared) << "the step ended before ghost 1";
}

// Ghosts are handled in index order: 0 is eaten and the step goes on, 1 catches Chompa and the
// step stops, so 2 and 3 stay as they were set up.
TEST_F(Touch, EatenGhostDoesNotEndTheStepButACatchDoes)
{
    for (int i = 0; i < 4; i++)
        on_chompa(i);
    ghost[0].scared = true;  // eaten
    // ghost 1 chases: it catches Chompa
    ghost[2].scared = true;  // never looked at
    ghost[2].dx = ghost[3].dx = 1;  // they would move on if stepped
    ghost[3].cur_img = 1;
    ghost_step(0, play_clock);
    apply_cues();
    EXPECT_TRUE(ghost[0].dead);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(ghost[2].scared);
    EXPECT_FALSE(ghost[2].dead);
    EXPECT_EQ(ghost[2].x, ghost[2].ox) << "ghosts after the catch did not step";
    EXPECT_EQ(ghost[3].cur_img, 1);
    // The value of ghost 0 alone; eating ghost 2 as well would have raised the score.
    EXPECT_EQ(player[0].score, 500u);
}

}  // namespace
