// The frame loop as the game flow calls it: the banner wait, the key that dismisses it, play with
// its frames, and the ways out. A helper thread plays the keyboard through an event source of its
// own, as keys would arrive while the loop waits.
#include "draw_fixture.h"

#include <atomic>
#include <thread>

#include "vnt_game_menu.h"
#include "vnt_loop.h"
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

}  // namespace
