// The game flow's decisions over the player records: whose turn it is, load or resume, bonus
// results, level completion and game over; followed through whole turns without a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "vnt_clock.h"
#include "vnt_random.h"
#include "vnt_catalogue.h"
#include "vnt_flow.h"
#include "vnt_loop.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_play.h"
#include "vnt_tools.h"

namespace {

// These tests drive the flow functions straight from hand-set player records, with no display.
// Allegro and the redraw timer are made once for the suite. SetUp then puts the shared globals
// (settings, cues, actors, player records) back to one known state, because the functions under
// test read and change those globals directly. A test sets the few fields its case needs, calls
// the decision or the transition, and compares the records left behind. The longer tests chain the
// calls in the order of play: load decision, placing the actors, level start, bonus results,
// completion.
class Flow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(al_init());
        redraw_timer = al_create_timer(1.0 / REDRAW_TIMER);
        ASSERT_TRUE(redraw_timer);
    }

    void SetUp() override
    {
        // A fixed seed, so whatever is drawn from rules_random repeats from run to run.
        seed_random(rules_random, 99);
        setting.suicide = 0;
        setting.sound_on = false;
        game_loaded = false;
        done = false;
        cues.level_over = false;
        skip_level = false;
        highest_level = 40;
        bonus_level_count = 4;
        init_player();
        init_variables();
        init_chompa();
        init_ghosts();
        chompa.dead = false;
        // The mazes go in after init_player, so nothing it does to the records can undo them.
        // Every player has a maze of his own, not a shared one.
        for (PLAYER &p : player)
            p.level = small_maze();
        // level points into player 0's record, so a test that writes level->pills changes that
        // player's own maze.
        level = &player[0].level;
    }

    // A walled 23 x 17 maze with an open middle row: Chompa at (3, 8), ghosts in a row to its right,
    // the pickup at (11, 8).
    static LEVEL small_maze()
    {
        LEVEL lv{};
        for (int y = 0; y < MAPY; y++)
            for (int x = 0; x < MAPX; x++)
                lv.map[y][x].tile = 1;
        // The corridor runs from x = 1 to x = 21, which leaves the outer columns without pills.
        for (int x = 1; x < MAPX - 1; x++) {
            lv.map[8][x].tile = 1;
            lv.map[8][x].is_pill = true;
        }
        lv.player = {3, 8};
        lv.ghost[0] = {8, 8};
        lv.ghost[1] = {12, 8};
        lv.ghost[2] = {21, 8};
        lv.ghost[3] = {17, 8};
        lv.pickup = {11, 8};
        // This has to agree with the 21 cells marked in the loop above, as the count is kept
        // separately from the map.
        lv.pills = 21;
        return lv;
    }
};

TEST_F(Flow, NewGameGivesLivesToThePlayersOfTheGameOnly)
{
    // Starting again from init_player checks the zeros as well as the threes: in a game of 2,
    // players 0 and 1 get 3 lives while 2 and 3 stay at none.
    for (int players = 1; players <= 4; players++) {
        init_player();
        new_game(players);
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(player[i].lives, i < players ? 3 : 0) << players << " players, player " << i;
            EXPECT_EQ(player[i].oldlives, i < players ? 3 : 0);
        }
    }
}

TEST_F(Flow, ANewGameDoesNotInheritThePacesOfTheLastOne)
{
    // A pace lives in two places, the ts of the actor and the period in game_time, and start_paces
    // has to reset both.
    for (int suicide = 0; suicide <= 1; suicide++) {
        setting.suicide = suicide;
        // the last game was left with SPEED, GLUE and run mode in force
        chompa.ts = 90;
        chompa.fast = true;
        ghost[0].ts = 30;
        set_chompa_pace(135);
        set_ghost_pace(30);
        start_paces();
        // The normal pace is 60 and the suicide setting doubles it to 120.
        const int pace = 60 * (suicide + 1);
        EXPECT_EQ(chompa.ts, pace);
        EXPECT_FALSE(chompa.fast);
        EXPECT_EQ(ghost[0].ts, pace);
        // The expected period comes from clock_period itself, so this checks which pace was
        // chosen, not how it is converted.
        EXPECT_EQ(game_time.chompa_period, clock_period(pace));
        EXPECT_EQ(game_time.ghost_period, clock_period(pace));
        // the speed restore has nothing left to put right
        restore_speed();
        // Checked after both calls, so a change that restore_speed merely requests and apply_cues
        // carries out would show too.
        apply_cues();
        EXPECT_EQ(game_time.chompa_period, clock_period(pace));
    }
}

