// The options screen can rebuild the display between two games: the frame and the maze kept
// from the old display must give way to new ones, and the next level draws as before.
#include "draw_fixture.h"

#include "a5_scale_screen.h"

using namespace drawtest;

namespace {

class DrawReset : public DrawTest {};

TEST_F(DrawReset, NewDisplayNewFrame)
{
    level->map[5][5] = {1, true, false, false};
    level->pills = 1;
    draw_map(0);
    ASSERT_TRUE(update_screen(0));
    EXPECT_TRUE(near(PILL, screen().at(MAZE_LEFT + 5 * 32 + 16, MAZE_LEFT + 5 * 32 + 16)));

    // what shutdown_display and init_display(true) do to the pictures this test knows
    al_destroy_display(display);
    display = al_create_display(WIDTH, HEIGHT);
    ASSERT_NE(display, nullptr);
    setting.screen = display;
    make_pictures();

    level->map[5][5] = {0, false, false, false};  // eaten: only a fresh cache can know
    level->map[7][7] = {2, true, true, false};
    draw_map(0);
    ASSERT_TRUE(update_screen(0));
    Picture s = screen();
    EXPECT_TRUE(near(FLOOR, s.at(MAZE_LEFT + 5 * 32 + 16, MAZE_LEFT + 5 * 32 + 16)));
    EXPECT_TRUE(near(POWER_PILL, s.at(MAZE_LEFT + 7 * 32 + 16, MAZE_LEFT + 7 * 32 + 16)));
    EXPECT_TRUE(near(HEART_RED, s.at(HEART_X + 10, STRIP_Y + 10)));
    EXPECT_EQ(al_get_target_bitmap(), al_get_backbuffer(display));
}

// On a display of another size the frame and the status bar are drawn on the logical screen and
// scaled with it: 1280 x 720 shows it 1.2 times as large with bars of 160 pixels left and right.
TEST_F(DrawReset, ScaledWithTheLogicalScreen)
{
    ASSERT_TRUE(al_resize_display(display, 1280, 720));
    a5_scale_screen(WIDTH, HEIGHT, 1280, 720);
    level->map[5][5] = {1, true, false, false};
    level->pills = 1;
    player[0].lives = 1;
    draw_map(0);
    ASSERT_TRUE(update_screen(0));
    Picture s = screen();
    auto at = [&](float x, float y) { return s.at(int(160 + 1.2f * x), int(1.2f * y)); };
    EXPECT_TRUE(near(PILL, at(MAZE_LEFT + 5 * 32 + 16, MAZE_TOP + 5 * 32 + 16)));
    EXPECT_TRUE(near(FLOOR, at(MAZE_LEFT + 2, MAZE_TOP + 300)));
    EXPECT_TRUE(near(HEART_RED, at(HEART_X + 10, STRIP_Y + 10)));
    EXPECT_TRUE(near(HEART_BLUE, at(HEART_X + 28 + 10, STRIP_Y + 10)));
    EXPECT_TRUE(near(BLACK, s.at(80, 300)));    // the bars
    EXPECT_TRUE(near(BLACK, s.at(1200, 300)));
    EXPECT_TRUE(near(BLACK, at(16, 300)));      // the left column of the logical screen
    ASSERT_TRUE(al_resize_display(display, WIDTH, HEIGHT));
    a5_scale_screen(WIDTH, HEIGHT, WIDTH, HEIGHT);
}

}  // namespace
