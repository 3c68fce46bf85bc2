// The frame loop's keys: directions, run mode, the banner key, and the test-mode keys that only
// work with "testbed" on. Headless: real timers, left stopped.
#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <csignal>

#include <cstring>

#include "vnt_clock.h"
#include "vnt_signals.h"
#include "vnt_controls.h"
#include "vnt_loop.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_play.h"

namespace {

// Calls the key and clock functions of the loop directly, with no display or event queue, and
// checks what they leave in the shared globals: the wish in play_input, the state of chompa and
// the ghosts, the tool, the settings, the level and game_time. These globals outlive a test, so
// SetUp puts a known state back before each one. Paces are read back in seconds through
// chompa_period and ghost_period, and Snapshot compares many values at once. The heartbeat test
// feeds hand-made events to play_event and lets real time pass, so it alone depends on the wall
// clock.
class LoopKeys : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(al_init());
        // Allegro must be up before a timer is made. The timer is never started: the heartbeat
        // test only needs it as the source of its event.
        redraw_timer = al_create_timer(1.0 / REDRAW_TIMER);
    }

    void SetUp() override
    {
        setting.cheat_mode = false;
        setting.suicide = 0;
        setting.sound_on = false;
        init_player();
        init_variables();
        init_chompa();
        init_ghosts();
        // level points into player[0], so the memset below clears that player's own level and must
        // come after init_player. init_tools then gets the cleared level with its pills set.
        level = &player[0].level;
        std::memset(level, 0, sizeof *level);
        // Any count but zero would do: the Page Up test must see it drop to 0.
        level->pills = 120;
        init_tools(level);
        // The pace that the clock uses is kept in game_time, apart from ts, so both must be set to
        // agree once the init calls have filled in ts.
        set_chompa_pace(chompa.ts);
        set_ghost_pace(ghost[0].ts);
        for (bool &k : pressed_key)
            k = false;
        // -1 means no wish; the directions are 0 up, 1 down, 2 left and 3 right.
        play_input.direction = -1;
        done = false;
        skip_level = false;
        ghostscore = 0;
        for (PLAYER &p : player)
            p.lives = 3;
    }

    // seconds between steps, as the game clock spaces them
    static double chompa_period() { return game_time.chompa_period / (double)CLOCK_RATE; }
    // The cast keeps the quotient fractional: at 60 steps a second the result is 1/60, which
    // whole-number division would turn into 0.
    static double ghost_period() { return game_time.ghost_period / (double)CLOCK_RATE; }

    // Everything a key of the test mode can change, to see that nothing did.
    struct Snapshot {
        int suicide, chompa_ts, ghost_ts, use_time, energy, lives, pills, force;
        bool god, done, skip, scared;
        double chompa_period, ghost_period;
        unsigned ghostscore;
        // Compares member by member, the doubles exactly. That is sound here because an untouched
        // period gives the very same quotient twice.
        bool operator==(const Snapshot &) const = default;
    };
    // The values are matched to the fields by position alone, so a new field needs its value at
    // the same place. Two swapped ints would still compile.
    static Snapshot snapshot(int cplayer)
    {
        return {setting.suicide, chompa.ts, ghost[0].ts, tool.use_time, player[cplayer].energy,
                player[cplayer].lives, level->pills, tool.force, player[cplayer].god_mode, done, skip_level,
                ghost[2].scared, chompa_period(), ghost_period(), ghostscore};
    }
};

