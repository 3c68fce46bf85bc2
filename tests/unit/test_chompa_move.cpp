// The Chompa step: turning, stopping, wrapping, teleports, run energy and the mouth.
#include <gtest/gtest.h>

#include "vnt_clock.h"
#include "timed_play.h"
#include "vnt_collision.h"
#include "vnt_draw.h"
#include "vnt_loop.h"
#include "vnt_tools.h"

namespace {

class ChompaMove : public TimedPlayTest {
protected:
    // Steps until `done_when` holds, at most `limit` steps; returns the steps taken or -1.
    template <class F>
    int steps_until(F done_when, int limit = 400)
    {
        for (int n = 1; n <= limit; n++) {
            advance_clock(8);
            chompa_step(0, input, play_clock);
            if (done_when())
                return n;
        }
        return -1;
    }
    static LEVEL maze(std::vector<std::string> rows, std::initializer_list<std::pair<int, int>> open)
    {
        for (auto [x, y] : open)
            rows[y][x] = ' ';
        return make_level(rows);
    }
};

// ---------------------------------------------------------------- turning

struct WishCase {
    const char *name;
    int wish;            // direction key pressed before the run
    int open_x, open_y;  // the one opening off row 8
    int start_x, dx;     // start column on row 8 and heading
    int turn_dx, turn_dy;
};

class RememberedWish : public ChompaMove, public ::testing::WithParamInterface<WishCase> {};

TEST_P(RememberedWish, TurnsAtTheFirstOpeningCellsLater)
{
    const WishCase c = GetParam();
    use_level(maze(open_rows({8}), {{c.open_x, c.open_y}}));
    place_chompa(c.start_x, 8, c.dx, 0);
    input.direction = c.wish;
    const int steps = steps_until([&] { return chompa.dy != 0 || chompa.dx != c.dx; });
    // a turn needs the exact centre of the opening's column, reached after 8 steps per cell
    EXPECT_EQ(steps, 8 * std::abs(c.open_x - c.start_x) + 1);
    EXPECT_EQ(chompa.dx, c.turn_dx);
    EXPECT_EQ(chompa.dy, c.turn_dy);
    EXPECT_EQ(chompa.x, 32 * c.open_x + 16);
    EXPECT_EQ(chompa.y, 8 * 32 + 16 + 4 * c.turn_dy);
    EXPECT_EQ(input.direction, c.wish) << "the wish outlives the turn";
}

INSTANTIATE_TEST_SUITE_P(Openings, RememberedWish,
                         ::testing::Values(WishCase{"UpAfterSevenCells", 0, 10, 7, 3, 1, 0, -1},
                                           WishCase{"DownAfterFourCells", 1, 12, 9, 16, -1, 0, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ChompaMove, TurnSetsFacing)
{
    use_level(maze(open_rows({8}), {{5, 7}, {5, 9}}));
    struct {
        int wish, dx, dy;
        float rot;
        int flip;
    } rows[] = {{0, 0, -1, -1.57f, 0}, {1, 0, 1, 1.57f, 0}, {2, -1, 0, 0.0f, 1}, {3, 1, 0, 0.0f, 0}};
    for (auto r : rows) {
        place_chompa(5, 8, r.wish == 2 ? 1 : 0, r.wish == 2 ? 0 : (r.wish == 0 ? 1 : -1));
        if (r.wish == 3)
            chompa.dx = -1, chompa.dy = 0;
        chompa.rot = 9.0f;
        chompa.flip = 7;
        input.direction = r.wish;
        chompa_step(0, input, play_clock);
        EXPECT_EQ(chompa.dx, r.dx) << "wish " << r.wish;
        EXPECT_EQ(chompa.dy, r.dy) << "wish " << r.wish;
        EXPECT_FLOAT_EQ(chompa.rot, r.rot) << "wish " << r.wish;
        EXPECT_EQ(chompa.flip, r.flip) << "wish " << r.wish;
    }
}

struct ReverseCase {
    const char *name;
    int x, y, dx, dy, wish;
};

class Reversal : public ChompaMove, public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(Reversal, HappensAtOnceAnywhere)
{
    const ReverseCase c = GetParam();
    auto rows = open_rows({8});
    for (auto &r : rows)
        r[5] = ' ';
    use_level(make_level(rows));
    chompa.x = chompa.ox = c.x;
    chompa.y = chompa.oy = c.y;
    chompa.map = {(uint8_t)(c.x / 32), (uint8_t)(c.y / 32)};
    chompa.dx = c.dx;
    chompa.dy = c.dy;
    input.direction = c.wish;
    chompa_step(0, input, play_clock);
    EXPECT_EQ(chompa.dx, -c.dx);
    EXPECT_EQ(chompa.dy, -c.dy);
    EXPECT_EQ(chompa.x, c.x - 4 * c.dx);
    EXPECT_EQ(chompa.y, c.y - 4 * c.dy);
}

INSTANTIATE_TEST_SUITE_P(Places, Reversal,
                         ::testing::Values(ReverseCase{"BetweenCellsRightToLeft", 5 * 32 + 24, 272, 1, 0, 2},
                                           ReverseCase{"BetweenCellsLeftToRight", 9 * 32 + 4, 272, -1, 0, 3},
                                           ReverseCase{"RightStrip", 750, 272, 1, 0, 2},
                                           ReverseCase{"LeftStrip", -12, 272, -1, 0, 3},
                                           ReverseCase{"BetweenCellsDownToUp", 176, 3 * 32 + 20, 0, 1, 0},
                                           ReverseCase{"BottomStrip", 176, 560, 0, 1, 0},
                                           ReverseCase{"TopStrip", 176, -20, 0, -1, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

struct EdgeTurnCase {
    const char *name;
    int cell_x, cell_y;  // Chompa centred here
    int dx, dy;
    int wish;
    int side_x, side_y;  // the open neighbour the wish points at
    bool turns;
};

class EdgeTurn : public ChompaMove, public ::testing::WithParamInterface<EdgeTurnCase> {};

TEST_P(EdgeTurn, NoPerpendicularTurnInEdgeColumnsAndRows)
{
    const EdgeTurnCase c = GetParam();
    auto rows = open_rows({});
    if (c.dy == 0)
        rows[c.cell_y] = std::string(MAPX, ' ');
    else
        for (auto &r : rows)
            r[c.cell_x] = ' ';
    rows[c.side_y][c.side_x] = ' ';
    use_level(make_level(rows));
    place_chompa(c.cell_x, c.cell_y, c.dx, c.dy);
    input.direction = c.wish;
    chompa_step(0, input, play_clock);
    const bool turned = chompa.dx != c.dx || chompa.dy != c.dy;
    EXPECT_EQ(turned, c.turns);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeTurn,
    ::testing::Values(EdgeTurnCase{"FirstColumnUp", 0, 8, -1, 0, 0, 0, 7, false},
                      EdgeTurnCase{"FirstColumnDown", 0, 8, 1, 0, 1, 0, 9, false},
                      EdgeTurnCase{"LastColumnUp", 22, 8, 1, 0, 0, 22, 7, false},
                      EdgeTurnCase{"SecondColumnUp", 1, 8, -1, 0, 0, 1, 7, true},
                      EdgeTurnCase{"TwentySecondColumnDown", 21, 8, 1, 0, 1, 21, 9, true},
                      EdgeTurnCase{"FirstRowLeft", 5, 0, 0, -1, 2, 4, 0, false},
                      EdgeTurnCase{"LastRowRight", 5, 16, 0, 1, 3, 6, 16, false},
                      EdgeTurnCase{"SecondRowLeft", 5, 1, 0, -1, 2, 4, 1, true},
                      EdgeTurnCase{"SixteenthRowRight", 5, 15, 0, 1, 3, 6, 15, true}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- walls and the mouth

TEST_F(ChompaMove, DeadEndStopsOnTheCellCentreWithTheMouthFrozen)
{
    auto rows = open_rows({});
    rows[8] = "####      #############";  // columns 4..9 open
    use_level(make_level(rows));
    place_chompa(5, 8, 1, 0);
    set_clock(1000);
    int last_img = -1;
    bool mouth_moved = false;
    for (int n = 0; n < 40; n++) {
        advance_clock(16);
        chompa_step(0, input, play_clock);
        if (n < 30 && last_img != -1 && chompa.cur_img != last_img)
            mouth_moved = true;
        last_img = chompa.cur_img;
    }
    EXPECT_TRUE(mouth_moved);
    EXPECT_EQ(chompa.x, 9 * 32 + 16);
    EXPECT_EQ(chompa.x, chompa.ox);
    EXPECT_EQ(chompa.dx, 1) << "it keeps facing the wall";
    const int frozen_img = chompa.cur_img;
    for (int n = 0; n < 10; n++) {
        advance_clock(64);
        chompa_step(0, input, play_clock);
        EXPECT_EQ(chompa.cur_img, frozen_img);
        EXPECT_EQ(chompa.x, 9 * 32 + 16);
    }
}

TEST_F(ChompaMove, MouthCyclesOncePerSixteenTicks)
{
    place_chompa(3, 8, 1, 0);
    set_clock(5000);
    chompa.cntr = 5000;
    const int want[] = {1, 2, 2, 3, 3, 2, 2, 1, 1, 0, 0, 1, 1, 2};  // 8 ticks a step
    for (int n = 0; n < 14; n++) {
        advance_clock(8);
        chompa_step(0, input, play_clock);
        EXPECT_EQ(chompa.cur_img, want[n]) << "step " << n + 1;
    }
}

// The end of a lost life as the death sequence leaves it: the animation has run to the sheet's
// last frame, and Chompa goes back to its start only while lives remain.
void animated_death(int cplayer)
{
    chompa.cur_img = 24;
    player[cplayer].lives -= 1;
    if (player[cplayer].lives > 0) {
        chompa.cur_img = 1;
        chompa.x = chompa.ox = 3 * 32 + 16;
        chompa.y = chompa.oy = 8 * 32 + 16;
    }
}

TEST_F(ChompaMove, ALostChompaNeverRunsPastTheLastFrameOfItsSheet)
{
    struct {
        const char *what;
        bool skull;  // the SKULL tool, else a chasing ghost
        int lives;
    } cases[] = {{"skull on the last life", true, 1}, {"skull with a life left", true, 2},
                 {"caught on the last life", false, 1}, {"caught with a life left", false, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        death_sequence = animated_death;
        player[0].lives = c.lives;
        set_clock(1000);
        place_chompa(3, 8, 1, 0);
        if (c.skull) {
            level->pickup = {5, 8};
            tool.active = ACTIVE;
            tool.current = SKULL;
        } else {
            place_ghost(1, 4, 8, 0, 0);  // close enough to touch at the first ghost step
        }
        // play until the death, then the steps that may still arrive before the frame loop stops
        int after_death = 0;
        for (int n = 0; n < 60 && after_death < 4; n++) {
            advance_clock(8);
            chompa_step(0, input, play_clock);
            apply_cues();  // as the frame loop does after every step: the death is shown here
            if (!chompa.dead) {
                ghost_step(0, play_clock);
                apply_cues();
            }
            if (chompa.dead)
                after_death++;
            // what the next frame would draw: read before judging, so that the sanitizer build
            // reports a read past the sheet where the game would make it
            ALLEGRO_BITMAP *const drawn = chompa_picture();
            ASSERT_GE(chompa.cur_img, 0) << "step " << n;
            ASSERT_LE(chompa.cur_img, 24) << "step " << n;
            EXPECT_EQ(drawn, chompa_bitmap[chompa.cur_img]);
        }
        EXPECT_TRUE(chompa.dead);
        EXPECT_EQ(player[0].lives, c.lives - 1);
    }
    death_sequence = lose_life;
}

// ---------------------------------------------------------------- the wrap

struct WrapCase {
    const char *name;
    int cell_x, cell_y, dx, dy;
    int end_x, end_y;  // the centre reached on the far side
    int strip_map_x, strip_map_y;  // the cell read two steps in
};

class EdgeCrossing : public ChompaMove, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(EdgeCrossing, TakesTwentyOneSteps)
{
    const WrapCase c = GetParam();
    auto rows = open_rows({8});
    for (auto &r : rows)
        r[5] = ' ';
    use_level(make_level(rows));
    place_chompa(c.cell_x, c.cell_y, c.dx, c.dy);
    advance_clock(8);
    chompa_step(0, input, play_clock);
    advance_clock(8);
    chompa_step(0, input, play_clock);
    EXPECT_EQ(chompa.map.x, c.strip_map_x);
    EXPECT_EQ(chompa.map.y, c.strip_map_y);
    const int steps = steps_until([&] { return chompa.x == c.end_x && chompa.y == c.end_y; });
    EXPECT_EQ(steps + 2, 21);
    EXPECT_EQ(chompa.dx, c.dx);
    EXPECT_EQ(chompa.dy, c.dy);
}

INSTANTIATE_TEST_SUITE_P(Sides, EdgeCrossing,
                         ::testing::Values(WrapCase{"Right", 22, 8, 1, 0, 16, 272, 22, 8},
                                           WrapCase{"Left", 0, 8, -1, 0, 720, 272, 0, 8},
                                           WrapCase{"Down", 5, 16, 0, 1, 176, 16, 5, 16},
                                           WrapCase{"Up", 5, 0, 0, -1, 176, 528, 5, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ChompaMove, StripCellReadsPastTheGridAndPanFollowsX)
{
    place_chompa(22, 8, 1, 0);
    for (int n = 0; n < 3; n++)
        chompa_step(0, input, play_clock);
    // x = 732: still in column 22; the fourth step reaches 736, the strip's column 23
    EXPECT_EQ(chompa.map.x, 22);
    chompa_step(0, input, play_clock);
    EXPECT_EQ(chompa.x, 736);
    EXPECT_EQ(chompa.map.x, 23);
    EXPECT_FLOAT_EQ(setting.pan, 736 / 736.0f - 0.5f);
    place_chompa(11, 8, 1, 0);
    chompa.x = 364;
    chompa_step(0, input, play_clock);
    EXPECT_FLOAT_EQ(setting.pan, 0.0f);
}

// ---------------------------------------------------------------- teleports

class Teleports : public ChompaMove {
protected:
    void SetUp() override
    {
        ChompaMove::SetUp();
        LEVEL lv = make_level(open_rows({4, 8}));
        lv.teleport[0] = {5, 8};
        lv.teleport[1] = {15, 4};
        use_level(lv);
    }
    static bool at(int x, int y)
    {
        return chompa.map.x == x && chompa.map.y == y;
    }
};

TEST_F(Teleports, ThereAndNotBackUntilBothCellsAreLeft)
{
    place_chompa(3, 8, 1, 0);
    ASSERT_GT(steps_until([] { return chompa.y == 4 * 32 + 16; }, 40), 0);
    // sent to the centre of the other cell, same heading, the mouth still for that step
    EXPECT_EQ(chompa.x, 15 * 32 + 16);
    EXPECT_TRUE(at(15, 4));
    EXPECT_EQ(chompa.dx, 1);
    EXPECT_EQ(chompa.x, chompa.ox);
    EXPECT_TRUE(just_teleported);

    // standing on the exit cell (a wall ahead) it is not sent back
    (*level).map[4][16].tile = 16;
    for (int n = 0; n < 10; n++) {
        chompa_step(0, input, play_clock);
        EXPECT_TRUE(at(15, 4));
    }
    EXPECT_TRUE(just_teleported);

    // turning back on the exit cell keeps it there until it has left
    (*level).map[4][16].tile = 0;
    input.direction = 3;
    steps_until([] { return at(16, 4); }, 20);
    EXPECT_FALSE(just_teleported);
    input.direction = 2;
    steps_until([] { return !at(16, 4); }, 20);
    EXPECT_TRUE(at(5, 8)) << "re-entering after leaving sends it again";
    EXPECT_EQ(chompa.dx, -1);
}

TEST_F(Teleports, LoneTeleportCellIsPlainFloor)
{
    level->teleport[1] = {99, 99};
    place_chompa(3, 8, 1, 0);
    for (int n = 0; n < 40; n++) {
        chompa_step(0, input, play_clock);
        ASSERT_EQ(chompa.y, 8 * 32 + 16);
    }
    EXPECT_EQ(chompa.x, 3 * 32 + 16 + 160);
    EXPECT_FALSE(just_teleported);
}

TEST_F(Teleports, PillOnTheCellIsEatenFirst)
{
    level->map[8][5].tile = 1;
    level->map[8][5].is_pill = true;
    level->pills = 2;
    place_chompa(3, 8, 1, 0);
    steps_until([] { return at(5, 8); }, 20);
    EXPECT_FALSE(level->map[8][5].is_pill);
    EXPECT_EQ(player[0].score, 100u);
    EXPECT_TRUE(at(5, 8)) << "no jump in the step the pill is eaten";
    chompa_step(0, input, play_clock);
    EXPECT_TRUE(at(15, 4));
}

TEST_F(Teleports, PickupCellIsCollectedNeverTeleports)
{
    level->pickup = {5, 8};
    player[0].pvalue = 3000;
    pickup.active = ACTIVE;
    place_chompa(3, 8, 1, 0);
    steps_until([] { return at(5, 8); }, 20);
    EXPECT_EQ(player[0].score, 3000u) << "the pickup is eaten";
    EXPECT_EQ(pickup.active, INACTIVE);
    for (int n = 0; n < 6; n++) {
        chompa_step(0, input, play_clock);
        EXPECT_EQ(chompa.y, 8 * 32 + 16) << "no jump from the pickup cell";
    }
}

TEST_F(Teleports, SilentWithSoundOff)
{
    // no samples are loaded and sound is off: the jump must not depend on either
    setting.sound_on = false;
    place_chompa(4, 8, 1, 0);
    steps_until([] { return at(15, 4); }, 20);
    EXPECT_TRUE(at(15, 4));
}

// ---------------------------------------------------------------- run mode

TEST_F(ChompaMove, RunModeDrainsFourPerStepDownToMinusTwo)
{
    place_chompa(5, 8, 1, 0);
    chompa.ox = chompa.x - 4;  // it moved in the previous step
    chompa.fast = true;
    set_chompa_pace(90);
    player[0].energy = 10;
    const int want[] = {6, 2, -2};
    for (int n = 0; n < 3; n++) {
        chompa_step(0, input, play_clock);
        EXPECT_EQ(player[0].energy, want[n]);
    }
    apply_cues();
    EXPECT_FALSE(chompa.fast);
    EXPECT_EQ(game_time.chompa_period, clock_period(60));
    chompa_step(0, input, play_clock);
    EXPECT_EQ(player[0].energy, -2) << "no drain once run mode is over";
}

TEST_F(ChompaMove, RunModeAddsNothingToSpeedAndCostsNothingThen)
{
    // SPEED taken while CTRL is held, and CTRL pressed while SPEED is in force: one and a half
    // times the pace either way, in normal and in fast mode, and the energy stays
    for (int suicide = 0; suicide <= 1; suicide++) {
        for (bool ctrl_first : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "fast mode " << suicide << ", CTRL first " << ctrl_first);
            SetUp();
            setting.suicide = suicide;
            init_chompa();
            const int normal = 60 * (suicide + 1);
            player[0].energy = 200;
            place_chompa(3, 8, 1, 0);
            level->pickup = {4, 8};
            tool.active = ACTIVE;
            tool.current = SPEED;
            chompa.fast = ctrl_first;
            set_chompa_pace(chompa_rate());
            for (int n = 0; n < 8; n++)  // onto the pickup cell: SPEED is taken
                chompa_step(0, input, play_clock);
            ASSERT_TRUE(tool_inuse[SPEED]);
            apply_cues();
            EXPECT_EQ(game_time.chompa_period, clock_period((1.5 * normal)));
            chompa.fast = true;
            set_chompa_pace(chompa_rate());
            const int energy = player[0].energy;
            for (int n = 0; n < 8; n++)
                chompa_step(0, input, play_clock);
            EXPECT_DOUBLE_EQ(chompa_rate(), 1.5 * normal);
            apply_cues();
            EXPECT_EQ(game_time.chompa_period, clock_period((1.5 * normal)));
            EXPECT_EQ(player[0].energy, energy) << "energy is paid only for running faster";
            EXPECT_TRUE(chompa.fast);
        }
    }
}

// The gun shoots from the step whose input holds the fire key, and only then.
TEST_F(ChompaMove, TheStepShootsWhenItsInputHoldsFire)
{
    tool_inuse[GUN] = true;
    place_chompa(10, 8, 1, 0);
    chompa_step(0, input, play_clock);
    EXPECT_EQ(bullet.state, INACTIVE) << "no fire, no shot";
    input.fire = true;
    chompa_step(0, input, play_clock);
    EXPECT_EQ(bullet.state, ACTIVE);
    EXPECT_EQ(bullet.dx, 16) << "along Chompa's heading";
}

TEST_F(ChompaMove, RunModeCostsNothingWhileStanding)
{
    auto rows = open_rows({});
    rows[8] = "####  ##";
    use_level(make_level(rows));
    place_chompa(5, 8, 1, 0);  // a wall ahead: it does not move
    chompa.fast = true;
    player[0].energy = 40;
    chompa_step(0, input, play_clock);  // the first step follows no movement either
    chompa_step(0, input, play_clock);
    EXPECT_EQ(player[0].energy, 40);
    EXPECT_TRUE(chompa.fast);
}

}  // namespace