TEST_F(Flow, ANewGameStartsAsAnyOtherWhateverTheLastOneLeft)
{
    // The reference run needs a bullet with no history, so it is zeroed by hand before the hash is
    // taken.
    bullet = BULLET{};
    init_player();
    init_variables();
    begin_game(1, 5);
    const uint64_t fresh = state_hash();
    // the last game fired its gun: its last bullet was spent on the far side of the maze
    bullet.x = -4;
    // The bullet is inactive, yet its position and step still hold old values. The hashes agree
    // only if those leftovers are cleared on the way into the new game or do not count as state.
    bullet.y = 336;
    bullet.dx = -16;
    bullet.d = 17;
    bullet.state = INACTIVE;
    init_player();
    init_variables();
    // The same arguments as in the first run, so a different hash can only come from something
    // that outlived that game.
    begin_game(1, 5);
    EXPECT_EQ(state_hash(), fresh) << "the state of a new game depends on the game before";
}

TEST_F(Flow, TheTurnPassesToTheNextPlayerWithLives)
{
    // from and to are indices from 0, while the notes beside the rows count players from 1.
    struct {
        int lives[4];
        int from;
        int to;
    } cases[] = {
        {{3, 3, 0, 0}, 0, 1},
        {{3, 3, 0, 0}, 1, 0},
        {{0, 2, 0, 1}, 1, 3},  // players 1 and 3 out: 2 and 4 alternate
        {{0, 2, 0, 1}, 3, 1},
        {{0, 2, 0, 1}, 0, 1},
        {{1, 1, 1, 1}, 3, 0},
        {{0, 0, 4, 0}, 2, 2},  // the only one with lives keeps the turn
        {{0, 0, 0, 0}, 1, 1},  // nobody: the turn stays
        {{2, 0, 0, 0}, 3, 0},
    };
    for (const auto &c : cases) {
        for (int i = 0; i < 4; i++)
            player[i].lives = c.lives[i];
        // The search starts behind `from`, wraps after index 3 and comes to `from` itself last.
        // With {0, 2, 0, 1} from 1, index 2 has no lives and is passed over, which gives 3; from 3
        // it wraps past 0 to 1.
        EXPECT_EQ(next_player(c.from), c.to) << "from " << c.from;
    }
}

TEST_F(Flow, LoadOrResume)
{
    // A load is due when clevel differs from oldlevel or a bonus level is set, but a loaded game
    // overrules the level numbers: the last row has 3 against 2 and still must not load.
    struct {
        int clevel, oldlevel, bonus;
        bool loaded;
        bool load;
    } cases[] = {
        {1, 0, 0, false, true},   // first level of a game
        {3, 3, 0, false, false},  // resume after a lost life
        {4, 3, 0, false, true},   // next level
        {3, 3, 2, false, true},   // bonus level
        {3, 3, 0, true, false},   // a loaded game brings its whole maze...
        {3, 2, 0, true, false},   // ...whatever level it was on before
    };
    for (const auto &c : cases) {
        player[2].clevel = c.clevel;
        player[2].oldlevel = c.oldlevel;
        player[2].bonus_level = c.bonus;
        // Set for every row because the flag is global and would otherwise carry over from the row
        // before.
        game_loaded = c.loaded;
        EXPECT_EQ(level_needs_load(2), c.load) << c.clevel << "/" << c.oldlevel << " bonus " << c.bonus;
    }
}

TEST_F(Flow, ABonusLevelKeepsTheNumberItInterrupted)
{
    // The bonus level has number 2, but oldlevel must stay at 6. Otherwise the interrupted level
    // would no longer be known as the one last loaded.
    PLAYER &p = player[0];
    p.clevel = 6;
    p.bonus_level = 2;
    p.oldlevel = 6;
    chompa.dead = true;
    level_started(0);
    EXPECT_EQ(p.oldlevel, 6);
    EXPECT_FALSE(chompa.dead);

    // On a numbered level oldlevel catches up with clevel. game_loaded is used up here, so the
    // next load decision goes by the level numbers again.
    p.bonus_level = 0;
    p.clevel = 7;
    game_loaded = true;
    level_started(0);
    EXPECT_EQ(p.oldlevel, 7);
    EXPECT_FALSE(game_loaded);
}