TEST_F(LoopKeys, DirectionKeysSetTheWish)
{
    struct Case {
        int keycode;
        int direction;
    };
    const Case cases[] = {
        {ALLEGRO_KEY_W, 0}, {ALLEGRO_KEY_UP, 0},    {ALLEGRO_KEY_PAD_8, 0},
        {ALLEGRO_KEY_S, 1}, {ALLEGRO_KEY_DOWN, 1},  {ALLEGRO_KEY_PAD_2, 1},
        {ALLEGRO_KEY_A, 2}, {ALLEGRO_KEY_LEFT, 2},  {ALLEGRO_KEY_PAD_4, 2},
        {ALLEGRO_KEY_D, 3}, {ALLEGRO_KEY_RIGHT, 3}, {ALLEGRO_KEY_PAD_6, 3},
    };
    // The second pass shows that test mode takes none of the steering keys away.
    for (bool cheat : {false, true}) {
        setting.cheat_mode = cheat;
        for (const Case &c : cases) {
            // Starts from a wish other than the expected one, so a key that does nothing fails: 3
            // before an up key, 0 before all others.
            play_input.direction = c.direction == 0 ? 3 : 0;
            play_key_down(c.keycode, 0);
            EXPECT_EQ(play_input.direction, c.direction) << "key " << c.keycode;
            EXPECT_TRUE(pressed_key[c.keycode]);
            play_key_up(c.keycode);
            EXPECT_FALSE(pressed_key[c.keycode]);
            EXPECT_EQ(play_input.direction, c.direction) << "the wish stays after the key is released";
        }
    }
    // other keys leave the wish alone
    play_input.direction = 1;
    // Test mode is still on here, left by the last pass of the loop above.
    for (int k : {ALLEGRO_KEY_SPACE, ALLEGRO_KEY_Q, ALLEGRO_KEY_PAD_5, ALLEGRO_KEY_ENTER})
        play_key_down(k, 0);
    EXPECT_EQ(play_input.direction, 1);
    EXPECT_TRUE(pressed_key[ALLEGRO_KEY_SPACE]);
}

TEST_F(LoopKeys, RunModeNeedsEnergyAndEndsWithTheKey)
{
    struct Case {
        const char *what;
        int key_down, energy;
        bool fast_before, fast_after;
        double period_after;  // in units of 1 / chompa.ts
    };
    const Case cases[] = {
        {"left CTRL with energy", ALLEGRO_KEY_LCTRL, 100, false, true, 1 / 1.5},
        {"right CTRL with energy", ALLEGRO_KEY_RCTRL, 1, false, true, 1 / 1.5},
        {"CTRL with no energy", ALLEGRO_KEY_LCTRL, 0, false, false, 1},
        {"CTRL with energy below zero", ALLEGRO_KEY_RCTRL, -2, false, false, 1},
        {"CTRL again when the energy is gone", ALLEGRO_KEY_LCTRL, 0, true, false, 1},
        {"CTRL again while running", ALLEGRO_KEY_LCTRL, 50, true, true, 1 / 1.5},
    };
    // the pace of each game state, and its running pace: SPEED's pace is already the running one
    struct Pace {
        int suicide, ts, run;
    };
    // Walking at 60 runs at 90, and 120 runs at 180, half as fast again. Where ts equals run, as
    // in 90 and 90, the period is the same either way and only chompa.fast tells running from
    // walking.
    const Pace paces[] = {{0, 60, 90}, {0, 90, 90}, {1, 120, 180}, {1, 180, 180}};
    for (const Pace &pace : paces) {
        const int ts = pace.ts;
        for (const Case &c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << ", ts " << ts);
            setting.suicide = pace.suicide;
            chompa.ts = ts;
            chompa.fast = c.fast_before;
            // The pace in force must match fast_before. Then the case of a runner whose energy is
            // gone really shows a slowdown, for example from 90 back to 60.
            set_chompa_pace(c.fast_before ? pace.run : ts);
            player[0].energy = c.energy;
            play_key_down(c.key_down, 0);
            EXPECT_EQ(chompa.fast, c.fast_after);
            // period_after only selects the pace: 1 means walking, anything else running. With ts
            // 60 that is 1/60 or 1/90 of a second.
            EXPECT_NEAR(chompa_period(), c.period_after == 1 ? 1.0 / ts : 1.0 / pace.run, 1e-12);
            // releasing any other key changes nothing; releasing CTRL always ends run mode
            play_key_up(ALLEGRO_KEY_SPACE);
            EXPECT_EQ(chompa.fast, c.fast_after);
            // Releases the CTRL key that was not pressed: either one ends run mode.
            play_key_up(c.key_down == ALLEGRO_KEY_LCTRL ? ALLEGRO_KEY_RCTRL : ALLEGRO_KEY_LCTRL);
            EXPECT_FALSE(chompa.fast);
            EXPECT_NEAR(chompa_period(), 1.0 / ts, 1e-12);
        }
    }
}

