// Starting states of the global records.
#include <gtest/gtest.h>

#include "vnt_main.h"
#include "vnt_media.h"

namespace {

// One row per mode: the first number goes into setting.suicide, the others are what the init calls
// must make of it.
struct ModeCase {
    int suicide;
    int pace;
    int scare;
    int tool_time;
};

class StartStates : public ::testing::TestWithParam<ModeCase> {};

TEST_P(StartStates, PacesAndTimesFollowFastMode)
{
    const ModeCase c = GetParam();
    setting.suicide = c.suicide;
    LEVEL lv{};
    lv.pickup = {11, 9};
    init_chompa();
    init_ghosts();
    init_tools(&lv);
    EXPECT_EQ(chompa.ts, c.pace);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(ghost[i].ts, c.pace);
        EXPECT_EQ(ghost[i].stime, c.scare);
        EXPECT_EQ(ghost[i].y, 300 + 50 * i);
        EXPECT_EQ(ghost[i].eyes, 4);
    }
    EXPECT_EQ(tool.use_time, c.tool_time);
    // The pickup cell (11, 9) becomes pixels at 32 per cell: 11 * 32 = 352 and 9 * 32 = 288.
    EXPECT_EQ(tool.x, 352);
    EXPECT_EQ(tool.y, 288);
    EXPECT_EQ(tool.force, OFF);
    // The record is global, so normal mode is put back for later tests; EXPECT checks carry on
    // after a mismatch and still reach this line.
    setting.suicide = 0;
}

// Fast mode doubles the pace and halves the times, rounding down: 375 / 2 gives 187.
INSTANTIATE_TEST_SUITE_P(Modes, StartStates,
                         ::testing::Values(ModeCase{0, 60, 375, 6000}, ModeCase{1, 120, 187, 3000}));

TEST(StartStates, ChompaKeepsPositionAndTimer)
{
    chompa.x = 123;
    chompa.y = 45;
    chompa.dead = true;
    chompa.dx = -1;
    chompa.dy = 0;
    init_chompa();
    EXPECT_EQ(chompa.x, 123);
    EXPECT_EQ(chompa.y, 45);
    EXPECT_TRUE(chompa.dead);
    EXPECT_EQ(chompa.dx, 1);
    EXPECT_EQ(chompa.cur_img, 1);
    EXPECT_EQ(chompa.img_delay, 16);
    EXPECT_DOUBLE_EQ(chompa.r, 21.0);
}

TEST(StartStates, PlayersKeepTheirMazes)
{
    player[2].level.pills = 77;
    player[2].dead = true;
    player[2].score = 9;
    init_player();
    EXPECT_EQ(player[2].level.pills, 77);
    EXPECT_TRUE(player[2].dead);
    EXPECT_EQ(player[2].score, 0u);
    EXPECT_EQ(player[2].pvalue, 1000u);
    EXPECT_EQ(player[2].clevel, 1);
    // init_player leaves the dead flag set; it takes init_variables to clear it.
    init_variables();
    EXPECT_FALSE(player[2].dead);
    EXPECT_EQ(point[31].move, 16);
    EXPECT_FLOAT_EQ(point[0].colour, 1.0f);
}

TEST(Constants, IntegerArithmeticAsDesigned)
{
    EXPECT_EQ(IMAGE_DELAY, 16);
    EXPECT_EQ(TOOL_USE_TIME, 6000);
    EXPECT_FLOAT_EQ(368 / PAN_RATIO - PAN_CENTRE, 0.0f);
    // The cast makes -1 wrap as unsigned: with 32 bits, 4294967295 % 23 is 11, not 22.
    EXPECT_EQ(WRAP(-1, 23), (unsigned)-1 % 23);
    EXPECT_EQ(SMALLEST(3, -5), 0);
    EXPECT_EQ(SMALLEST(-5, 3), -5);
    EXPECT_EQ(CLAMP(12, 0, 10), 10);
}

}  // namespace
