// Pills, points, floating labels, energy and extra lives.
#include <gtest/gtest.h>

#include <cstdlib>

#include "vnt_random.h"
#include "play_fixture.h"
#include "vnt_pills.h"

namespace {

// Fixture with one open row holding a plain pill at column 3, a power pill at column 4 and plain
// pills at columns 5 to 9. The tests address these columns directly, so changing the row string
// means changing them too.
class Pills : public PlayTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the level built here then takes the place of whatever
        // level it prepared.
        PlayTest::SetUp();
        auto rows = open_rows({8});
        rows[8] = "   .o.....             ";
        use_level(make_level(rows));
        ASSERT_EQ(level->pills, 7);
    }
    static int labels_shown()
    {
        int n = 0;
        // A value of 0 marks a free slot, so counting the nonzero ones gives the labels on screen.
        for (const FPOINT &p : point)
            n += p.value != 0;
        return n;
    }
};

// ---------------------------------------------------------------- values and labels

struct PillCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits only.
    const char *name;
    TOOLS effect;   // tool in force, OFF for none
    bool power;     // a power pill
    uint32_t points;
    bool label;
};

class PillValue : public Pills, public ::testing::WithParamInterface<PillCase> {};

TEST_P(PillValue, ScoresAndLabels)
{
    const PillCase c = GetParam();
    if (c.effect != OFF)
        tool_inuse[c.effect] = true;
    player[0].score = 1234;
    player[0].energy = 20;
    place_chompa(c.power ? 4 : 3, 8, 1, 0);
    const int x = chompa.map.x;
    eat_pill(x, 8, 0, play_clock);
    EXPECT_EQ(player[0].score, 1234 + c.points);
    EXPECT_EQ(level->pills, 6);
    // A plain pill adds 10 energy and a power pill 50, here on top of 20.
    EXPECT_EQ(player[0].energy, c.power ? 70 : 30);
    EXPECT_EQ(level->map[8][x].tile, 0);
    EXPECT_FALSE(level->map[8][x].is_pill);
    EXPECT_FALSE(level->map[8][x].is_powerpill);
    EXPECT_EQ(labels_shown(), c.label ? 1 : 0);
    if (c.label) {
        EXPECT_EQ(point[0].value, c.points) << "the label reads the final value";
        EXPECT_EQ(point[0].x, chompa.x);
        EXPECT_EQ(point[0].y, chompa.y);
    }
}