TEST_F(Flow, BonusResults)
{
    // A cleared bonus level pays 50000 and a life, with lives capped at 5. Being caught pays
    // nothing and takes no life, but it empties the pill count so that the bonus level counts as
    // finished. Without a bonus level nothing changes.
    struct {
        const char *what;
        int bonus;
        bool dead;
        int pills;
        int lives;
        uint32_t score_after;
        int lives_after;
        int pills_after;
        bool life;
    } cases[] = {
        {"cleared with 4 lives", 1, false, 0, 4, 50000, 5, 0, true},
        {"cleared with 5 lives", 1, false, 0, 5, 50000, 5, 0, false},
        {"cleared with 1 life", 3, false, 0, 1, 50000, 2, 0, true},
        {"caught", 2, true, 17, 3, 0, 3, 0, false},
        {"normal level cleared", 0, false, 0, 3, 0, 3, 0, false},
        {"normal level, lost a life", 0, true, 17, 2, 0, 2, 17, false},
    };
    for (const auto &c : cases) {
        PLAYER &p = player[0];
        p.score = 0;
        p.bonus_level = c.bonus;
        p.dead = c.dead;
        p.lives = c.lives;
        level->pills = c.pills;
        hiscore = 20000;
        // The result tells whether a life was given, not whether the bonus was paid: with 5 lives
        // the 50000 is paid and the answer is still false.
        EXPECT_EQ(bonus_results(0), c.life) << c.what;
        // The best score starts at 20000, so it moves to 50000 in the paid rows and stays put in
        // the others.
        EXPECT_EQ(hiscore, std::max<uint32_t>(20000u, c.score_after)) << c.what;
        EXPECT_EQ(p.score, c.score_after) << c.what;
        EXPECT_EQ(p.lives, c.lives_after) << c.what;
        EXPECT_EQ(level->pills, c.pills_after) << c.what;
        // The dead flag must be cleared after a bonus level; for a normal level this test makes no
        // demand on it.
        if (c.bonus) {
            EXPECT_FALSE(p.dead) << c.what;
        }
    }
}

TEST_F(Flow, ACompletedLevelPaysAndMovesOn)
{
    // pvalue grows by 1000 as long as it is below 20000 before the step. So 19000 ends at 20000,
    // 20000 stays, and 19500 goes past the mark to 20500.
    const uint32_t pvalues[][2] = {{1000, 2000}, {18000, 19000}, {19000, 20000}, {20000, 20000}, {19500, 20500}};
    for (const auto &v : pvalues) {
        PLAYER &p = player[1];
        p.clevel = 5;
        p.score = 123;
        p.pvalue = v[0];
        p.bonus_level = 2;
        skip_level = true;
        // From here to the key press, the state of a level in full swing is set up, all of which
        // completion has to clear.
        pickup.active = tool.active = ACTIVE;
        chompa.fast = true;
        chompa.ts = 90;
        ghost[0].ts = 30;
        set_chompa_pace(135);
        pressed_key[ALLEGRO_KEY_SPACE] = true;
        hiscore = 5000;
        complete_level(1);
        EXPECT_EQ(p.clevel, 6);
        // 123 plus a flat 10000, whatever pvalue is.
        EXPECT_EQ(p.score, 10123u);
        EXPECT_EQ(hiscore, 10123u) << "the best score is never below the player's";
        EXPECT_EQ(p.pvalue, v[1]) << "from " << v[0];
        EXPECT_EQ(p.bonus_level, 0);
        EXPECT_FALSE(skip_level);
        EXPECT_FALSE(pickup.active || tool.active);
        EXPECT_FALSE(chompa.fast);
        EXPECT_EQ(chompa.ts, 60);
        EXPECT_EQ(ghost[0].ts, 60);
        EXPECT_EQ(game_time.chompa_period, clock_period(60));
        EXPECT_EQ(game_time.ghost_period, clock_period(60));
        EXPECT_FALSE(pressed_key[ALLEGRO_KEY_SPACE]);
    }
    // The paces restored after a level follow the setting too: 120 instead of 60.
    setting.suicide = 1;
    complete_level(1);
    EXPECT_EQ(chompa.ts, 120);
    EXPECT_EQ(game_time.ghost_period, clock_period(120));
}