TEST_F(LoopKeys, BannerKeyGivesTheFirstHeading)
{
    // Left is shown by mirroring with no rotation, up and down by a quarter turn, about 1.57
    // radians. The y axis grows downwards, so down is dy 1. Keys that do not steer keep the
    // heading to the right.
    struct Case {
        int keycode;
        int dx, dy, flip;
        float rot;
    };
    const Case cases[] = {
        {ALLEGRO_KEY_A, -1, 0, 1, 0.0f},      {ALLEGRO_KEY_LEFT, -1, 0, 1, 0.0f},
        {ALLEGRO_KEY_PAD_4, -1, 0, 1, 0.0f},  {ALLEGRO_KEY_S, 0, 1, 0, 1.57f},
        {ALLEGRO_KEY_DOWN, 0, 1, 0, 1.57f},   {ALLEGRO_KEY_PAD_2, 0, 1, 0, 1.57f},
        {ALLEGRO_KEY_W, 0, -1, 0, -1.57f},    {ALLEGRO_KEY_UP, 0, -1, 0, -1.57f},
        {ALLEGRO_KEY_PAD_8, 0, -1, 0, -1.57f}, {ALLEGRO_KEY_D, 1, 0, 0, 0.0f},
        {ALLEGRO_KEY_RIGHT, 1, 0, 0, 0.0f},   {ALLEGRO_KEY_SPACE, 1, 0, 0, 0.0f},
        {ALLEGRO_KEY_ENTER, 1, 0, 0, 0.0f},
    };
    for (const Case &c : cases) {
        init_chompa();  // the level-start heading: right
        play_input.direction = -1;
        banner_key(c.keycode);
        EXPECT_EQ(chompa.dx, c.dx) << "key " << c.keycode;
        EXPECT_EQ(chompa.dy, c.dy) << "key " << c.keycode;
        EXPECT_EQ(chompa.flip, c.flip) << "key " << c.keycode;
        EXPECT_FLOAT_EQ(chompa.rot, c.rot) << "key " << c.keycode;
        EXPECT_EQ(play_input.direction, -1) << "the banner key is not a wish";
    }
}

// None of these keys steers by default, so Snapshot can do without the wish.
const int test_mode_keys[] = {ALLEGRO_KEY_F1, ALLEGRO_KEY_F2, ALLEGRO_KEY_F3, ALLEGRO_KEY_F5,
                              ALLEGRO_KEY_F9, ALLEGRO_KEY_F10, ALLEGRO_KEY_F11, ALLEGRO_KEY_PGUP,
                              ALLEGRO_KEY_X, ALLEGRO_KEY_O, ALLEGRO_KEY_N, ALLEGRO_KEY_F,
                              ALLEGRO_KEY_U, ALLEGRO_KEY_Y, ALLEGRO_KEY_J, ALLEGRO_KEY_G,
                              ALLEGRO_KEY_B, ALLEGRO_KEY_H, ALLEGRO_KEY_M};

TEST_F(LoopKeys, TestModeKeysDoNothingWithoutTestbed)
{
    // Both values are needed: F2 acts only when fast mode is off, F3 only when it is on.
    for (int suicide : {0, 1}) {
        setting.suicide = suicide;
        // Starts on, so that F10 would show by turning it off.
        player[1].god_mode = true;
        // Taken once before all the keys, so a change by one key would also fail the checks after
        // it.
        const Snapshot before = snapshot(1);
        for (int k : test_mode_keys) {
            play_key_down(k, 1);
            EXPECT_TRUE(snapshot(1) == before) << "key " << k;
            EXPECT_TRUE(pressed_key[k]) << "the key table still records it";
        }
    }
}

