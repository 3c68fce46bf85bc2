// The frame loop as the game flow calls it: the banner wait, the key that dismisses it, play with
// its frames, and the ways out. A helper thread plays the keyboard through an event source of its
// own, as keys would arrive while the loop waits.
#include "draw_fixture.h"

#include <atomic>
#include <thread>

#include "vnt_controls_page.h"
#include "vnt_game_menu.h"
#include "vnt_loop.h"
#include "vnt_pad_input.h"
#include "vnt_play.h"

using namespace drawtest;

namespace {

class LoopDoors : public DrawTest {
protected:
    static ALLEGRO_EVENT_SOURCE keys;

    static void SetUpTestSuite()
    {
        DrawTest::SetUpTestSuite();
        event_queue = al_create_event_queue();
        al_init_user_event_source(&keys);
        al_register_event_source(event_queue, &keys);
        al_register_event_source(event_queue, al_get_timer_event_source(redraw_timer));
    }

    void SetUp() override
    {
        DrawTest::SetUp();
        for (int x = 0; x < MAPX; x++)
            level->map[5][x] = {1, true, false, false};  // a row of pills far from Chompa
        level->pills = MAPX;
        player[0].god_mode = true;
        setting.cheat_mode = true;
        skip_level = false;
        done = false;
        draw_map(0);
    }

    static void press(int type, int keycode)
    {
        ALLEGRO_EVENT ev;
        std::memset(&ev, 0, sizeof ev);
        ev.type = type;
        ev.keyboard.keycode = keycode;
        al_emit_user_event(&keys, &ev, nullptr);
    }

    // A button of the pad (the one pad of these events) pressed or released.
    static void pad_button(int button, bool down)
    {
        ALLEGRO_EVENT ev;
        std::memset(&ev, 0, sizeof ev);
        ev.type = down ? ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN : ALLEGRO_EVENT_JOYSTICK_BUTTON_UP;
        ev.joystick.button = button;
        al_emit_user_event(&keys, &ev, nullptr);
    }

    // Waits up to ten seconds, however slow the machine, for `seen` to hold.
    template <typename SEEN> static bool wait_for(SEEN seen)
    {
        for (int i = 0; i < 1000 && !seen(); i++)
            al_rest(0.01);
        return seen();
    }
    static int32_t frames_now() { return *(volatile int32_t *)&frames; }

