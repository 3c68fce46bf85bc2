// How the ghosts choose their way, move, wrap, stay blue, revive, and pick the background loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "vnt_random.h"
#include "play_fixture.h"
#include "vnt_collision.h"
#include "vnt_ghosts.h"
#include "vnt_pills.h"

namespace {

class Ghosts : public PlayTest {};

// A crossing of row 8 and column 10, both open from edge to edge.
LEVEL crossing()
{
    auto rows = open_rows({8});
    for (auto &r : rows)
        r[10] = ' ';
    return make_level(rows);
}

// The first allowed way at or after a random starting code, never `back`.
int first_from(int start, std::initializer_list<int> allowed, int back)
{
    for (int k = 0; k < 4; k++) {
        int w = (start + k) % 4;
        if (w == back)
            continue;
        for (int a : allowed)
            if (a == w)
                return w;
    }
    return back;
}

// ---------------------------------------------------------------- dir: counting ways

TEST_F(Ghosts, DeadEndTurnsBack)
{
    auto rows = open_rows({});
    rows[8] = "####      #############";
    rows[3] = "#    ##################";
    use_level(make_level(rows));
    struct {
        int x, y, dx, dy, want;
    } cases[] = {{9, 8, 1, 0, 1}, {4, 8, -1, 0, 2}, {1, 3, -1, 0, 2}};
    for (auto c : cases) {
        place_ghost(0, c.x, c.y, c.dx, c.dy);
        MAP dest{6, 8};
        EXPECT_EQ(dir(level, &ghost[0], &dest, false), c.want) << c.x << "," << c.y;
    }
    // a stopped ghost with nowhere to go takes "down", the way back of a standing ghost
    rows[12] = "###### ################";
    use_level(make_level(rows));
    place_ghost(0, 6, 12, 0, 0);
    MAP dest{6, 8};
    EXPECT_EQ(dir(level, &ghost[0], &dest, true), 0);
}

TEST_F(Ghosts, OneWayIsTakenWithoutDrawingANumber)
{
    use_level(crossing());
    struct {
        int x, y, dx, dy, want;
    } cases[] = {{5, 8, 1, 0, 2}, {5, 8, -1, 0, 1}, {10, 3, 0, 1, 0}, {10, 3, 0, -1, 3}, {0, 8, -1, 0, 1},
                 {22, 8, 1, 0, 2}, {10, 0, 0, -1, 3}};
    for (auto c : cases) {
        place_ghost(0, c.x, c.y, c.dx, c.dy);
        seed_random(rules_random, 9);
        const int expected_next = (seed_random(rules_random, 9), rules_rand());
        seed_random(rules_random, 9);
        MAP dest{20, 2};
        EXPECT_EQ(dir(level, &ghost[0], &dest, true), c.want) << c.x << "," << c.y;
        EXPECT_EQ(rules_rand(), expected_next) << "no number drawn at " << c.x << "," << c.y;
    }
}

// ---------------------------------------------------------------- dir: following the map

struct FollowCase {
    const char *name;
    int gy;          // the ghost stands on the corner of (10, gy) of an open field
    int dx, dy;      // heading
    int dest_x, dest_y;
    int want;
};

class FollowMap : public Ghosts, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowMap, SmallestDistanceNeverBack)
{
    const FollowCase c = GetParam();
    use_level(make_level(std::vector<std::string>(MAPY, std::string(MAPX, ' '))));
    place_ghost(0, 10, c.gy, c.dx, c.dy);
    MAP dest{(uint8_t)c.dest_x, (uint8_t)c.dest_y};
    EXPECT_EQ(dir(level, &ghost[0], &dest, false), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    OpenField, FollowMap,
    ::testing::Values(FollowCase{"Ahead", 8, 1, 0, 15, 8, 2}, FollowCase{"Below", 8, 1, 0, 10, 12, 0},
                      FollowCase{"Above", 8, 1, 0, 10, 2, 3},
                      // the best way is back: the next allowed code after it is taken
                      FollowCase{"BehindGoesRight", 8, 1, 0, 5, 8, 2},
                      FollowCase{"BehindGoesLeft", 8, 0, -1, 10, 11, 1},
                      // ties go down, left, right, up
                      FollowCase{"TieDownRight", 8, 1, 0, 12, 10, 0}, FollowCase{"TieLeftUp", 8, 0, -1, 8, 6, 1},
                      FollowCase{"TieRightUp", 8, 0, -1, 12, 6, 2},
                      // across the edge is shorter
                      FollowCase{"ThroughTheLeftEdge", 8, 0, 1, 22, 8, 1},
                      FollowCase{"ThroughTheTopEdge", 3, 1, 0, 10, 15, 3},
                      // clamped: 254 is the last column, 200 the last row
                      FollowCase{"ClampedColumn", 8, 0, 1, 254, 8, 1}, FollowCase{"ClampedRow", 3, 1, 0, 10, 200, 3}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Ghosts, StoppedGhostNeverPicksDownWhileAnotherWayIsOpen)
{
    use_level(crossing());
    for (int seed = 1; seed <= 60; seed++) {
        seed_random(rules_random, seed);
        place_ghost(0, 10, 8, 0, 0);
        MAP below{10, 12};  // the map says down
        EXPECT_NE(dir(level, &ghost[0], &below, seed % 2 == 0), 0) << "seed " << seed;
    }
    // only down open: down it is
    auto rows = open_rows({});
    rows[9] = "########## ############";
    rows[8] = "########## ############";
    use_level(make_level(rows));
    place_ghost(0, 10, 8, 0, 0);
    MAP dest{10, 9};
    EXPECT_EQ(dir(level, &ghost[0], &dest, true), 0);
}

TEST_F(Ghosts, RandomChoiceStartsAtARandomCode)
{
    use_level(crossing());
    for (int seed = 1; seed <= 40; seed++) {
        place_ghost(0, 10, 8, 1, 0);  // down, right and up allowed
        seed_random(rules_random, seed);
        const int r = rules_rand() % 4;
        seed_random(rules_random, seed);
        MAP dest{10, 2};
        EXPECT_EQ(dir(level, &ghost[0], &dest, true), first_from(r, {0, 2, 3}, 1)) << "seed " << seed;
    }
}

TEST_F(Ghosts, WalledDestinationMakesTheChoiceRandom)
{
    use_level(crossing());
    for (int seed = 1; seed <= 40; seed++) {
        place_ghost(0, 10, 8, -1, 0);  // left, down and up allowed
        seed_random(rules_random, seed);
        const int r = rules_rand() % 4;
        seed_random(rules_random, seed);
        MAP wall{3, 3};
        EXPECT_EQ(dir(level, &ghost[0], &wall, false), first_from(r, {0, 1, 3}, 2)) << "seed " << seed;
    }
}

TEST_F(Ghosts, WalledDestinationNextToTheGhostIsNoWay)
{
    // the walled destination holds 1 in the map; the ghost must still not walk into it
    auto rows = open_rows({8});
    rows[7][10] = ' ';
    rows[6][10] = ' ';
    use_level(make_level(rows));
    for (int seed = 1; seed <= 40; seed++) {
        seed_random(rules_random, seed);
        place_ghost(0, 10, 8, 1, 0);
        MAP wall{10, 9};
        int way = dir(level, &ghost[0], &wall, false);
        EXPECT_TRUE(way == 2 || way == 3) << "seed " << seed << " way " << way;
    }
}

TEST_F(Ghosts, UnreachedNeighboursAreAllowedButUnranked)
{
    // the ghost's crossing is cut off from the destination: no neighbour has a distance, so the
    // choice is the first allowed code from down
    auto rows = open_rows({2, 8});
    for (int y = 5; y <= 11; y++)
        rows[y][10] = ' ';
    use_level(make_level(rows));
    MAP away{4, 2};
    place_ghost(0, 10, 8, 1, 0);
    EXPECT_EQ(dir(level, &ghost[0], &away, false), 0);
    place_ghost(0, 10, 8, 0, -1);
    EXPECT_EQ(dir(level, &ghost[0], &away, false), 1);
}

TEST_F(Ghosts, DistanceMapFollowsTheMaze)
{
    // the same destination in another maze must not be steered by the old maze's distances
    use_level(make_level(std::vector<std::string>(MAPY, std::string(MAPX, ' '))));
    place_ghost(0, 10, 8, 1, 0);
    MAP dest{10, 12};
    ASSERT_EQ(dir(level, &ghost[0], &dest, false), 0);
    auto rows = std::vector<std::string>(MAPY, std::string(MAPX, ' '));
    for (int x = 0; x < MAPX; x++)
        rows[10][x] = x == 20 ? ' ' : '#';  // down is now a long way round
    LEVEL walled = make_level(rows);
    use_level(walled);
    place_ghost(0, 10, 8, 1, 0);
    // the shortest way is now up through the top edge (12 steps), not the gap in column 20
    EXPECT_EQ(dir(level, &ghost[0], &dest, false), 3);
}

// ---------------------------------------------------------------- who goes where

struct TargetCase {
    const char *name;
    int ghost;
    int cx, cy, cdx, cdy;  // Chompa's cell and heading
    int gx, gy;            // the ghost's own cell (ghost 0's for ghost 2)
    int spawn_x, spawn_y;
    int want_x, want_y;
};

class HardTarget : public Ghosts, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(HardTarget, EachGhostAimsItsOwnWay)
{
    const TargetCase c = GetParam();
    chompa.map = {(uint8_t)c.cx, (uint8_t)c.cy};
    chompa.dx = c.cdx;
    chompa.dy = c.cdy;
    const int other = c.ghost == 2 ? 0 : c.ghost;
    ghost[other].map = {(uint8_t)c.gx, (uint8_t)c.gy};
    ghost[c.ghost].spawn = {(uint8_t)c.spawn_x, (uint8_t)c.spawn_y};
    MAP d = ghost_target(c.ghost);
    EXPECT_EQ(d.x, c.want_x);
    EXPECT_EQ(d.y, c.want_y);
}

INSTANTIATE_TEST_SUITE_P(
    Ghosts, HardTarget,
    ::testing::Values(TargetCase{"ZeroChompa", 0, 7, 5, 1, 0, 1, 1, 3, 3, 7, 5},
                      TargetCase{"OneAheadRight", 1, 7, 5, 1, 0, 1, 1, 3, 3, 11, 5},
                      TargetCase{"OneLeftPastTheEdge", 1, 2, 8, -1, 0, 1, 1, 3, 3, 254, 8},
                      TargetCase{"OneUpPastTheEdge", 1, 5, 1, 0, -1, 1, 1, 3, 3, 5, 253},
                      TargetCase{"OneDownPastTheGrid", 1, 10, 15, 0, 1, 1, 1, 3, 3, 10, 19},
                      TargetCase{"TwoMirrored", 2, 5, 5, 1, 0, 3, 9, 3, 3, 11, 1},
                      TargetCase{"TwoWrapsBelowZero", 2, 1, 8, -1, 0, 4, 8, 3, 3, 250, 8},
                      TargetCase{"TwoWrapsBothWays", 2, 0, 0, 0, -1, 20, 1, 3, 3, 236, 251},
                      TargetCase{"ThreeNearGoesHome", 3, 13, 12, 1, 0, 10, 8, 2, 2, 2, 2},
                      TargetCase{"ThreeFarChases", 3, 14, 12, 1, 0, 10, 8, 2, 2, 14, 12}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Ghosts, HardGhostOneAimsAtTheLastColumn)
{
    // Chompa in column 2 running left: four cells ahead wraps below zero and clamps to column 22
    use_level(crossing());
    setting.difficulty = 2;
    chompa.map = {2, 8};
    chompa.dx = -1;
    chompa.dy = 0;
    place_ghost(1, 10, 8, 0, 1);  // coming down column 10 into the crossing
    // to column 22 of row 8: left through the edge is 11 steps, right 12
    EXPECT_EQ(ghost_choice(1), 1);
    chompa.map = {12, 8};  // four ahead is column 8: plainly left as well; and 16 is right
    chompa.dx = 1;
    place_ghost(1, 10, 8, 0, 1);
    EXPECT_EQ(ghost_choice(1), 2);
}

// One row of the decision table: which destination, and when the way is left to chance.
struct ChoiceCase {
    const char *name;
    int difficulty;
    int ghost;
    bool dead, scared, frozen;
    // decides from the first number drawn whether the ghost wanders; null when nothing is drawn
    bool (*wanders_if)(int r);
    bool always_wanders;  // when nothing is drawn
};

bool medium(int r) { return r % 4 != 0; }
bool odd(int r) { return (r & 1) != 0; }
bool not_third(int r) { return r % 3 != 0; }

class DecisionTable : public Ghosts, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(DecisionTable, ChoosesByStateAndDifficulty)
{
    const ChoiceCase c = GetParam();
    use_level(crossing());
    setting.difficulty = c.difficulty;
    chompa.map = {10, 3};  // Chompa up the column: the map says up (3)
    chompa.dx = 1;
    chompa.dy = 0;
    bool saw_map = false, saw_chance = false;
    for (int seed = 1; seed <= 120; seed++) {
        place_ghost(c.ghost, 10, 8, 1, 0);  // down (0), right (2) and up (3) allowed
        GHOST &g = ghost[c.ghost];
        g.spawn = {10, 13};                 // home down the column: the map says down (0)
        g.dead = c.dead;
        g.scared = c.scared;
        g.frozen = c.frozen;
        seed_random(rules_random, seed);
        const int r1 = rules_rand(), r2 = rules_rand();
        seed_random(rules_random, seed);
        const int best = c.dead ? 0 : 3;
        int want;
        if (c.wanders_if) {
            want = c.wanders_if(r1) ? first_from(r2 % 4, {0, 2, 3}, 1) : best;
            (c.wanders_if(r1) ? saw_chance : saw_map) = true;
        } else {
            want = c.always_wanders ? first_from(r1 % 4, {0, 2, 3}, 1) : best;
            (c.always_wanders ? saw_chance : saw_map) = true;
        }
        ASSERT_EQ(ghost_choice(c.ghost), want) << "seed " << seed;
    }
    if (c.wanders_if) {
        EXPECT_TRUE(saw_map && saw_chance) << "both branches met";
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, DecisionTable,
    ::testing::Values(ChoiceCase{"EasyDead", 0, 1, true, false, false, nullptr, true},
                      ChoiceCase{"MediumDead", 1, 1, true, false, false, medium, false},
                      ChoiceCase{"HardDeadGhost0", 2, 0, true, false, false, nullptr, false},
                      ChoiceCase{"HardDeadGhost1", 2, 1, true, false, false, odd, false},
                      ChoiceCase{"HardDeadGhost2", 2, 2, true, false, false, odd, false},
                      ChoiceCase{"HardDeadGhost3", 2, 3, true, false, false, not_third, false},
                      ChoiceCase{"EasyScared", 0, 0, false, true, false, nullptr, true},
                      ChoiceCase{"MediumScared", 1, 0, false, true, false, nullptr, true},
                      ChoiceCase{"HardScared", 2, 0, false, true, false, nullptr, true},
                      ChoiceCase{"HardScaredAndFrozen", 2, 0, false, true, true, nullptr, true},
                      ChoiceCase{"EasyChasing", 0, 0, false, false, false, nullptr, true},
                      ChoiceCase{"MediumChasing", 1, 2, false, false, false, medium, false},
                      ChoiceCase{"HardChasing", 2, 0, false, false, false, nullptr, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Ghosts, FrozenChasingGhostLooksNowhere)
{
    use_level(crossing());
    for (int d = 0; d < 3; d++) {
        setting.difficulty = d;
        place_ghost(0, 10, 8, 1, 0);
        ghost[0].frozen = true;
        EXPECT_EQ(ghost_choice(0), 4);
    }
}

// ---------------------------------------------------------------- the step

class GhostStep : public Ghosts {
protected:
    void SetUp() override
    {
        Ghosts::SetUp();
        place_chompa(20, 2, 1, 0);  // far from everything, standing in a wall
        set_clock(1000);
    }
};

// A catch, by a chasing ghost or by the skull on the pickup cell, is reported for the frame loop to
// show with the player it names; the step itself takes no life.
TEST_F(GhostStep, CatchIsReportedNotTaken)
{
    for (bool skull : {false, true}) {
        SCOPED_TRACE(skull ? "the skull" : "a chasing ghost");
        SetUp();
        player[2].lives = 3;
        player[2].god_mode = false;
        player[2].bonus_level = 0;
        if (skull) {
            level->pickup = {11, 8};
            tool.active = ACTIVE;
            tool.current = SKULL;
            place_chompa(11, 8, 1, 0);
            chompa_step(2, input, play_clock);
            EXPECT_TRUE(cues.level_over);
        } else {
            place_chompa(10, 8, 1, 0);
            place_ghost(1, 10, 8, 0, 0);
            ghost[1].x = ghost[1].ox = 10 * 32 + 2;  // between cells: no choice this step
            ghost[1].spawn = {3, 8};
            ghost_step(2, play_clock);
            EXPECT_TRUE(player[2].dead);
        }
        EXPECT_TRUE(cues.caught);
        EXPECT_EQ(cues.caught_player, 2);
        EXPECT_TRUE(chompa.dead);
        EXPECT_EQ(player[2].lives, 3) << "the life goes where the death is shown";
        lose_life(cues.caught_player);  // what the frame loop does with nothing to show
        EXPECT_EQ(player[2].lives, 2);
    }
}

TEST_F(GhostStep, EdgeCrossingTakesTwentyOneSteps)
{
    use_level(make_level(open_rows({8})));
    place_ghost(0, 22, 8, 1, 0);
    int steps = 0;
    for (; steps < 40 && !(steps > 0 && ghost[0].x == 0); steps++) {
        ghost_step(0, play_clock);
        if (steps == 9) {
            EXPECT_EQ(ghost[0].x, 744);
        }
        if (steps == 10) {
            EXPECT_EQ(ghost[0].x, -40);
        }
    }
    EXPECT_EQ(steps, 21);
    EXPECT_EQ(ghost[0].map.x, 0);

    place_ghost(0, 0, 8, -1, 0);
    steps = 0;
    for (; steps < 40 && !(steps > 0 && ghost[0].x == 704); steps++)
        ghost_step(0, play_clock);
    EXPECT_EQ(steps, 21);
}

TEST_F(GhostStep, WallStopsAGhostOnTheCorner)
{
    auto rows = open_rows({});
    rows[8] = "####      #############";
    use_level(make_level(rows));
    place_ghost(0, 5, 8, 1, 0);
    for (int n = 0; n < 8 * 4; n++)
        ghost_step(0, play_clock);
    EXPECT_EQ(ghost[0].x, 9 * 32);
    ghost_step(0, play_clock);  // the dead end turns it back
    EXPECT_EQ(ghost[0].dx, -1);
    EXPECT_EQ(ghost[0].x, 9 * 32 - 4);
    EXPECT_EQ(ghost[0].eyes, 1);
}

TEST_F(GhostStep, EyesReviveOnEnteringTheSpawnCell)
{
    use_level(make_level(open_rows({8})));
    place_ghost(0, 12, 8, -1, 0);
    ghost[0].spawn = {10, 8};
    ghost[0].dead = true;
    int steps = 0;
    while (ghost[0].dead && steps < 40) {
        ghost_step(0, play_clock);
        steps++;
    }
    EXPECT_EQ(steps, 9);
    EXPECT_EQ(ghost[0].x, 12 * 32 - 36) << "revived before aligning on the cell";
}

TEST_F(GhostStep, FrozenGhostNeitherMovesNorAnimates)
{
    use_level(make_level(open_rows({8})));
    place_ghost(0, 12, 8, -1, 0);
    ghost[0].frozen = true;
    ghost[0].cur_img = 2;
    for (int n = 0; n < 20; n++) {
        advance_clock(16);
        ghost_step(0, play_clock);
    }
    EXPECT_EQ(ghost[0].x, 12 * 32);
    EXPECT_EQ(ghost[0].cur_img, 2);
    EXPECT_EQ(ghost[0].eyes, 4);
}

TEST_F(GhostStep, BodyAnimationChasingAndScared)
{
    use_level(make_level(open_rows({8})));
    place_ghost(0, 3, 8, 1, 0);
    ghost[0].cntr = 1000;
    const int chasing[] = {1, 2, 3, 0, 1, 2, 3, 0};
    for (int want : chasing) {
        advance_clock(16);
        ghost_step(0, play_clock);
        EXPECT_EQ(ghost[0].cur_img, want);
    }
    ghost[0].scared = true;
    ghost[0].stimer = 0;
    const int swinging[] = {1, 2, 3, 2, 1, 0, 1, 2, 3, 2};
    for (int want : swinging) {
        advance_clock(16);
        ghost_step(0, play_clock);
        EXPECT_EQ(ghost[0].cur_img, want);
    }
}

struct ScareCase {
    const char *name;
    int suicide;
    int ticks_per_step;
    int steps_blue;  // steps after which the ghost is still blue; the next ends it
};

class ScareTime : public GhostStep, public ::testing::WithParamInterface<ScareCase> {};

TEST_P(ScareTime, LastsItsUnits)
{
    const ScareCase c = GetParam();
    setting.suicide = c.suicide;
    init_ghosts();
    for (int i = 0; i < 4; i++)
        park_ghost(i);
    use_level(make_level(open_rows({8})));
    place_ghost(0, 12, 8, 1, 0);
    ghost[0].frozen = true;  // stays put; fright counts on regardless
    ghost[0].scared = true;
    ghost[0].stimer = 0;
    ghost[0].scntr = 0;
    for (int n = 0; n < c.steps_blue; n++) {
        advance_clock(c.ticks_per_step);
        ghost_step(0, play_clock);
        ASSERT_TRUE(ghost[0].scared) << "step " << n + 1;
    }
    EXPECT_EQ(ghost[0].stimer, ghost[0].stime);
    ghost[0].cur_img = 2;
    advance_clock(c.ticks_per_step);
    ghost_step(0, play_clock);
    EXPECT_FALSE(ghost[0].scared);
    EXPECT_EQ(ghost[0].cur_img, 0);
    EXPECT_EQ(ghost[0].inc, 1);
    setting.suicide = 0;
}

INSTANTIATE_TEST_SUITE_P(Modes, ScareTime,
                         ::testing::Values(ScareCase{"Normal", 0, 16, 375}, ScareCase{"Fast", 1, 16, 187},
                                           // at 60 steps a second a unit falls every second step
                                           ScareCase{"NormalEightTicks", 0, 8, 750}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(GhostStep, FifteenTicksAreNotAUnit)
{
    use_level(make_level(open_rows({8})));
    place_ghost(0, 12, 8, 1, 0);
    ghost[0].frozen = true;
    ghost[0].scared = true;
    ghost[0].scntr = 1000;
    for (int n = 0; n < 5; n++) {
        advance_clock(15);
        ghost_step(0, play_clock);
        ghost[0].scntr = (int)play_clock;
    }
    EXPECT_EQ(ghost[0].stimer, 0);
}

TEST_F(GhostStep, SecondPowerPillRestartsTheFright)
{
    auto rows = open_rows({8});
    rows[2] = "o                      ";
    use_level(make_level(rows));
    place_ghost(0, 12, 8, 1, 0);
    ghost[0].frozen = true;
    ghost[0].scared = true;
    for (int n = 0; n < 300; n++) {
        advance_clock(16);
        ghost_step(0, play_clock);
    }
    ASSERT_EQ(ghost[0].stimer, 300);
    eat_pill(0, 2, 0, play_clock);
    EXPECT_EQ(ghost[0].stimer, 0);
    for (int n = 0; n < 375; n++) {
        advance_clock(16);
        ghost_step(0, play_clock);
    }
    EXPECT_TRUE(ghost[0].scared);
}

TEST_F(GhostStep, BackgroundLoopFollowsFrightAndPillsLeft)
{
    setting.sound_on = true;  // no samples are loaded: only the choice of loop is exercised
    struct {
        int pills;
        bool scared;
        int backplay;
    } rows[] = {{200, false, 1}, {150, true, 2}, {149, true, 3}, {125, true, 3}, {124, true, 4},
                {24, true, 8},   {0, true, 8},   {60, false, 1}};
    use_level(make_level(open_rows({8})));
    place_ghost(0, 12, 8, 1, 0);
    ghost[0].frozen = true;
    for (auto r : rows) {
        level->pills = r.pills;
        ghost[0].scared = r.scared;
        ghost[0].stimer = 0;
        ghost_step(0, play_clock);
        EXPECT_EQ(backplay, r.backplay) << r.pills << " pills";
    }
    setting.sound_on = false;
    backplay = 5;
    ghost_step(0, play_clock);
    EXPECT_EQ(backplay, 5) << "silent play leaves the loops alone";
}

}  // namespace