TEST_F(LoopKeys, TestModeToolLetters)
{
    struct Case {
        int keycode;
        TOOLS kind;
    };
    const Case cases[] = {
        {ALLEGRO_KEY_X, SHIELDS}, {ALLEGRO_KEY_O, PRESENT}, {ALLEGRO_KEY_N, BONUS},  {ALLEGRO_KEY_F, FREEZE},
        {ALLEGRO_KEY_U, AUTISM},  {ALLEGRO_KEY_Y, DYNAMITE}, {ALLEGRO_KEY_J, JUMP},  {ALLEGRO_KEY_G, GUN},
        {ALLEGRO_KEY_B, GLUE},    {ALLEGRO_KEY_H, SPEED},    {ALLEGRO_KEY_M, TIME},
    };
    setting.cheat_mode = true;
    for (const Case &c : cases) {
        // Cleared each time, or a letter that does nothing could pass on the tool left by the one
        // before.
        tool.force = OFF;
        play_key_down(c.keycode, 0);
        EXPECT_EQ(tool.force, c.kind) << "key " << c.keycode;
    }
}

TEST_F(LoopKeys, TestModePlayerKeys)
{
    setting.cheat_mode = true;
    // A player other than 0, so a key that changed the first player instead would be noticed.
    const int cp = 2;
    player[cp].energy = 7;
    play_key_down(ALLEGRO_KEY_F5, cp);
    EXPECT_EQ(player[cp].energy, 500);
    play_key_down(ALLEGRO_KEY_F9, cp);
    EXPECT_TRUE(player[cp].god_mode);
    EXPECT_FALSE(player[0].god_mode);
    play_key_down(ALLEGRO_KEY_F10, cp);
    EXPECT_FALSE(player[cp].god_mode);
    player[cp].lives = 1;
    play_key_down(ALLEGRO_KEY_F11, cp);
    EXPECT_EQ(player[cp].lives, 5);
    EXPECT_EQ(player[0].lives, 3);

    // Ending the level takes all three changes: no pills left, skip_level and done. It comes last
    // because it raises done for the rest of the test.
    play_key_down(ALLEGRO_KEY_PGUP, cp);
    EXPECT_EQ(level->pills, 0);
    EXPECT_TRUE(skip_level);
    EXPECT_TRUE(done);
}

TEST_F(LoopKeys, TestModeFrightensEveryGhostButTheEaten)
{
    setting.cheat_mode = true;
    ghost[1].dead = true;
    // 99 is a marker: a frightened ghost's timer restarts at 0, while the eaten one must keep its
    // 99.
    for (GHOST &g : ghost)
        g.stimer = 99;
    play_key_down(ALLEGRO_KEY_F1, 0);
    for (int g = 0; g < 4; g++) {
        EXPECT_EQ(ghost[g].scared, g != 1) << "ghost " << g;
        EXPECT_EQ(ghost[g].stimer, g != 1 ? 0 : 99) << "ghost " << g;
    }
    EXPECT_EQ(ghostscore, 500u);
}