TEST_F(Flow, GameOverWhenNoPlayerHasLives)
{
    // One player with lives is enough to keep the game going, whichever seat he has.
    const int lives[][4] = {{0, 0, 0, 0}, {0, 0, 0, 1}, {3, 0, 0, 0}, {0, 2, 0, 0}};
    const bool over[] = {true, false, false, false};
    for (int c = 0; c < 4; c++) {
        for (int i = 0; i < 4; i++)
            player[i].lives = lives[c][i];
        EXPECT_EQ(no_lives_left(), over[c]) << c;
    }
}

TEST_F(Flow, ActorsTakeTheirStartCells)
{
    // The base time is 6000, or 8000 with extra_time, and suicide halves either one: 3000 and
    // 4000. The bonus row expects the 1234 planted below, as nothing may overwrite it.
    struct {
        bool bonus;
        bool extra_time;
        int suicide;
        int use_time;
    } cases[] = {{false, false, 0, 6000}, {false, true, 0, 8000}, {false, false, 1, 3000}, {false, true, 1, 4000},
                 {true, true, 0, 1234}};
    for (const auto &c : cases) {
        setting.suicide = c.suicide;
        PLAYER &p = player[0];
        p.bonus_level = c.bonus ? 1 : 0;
        p.extra_time = c.extra_time;
        // These odd values are markers: after place_actors they show whether the tool and pickup
        // records were reset or kept.
        tool.use_time = 1234;
        tool.force = GUN;
        pickup.x = 1;
        for (GHOST &g : ghost) {
            g.dead = g.scared = g.frozen = true;
        }
        chompa.flip = 1;
        chompa.rot = 1.57f;
        place_actors(0, 4321);
        EXPECT_EQ(tool.use_time, c.use_time);
        // The counter passed in reaches both records, on a bonus level as well.
        EXPECT_EQ(tool.cntr, 4321);
        EXPECT_EQ(pickup.cntr, 4321);
        if (c.bonus) {
            EXPECT_EQ(tool.force, GUN) << "a bonus level keeps the tool records";
            EXPECT_EQ(pickup.x, 1);
        } else {
            EXPECT_EQ(tool.force, OFF);
            // A cell is 32 wide and the pickup sits on its corner: cell (11, 8) becomes (352,
            // 256).
            EXPECT_EQ(pickup.x, 11 * 32);
            EXPECT_EQ(pickup.y, 8 * 32);
        }
        // Chompa is placed at the middle of a cell, so 16 is added: cell (3, 8) becomes (112,
        // 272). The ghosts below use the corner, as the pickup does.
        EXPECT_EQ(chompa.x, 3 * 32 + 16);
        EXPECT_EQ(chompa.ox, chompa.x);
        EXPECT_EQ(chompa.y, 8 * 32 + 16);
        EXPECT_EQ(chompa.dx, 1);
        EXPECT_EQ(chompa.dy, 0);
        EXPECT_EQ(chompa.flip, 0);
        EXPECT_FLOAT_EQ(chompa.rot, 0.0f);
        EXPECT_EQ(chompa.map.x, 3);
        for (int i = 0; i < 4; i++) {
            const GHOST &g = ghost[i];
            EXPECT_FALSE(g.dead || g.scared || g.frozen);
            EXPECT_EQ(g.x, level->ghost[i].x * 32);
            EXPECT_EQ(g.y, level->ghost[i].y * 32);
            EXPECT_EQ(g.spawn.x, level->ghost[i].x);
        }
        // in the corridor every ghost sets off left or right, as its way code says
        for (int i = 0; i < 4; i++) {
            EXPECT_TRUE(ghost[i].eyes == 1 || ghost[i].eyes == 2) << i;
            // Way code 1 is left and 2 is right, so eyes and dx must tell the same story.
            EXPECT_EQ(ghost[i].dx, ghost[i].eyes == 1 ? -1 : 1);
            EXPECT_EQ(ghost[i].dy, 0);
        }
    }
}

