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
    game_display = display;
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

// On a scaled screen the maze is scaled once and kept: pills eaten afterwards, and a window of
// another size (with the logical screen at a fraction of a pixel too), must give the very picture
// a maze drawn from scratch gives.
TEST_F(DrawReset, ScaledMazeFollowsEatenPillsAndNewSizes)
{
    for (int y = 0; y < MAPY; y += 2)
        for (int x = 0; x < MAPX; x += 3)
            level->map[y][x] = {uint8_t(x % 2 ? 2 : 1), true, x % 2 == 1, false};
    draw_map(0);
    struct ROUND {
        int w, h;
        MAP eaten[3];  // on the maze's edges, and two cells apart
    };
    const ROUND rounds[] = {
        {1280, 720, {{0, 0}, {3, 4}, {9, 4}}},
        {1281, 720, {{MAPX - 2, MAPY - 1}, {6, 10}, {12, 10}}},
        {1000, 700, {{0, 12}, {15, 2}, {15, 6}}},
        {640, 480, {{MAPX - 2, 0}, {3, 8}, {21, 8}}},
    };
    for (const ROUND &r : rounds) {
        SCOPED_TRACE(std::to_string(r.w) + " x " + std::to_string(r.h));
        ASSERT_TRUE(al_resize_display(display, r.w, r.h));
        a5_scale_screen(WIDTH, HEIGHT, r.w, r.h);
        ASSERT_TRUE(update_screen(0));
        for (const MAP &m : r.eaten) {
            ASSERT_TRUE(level->map[m.y][m.x].is_pill) << m.x << ", " << m.y;
            level->map[m.y][m.x] = {0, false, false, false};
        }
        ASSERT_TRUE(update_screen(0));
        Picture eaten = screen();
        draw_map(0);  // everything painted and scaled afresh
        ASSERT_TRUE(update_screen(0));
        Picture fresh = screen();
        int differ = 0;
        for (int y = 0; y < r.h; y++)
            for (int x = 0; x < r.w; x++)
                if (!(eaten.at(x, y) == fresh.at(x, y)) && differ++ < 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): kept " << eaten.at(x, y) << ", fresh "
                                  << fresh.at(x, y);
        EXPECT_EQ(differ, 0);
        const MAP &m = r.eaten[1];
        auto at = [&](float x, float y) { return eaten.at(int(offset_x + scale_x * x), int(offset_y + scale_y * y)); };
        EXPECT_TRUE(near(FLOOR, at(MAZE_LEFT + m.x * 32 + 16, MAZE_TOP + m.y * 32 + 16)));
        EXPECT_TRUE(near(m.x % 2 ? POWER_PILL : PILL, at(MAZE_LEFT + m.x * 32 + 16, MAZE_TOP + (m.y + 2) * 32 + 16)));
    }
    ASSERT_TRUE(al_resize_display(display, WIDTH, HEIGHT));
    a5_scale_screen(WIDTH, HEIGHT, WIDTH, HEIGHT);
}

// The status bar is kept between frames and drawn again only when a figure in it changes: every
// figure must reach the very next frame, and going back must give back the same pixels.
TEST_F(DrawReset, StatusBarFollowsEveryFigure)
{
    struct CHANGE {
        const char *what;
        void (*set)(bool changed);
    };
    const CHANGE changes[] = {
        {"score", [](bool c) { player[0].score = c ? 987654 : 1200; }},
        {"high score", [](bool c) { hiscore = c ? 55555 : 1200; }},
        {"lives", [](bool c) { player[0].lives = c ? 1 : 3; }},
        {"letters", [](bool c) { player[0].extra = c ? 5 : 0; }},
        {"energy", [](bool c) { player[0].energy = c ? 400 : 100; }},
        {"frame rate in test mode", [](bool c) { setting.cheat_mode = true; fps = c ? 123 : 45; }},
    };
    // the pixels of the strip above the maze and of the one below it
    auto strips = [](const Picture &p) {
        std::string all;
        for (int row = 0; row < HEIGHT; row = row == MAZE_TOP - 1 ? STRIP_Y : row + 1)
            for (int x = 0; x < WIDTH; x++) {
                RGB c = p.at(x, row);
                all += char(c.r), all += char(c.g), all += char(c.b);
            }
        return all;
    };
    for (const CHANGE &c : changes) {
        SCOPED_TRACE(c.what);
        for (const CHANGE &other : changes)
            other.set(false);
        setting.cheat_mode = false;
        c.set(false);
        ASSERT_TRUE(update_screen(0));
        const std::string before = strips(screen());
        c.set(true);
        ASSERT_TRUE(update_screen(0));
        EXPECT_NE(before, strips(screen()));
        c.set(false);
        ASSERT_TRUE(update_screen(0));
        EXPECT_EQ(before, strips(screen()));
    }
    setting.cheat_mode = false;
}

// Chompa half into a tunnel: the part outside the maze is cut at the maze's edge, on the plain
// screen and on a scaled one, and nothing reaches the black columns beside the maze.
TEST_F(DrawReset, ActorsInATunnelAreCutAtTheMazeEdge)
{
    for (const int width : {WIDTH, 1280}) {
        SCOPED_TRACE(width);
        const int height = width == WIDTH ? HEIGHT : 720;
        if (al_get_display_width(display) != width) {
            ASSERT_TRUE(al_resize_display(display, width, height));
        }
        a5_scale_screen(WIDTH, HEIGHT, width, height);
        draw_map(0);
        chompa.x = 4;  // the sprite reaches 21 pixels out of the maze's left edge
        chompa.y = 300;
        ASSERT_TRUE(update_screen(0));
        Picture s = screen();
        auto at = [&](float x, float y) { return s.at(int(offset_x + scale_x * x), int(offset_y + scale_y * y)); };
        EXPECT_TRUE(near(CHOMPA_C, at(MAZE_LEFT + 1, MAZE_TOP + 300)));
        for (int x = 1; x < MAZE_LEFT; x += 3)
            EXPECT_TRUE(near(BLACK, at(MAZE_LEFT - x, MAZE_TOP + 300))) << "logical column " << MAZE_LEFT - x;
    }
    ASSERT_TRUE(al_resize_display(display, WIDTH, HEIGHT));
    a5_scale_screen(WIDTH, HEIGHT, WIDTH, HEIGHT);
}

}  // namespace