TEST_F(LoopKeys, TestModeFastModeOnAndOff)
{
    setting.cheat_mode = true;
    for (bool running : {false, true}) {
        SCOPED_TRACE(running ? "in run mode" : "walking");
        // The second pass needs a fresh state too. SetUp also turns test mode off, hence the next
        // line.
        SetUp();
        setting.cheat_mode = true;
        chompa.fast = running;
        play_key_down(ALLEGRO_KEY_F3, 0);  // already off: nothing
        EXPECT_EQ(chompa.ts, 60);
        EXPECT_EQ(tool.use_time, 6000);

        play_key_down(ALLEGRO_KEY_F2, 0);
        EXPECT_EQ(setting.suicide, 1);
        EXPECT_EQ(chompa.ts, 120);
        // ts stays the walking pace even in run mode; only the period carries the factor: 120 *
        // 1.5 = 180.
        EXPECT_NEAR(chompa_period(), running ? 1.0 / 180 : 1.0 / 120, 1e-12);
        EXPECT_EQ(ghost[0].ts, 120);
        EXPECT_NEAR(ghost_period(), 1.0 / 120, 1e-12);
        EXPECT_EQ(tool.use_time, 3000);
        // Half of 375 in whole numbers is 187. Doubling that would give 374, so the 375 expected
        // after F3 cannot come from doubling it back.
        for (const GHOST &g : ghost)
            EXPECT_EQ(g.stime, 187);

        // already on: a second F2 changes nothing, not even a slowed ghost timer
        ghost[0].ts = 60;
        // Field and clock are both slowed by hand, since a repeated F2 must leave each of them
        // alone.
        set_ghost_pace(60);
        play_key_down(ALLEGRO_KEY_F2, 0);
        EXPECT_EQ(ghost[0].ts, 60);
        EXPECT_NEAR(ghost_period(), 1.0 / 60, 1e-12);

        play_key_down(ALLEGRO_KEY_F3, 0);
        EXPECT_EQ(setting.suicide, 0);
        EXPECT_EQ(chompa.ts, 60);
        EXPECT_NEAR(chompa_period(), running ? 1.0 / 90 : 1.0 / 60, 1e-12);
        EXPECT_EQ(ghost[0].ts, 60);
        EXPECT_NEAR(ghost_period(), 1.0 / 60, 1e-12);
        EXPECT_EQ(tool.use_time, 6000);
        for (const GHOST &g : ghost)
            EXPECT_EQ(g.stime, 375);
    }
}

TEST_F(LoopKeys, HeartbeatsMoveTheClockByRealTimeAndAskForAFrame)
{
    ALLEGRO_EVENT ev;
    std::memset(&ev, 0, sizeof ev);
    ev.type = ALLEGRO_EVENT_TIMER;
    ev.timer.source = redraw_timer;
    player[0].god_mode = true;
    reset_clock(60, 60);
    // The clock counts real time from this call, so the sleep that follows is what the heartbeat
    // has to play.
    hold_clock();
    al_rest(0.02);  // ten redraw ticks of real time and more
    redraw = false;
    play_event(ev, 0);
    EXPECT_TRUE(redraw);
    // A fiftieth of a second is the 0.02 slept; the clock may have moved further, never less.
    EXPECT_GE(game_time.now, CLOCK_RATE / 50) << "the clock moved by the real time gone";
    EXPECT_GE(game_time.chompa_steps, 1);
    EXPECT_EQ(game_time.redraw_ticks, game_time.now / REDRAW_UNITS) << "no tick left out";
    // Counts come from the clock's total rounded down, so a part step stays pending. Both movers
    // run at 60 and so have equal counts.
    EXPECT_EQ(game_time.chompa_steps, game_time.now / CLOCK_STEP_UNITS);
    EXPECT_EQ(game_time.ghost_steps, game_time.now / CLOCK_STEP_UNITS);

    // a game stopped from outside and let go on again: the stopped time is not played, and the
    // caller is told to pause play
    catch_continue_signal();
    const int64_t before = game_time.now;
    hold_clock();
    // By default SIGCONT does nothing to a running process, so the handler must be in place first.
    // raise returns only after the handler has run, so the next drive_clock already sees the
    // signal.
    raise(SIGCONT);
    EXPECT_FALSE(drive_clock(0));
    EXPECT_EQ(game_time.now, before) << "no step of the stopped time is played";
    EXPECT_TRUE(drive_clock(0)) << "the next heartbeat plays on";
    // nor is a gap longer than the clock's leap (a laptop that slept sends no signal): the
    // caller is told to pause, and the next heartbeat plays on from where play stood
    hold_clock();
    // Sleeps 0.05 seconds past the longest leap, enough to be over the limit for certain.
    al_rest(CLOCK_MAX_LEAP / (double)CLOCK_RATE + 0.05);
    EXPECT_FALSE(drive_clock(0)) << "a long gap pauses play";
    EXPECT_EQ(game_time.now, before) << "no step of the gap is played";
    EXPECT_TRUE(drive_clock(0));
    EXPECT_LT(game_time.now - before, CLOCK_RATE / 10) << "the gap is not played at once";

    // a mouse event or a key character is ignored
    redraw = false;
    play_input.direction = -1;
    ev.type = ALLEGRO_EVENT_KEY_CHAR;
    // A key that would steer left if the event were taken for a key press.
    ev.keyboard.keycode = ALLEGRO_KEY_LEFT;
    play_event(ev, 0);
    ev.type = ALLEGRO_EVENT_MOUSE_BUTTON_DOWN;
    play_event(ev, 0);
    EXPECT_FALSE(redraw);
    EXPECT_EQ(play_input.direction, -1);

    // The same event with only its type changed: the key code is still the left arrow, so now the
    // wish becomes 2.
    ev.type = ALLEGRO_EVENT_KEY_DOWN;
    play_event(ev, 0);
    EXPECT_EQ(play_input.direction, 2);
    EXPECT_TRUE(pressed_key[ALLEGRO_KEY_LEFT]);
    ev.type = ALLEGRO_EVENT_KEY_UP;
    play_event(ev, 0);
    EXPECT_FALSE(pressed_key[ALLEGRO_KEY_LEFT]);
}

