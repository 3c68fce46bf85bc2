// Pickups and tools: appearance and expiry, every tool's effect and sound, the end of effects and
// the speed restore, and the gun's bullet. Headless: stopped timers, seeded rand, sound cues.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

#include "vnt_clock.h"
#include "vnt_random.h"
#include "vnt_catalogue.h"
#include "vnt_loop.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_play.h"
#include "vnt_tools.h"

namespace {

// The sounds of the item rules, by the number the cases below give them.
const SOUND item_sounds[] = {SOUND_PICKUP, SOUND_TOOL_PICKUP, SOUND_EAT_PICKUP, SOUND_HEAVEN, SOUND_END_OF_LEVEL2,
                             SOUND_FREEZE, SOUND_PRECIOUS, SOUND_ANTHEM, SOUND_BOOM};
// Turns the `own` index of the case tables into a sound: 3 gives SOUND_HEAVEN, 6 SOUND_PRECIOUS
// and 7 SOUND_ANTHEM. Reordering item_sounds would change what those cases expect.
SOUND fake(int i) { return item_sounds[i]; }

int deaths;
int death_player;
// Takes the place of the death sequence and just notes the call, so a test can check how often a
// death happened and for which player.
void record_death(int cplayer)
{
    deaths++;
    death_player = cplayer;
}

class Tools : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(al_init());
        // Created but not started here: the tests move time themselves through set_clock() and the
        // `now` arguments.
        redraw_timer = al_create_timer(1.0 / REDRAW_TIMER);
        ASSERT_TRUE(redraw_timer);
    }

    // Several tests also call this by hand inside their loops to begin each case afresh, so
    // whatever a case changes has to be put back here.
    void SetUp() override
    {
        // A fixed seed makes the draws repeatable. Tests that try many seeds must seed again after
        // SetUp(), or each round would draw the same.
        seed_random(rules_random, 1234);
        // Normal mode. A test that wants fast mode sets this to 1 and runs init_tools() again,
        // since the tools' use time is worked out there.
        setting.suicide = 0;
        setting.sound_on = true;
        setting.pan = 0.25f;
        setting.w = 800;
        setting.h = 600;
        sfx_bullet = nullptr;
        bullet_bitmap = nullptr;
        death_sequence = record_death;
        deaths = 0;
        death_player = -1;
        highest_level = 40;
        bonus_level_count = 4;
        done = false;
        skip_level = false;
        redraw = true;

        // Comes before the loop below, which then lays its own lives, pills and pickup cell over
        // the initial player state.
        init_player();
        for (PLAYER &p : player) {
            p.lives = 3;
            p.level = LEVEL{};
            p.level.pills = 120;
            p.level.pickup = {11, 9};
        }
        // Must point at the player's level before init_pickups() and init_tools() are handed it
        // further down.
        level = &player[0].level;
        init_variables();
        init_chompa();
        init_ghosts();
        set_chompa_pace(chompa.ts);
        set_ghost_pace(ghost[0].ts);
        chompa.dead = false;
        // The middle of the pickup cell {11, 9} in cells of 32 pixels: 11 * 32 + 16 = 368 and 9 *
        // 32 + 16 = 304.
        chompa.x = 368;
        chompa.y = 304;
        for (int i = 0; i < 4; i++) {
            // Different x positions let a test tell from a label's place which ghost it belongs
            // to.
            ghost[i].x = 64 * i;
            ghost[i].y = 64;
        }
        init_pickups(level);
        init_tools(level);
        set_clock(0);
    }

    static inline int64_t play_clock = 0;  // the redraw count the rules are given

    static void set_clock(int64_t now)
    {
        // The game clock runs in finer units than redraws, so the count is scaled here while
        // play_clock keeps the plain count. Both move together.
        game_time.now = (int64_t)(now) * REDRAW_UNITS;
        play_clock = now;
    }

    // Lays tool `kind` on the pickup cell as if it had just appeared at `now`.
    static void lay_tool(TOOLS kind, int64_t now)
    {
        tool.current = kind;
        tool.active = ACTIVE;
        // The cell holds a tool or a pickup, not both, so the pickup is put away.
        pickup.active = INACTIVE;
        // Both counters start at the same instant, as they do when an item really appears.
        tool.cntr = pickup.cntr = now;
    }

    // Lays tool `kind` at `now` and collects it at once; returns the sound chosen.
    static ITEM_SOUND collect(TOOLS kind, int cplayer = 0, int64_t now = 1000)
    {
        lay_tool(kind, now);
        set_clock(now);
        const ITEM_SOUND s = take_item(cplayer, now);
        apply_cues();  // the new paces reach the timers, as after every step of the frame loop
        return s;
    }

    // Counts the score labels showing: an entry of `point` with value 0 is a free one.
    static int labels()
    {
        int n = 0;
        for (const FPOINT &p : point)
            n += p.value != 0;
        return n;
    }
};

