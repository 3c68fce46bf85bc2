// A lost life on a real display: the death animation, what the loss resets, and the Game Over
// picture unrolled after the last life.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <cstdlib>

#include "vnt_clock.h"
#include "draw_fixture.h"
#include "vnt_collision.h"
#include "vnt_death.h"
#include "vnt_loop.h"
#include "vnt_play.h"
#include "vnt_sound.h"

namespace {

using namespace drawtest;

const RGB GAME_OVER = {200, 30, 160};
const int GO_W = 120, GO_H = 64;

class Death : public DrawTest {
protected:
    static inline std::string old_dir, work_dir;

    static void SetUpTestSuite()
    {
        DrawTest::SetUpTestSuite();
        // the Game Over picture is read through the current file interface: here the disk
        char cwd[PATH_MAX];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        old_dir = cwd;
        char tmpl[] = "/tmp/vantor_death_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        work_dir = tmpl;
        ASSERT_EQ(chdir(tmpl), 0);
        ASSERT_EQ(mkdir("Graphics", 0755), 0);
        ALLEGRO_BITMAP *pic = solid(GO_W, GO_H, GAME_OVER);
        ASSERT_TRUE(al_save_bitmap("Graphics/Game_Over.png", pic));
        al_destroy_bitmap(pic);
        al_set_target_backbuffer(display);
    }
    static void TearDownTestSuite()
    {
        (void)!chdir(old_dir.c_str());
        std::error_code ignored;
        std::filesystem::remove_all(work_dir, ignored);
    }