// Remapped keys: each player's own keys steer and run for that player only, the shared ones for the
// others, a key's old control is gone, and the arrow keys steer whatever the map.
TEST_F(LoopKeys, KeysFollowTheCurrentPlayersMap)
{
    ASSERT_EQ(assign_key(&controls, SHARED_KEYS, CONTROL_RUN, 0, ALLEGRO_KEY_LSHIFT).result, KEY_ASSIGNED);
    ASSERT_TRUE(clear_key(&controls, SHARED_KEYS, CONTROL_RUN, 1));
    ASSERT_EQ(assign_key(&controls, 1, CONTROL_UP, 0, ALLEGRO_KEY_I).result, KEY_ASSIGNED);
    struct Case {
        int keycode, cplayer, direction;
    };
    // -1 means the key does not steer that player. W is lost to player 1 but still works for 0 and
    // 3; S still steers player 1, whose own map changes only up.
    const Case cases[] = {
        {ALLEGRO_KEY_I, 1, 0},  {ALLEGRO_KEY_W, 1, -1}, {ALLEGRO_KEY_UP, 1, 0}, {ALLEGRO_KEY_PAD_8, 1, 0},
        {ALLEGRO_KEY_S, 1, 1},  {ALLEGRO_KEY_I, 0, -1}, {ALLEGRO_KEY_W, 0, 0},  {ALLEGRO_KEY_W, 3, 0},
    };
    for (const Case &c : cases) {
        play_input.direction = -1;
        play_key_down(c.keycode, c.cplayer);
        play_key_up(c.keycode, c.cplayer);
        EXPECT_EQ(play_input.direction, c.direction) << "key " << c.keycode << ", player " << c.cplayer;
        // Back to the heading right with dy 0, so a key that is not mapped is expected to leave dy
        // at 0.
        init_chompa();
        banner_key(c.keycode, c.cplayer);
        EXPECT_EQ(chompa.dy, c.direction == 0 ? -1 : c.direction == 1 ? 1 : 0) << "banner key " << c.keycode;
    }
    // With energy to spare, only the changed map can keep CTRL from starting run mode.
    player[2].energy = 100;
    for (int ctrl : {ALLEGRO_KEY_LCTRL, ALLEGRO_KEY_RCTRL}) {
        play_key_down(ctrl, 2);
        EXPECT_FALSE(chompa.fast) << "Ctrl no longer runs";
    }
    play_key_down(ALLEGRO_KEY_LSHIFT, 2);
    EXPECT_TRUE(chompa.fast);
    // Releasing CTRL ends run mode only while it is mapped to running; here it must not.
    play_key_up(ALLEGRO_KEY_LCTRL, 2);
    EXPECT_TRUE(chompa.fast);
    play_key_up(ALLEGRO_KEY_LSHIFT, 2);
    EXPECT_FALSE(chompa.fast);
    // SetUp does not touch the key map, so it is put back here for whatever test runs next.
    controls = default_controls();
}

}  // namespace