// ---------------------------------------------------------------- appearance

TEST_F(Tools, NothingAppearsBeforeBothWaitsHavePassed)
{
    // The waits are 8000 long and start at different times: the tool's is over at 8000, the
    // pickup's at 100 + 8000 = 8100. Nothing may appear at 8099, when one of them is still
    // running.
    pickup.cntr = 100;
    tool.cntr = 0;
    EXPECT_EQ(update_items(0, 8099).sound, SOUND_NONE);
    EXPECT_FALSE(pickup.active || tool.active);
    const ITEM_SOUND s = update_items(0, 8100);
    EXPECT_NE(s.sound, SOUND_NONE);
    EXPECT_TRUE(pickup.active || tool.active);
    // Whichever item appeared, both counters restart, so the two kinds share one rhythm.
    EXPECT_EQ(pickup.cntr, 8100);
    EXPECT_EQ(tool.cntr, 8100);
}

struct AppearCase {
    const char *name;
    TOOLS force;
    // Letters already held, one bit for each: E is 0x01, X 0x02, T 0x04, R 0x08 and A 0x10. 0x1D
    // is thus every letter but X.
    int extra;
    bool extra_time;
    int bonus_levels;
    // JUMP needs another level to go to, so it shows with 2 levels and gives way with 1.
    int highest;
    // When false, the forced tool is of no use to this player and an ordinary pickup must appear
    // in its stead.
    bool tool_shown;
};

class Appearance : public Tools, public ::testing::WithParamInterface<AppearCase> {};