    // Runs the loop while `hand` plays the keys; returns the door and whether the heartbeat of the
    // game clock was left running.
    template <typename HAND> static int play(HAND hand, bool &running)
    {
        std::thread t(hand);
        const int door = frame_loop(0);
        t.join();
        running = al_get_timer_started(redraw_timer);
        al_stop_timer(redraw_timer);
        return door;
    }
};

ALLEGRO_EVENT_SOURCE LoopDoors::keys;

// The in-game menu stands in for the real one, which needs the pack's buttons: it answers Exit or
// Resume and counts its calls.
std::atomic<int> menu_calls;
bool menu_answer;
GAME_MENU_RESULT fake_menu(int)
{
    menu_calls++;
    return menu_answer ? GAME_MENU_EXIT : GAME_MENU_RESUME;
}

TEST_F(LoopDoors, EscapeOnTheBannerOpensTheInGameMenu)
{
    pause_menu = fake_menu;
    for (bool exit : {true, false}) {
        SCOPED_TRACE(exit ? "Exit" : "Resume");
        SetUp();
        menu_calls = 0;
        menu_answer = exit;
        game_over = false;
        for (PLAYER &p : player)
            p.lives = 3;
        frames = 0;
        bool running;
        const int door = play(
            [exit] {
                al_rest(0.2);
                press(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ESCAPE);
                press(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ESCAPE);
                if (exit)
                    return;
                // back on the banner: a key starts play, then the test-mode key ends the level
                for (int i = 0; i < 1000 && menu_calls == 0; i++)
                    al_rest(0.01);
                al_rest(0.2);
                press(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ENTER);
                for (int i = 0; i < 1000 && *(volatile int32_t *)&frames < 3; i++)
                    al_rest(0.01);
                press(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_PGUP);
            },
            running);
        EXPECT_EQ(menu_calls, 1);
        EXPECT_TRUE(running);
        if (exit) {
            EXPECT_EQ(door, LOOP_ABANDON);
            EXPECT_TRUE(game_over);
            for (const PLAYER &p : player)
                EXPECT_EQ(p.lives, 0);
            EXPECT_EQ(chompa.x, level->player.x * 32 + 16);  // nothing moved
            EXPECT_EQ(level->pills, MAPX) << "nothing is paid or cleared";
        } else {
            EXPECT_EQ(door, LOOP_DONE);
            EXPECT_FALSE(game_over);
            EXPECT_EQ(player[0].lives, 3);
            EXPECT_GE(frames, 3) << "play followed the banner";
        }
    }
    pause_menu = game_menu;
    game_over = false;
}

TEST_F(LoopDoors, BannerKeyThenPlayUntilTheLevelEnds)
{
    struct Case {
        int keycode;
        int dx, dy, flip;
        float rot;
    };
    const Case cases[] = {
        {ALLEGRO_KEY_LEFT, -1, 0, 1, 0.0f},
        {ALLEGRO_KEY_W, 0, -1, 0, -1.57f},
        {ALLEGRO_KEY_ENTER, 1, 0, 0, 0.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "banner key " << c.keycode);
        SetUp();
        play_input.direction = 2;
        pressed_key[ALLEGRO_KEY_SPACE] = true;
        frames = 0;
        bool running;
        const int door = play(
            [&] {
                al_rest(0.2);
                press(ALLEGRO_EVENT_KEY_UP, c.keycode);
                // some frames of play, however slow the machine, then the test-mode key that
                // ends the level
                for (int i = 0; i < 1000 && *(volatile int32_t *)&frames < 3; i++)
                    al_rest(0.01);
                al_rest(0.1);
                press(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_PGUP);
            },
            running);
        EXPECT_EQ(door, LOOP_DONE);
        EXPECT_TRUE(running);
        // no wish was given, so on open floor Chompa keeps the heading of the banner key
        EXPECT_EQ(chompa.dx, c.dx);
        EXPECT_EQ(chompa.dy, c.dy);
        EXPECT_EQ(chompa.flip, c.flip);
        EXPECT_FLOAT_EQ(chompa.rot, c.rot);
        EXPECT_NE(chompa.x + chompa.y, level->player.x * 32 + 16 + level->player.y * 32 + 16) << "Chompa moved";
        EXPECT_TRUE(done);
        EXPECT_TRUE(skip_level);
        EXPECT_EQ(level->pills, 0);
        EXPECT_EQ(play_input.direction, -1) << "the wish starts empty";
        EXPECT_FALSE(pressed_key[ALLEGRO_KEY_SPACE]) << "the key table starts empty";
        EXPECT_TRUE(pressed_key[ALLEGRO_KEY_PGUP]);
        EXPECT_GE(frames, 3);
        EXPECT_GT(fps, 0.0);
    }
}

// A pad whose buttons are numbered otherwise than the usual layout (the d-pad as buttons 12 to 15,
// run 6, pause 9): once the Pad column of the Controls page has its buttons, it steers, runs and
// pauses in play, and the usual layout's run and pause buttons (4 and 7) do neither.
TEST_F(LoopDoors, APadNumberedOtherwiseSteersRunsAndPausesOnceItsButtonsAreChosen)
{
    controls = default_controls();
    CONTROLS_PAGE page;
    controls_page_begin(&page);
    const struct {
        int control, button;
    } chosen[] = {{CONTROL_UP, 12},  {CONTROL_DOWN, 13}, {CONTROL_LEFT, 14},
                  {CONTROL_RIGHT, 15}, {CONTROL_RUN, 6},   {CONTROL_PAUSE, 9}};
    for (const auto &c : chosen) {
        controls_page_choose(&page, FOCUS_FIRST_PAD + c.control);
        ASSERT_TRUE(page.waiting);
        controls_page_pad_button(&page, pad_name(nullptr), c.button);
        ASSERT_EQ(page.note, NOTE_DONE) << page.message;
    }
    pause_menu = fake_menu;  // should the menu open, it plays on at once
    menu_answer = false;
    menu_calls = 0;
    ALLEGRO_FONT *const was_amaze = font_amaze;
    font_amaze = font_verdana;  // the pause's big word
    player[0].energy = 100;
    std::atomic<bool> ran{false}, ran_usual{false}, paused{false}, paused_usual{false},
        played_on{false};
    bool running;
    const int door = play(
        [&] {
            al_rest(0.2);
            press(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ENTER);  // the banner: play heads right
            wait_for([] { return frames_now() >= 3; });
            pad_button(14, true);  // the d-pad's left
            pad_button(14, false);
            pad_button(6, true);
            ran = wait_for([] { return *(volatile bool *)&chompa.fast; });
            pad_button(6, false);
            wait_for([] { return !*(volatile bool *)&chompa.fast; });
            // the usual layout's run and pause buttons: a few frames, and nothing
            pad_button(4, true);
            pad_button(7, true);
            const int32_t now = frames_now();
            wait_for([now] { return frames_now() >= now + 5; });
            ran_usual = *(volatile bool *)&chompa.fast;
            paused_usual = !al_get_timer_started(redraw_timer);
            pad_button(4, false);
            pad_button(7, false);
            auto play_on_by_key = [] {  // a pause that should not be: the keyboard ends it
                if (!al_get_timer_started(redraw_timer)) {
                    press(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_P);
                    press(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_P);
                    wait_for([] { return al_get_timer_started(redraw_timer); });
                }
            };
            play_on_by_key();
            // pause, and the same button again plays on after the count
            pad_button(9, true);
            pad_button(9, false);
            paused = wait_for([] { return !al_get_timer_started(redraw_timer); });
            pad_button(9, true);
            pad_button(9, false);
            played_on = wait_for([] { return al_get_timer_started(redraw_timer); });
            play_on_by_key();
            press(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_PGUP);
        },
        running);
    font_amaze = was_amaze;
    pause_menu = game_menu;
    controls = default_controls();
    EXPECT_EQ(door, LOOP_DONE);
    EXPECT_TRUE(running);
    EXPECT_EQ(chompa.dx, -1) << "the d-pad's button steered left";
    EXPECT_TRUE(ran) << "button 6 runs";
    EXPECT_FALSE(ran_usual) << "button 4 runs no more";
    EXPECT_FALSE(paused_usual) << "button 7 pauses no more";
    EXPECT_TRUE(paused) << "button 9 pauses";
    EXPECT_TRUE(played_on);
    EXPECT_EQ(menu_calls, 0) << "button 6, the usual layout's Back, opened the in-game menu";
}

}  // namespace