// A label is expected just where a tool changes the value. The blue diamond lifts a plain pill
// from 100 to 1000, but a power pill is already worth 1000, so that row scores as usual and shows
// none.
INSTANTIATE_TEST_SUITE_P(
    Effects, PillValue,
    ::testing::Values(PillCase{"Pill", OFF, false, 100, false}, PillCase{"PowerPill", OFF, true, 1000, false},
                      PillCase{"Times2Pill", TIMES2, false, 200, true},
                      PillCase{"Times5Pill", TIMES5, false, 500, true},
                      PillCase{"Times5PowerPill", TIMES5, true, 5000, true},
                      PillCase{"Times7Pill", TIMES7, false, 700, true},
                      PillCase{"BlueDiamondPill", BLUE_DIAMOND, false, 1000, true},
                      PillCase{"BlueDiamondPowerPill", BLUE_DIAMOND, true, 1000, false},
                      PillCase{"PinkDiamondPill", PINK_DIAMOND, false, 2000, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Pills, DiamondsAndMultiplierTogether)
{
    tool_inuse[BLUE_DIAMOND] = true;
    tool_inuse[PINK_DIAMOND] = true;
    tool_inuse[TIMES7] = true;
    tool_inuse[TIMES2] = true;
    // Blue turns the pill into 1000 and TIMES2 doubles it to 2000. Pink with TIMES2 would give
    // 4000, and blue with TIMES7 would give 7000.
    add_points(100, true, false, false, 0, play_clock);
    EXPECT_EQ(player[0].score, 2000u) << "blue wins over pink, TIMES2 over TIMES7";
}

TEST_F(Pills, PresentGivesARandomValueEachPill)
{
    tool_inuse[PRESENT] = true;
    seed_random(rules_random, 77);
    // The expected values, each from 1000 to 4999, are drawn first and the generator is then
    // reseeded so the code meets the same sequence. This holds only while each pill takes exactly
    // one draw and nothing else draws in between.
    const int first = rules_rand() % 4000 + 1000, second = rules_rand() % 4000 + 1000;
    seed_random(rules_random, 77);
    add_points(100, true, false, false, 0, play_clock);
    EXPECT_EQ(player[0].score, (uint32_t)first);
    add_points(100, true, false, false, 0, play_clock);
    EXPECT_EQ(player[0].score, (uint32_t)(first + second));
    EXPECT_EQ(point[0].value, (uint32_t)first);
    EXPECT_EQ(point[1].value, (uint32_t)second);
}

TEST_F(Pills, OtherPointsLeaveThePillCountAlone)
{
    add_points(5000, false, false, true, 0, play_clock);
    EXPECT_EQ(level->pills, 7);
    EXPECT_EQ(player[0].score, 5000u);
    EXPECT_EQ(point[0].value, 5000u);
    tool_inuse[PRESENT] = true;  // a treasure tool is for pills only
    add_points(4000, false, false, false, 0, play_clock);
    EXPECT_EQ(player[0].score, 9000u);
}

TEST_F(Pills, PowerPillScaresTheLivingGhosts)
{
    // Both this score and the timers below start away from their reset values, so that a missing
    // reset is noticed.
    ghostscore = 4000;
    for (int i = 0; i < 4; i++) {
        place_ghost(i, 10 + i, 8, 1, 0);
        ghost[i].stimer = 200;
    }
    // The dead ghost must keep its timer and stay unscared, while the frozen one is scared without
    // being thawed.
    ghost[2].dead = true;
    ghost[3].frozen = true;
    eat_pill(4, 8, 0, play_clock);
    EXPECT_EQ(ghostscore, 500u);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(ghost[i].scared, i != 2) << "ghost " << i;
        EXPECT_EQ(ghost[i].stimer, i != 2 ? 0 : 200) << "ghost " << i;
    }
    EXPECT_TRUE(ghost[3].frozen);
}

TEST_F(Pills, EnergyIsCappedAfterAPill)
{
    // 495 + 10 would be 505 and 480 + 50 would be 530, and both stop at 500.
    player[0].energy = 495;
    eat_pill(3, 8, 0, play_clock);
    EXPECT_EQ(player[0].energy, 500);
    player[0].energy = 480;
    eat_pill(4, 8, 0, play_clock);
    EXPECT_EQ(player[0].energy, 500);
    // Only the upper end is limited: 500 - 504 goes through as -4, so readers of energy must
    // expect values below zero.
    add_energy(-504, 0);
    EXPECT_EQ(player[0].energy, -4);
}

TEST_F(Pills, LastPillClearsTheLevel)
{
    auto rows = open_rows({8});
    // The power pill is the only pill on this level, so eating it takes the count from 1 to 0.
    rows[8][6] = 'o';
    use_level(make_level(rows));
    place_ghost(0, 10, 8, 1, 0);
    EXPECT_FALSE(cues.level_over);
    eat_pill(6, 8, 0, play_clock);
    EXPECT_EQ(level->pills, 0);
    EXPECT_TRUE(cues.level_over);
    EXPECT_TRUE(ghost[0].scared) << "a last power pill still scares first";
}

TEST_F(Pills, ChompaStepEatsThePillItsCentreReaches)
{
    place_chompa(2, 8, 1, 0);
    int steps = 0;
    // The limit of 20 steps ends the loop should the pill never be eaten, and the step count below
    // then fails.
    while (!(player[0].score > 0) && steps < 20) {
        chompa_step(0, input, play_clock);
        steps++;
    }
    // the centre enters cell 3 at x = 96, four steps from 80
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(chompa.x, 96);
    EXPECT_EQ(player[0].score, 100u);
}

TEST_F(Pills, PillCrossingAMarkGivesTheLifeInTheSameStep)
{
    // The pill's 100 points carry the score from 199950 over the mark at 200000. Starting oldscore
    // at the same value keeps earlier points from counting as a crossing.
    player[0].score = player[0].oldscore = 199950;
    place_chompa(2, 8, 1, 0);
    for (int n = 0; n < 4; n++)
        chompa_step(0, input, play_clock);
    EXPECT_EQ(player[0].score, 200050u);
    EXPECT_EQ(player[0].lives, 4);
    EXPECT_EQ(player[0].oldscore, 200050u);
    EXPECT_EQ(hiscore, 200050u);
}

// ---------------------------------------------------------------- labels

TEST_F(Pills, LabelTableHoldsThirtyTwo)
{
    // Each label records the clock at its creation in counter, which is checked against 300 below.
    set_clock(300);
    for (int n = 0; n < 33; n++)
        add_points(1000 + n, false, false, true, 0, play_clock);
    EXPECT_EQ(labels_shown(), 32);
    uint32_t expected = 0;
    for (int n = 0; n < 33; n++)
        expected += 1000 + n;
    EXPECT_EQ(player[0].score, expected) << "the 33rd is counted though not shown";
    for (int n = 0; n < 32; n++)
        EXPECT_EQ(point[n].value, 1000u + n);
    EXPECT_EQ(point[0].counter, 300);
    // a freed slot is the next one used
    point[5].value = 0;
    float_points(42, 1, 2, play_clock);
    EXPECT_EQ(point[5].value, 42u);
}

TEST_F(Pills, LabelRisesAndFadesForSixteenSteps)
{
    set_clock(1000);
    float_points(700, 100, 200, play_clock);
    int rises = 0;
    // The label lasts 512 ticks, 16 steps of 32 each, so 600 leaves room to notice one that stays
    // too long.
    for (int t = 1; t <= 600; t++) {
        advance_clock(1);
        int y = point[0].y;
        bool shown = advance_label(0, play_clock);
        // The sixteenth step is the one that retires the label, so it is counted through the
        // return value even if y does not change.
        if (point[0].y != y || !shown)
            rises++;
        if (rises == 1 && point[0].y != y) {
            EXPECT_EQ(t, 32);
            EXPECT_EQ(point[0].y, 198);
            EXPECT_FLOAT_EQ(point[0].colour, 15.0f / 16.0f);
        }
        if (!shown) {
            EXPECT_EQ(t, 512);
            break;
        }
    }
    EXPECT_EQ(rises, 16);
    // Value 0 hands the slot back, and moved returns to 0 so that the next label placed there
    // begins a full count.
    EXPECT_EQ(point[0].value, 0u);
    EXPECT_EQ(point[0].moved, 0);
}

// ---------------------------------------------------------------- extra lives

struct LifeCase {
    const char *name;
    uint32_t before, after;
    int lives_before, lives_after;
};

class ScoreLife : public Pills, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(ScoreLife, EveryTwoHundredThousand)
{
    const LifeCase c = GetParam();
    // oldscore holds the score at the previous check and score the one now. The life depends on
    // whether a multiple of 200000 lies between them.
    player[0].score = player[0].oldscore = c.before;
    player[0].lives = c.lives_before;
    player[0].score = c.after;
    check_extra_life(0, play_clock);
    EXPECT_EQ(player[0].lives, c.lives_after);
    EXPECT_EQ(player[0].oldscore, c.after);
}

// Reaching a mark exactly counts, as 199900 to 200000 shows. Passing both 200000 and 400000 in one
// step still gives one life, five lives are the ceiling, and an oldscore of 0 gives nothing even
// at 250000.
INSTANTIATE_TEST_SUITE_P(Marks, ScoreLife,
                         ::testing::Values(LifeCase{"Below", 100, 199999, 3, 3},
                                           LifeCase{"First", 199900, 200000, 3, 4},
                                           LifeCase{"Second", 399000, 401000, 3, 4},
                                           LifeCase{"TwoMarksInOneStepGiveOne", 199000, 401000, 3, 4},
                                           LifeCase{"FullHouse", 199900, 200100, 5, 5},
                                           LifeCase{"FourBecomeFive", 599900, 600000, 4, 5},
                                           LifeCase{"FromZeroNotCounted", 0, 250000, 3, 3}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Pills, LivesAtTwoHundredAndFourHundredThousandInOneGame)
{
    player[0].lives = 3;
    // A check with oldscore at 0 awards no life, so a first small score moves it off zero before
    // the climb starts.
    add_points(100, false, false, false, 0, play_clock);
    check_extra_life(0, play_clock);
    // The 20th round brings the score to 200100 and the 40th to 400100, which takes the lives from
    // 3 to 5.
    for (int n = 0; n < 45; n++) {
        add_points(10000, false, false, false, 0, play_clock);
        check_extra_life(0, play_clock);
    }
    EXPECT_EQ(player[0].score, 450100u);
    EXPECT_EQ(player[0].lives, 5);
    EXPECT_EQ(hiscore, 450100u);
}

TEST_F(Pills, ThresholdAtFiveLivesIsNotRemembered)
{
    player[0].lives = 5;
    player[0].score = player[0].oldscore = 199000;
    player[0].score = 201000;
    // No life is added at the ceiling, yet oldscore still moves on to 201000. The later step to
    // 202000 then crosses no mark, so the missed life is not made up.
    check_extra_life(0, play_clock);
    player[0].lives = 4;
    player[0].score = 202000;
    check_extra_life(0, play_clock);
    EXPECT_EQ(player[0].lives, 4);
}

TEST_F(Pills, ExtraLettersWaitForRoom)
{
    // Equal scores rule out a mark being crossed, leaving the letters as the only possible source
    // of a life.
    player[0].score = player[0].oldscore = 5000;
    player[0].lives = 5;
    // Five set bits are the complete word. At five lives they are kept rather than spent, and the
    // next check that finds room trades them for a life and clears them.
    player[0].extra = 0x1F;
    check_extra_life(0, play_clock);
    EXPECT_EQ(player[0].lives, 5);
    EXPECT_EQ(player[0].extra, 0x1F);
    player[0].lives = 4;  // after a death
    check_extra_life(0, play_clock);
    EXPECT_EQ(player[0].lives, 5);
    EXPECT_EQ(player[0].extra, 0);
    player[0].extra = 0x0F;  // four letters are not a word
    player[0].lives = 2;
    check_extra_life(0, play_clock);
    EXPECT_EQ(player[0].lives, 2);
}

TEST_F(Pills, HighScoreOnlyRises)
{
    // A score of 9000 must leave the higher record alone, and 10100 must replace it.
    hiscore = 10000;
    player[0].score = player[0].oldscore = 9000;
    check_extra_life(0, play_clock);
    EXPECT_EQ(hiscore, 10000u);
    player[0].score = 10100;
    check_extra_life(0, play_clock);
    EXPECT_EQ(hiscore, 10100u);
}

}  // namespace