// A bonus tool in level 3 leads to a bonus level and then to level 4.
TEST_F(Flow, TheBonusToolLeadsThroughABonusLevelToTheNextLevel)
{
    new_game(1);
    PLAYER &p = player[0];
    // Level 3 with oldlevel 2 is a level just reached, hence the load expected next.
    p.clevel = 3;
    p.oldlevel = 2;
    ASSERT_TRUE(level_needs_load(0));
    place_actors(0, 0);
    level_started(0);
    EXPECT_EQ(p.oldlevel, 3);

    // the tool is collected during play
    tool.current = BONUS;
    tool.active = ACTIVE;
    take_item(0, 100);
    ASSERT_TRUE(cues.level_over);
    ASSERT_GE(p.bonus_level, 1);
    // bonus_level is already set at this point, but the pills of level 3 are still there and
    // nobody was caught, so neither outcome of a bonus level applies.
    EXPECT_FALSE(bonus_results(0)) << "the bonus tool itself pays no bonus result";
    ASSERT_NE(level->pills, 0) << "so the interrupted level is not complete";

    // the bonus level starts: a file is loaded, no pickups, oldlevel kept
    EXPECT_TRUE(level_needs_load(0));
    place_actors(0, 200);
    level_started(0);
    EXPECT_EQ(p.oldlevel, 3);

    // cleared with 3 lives
    level->pills = 0;
    // new_game gave 3 lives, which is below the cap, so the bonus adds the fourth.
    EXPECT_TRUE(bonus_results(0));
    EXPECT_EQ(p.lives, 4);
    complete_level(0);
    // Completion counts on from the interrupted level 3. oldlevel is still 3, and that difference
    // is what asks for the next load.
    EXPECT_EQ(p.clevel, 4);
    EXPECT_EQ(p.bonus_level, 0);
    EXPECT_TRUE(level_needs_load(0));
}

// Exit in the in-game menu ends the game where it stands: no level clear, no bonus, no flash.
TEST_F(Flow, LeavingTheGamePaysNothing)
{
    struct {
        const char *what;
        int bonus_level;
        int pills;
    } cases[] = {{"in a bonus level", 2, 37}, {"in a numbered level", 0, 37}, {"two players, bonus level", 1, 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Run again by hand because leave_game changes the globals the next row starts from.
        SetUp();
        new_game(2);
        PLAYER &p = player[0];
        p.clevel = p.oldlevel = 3;
        p.bonus_level = c.bonus_level;
        // Score and best score start equal, so any payment would lift the score above 98700 and
        // show.
        p.score = 98700;
        level->pills = c.pills;
        hiscore = 98700;

        leave_game();
        const int settled = settle_attempt(0, loop_way_out());
        // The way out must still read as abandoned after the settling, not just before it.
        EXPECT_EQ(loop_way_out(), LOOP_ABANDON);
        EXPECT_EQ(settled, SETTLED_NOTHING);
        EXPECT_TRUE(game_over);
        EXPECT_EQ(p.score, 98700u);
        EXPECT_EQ(p.clevel, 3);
        EXPECT_EQ(level->pills, c.pills);
        EXPECT_EQ(p.lives, 0);
        EXPECT_EQ(player[1].lives, 0);
    }
    // play that ends otherwise is settled as before
    SetUp();
    // The rows above left game_over true, and play that ends normally has to start without it.
    game_over = false;
    EXPECT_EQ(loop_way_out(), LOOP_DONE);
    chompa.dead = true;
    EXPECT_EQ(loop_way_out(), LOOP_DEAD);
    chompa.dead = false;
    new_game(1);
    player[0].bonus_level = 1;
    level->pills = 0;
    // A cleared bonus level with 3 lives earns both results at once, and they come back as flags
    // joined in one value.
    EXPECT_EQ(settle_attempt(0, LOOP_DONE), SETTLED_NEW_LIFE | SETTLED_LEVEL_CLEAR);
    EXPECT_FALSE(game_over);
}

}  // namespace