TEST_P(Appearance, ForcedToolShowsOrGivesWayToAPickup)
{
    const AppearCase c = GetParam();
    player[0].extra = c.extra;
    player[0].extra_time = c.extra_time;
    bonus_level_count = c.bonus_levels;
    highest_level = c.highest;
    tool.force = c.force;
    // Both counters stand at 0 after SetUp(), so 8000 is the first instant at which an item can
    // appear.
    const ITEM_SOUND s = update_items(0, 8000);
    EXPECT_EQ(tool.force, OFF) << c.name << ": the forced choice is used once";
    // An appearing item is heard from its cell: column 11 lies at 11 * 32 = 352, which gives a pan
    // of about -0.02, just left of the middle.
    EXPECT_FLOAT_EQ(s.pan, 352 / 736.0f - 0.5f) << c.name;
    if (c.tool_shown) {
        EXPECT_TRUE(tool.active) << c.name;
        EXPECT_FALSE(pickup.active) << c.name;
        EXPECT_EQ(tool.current, c.force) << c.name;
        EXPECT_EQ(s.sound, SOUND_TOOL_PICKUP) << c.name;
    } else {
        EXPECT_FALSE(tool.active) << c.name;
        EXPECT_TRUE(pickup.active) << c.name;
        EXPECT_GE(pickup.current, 0);
        EXPECT_LT(pickup.current, MAX_PICKUPS);
        EXPECT_EQ(s.sound, SOUND_PICKUP) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Appearance,
    ::testing::Values(AppearCase{"glue", GLUE, 0, false, 4, 40, true},
                      AppearCase{"new letter X", EXTRA_X, 0x1D, false, 4, 40, true},
                      AppearCase{"held letter X", EXTRA_X, 0x02, false, 4, 40, false},
                      AppearCase{"held letter A", EXTRA_A, 0x10, false, 4, 40, false},
                      AppearCase{"time first", TIME, 0, false, 4, 40, true},
                      AppearCase{"time again", TIME, 0, true, 4, 40, false},
                      AppearCase{"bonus", BONUS, 0, false, 1, 40, true},
                      AppearCase{"bonus without bonus levels", BONUS, 0, false, 0, 40, false},
                      AppearCase{"jump", JUMP, 0, false, 4, 2, true},
                      AppearCase{"jump with one level", JUMP, 0, false, 4, 1, false}),
    [](const auto &info) {
        std::string n = info.param.name;
        // Test names may hold letters, digits and underscores, so "new letter X" becomes
        // "new_letter_X". The cast keeps isalnum() from being given a negative value.
        for (char &ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST_F(Tools, ItemsVanishAfterTheirScreenTime)
{
    // An item lies for 4000: laid at 1000 it is still there at 4999 and gone at 5000. The pickup
    // below, laid at 9000, goes at 13000 by the same rule.
    lay_tool(SHIELDS, 1000);
    update_items(0, 4999);
    EXPECT_TRUE(tool.active);
    update_items(0, 5000);
    EXPECT_FALSE(tool.active);

    pickup.active = ACTIVE;
    pickup.cntr = tool.cntr = 9000;
    update_items(0, 12999);
    EXPECT_TRUE(pickup.active);
    update_items(0, 13000);
    EXPECT_FALSE(pickup.active);
}

TEST_F(Tools, EffectTimeOverTakesAToolLyingThereInFastMode)
{
    setting.suicide = 1;
    // The use time depends on the mode, so it has to be worked out again after the change: 6000
    // halves to 3000.
    init_tools(level);
    EXPECT_EQ(tool.use_time, 3000);
    lay_tool(SHIELDS, 1000);
    update_items(0, 3999);
    EXPECT_TRUE(tool.active);
    update_items(0, 4000);
    EXPECT_FALSE(tool.active) << "use time 3000 ends before the screen time 4000";
}

// ---------------------------------------------------------------- collecting a pickup

TEST_F(Tools, APickupGivesItsValueAndEnergy)
{
    player[0].pvalue = 7000;
    // Close enough to the limit of 500 that the pickup's energy would reach or pass it.
    player[0].energy = 450;
    pickup.active = ACTIVE;
    pickup.cntr = tool.cntr = 100;
    const ITEM_SOUND s = take_item(0, 2500);
    EXPECT_EQ(player[0].score, 7000u);
    EXPECT_EQ(player[0].energy, 500) << "clamped to the tank";
    EXPECT_EQ(labels(), 1);
    EXPECT_FALSE(pickup.active);
    EXPECT_EQ(pickup.cntr, 2500);
    EXPECT_EQ(tool.cntr, 2500);
    EXPECT_EQ(s.sound, SOUND_EAT_PICKUP);
    // Collecting is heard at the current setting.pan, which SetUp() made 0.25, and not at the pan
    // worked out from the cell.
    EXPECT_FLOAT_EQ(s.pan, 0.25f);
}

TEST_F(Tools, AnEmptyCellGivesNothing)
{
    const ITEM_SOUND s = take_item(0, 2500);
    EXPECT_EQ(s.sound, SOUND_NONE);
    EXPECT_EQ(player[0].score, 0u);
    // Trying an empty cell must not restart the wait for the next item either.
    EXPECT_EQ(tool.cntr, 0);
}

// ---------------------------------------------------------------- the tools

struct FlagCase {
    TOOLS kind;
    int own;  // index of the tool's own sound, or -1 for the ordinary collection sound
};

class FlagTools : public Tools, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(FlagTools, SetTheirFlagAloneAndChooseTheirSound)
{
    const FlagCase c = GetParam();
    tool_inuse[TIMES5] = true;  // an effect left over is ended by the collection
    const ITEM_SOUND s = collect(c.kind);
    // The bound is inclusive because tools are numbered up to MAX_TOOLS itself. The left-over
    // TIMES5 flag must be down again unless TIMES5 is the tool collected.
    for (int k = 0; k <= MAX_TOOLS; k++)
        EXPECT_EQ(tool_inuse[k], k == c.kind) << "tool " << c.kind << " flag " << k;
    EXPECT_FALSE(tool.active);
    EXPECT_EQ(tool.cntr, 1000);
    EXPECT_EQ(pickup.cntr, 1000);
    if (c.own >= 0) {
        EXPECT_EQ(s.sound, fake(c.own));
        // A tool with its own sound plays it in the middle, while the ordinary collection sound
        // follows setting.pan.
        EXPECT_FLOAT_EQ(s.pan, 0.0f);
    } else {
        EXPECT_EQ(s.sound, SOUND_EAT_PICKUP);
        EXPECT_FLOAT_EQ(s.pan, setting.pan);
    }
    EXPECT_EQ(player[0].score, 0u);
}

INSTANTIATE_TEST_SUITE_P(Flags, FlagTools,
                         ::testing::Values(FlagCase{SHIELDS, 3}, FlagCase{PRESENT, -1}, FlagCase{BLUE_DIAMOND, -1},
                                           FlagCase{PINK_DIAMOND, -1}, FlagCase{TIMES2, -1}, FlagCase{TIMES5, -1},
                                           FlagCase{TIMES7, -1}, FlagCase{GUN, -1}, FlagCase{GLUE, -1},
                                           FlagCase{SPEED, -1}));

struct PointsCase {
    TOOLS kind;
    uint32_t points;
    int own;
};

class PointTools : public Tools, public ::testing::WithParamInterface<PointsCase> {};

TEST_P(PointTools, PayWithALabelAndNoMultiplier)
{
    const PointsCase c = GetParam();
    // Were the multiplier applied, PRECIOUS would pay 7 * 50000 = 350000 instead of its 50000.
    tool_inuse[TIMES7] = true;
    const ITEM_SOUND s = collect(c.kind);
    EXPECT_EQ(player[0].score, c.points);
    EXPECT_EQ(labels(), 1);
    EXPECT_EQ(point[0].value, c.points);
    EXPECT_EQ(s.sound, c.own >= 0 ? fake(c.own) : SOUND_EAT_PICKUP);
}

INSTANTIATE_TEST_SUITE_P(Points, PointTools,
                         ::testing::Values(PointsCase{AUTISM, 30000, -1}, PointsCase{PRECIOUS, 50000, 6},
                                           PointsCase{GOLDLEAF, 40000, 7}));

TEST_F(Tools, RandomNeverYieldsItselfNorWhatTheCatalogueLacks)
{
    std::set<int> seen;
    for (int i = 0; i < 5000; i++) {
        const int k = draw_random_tool();
        // The draw covers the numbers from 2 up to and including MAX_TOOLS.
        ASSERT_GE(k, 2);
        ASSERT_LE(k, MAX_TOOLS);
        seen.insert(k);
    }
    // With 24 kinds, 5000 draws come to some 200 for each if they are even, so a kind that can be
    // drawn is hardly missed. The fixed seed makes the outcome the same on each run.
    EXPECT_EQ(seen.size(), 24u);

    bonus_level_count = 0;
    highest_level = 1;
    seen.clear();
    for (int i = 0; i < 5000; i++)
        seen.insert(draw_random_tool());
    // BONUS and JUMP drop out when there are no bonus levels and just one level, which leaves 24 -
    // 2 = 22 kinds.
    EXPECT_EQ(seen.size(), 22u);
    EXPECT_FALSE(seen.count(RANDOM) || seen.count(BONUS) || seen.count(JUMP));
}

TEST_F(Tools, RandomAppliesTheToolItTurnsInto)
{
    death_sequence = record_death;
    for (unsigned seed = 1; seed <= 200; seed++) {
        SetUp();
        // After SetUp(), which sets the seed back to 1234.
        seed_random(rules_random, seed);
        collect(RANDOM);
        ASSERT_NE(tool.current, RANDOM) << "seed " << seed;
        // RANDOM replaces itself in tool.current before the effect is applied, so its own flag
        // must stay down.
        EXPECT_FALSE(tool_inuse[RANDOM]) << "seed " << seed;
        // the tool it turned into took effect as if collected itself
        switch (tool.current) {
        case SHIELDS: case PRESENT: case BLUE_DIAMOND: case PINK_DIAMOND: case TIMES2: case TIMES5:
        case TIMES7: case GUN: case GLUE: case SPEED: case JUMP:
            EXPECT_TRUE(tool_inuse[tool.current]) << "seed " << seed << " tool " << tool.current;
            break;
        case SKULL:
            // SetUp() zeroed the count for this seed, so 1 means the death sequence was called
            // exactly once.
            EXPECT_EQ(deaths, 1) << "seed " << seed;
            break;
        case BONUS:
            EXPECT_GE(player[0].bonus_level, 1) << "seed " << seed;
            break;
        case TIME:
            EXPECT_TRUE(player[0].extra_time);
            break;
        default:
            break;
        }
    }
}

TEST_F(Tools, FreezeStopsTheLivingGhostsOnly)
{
    // A dead ghost must be passed over, and ghost 2 starts with other eyes so that the change to 4
    // shows.
    ghost[1].dead = true;
    ghost[2].eyes = 3;
    const ITEM_SOUND s = collect(FREEZE);
    EXPECT_TRUE(tool_inuse[FREEZE]);
    EXPECT_EQ(s.sound, SOUND_FREEZE);
    EXPECT_FLOAT_EQ(s.pan, 0.0f);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(ghost[i].frozen, i != 1) << i;
        if (i != 1) {
            EXPECT_EQ(ghost[i].eyes, 4) << i;
        }
    }
}

TEST_F(Tools, FreezeWithAllGhostsDeadHasNoLastingEffect)
{
    for (GHOST &g : ghost)
        g.dead = true;
    const ITEM_SOUND s = collect(FREEZE);
    // With no ghost to hold, the flag must not stay up as if an effect were running. The sound is
    // still chosen.
    EXPECT_FALSE(tool_inuse[FREEZE]);
    for (const GHOST &g : ghost)
        EXPECT_FALSE(g.frozen);
    EXPECT_EQ(s.sound, SOUND_FREEZE);
}

TEST_F(Tools, DynamiteBlowsUpEveryLivingGhost)
{
    ghost[3].dead = true;
    ghost[0].scared = true;
    const ITEM_SOUND s = collect(DYNAMITE);
    // Three ghosts are alive, at 5000 apiece. The dead one pays nothing and gets no label.
    EXPECT_EQ(player[0].score, 15000u);
    for (const GHOST &g : ghost) {
        EXPECT_TRUE(g.dead);
        EXPECT_FALSE(g.scared);
    }
    ASSERT_EQ(labels(), 3);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(point[i].value, 5000u);
        // Ghosts 0 to 2 are the living ones, so label i belongs to ghost i, and their x positions
        // from SetUp() differ.
        EXPECT_EQ(point[i].x, ghost[i].x) << "the label rises from the ghost";
    }
    EXPECT_EQ(s.sound, SOUND_BOOM);
}

TEST_F(Tools, BonusSendsThePlayerToABonusLevel)
{
    player[1].clevel = 7;
    // `level` must follow the player whose turn it is, here number 1, because the rules read the
    // pills through it.
    level = &player[1].level;
    level->pills = 33;
    std::set<int> picked;
    for (unsigned seed = 1; seed <= 50; seed++) {
        seed_random(rules_random, seed);
        done = false;
        // This loop does not call SetUp(), so the score and `done` are reset by hand for each
        // seed.
        player[1].score = 0;
        const ITEM_SOUND s = collect(BONUS, 1);
        ASSERT_GE(player[1].bonus_level, 1);
        ASSERT_LE(player[1].bonus_level, 4);
        picked.insert(player[1].bonus_level);
        // Pills left over pay 100 each: 33 * 100 = 3300.
        EXPECT_EQ(player[1].score, 3300u);
        EXPECT_EQ(level->pills, 33) << "the interrupted level keeps its pills";
        EXPECT_EQ(player[1].clevel, 7);
        EXPECT_TRUE(done);
        // The level is broken off, not completed: `done` ends play, but skip_level stays down,
        // unlike with JUMP, so that the player can come back to it.
        EXPECT_FALSE(skip_level);
        EXPECT_EQ(s.sound, SOUND_END_OF_LEVEL2);
        EXPECT_FLOAT_EQ(s.pan, 0.0f);
    }
    // Over the 50 seeds all four bonus levels must turn up, the first and the last included.
    EXPECT_EQ(picked.size(), 4u);
}

TEST_F(Tools, JumpEndsTheLevelForAnotherNumber)
{
    struct {
        // The level jumped from. The cases take in both ends of the range and games of 2 or 3
        // levels, where few targets are left.
        int clevel;
        bool wrap;
        int highest;
    } cases[] = {{5, false, 40}, {3, true, 40}, {1, false, 2}, {2, false, 2}, {30, false, 40},
                 {1, false, 40}, {40, false, 40}, {2, false, 3}, {1, false, 3}};
    for (const auto &c : cases) {
        for (unsigned seed = 1; seed <= 300; seed++) {
            SetUp();
            seed_random(rules_random, seed);
            // Set after SetUp(), which puts it back to 40.
            highest_level = c.highest;
            player[0].clevel = c.clevel;
            player[0].wrap = c.wrap;
            level->pills = 42;
            const ITEM_SOUND s = collect(JUMP);
            const PLAYER &p = player[0];
            // the level completion plays clevel + 1, and the level after the highest is level 1
            const int next_played = p.clevel % c.highest + 1;
            // From level 40 of 40 a jump to 39 is ruled out, as 39 % 40 + 1 = 40 plays the same
            // level. From level 1 of 2, clevel 2 would play 2 % 2 + 1 = 1, so it must stay 1 and
            // play level 2.
            ASSERT_NE(next_played, c.clevel) << "jump from level " << c.clevel << " to " << p.clevel
                                             << " of " << c.highest << " plays the same level again";
            ASSERT_GE(p.clevel, 1);
            ASSERT_LE(p.clevel, c.highest);
            // The pickup value follows the new level at 1000 a level up to 20000: level 5 gives
            // 5000, level 30 gives 20000. A player who has wrapped gets the full 20000 on any
            // level.
            const uint32_t expect = c.wrap ? 20000u : std::min<uint32_t>(p.clevel * 1000u, 20000u);
            EXPECT_EQ(p.pvalue, expect) << "level " << p.clevel;
            EXPECT_EQ(p.score, 4200u);
            // JUMP completes the level, so the 42 pills are paid at 100 each and cleared, where
            // BONUS leaves them standing.
            EXPECT_EQ(level->pills, 0);
            EXPECT_TRUE(skip_level);
            EXPECT_TRUE(done);
            EXPECT_TRUE(tool_inuse[JUMP]);
            EXPECT_EQ(s.sound, SOUND_EAT_PICKUP);
        }
    }
}

TEST_F(Tools, LettersCollectIntoTheWord)
{
    const TOOLS letters[] = {EXTRA_T, EXTRA_E, EXTRA_A, EXTRA_X, EXTRA_R};
    // Each letter adds its own bit to those before: 0x04, then 0x01 makes 0x05, 0x10 makes 0x15,
    // 0x02 makes 0x17 and 0x08 makes the full 0x1F.
    const int after[] = {0x04, 0x05, 0x15, 0x17, 0x1F};
    for (int i = 0; i < 5; i++) {
        const ITEM_SOUND s = collect(letters[i]);
        EXPECT_EQ(player[0].extra, after[i]) << i;
        EXPECT_EQ(s.sound, SOUND_EAT_PICKUP);
    }
}

TEST_F(Tools, GlueAndSpeedChangeThePacesUntilTheRestore)
{
    collect(GLUE, 0, 1000);
    // GLUE halves the ghosts' pace from 60 to 30. The period follows because collect() ends with
    // apply_cues().
    EXPECT_EQ(ghost[0].ts, 30);
    EXPECT_EQ(game_time.ghost_period, clock_period(30));

    chompa.fast = true;
    collect(SPEED, 0, 1000);
    EXPECT_EQ(chompa.ts, 90);
    // Run mode alone already gives the period of 90, as the check after the restore shows, so
    // SPEED on top of it must not make Chompa faster still.
    EXPECT_EQ(game_time.chompa_period, clock_period(90)) << "SPEED and run mode do not add up";
    // Collecting SPEED took the GLUE flag down, so it is raised again by hand.
    tool_inuse[GLUE] = true;  // both in force

    // the effect time is over: the flags go, the paces stay until a frame without the bar
    update_items(0, 1000 + 6000);
    EXPECT_FALSE(tool_inuse[GLUE] || tool_inuse[SPEED]);
    EXPECT_EQ(chompa.ts, 90);
    EXPECT_EQ(ghost[0].ts, 30);
    // Ending the effects does not touch the paces. restore_speed() sets the `ts` values back and
    // apply_cues() then carries them to the clock periods, so both calls are needed in this order.
    restore_speed();
    apply_cues();
    EXPECT_EQ(chompa.ts, 60);
    EXPECT_EQ(ghost[0].ts, 60);
    // `ts` holds the base pace of 60, while the period takes run mode into account: the two may
    // differ.
    EXPECT_EQ(game_time.chompa_period, clock_period(90)) << "still in run mode";
    EXPECT_EQ(game_time.ghost_period, clock_period(60));

    chompa.fast = false;
    setting.suicide = 1;
    restore_speed();
    apply_cues();
    // Fast mode doubles the base pace from 60 to 120, for the ghosts as well.
    EXPECT_EQ(chompa.ts, 120);
    EXPECT_EQ(game_time.chompa_period, clock_period(120));
    EXPECT_EQ(game_time.ghost_period, clock_period(120));
}

TEST_F(Tools, GlueTakenOverAndOverNeverStopsTheGhosts)
{
    for (int i = 0; i < 10; i++)
        collect(GLUE);
    // Plain whole-number halving would run 60, 30, 15, 7, 3, 1 and reach 0 at the sixth GLUE,
    // leaving no usable period. The pace must stay at 1 or more.
    EXPECT_GE(ghost[0].ts, 1);
    EXPECT_EQ(game_time.ghost_period, clock_period(ghost[0].ts)) << "the ghosts still step";
}

TEST_F(Tools, TimeMakesLaterToolsLastLonger)
{
    for (int suicide = 0; suicide <= 1; suicide++) {
        SetUp();
        setting.suicide = suicide;
        init_tools(level);
        // 8000 in normal mode and 4000 in fast mode, against 6000 and 3000 without TIME.
        const int longer = 8000 >> suicide;
        collect(TIME, 0, 1000);
        EXPECT_TRUE(player[0].extra_time);
        EXPECT_EQ(tool.use_time, longer);

        collect(GUN, 0, 20000);
        // At this instant the shorter use time would have run out, so the gun still being in force
        // shows that the longer one counts.
        update_items(0, 20000 + longer - 1);
        EXPECT_TRUE(tool_inuse[GUN]) << "fast mode " << suicide;
        update_items(0, 20000 + longer);
        EXPECT_FALSE(tool_inuse[GUN]) << "fast mode " << suicide;
    }
}

TEST_F(Tools, SkullKillsChompa)
{
    // Direction, pace and held keys all start away from their rest values, so the checks below
    // prove that dying resets them.
    chompa.dx = -1;
    chompa.ts = 90;
    pressed_key[ALLEGRO_KEY_SPACE] = true;
    pressed_key[ALLEGRO_KEY_LEFT] = true;
    const ITEM_SOUND s = collect(SKULL, 2);
    EXPECT_EQ(deaths, 1);
    // The player number given to take_item() must reach the death sequence unchanged.
    EXPECT_EQ(death_player, 2);
    EXPECT_TRUE(chompa.dead);
    EXPECT_TRUE(done);
    EXPECT_FALSE(redraw);
    EXPECT_EQ(chompa.dx, 1);
    EXPECT_EQ(chompa.ts, 60);
    EXPECT_EQ(game_time.chompa_period, clock_period(60));
    EXPECT_FALSE(pressed_key[ALLEGRO_KEY_SPACE] || pressed_key[ALLEGRO_KEY_LEFT]);
    EXPECT_EQ(s.sound, SOUND_EAT_PICKUP);
}

// ---------------------------------------------------------------- end of effects

TEST_F(Tools, EffectsEndWhenTheirTimeIsUp)
{
    collect(FREEZE, 0, 1000);
    // Raised after the collection, which would have cleared it. The flying bullet is there to show
    // that it ends along with the gun.
    tool_inuse[GUN] = true;
    bullet.state = ACTIVE;
    update_items(0, 6999);
    EXPECT_TRUE(tool_inuse[FREEZE]);
    EXPECT_TRUE(ghost[0].frozen);
    // Collected at 1000 with a use time of 6000, the effect is over at 7000 exactly and still
    // holds at 6999.
    update_items(0, 7000);
    for (int k = 0; k <= MAX_TOOLS; k++)
        EXPECT_FALSE(tool_inuse[k]) << k;
    for (const GHOST &g : ghost)
        EXPECT_FALSE(g.frozen);
    EXPECT_EQ(bullet.state, INACTIVE);
}

TEST_F(Tools, ANewItemEndsTheEffectsFirst)
{
    tool_inuse[SHIELDS] = true;
    ghost[2].frozen = true;
    tool.use_time = 100000;  // not over by time
    // The use time is far from over, so it is the new item appearing after its wait of 8000 that
    // ends the effects.
    update_items(0, 8000);
    EXPECT_FALSE(tool_inuse[SHIELDS]);
    EXPECT_FALSE(ghost[2].frozen);
}

// ---------------------------------------------------------------- the gun

TEST_F(Tools, TheGunFiresOnlyWithGunInForceAndNoBulletFlying)
{
    chompa.dx = 0;
    chompa.dy = -1;
    chompa.rot = -1.57f;
    activate_bullet();
    EXPECT_EQ(bullet.state, INACTIVE);

    tool_inuse[GUN] = true;
    activate_bullet();
    EXPECT_EQ(bullet.state, ACTIVE);
    EXPECT_EQ(bullet.x, 368);
    EXPECT_EQ(bullet.y, 304);
    EXPECT_EQ(bullet.dx, 0);
    // A bullet moves 16 pixels a step along the direction Chompa faces: -1 * 16.
    EXPECT_EQ(bullet.dy, -16);
    // Counts the steps flown so far.
    EXPECT_EQ(bullet.d, 0);
    EXPECT_FLOAT_EQ(bullet.rot, -1.57f);

    // Chompa is moved so that a second shot, had it been fired, would show as a bullet at 100.
    chompa.x = 100;
    activate_bullet();
    EXPECT_EQ(bullet.x, 368) << "one bullet at a time";
}

TEST_F(Tools, TheBulletFliesThirtyOneStepsAndWrapsWhereChompaDoes)
{
    // With no living ghost, a hit cannot end the flight early.
    for (GHOST &g : ghost)
        g.dead = true;
    // Where a bullet fired at (x, y) along (dx, dy) is after its first step, on displays of
    // several sizes: the maze's edges decide, as for Chompa, never the display's.
    struct {
        int x, y, dx, dy;
        // The middle runs from -24 to 760 across and from -24 to 568 down. 744 + 16 = 760 is still
        // inside, while 752 + 16 = 768 is past the edge and comes in at -24.
        int after_x, after_y;
    } cases[] = {
        {752, 304, 1, 0, -24, 304},   // out at the right edge, in at the left
        {744, 304, 1, 0, 760, 304},   // still in the right strip
        {-16, 304, -1, 0, 760, 304},  // out at the left edge, in at the right
        {368, -16, 0, -1, 368, 568},  // out at the top, in at the bottom
        {368, 560, 0, 1, 368, -24},   // out at the bottom, in at the top
        {368, 552, 0, 1, 368, 568},   // still in the bottom strip
    };
    for (const auto &display : {std::pair{800, 600}, std::pair{1920, 1080}, std::pair{640, 480}}) {
        setting.w = display.first;
        setting.h = display.second;
        for (const auto &c : cases) {
            // The bullet of the last case is still flying, and while it does activate_bullet()
            // would not fire another.
            bullet = BULLET{};
            tool_inuse[GUN] = true;
            chompa.x = c.x;
            chompa.y = c.y;
            chompa.dx = c.dx;
            chompa.dy = c.dy;
            activate_bullet();
            move_bullet(0, play_clock);
            EXPECT_EQ(bullet.x, c.after_x) << display.first << "x" << display.second << " from " << c.x << "," << c.y;
            EXPECT_EQ(bullet.y, c.after_y) << display.first << "x" << display.second << " from " << c.x << "," << c.y;
        }
    }

    // across the whole maze and round again: 31 steps of 16 pixels, then it is spent
    setting.w = 1920;
    bullet = BULLET{};
    chompa.x = 600;
    chompa.y = 16;
    chompa.dx = 1;
    chompa.dy = 0;
    activate_bullet();
    int x = 600, wraps = 0;
    // Starting at 600, step 10 reaches 760 and step 11 wraps to -24. The other 19 steps end at
    // 280, so there is one wrap in all.
    for (int step = 1; step <= 30; step++) {
        move_bullet(0, play_clock);
        x += 16;
        if (x > 760) {
            x = -24;
            wraps++;
        }
        ASSERT_EQ(bullet.state, ACTIVE) << step;
        ASSERT_EQ(bullet.x, x) << step;
    }
    EXPECT_EQ(wraps, 1);
    // The 31st step spends the bullet.
    move_bullet(0, play_clock);
    EXPECT_EQ(bullet.state, INACTIVE);
}

TEST_F(Tools, OneShotHitsSeveralGhostsInOneStep)
{
    // ghosts 0 and 2 stand on the bullet's next position, ghost 1 is eyes there, ghost 3 far off
    tool_inuse[GUN] = true;
    chompa.x = 200;
    chompa.y = 200;
    chompa.dx = 1;
    chompa.dy = 0;
    for (int i : {0, 1, 2}) {
        // The bullet moves from 200 to 216 before hits are looked for. Aiming 25 pixels from the
        // ghost's position puts its reference point there, and the extra 10 keeps the hit off dead
        // centre.
        ghost[i].x = 216 - 25 + 10;
        ghost[i].y = 200 - 25 - 10;
    }
    ghost[1].dead = true;
    ghost[2].frozen = true;
    ghost[2].scared = true;
    ghost[3].x = 600;
    ghost[3].y = 400;
    activate_bullet();
    move_bullet(0, play_clock);
    EXPECT_EQ(bullet.state, INACTIVE);
    EXPECT_TRUE(ghost[0].dead);
    EXPECT_TRUE(ghost[2].dead);
    EXPECT_FALSE(ghost[2].frozen || ghost[2].scared);
    EXPECT_FALSE(ghost[3].dead);
    // Two labels, not three: the ghost that is already eyes stands in the same spot but is passed
    // over.
    EXPECT_EQ(labels(), 2);
    // The bounds fit two hits of 1000 to 4999 each, as the payment is not fixed.
    EXPECT_GE(player[0].score, 2000u);
    EXPECT_LE(player[0].score, 9998u);
}

TEST_F(Tools, HitBoxEdges)
{
    // reach is 25 + 7 = 32 pixels either way from the ghost's reference point, bounds excluded
    struct {
        // How far the ghost's reference point lies from the bullet after its first step, which is
        // at (316, 300).
        int xd;
        int yd;
        bool hit;
    } cases[] = {{0, 0, true}, {31, 0, true}, {32, 0, false}, {-31, -31, true}, {-32, 5, false}, {5, 32, false}};
    for (const auto &c : cases) {
        // Revives a ghost hit in the case before, without which a following miss could not be
        // seen.
        SetUp();
        tool_inuse[GUN] = true;
        chompa.x = 300;
        chompa.y = 300;
        chompa.dx = 1;
        chompa.dy = 0;
        // With xd = 31 the ghost stands at 322 and its reference point at 347, which is 31 from
        // the bullet at 316: a hit. One pixel more makes 32 and misses.
        ghost[0].x = 316 + c.xd - 25;
        ghost[0].y = 300 + c.yd - 25;
        // Leaves ghost 0 as the one ghost that can be hit.
        for (int i = 1; i < 4; i++)
            ghost[i].dead = true;
        activate_bullet();
        move_bullet(0, play_clock);
        EXPECT_EQ(ghost[0].dead, c.hit) << c.xd << "," << c.yd;
    }
}

TEST_F(Tools, TheSpentBulletStillHits)
{
    tool_inuse[GUN] = true;
    for (int i = 1; i < 4; i++)
        ghost[i].dead = true;
    chompa.x = 100;
    chompa.y = 100;
    activate_bullet();
    // Thirty steps are behind it, so the next is the last. Moved to 300, the bullet lands at 316
    // on the ghost, and the hit must count although this same step spends it.
    bullet.d = 30;
    bullet.x = 300;
    ghost[0].x = 316 - 25;
    ghost[0].y = 100 - 25;
    move_bullet(0, play_clock);
    EXPECT_EQ(bullet.state, INACTIVE);
    EXPECT_TRUE(ghost[0].dead);
}

}  // namespace