    void SetUp() override
    {
        DrawTest::SetUp();
        death_sequence = show_death;  // the whole sequence, as the game shows it
        level->player = {4, 6};
        tool_inuse[SHIELDS] = tool_inuse[SPEED] = tool_inuse[GLUE] = true;
        pickup.active = ACTIVE;
        player[0].energy = 300;
        player[0].extra_time = true;
        player[0].extra = 5;
        player[0].score = 12345;
        tool.use_time = 8000;
        ghost[0].ts = 30;
        set_ghost_pace(30);
        chompa.ts = 90;
        chompa.fast = true;
        set_chompa_pace(135);
    }
};

TEST_F(Death, CaughtChompaLosesALifeAndStartsAgain)
{
    tool_inuse[SHIELDS] = false;
    player[0].lives = 2;
    // a chasing ghost standing between cells right on Chompa
    ghost[1].x = ghost[1].ox = chompa.x - 16 + 2;
    ghost[1].y = ghost[1].oy = chompa.y - 16;
    ghost[1].dx = ghost[1].dy = 0;
    redraw = true;
    ghost_step(0, game_clock());  // the clock as the frame loop reads it
    apply_cues();

    EXPECT_TRUE(chompa.dead);
    EXPECT_TRUE(player[0].dead);
    EXPECT_FALSE(redraw);
    EXPECT_EQ(player[0].lives, 1);
    EXPECT_EQ(player[0].energy, 0);
    EXPECT_FALSE(player[0].extra_time);
    EXPECT_EQ(player[0].extra, 5) << "letters survive";
    EXPECT_EQ(player[0].score, 12345u);
    EXPECT_EQ(tool.use_time, 6000);
    EXPECT_EQ(pickup.active, INACTIVE);
    EXPECT_EQ(tool.active, INACTIVE);
    for (int t = 0; t <= MAX_TOOLS; t++)
        EXPECT_FALSE(tool_inuse[t]) << "tool " << t;
    EXPECT_EQ(ghost[0].ts, 60);
    EXPECT_EQ(game_time.ghost_period, clock_period(60));
    EXPECT_EQ(chompa.ts, 60);
    EXPECT_FALSE(chompa.fast);
    EXPECT_EQ(game_time.chompa_period, clock_period(60));
    // back on the start cell, facing right, mouth half open
    EXPECT_EQ(chompa.x, 4 * 32 + 16);
    EXPECT_EQ(chompa.y, 6 * 32 + 16);
    EXPECT_EQ(chompa.ox, chompa.x);
    EXPECT_EQ(chompa.map.x, 4);
    EXPECT_EQ(chompa.map.y, 6);
    EXPECT_EQ(chompa.dx, 1);
    EXPECT_EQ(chompa.dy, 0);
    EXPECT_EQ(chompa.cur_img, 1);
    EXPECT_FLOAT_EQ(chompa.rot, 0.0f);
    EXPECT_EQ(chompa.flip, 0);
}

TEST_F(Death, LastLifeUnrollsTheGameOverPicture)
{
    player[0].lives = 1;
    chompa.dead = true;
    const int x0 = chompa.x;
    player_dies(0);
    EXPECT_EQ(player[0].lives, 0);
    EXPECT_EQ(chompa.cur_img, 24) << "the animation ran to its last frame and Chompa stays put";
    EXPECT_EQ(chompa.x, x0);
    // the last frame drawn shows the whole picture centred on the logical screen
    Picture shot = screen();
    shot.save("death_game_over.png");
    const int left = 400 - GO_W / 2, top = 300 - GO_H / 2;
    EXPECT_TRUE(near(GAME_OVER, shot.at(left + 2, top + 2)));
    EXPECT_TRUE(near(GAME_OVER, shot.at(left + GO_W - 3, top + GO_H - 3)));
    EXPECT_FALSE(near(GAME_OVER, shot.at(left - 3, top + 10)));
    EXPECT_FALSE(near(GAME_OVER, shot.at(left + 10, top + GO_H + 2)));
}

TEST_F(Death, NoLifeBelowZero)
{
    player[0].lives = 0;
    chompa.dead = true;
    player_dies(0);
    EXPECT_EQ(player[0].lives, 0);
}

// The close button pressed while the sequence plays is handed up for the game to end at once: the
// sequence stops at the picture it was pressed on, with the life lost and Chompa left where it was
// caught; the other input of the sequence is dropped. On the last life the Game Over picture does
// not unroll.
TEST_F(Death, AWindowClosedDuringTheSequenceIsHandedUp)
{
    ALLEGRO_EVENT_SOURCE input;
    al_init_user_event_source(&input);
    event_queue = al_create_event_queue();
    ASSERT_NE(event_queue, nullptr);
    al_register_event_source(event_queue, &input);
    for (ALLEGRO_EVENT_TYPE type : {ALLEGRO_EVENT_KEY_UP, ALLEGRO_EVENT_DISPLAY_CLOSE, ALLEGRO_EVENT_KEY_DOWN}) {
        ALLEGRO_EVENT e = {};
        e.type = type;
        al_emit_user_event(&input, &e, nullptr);
    }
    player[0].lives = 2;
    chompa.dead = true;
    const int x0 = chompa.x;
    EXPECT_EQ(player_dies(0), OUTCOME_CLOSED);
    EXPECT_EQ(player[0].lives, 1);
    EXPECT_EQ(chompa.x, x0);
    EXPECT_EQ(chompa.cur_img, 4) << "the sequence went on after the close";
    EXPECT_TRUE(al_is_event_queue_empty(event_queue));

    ALLEGRO_EVENT close = {};
    close.type = ALLEGRO_EVENT_DISPLAY_CLOSE;
    al_emit_user_event(&input, &close, nullptr);
    player[0].lives = 1;
    chompa.dead = true;
    al_set_target_backbuffer(display);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    EXPECT_EQ(player_dies(0), OUTCOME_CLOSED);
    EXPECT_EQ(player[0].lives, 0);
    EXPECT_EQ(chompa.cur_img, 4);
    EXPECT_FALSE(near(GAME_OVER, screen().at(400, 300))) << "the Game Over picture unrolled after the close";

    // nothing pressed: the sequence ends with Chompa back on its start cell, and the game goes on
    player[0].lives = 2;
    chompa.dead = true;
    EXPECT_EQ(player_dies(0), OUTCOME_GO_ON);
    EXPECT_EQ(player[0].lives, 1);
    EXPECT_EQ(chompa.x, 4 * 32 + 16);

    al_destroy_event_queue(event_queue);
    event_queue = nullptr;
    al_destroy_user_event_source(&input);
}

}  // namespace
