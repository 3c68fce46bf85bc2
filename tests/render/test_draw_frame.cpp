// The play frame: pills and diamonds, ghosts in every state, Chompa, shield, god-mode ring,
// floating labels, and the status bar around the maze.
#include <allegro5/allegro_ttf.h>

#include "vnt_clock.h"
#include "draw_fixture.h"

#include <cmath>

#include "vnt_sound.h"
#include "vnt_tools.h"

using namespace drawtest;

namespace {

const int M = MAZE_LEFT;  // maze pixel (x, y) is screen pixel (x + 32, y + 32)
const RGB ORANGE = {255, 138, 0};
const RGB OUTLINE = {128, 128, 128};
const RGB GREEN = {0, 255, 0};

class DrawFrame : public DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        draw_map(0);
        settle();
    }
    void frame(int cplayer = 0) { tick_frame(cplayer); }
    void clock(int64_t t) { game_time.now = (int64_t)(t) * REDRAW_UNITS; }
    void put_pill(int x, int y, bool power)
    {
        level->map[y][x] = {uint8_t(power ? 2 : 1), true, power, false};
        level->pills++;
    }
    void eat(int x, int y)
    {
        level->map[y][x] = {0, false, false, false};
        level->pills--;
    }
    // Screen pixel of a point of ghost g's 50 x 50 sprite, (sx, sy) from the sprite's corner.
    static int gx(int g, int sx) { return M + ghost[g].x - 9 + sx; }
    static int gy(int g, int sy) { return M + ghost[g].y - 9 + sy; }
    // True when some pixel of the rectangle is not `ground`.
    static bool anything_in(const Picture &p, int x0, int y0, int x1, int y1, RGB ground = BLACK)
    {
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                if (!near(ground, p.at(x, y)))
                    return true;
        return false;
    }
};

// ---------------------------------------------------------------- the frame on the screen
TEST_F(DrawFrame, MazeAt32With32PixelBlackColumns)
{
    frame();
    Picture s = screen();
    EXPECT_TRUE(near(FLOOR, s.at(M, M)));
    EXPECT_TRUE(near(FLOOR, s.at(M + MAZE_W - 1, M + 300)));
    EXPECT_TRUE(near(BLACK, s.at(M - 1, M + 300)));          // left column
    EXPECT_TRUE(near(BLACK, s.at(M + MAZE_W, M + 300)));     // right column, no tool
    EXPECT_TRUE(near(BLACK, s.at(300, M - 1)));              // top line between the texts
    EXPECT_TRUE(near(FLOOR, s.at(300, M + MAZE_H - 1)));     // the maze's last row, y 575
    EXPECT_TRUE(near(BLACK, s.at(300, M + MAZE_H)));
    EXPECT_EQ(al_get_target_bitmap(), al_get_backbuffer(display));
}

// ---------------------------------------------------------------- pills
TEST_F(DrawFrame, PillsAndTheirShadows)
{
    put_pill(3, 3, false);
    put_pill(6, 3, true);
    for (bool shadows : {true, false}) {
        SCOPED_TRACE(shadows ? "shadows on" : "shadows off");
        setting.shadows = shadows;
        frame();
        Picture s = screen();
        EXPECT_TRUE(near(PILL, s.at(M + 3 * 32 + 16, M + 3 * 32 + 16)));
        EXPECT_TRUE(near(POWER_PILL, s.at(M + 6 * 32 + 16, M + 3 * 32 + 16)));
        // the pill covers 8..23 of its cell, its shadow 14..29
        EXPECT_TRUE(near(shadows ? FLOOR_SHADOWED : FLOOR, s.at(M + 3 * 32 + 27, M + 3 * 32 + 27)));
        EXPECT_TRUE(near(FLOOR, s.at(M + 3 * 32 + 31, M + 3 * 32 + 27)));
    }
}

TEST_F(DrawFrame, DiamondToolsTurnNormalPillsIntoDiamonds)
{
    struct Case {
        bool blue, pink;
        RGB pill;
    };
    const Case cases[] = {
        {false, false, PILL},
        {true, false, BLUE_DIAMOND_C},
        {false, true, PINK_DIAMOND_C},
        {true, true, BLUE_DIAMOND_C},  // blue wins
    };
    put_pill(3, 3, false);
    put_pill(6, 3, true);
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "blue " << c.blue << " pink " << c.pink);
        tool_inuse[BLUE_DIAMOND] = c.blue;
        tool_inuse[PINK_DIAMOND] = c.pink;
        tool.cntr = game_clock();
        frame();
        Picture s = screen();
        EXPECT_TRUE(near(c.pill, s.at(M + 3 * 32 + 16, M + 3 * 32 + 16)));
        EXPECT_TRUE(near(POWER_PILL, s.at(M + 6 * 32 + 16, M + 3 * 32 + 16)));  // power pills keep their picture
        if (c.blue || c.pink) {
            // the diamond's 10..39 block is drawn 9 pixels up and left: cell pixels 1..30; its
            // shadow 6 further on, 7..36
            EXPECT_TRUE(near(c.pill, s.at(M + 3 * 32 + 1, M + 3 * 32 + 1)));
            EXPECT_TRUE(near(FLOOR_SHADOWED, s.at(M + 3 * 32 + 34, M + 3 * 32 + 34)));
        }
    }
}

// The maze with its pills is kept between frames and only the eaten cells are painted again:
// the picture must be the very one a fresh start would give, shadows and diamonds overlapping.
TEST_F(DrawFrame, EatingPillsGivesTheSamePictureAsAFreshMaze)
{
    for (int y = 4; y <= 8; y++)
        for (int x = 4; x <= 9; x++)
            put_pill(x, y, (x + y) % 5 == 0);
    level->map[6][2] = {3, false, false, false};  // a wall next to them
    draw_map(0);
    for (bool diamonds : {false, true}) {
        SCOPED_TRACE(diamonds ? "diamonds" : "pills");
        tool_inuse[BLUE_DIAMOND] = diamonds;
        tool.cntr = game_clock();
        chompa.x = 600;  // out of the way
        for (GHOST &g : ghost)
            g.x = 640;
        frame();
        Picture before(al_get_backbuffer(display));
        eat(6, 6);
        eat(7, 6);
        eat(4, 4);
        frame();
        Picture eaten(al_get_backbuffer(display));
        draw_map(0);  // a fresh maze: everything painted from scratch
        frame();
        Picture fresh(al_get_backbuffer(display));
        int differ = 0;
        for (int y = M; y < M + MAZE_H; y++)
            for (int x = M; x < M + MAZE_W; x++)
                if (!(eaten.at(x, y) == fresh.at(x, y)) && differ++ < 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): kept " << eaten.at(x, y) << ", fresh "
                                  << fresh.at(x, y);
        EXPECT_EQ(differ, 0);
        EXPECT_FALSE(before.at(M + 6 * 32 + 16, M + 6 * 32 + 16) == eaten.at(M + 6 * 32 + 16, M + 6 * 32 + 16));
        if (!diamonds) {
            EXPECT_TRUE(near(FLOOR, eaten.at(M + 6 * 32 + 16, M + 6 * 32 + 3)));
        }
        // put them back for the next round
        put_pill(6, 6, false);
        put_pill(7, 6, false);
        put_pill(4, 4, false);
    }
}

// The frame is kept between calls and only mended where something was drawn the time before:
// after many frames of everything moving, appearing and vanishing, it must be the very picture a
// frame built from scratch gives.
TEST_F(DrawFrame, MovingActorsLeaveNoTrace)
{
    for (int y = 3; y <= 12; y++)
        for (int x = 3; x <= 19; x++)
            if ((x + y) % 2)
                put_pill(x, y, x == 3);
    draw_map(0);
    setting.shadows = true;
    player[0].god_mode = true;
    for (int step = 0; step < 60; step++) {
        clock(100 + 40 * step);
        chompa.x = 40 + 11 * step;
        chompa.y = 100 + 5 * (step % 7);
        chompa.rot = step % 3 ? 0.0f : 1.57f;
        chompa.flip = step % 2;
        chompa.cur_img = step % 4;
        for (int g = 0; g < 4; g++) {
            ghost[g].x = 600 - 9 * step + 17 * g;
            ghost[g].y = 60 + 90 * g + (step % 5);
            ghost[g].cur_img = step % 4;
            ghost[g].eyes = (step + g) % 5;
            ghost[g].scared = (step / 10 + g) % 3 == 0;
            ghost[g].dead = (step / 7 + g) % 4 == 0;
            ghost[g].frozen = (step / 13) % 2 == 1 && g == 2;
        }
        tool_inuse[FREEZE] = (step / 13) % 2 == 1;
        tool_inuse[SHIELDS] = (step / 9) % 2 == 1;
        bullet.state = step % 11 < 5 ? ACTIVE : INACTIVE;
        bullet.x = 100 + 16 * step;
        bullet.y = 400;
        if (step % 6 == 0)
            point[step % 32] = {50 + 10 * step, 300, 1.0f, 32, 100 + 40 * step, 100000u + step, 16, 0};
        pickup.active = step % 8 < 4 ? ACTIVE : INACTIVE;
        pickup.current = step % MAX_PICKUPS;
        tool.cntr = pickup.cntr = 100 + 40 * step;
        if (step == 30) {
            eat(4, 3);
            eat(5, 4);
        }
        frame();
    }
    Picture kept = screen();
    draw_map(0);  // a fresh maze: the next frame is built whole
    for (FPOINT &p : point)
        if (p.value)
            p.counter = game_clock();  // the same labels, not risen again
    frame();
    Picture fresh = screen();
    int differ = 0;
    for (int y = M; y < M + MAZE_H; y++)
        for (int x = M; x < M + MAZE_W; x++)
            if (!(kept.at(x, y) == fresh.at(x, y)) && differ++ < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): kept " << kept.at(x, y) << ", fresh "
                              << fresh.at(x, y);
    EXPECT_EQ(differ, 0);
}

// ---------------------------------------------------------------- ghosts
TEST_F(DrawFrame, NormalGhostIsBodyOfItsLookAndHemOfItsStep)
{
    const int g = 1;
    ghost[g].eyes = 2;
    ghost[g].cur_img = 1;
    frame();
    Picture s = screen();
    EXPECT_TRUE(near(ghost_colour(g, 2), s.at(gx(g, 25), gy(g, 0))));
    EXPECT_TRUE(near(ghost_colour(g, 2), s.at(gx(g, 25), gy(g, 43))));  // body: rows 0..43
    EXPECT_TRUE(near(ghost_colour(g, 1), s.at(gx(g, 25), gy(g, 44))));  // hem: rows 45..49 at y + 35
    EXPECT_TRUE(near(ghost_colour(g, 1), s.at(gx(g, 25), gy(g, 47))));
    EXPECT_TRUE(near(HEM_EDGE, s.at(gx(g, 25), gy(g, 48))));            // row 49, the hem's edge
    EXPECT_TRUE(near(FLOOR, s.at(gx(g, 2), gy(g, 49))));                // nothing below the hem
    for (int y = gy(g, 0); y < gy(g, 50); y++)
        EXPECT_FALSE(s.at(gx(g, 25), y) == ROW44) << "row 44 shown at screen row " << y;
}

TEST_F(DrawFrame, FrightenedGhostsFlashInTheLastThird)
{
    struct Case {
        int stimer;
        bool flash;
    };
    // stime 30: the last third starts where stime - stimer <= 10
    const Case cases[] = {{0, false}, {19, false}, {20, false}, {21, true}, {22, false},
                          {23, true}, {27, true}, {28, false}, {29, true}, {30, false}};
    const int g = 2;
    ghost[g].scared = true;
    ghost[g].stime = 30;
    ghost[g].cur_img = 3;
    for (const Case &c : cases) {
        ghost[g].stimer = c.stimer;
        frame();
        EXPECT_TRUE(near(c.flash ? ghost_colour(g, 4) : blue_ghost_colour(3), screen().at(gx(g, 25), gy(g, 25))))
            << "stimer " << c.stimer;
    }
}

// With reduced flashing a fright running out turns to the flash frame once and stays so: no
// blinking between blue and the flash frame in the last third.
TEST_F(DrawFrame, ReducedFlashingEndsAFrightWithoutBlinking)
{
    setting.calm_flashing = true;
    const int g = 2;
    ghost[g].scared = true;
    ghost[g].stime = 30;
    ghost[g].cur_img = 3;
    for (int stimer : {0, 19, 20, 21, 22, 23, 28, 29, 30}) {
        ghost[g].stimer = stimer;
        frame();
        // the last third starts where stime - stimer <= 10
        EXPECT_TRUE(near(stimer >= 20 ? ghost_colour(g, 4) : blue_ghost_colour(3), screen().at(gx(g, 25), gy(g, 25))))
            << "stimer " << stimer;
    }
}

// With ghost marks every living ghost wears a white mark on its brow (sprite point 25, 12); a
// scared ghost's mark is hollow and a white shiver line crosses its body; eyes carry no mark.
TEST_F(DrawFrame, GhostMarksTellTheGhostsAndTheirFrightApartWithoutColour)
{
    auto white = [](RGB c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    frame();
    for (int g = 0; g < 4; g++)
        EXPECT_FALSE(white(screen().at(gx(g, 25), gy(g, 12)))) << "a mark on ghost " << g << " with the switch off";

    setting.ghost_marks = true;
    frame();
    for (int g = 0; g < 4; g++) {
        EXPECT_TRUE(white(screen().at(gx(g, 25), gy(g, 12)))) << "no mark on ghost " << g;
        EXPECT_FALSE(white(screen().at(gx(g, 15), gy(g, 35)))) << "a shiver on the unscared ghost " << g;
    }
    // each ghost's mark has its own shape: the four marks differ somewhere in their 13 x 13 box
    const Picture &pic = screen();
    for (int a = 0; a < 4; a++)
        for (int b = a + 1; b < 4; b++) {
            int differ = 0;
            for (int dy = -6; dy <= 6; dy++)
                for (int dx = -6; dx <= 6; dx++)
                    differ += white(pic.at(gx(a, 25 + dx), gy(a, 12 + dy))) != white(pic.at(gx(b, 25 + dx), gy(b, 12 + dy)));
            EXPECT_GT(differ, 8) << "ghosts " << a << " and " << b << " wear the same mark";
        }

    for (GHOST &gh : ghost) {
        gh.scared = true;
        gh.stime = 30;
        gh.stimer = 0;
    }
    ghost[3].dead = true;
    frame();
    for (int g = 0; g < 3; g++) {
        EXPECT_FALSE(white(screen().at(gx(g, 25), gy(g, 12)))) << "the scared ghost " << g << "'s mark is not hollow";
        EXPECT_TRUE(white(screen().at(gx(g, 15), gy(g, 35)))) << "no shiver on the scared ghost " << g;
    }
    EXPECT_FALSE(white(screen().at(gx(3, 25), gy(3, 12)))) << "eyes going home wear a mark";
}

TEST_F(DrawFrame, GhostStatesAndShadows)
{
    struct Case {
        const char *what;
        bool dead, scared, frozen, freeze_tool;
        RGB centre;
        bool shadow;
        bool ice;
        int probe;  // a column of the sprite where only the shadow lies (eyes: 10..39, shadow 16..45)
    };
    const int g = 0;
    const Case cases[] = {
        {"chasing", false, false, false, false, ghost_colour(g, 3), true, false, 53},
        {"eyes", true, false, false, false, eyes_colour(1), true, false, 43},
        {"blue", false, true, false, false, blue_ghost_colour(2), true, false, 53},
        {"frozen", false, false, true, true, ICE, false, true, 53},
        {"frozen and blue", false, true, true, true, ICE, false, true, 53},
        {"frozen without the tool", false, false, true, false, ghost_colour(g, 3), false, false, 53},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ghost[g].x = 5 * 32;
        ghost[g].y = 5 * 32;
        ghost[g].dead = c.dead;
        ghost[g].scared = c.scared;
        ghost[g].frozen = c.frozen;
        ghost[g].eyes = c.dead ? 1 : 3;
        ghost[g].cur_img = 2;
        ghost[g].stime = 375;
        ghost[g].stimer = 0;
        tool_inuse[FREEZE] = c.freeze_tool;
        tool.cntr = game_clock();
        for (bool shadows : {true, false}) {
            setting.shadows = shadows;
            frame();
            Picture s = screen();
            EXPECT_TRUE(near(c.centre, s.at(gx(g, 25), gy(g, 25))));
            // right of the picture lies only its shadow, 6 pixels right and down
            const RGB beside = c.ice ? ICE : (c.shadow && shadows ? FLOOR_SHADOWED : FLOOR);
            EXPECT_TRUE(near(beside, s.at(gx(g, c.probe), gy(g, 25))));
            if (c.ice) {  // the ice cube reaches 19 pixels out of the cell
                EXPECT_TRUE(near(ICE, s.at(M + ghost[g].x - 19, M + ghost[g].y - 19)));
                EXPECT_TRUE(near(FLOOR, s.at(M + ghost[g].x - 20, M + ghost[g].y + 10)));
            }
        }
        EXPECT_EQ(tool_inuse[FREEZE], c.freeze_tool);
    }
}

// Dynamite can catch a frozen ghost, whose look is "none": its eyes then look down.
TEST_F(DrawFrame, EyesOfAGhostCaughtStandingStill)
{
    ghost[0].dead = true;
    ghost[0].eyes = 4;
    frame();
    EXPECT_TRUE(near(eyes_colour(0), screen().at(gx(0, 25), gy(0, 25))));
}

TEST_F(DrawFrame, FreezeEndsWhenNoGhostIsFrozen)
{
    tool_inuse[FREEZE] = true;
    tool.cntr = game_clock();
    ghost[3].frozen = true;
    frame();
    EXPECT_TRUE(tool_inuse[FREEZE]);
    ghost[3].frozen = false;
    frame();
    EXPECT_FALSE(tool_inuse[FREEZE]);
}

// ---------------------------------------------------------------- Chompa and what goes with it
TEST_F(DrawFrame, ChompaShieldRingAndLabelsWhileAlive)
{
    tool_inuse[SHIELDS] = true;
    tool.cntr = game_clock();
    player[0].god_mode = true;
    point[0].value = 500;
    point[0].x = 300;
    point[0].y = 100;
    point[0].counter = 0;
    pickup.active = ACTIVE;
    pickup.current = 0;
    const int cx = M + chompa.x, cy = M + chompa.y;
    for (bool dead : {false, true}) {
        SCOPED_TRACE(dead ? "dead" : "alive");
        chompa.dead = dead;
        frame();
        Picture s = screen();
        EXPECT_TRUE(near(CHOMPA_C, s.at(cx, cy)));
        EXPECT_TRUE(near(dead ? FLOOR : SHIELD_C, s.at(cx, cy - 35)));  // the shield's top bar
        EXPECT_EQ(!dead, !near(FLOOR, s.at(cx + 30, cy)));                // the god-mode ring
        EXPECT_EQ(!dead, anything_in(s, M + 300 - 16, M + 100, M + 300 + 16, M + 108, FLOOR));  // the label
        // the pickup lies on its cell only while Chompa lives
        const RGB item = {90, 40, 10};
        EXPECT_EQ(!dead, near(item, s.at(M + pickup.x + 16, M + pickup.y + 16)));
    }
}

TEST_F(DrawFrame, ChompaShadowAndRotation)
{
    const int cx = M + chompa.x, cy = M + chompa.y;
    for (bool shadows : {true, false}) {
        setting.shadows = shadows;
        frame();
        Picture s = screen();
        // Chompa's block spans centre -10 .. +9, its shadow -4 .. +15
        EXPECT_TRUE(near(CHOMPA_C, s.at(cx + 9, cy)));
        EXPECT_TRUE(near(shadows ? FLOOR_SHADOWED : FLOOR, s.at(cx + 13, cy + 13)));
        EXPECT_TRUE(near(FLOOR, s.at(cx - 12, cy)));
    }
}

// A label rises 2 pixels and fades a sixteenth every 32 ticks; after 16 rises it is gone.
TEST_F(DrawFrame, LabelsRiseAndFade)
{
    clock(1000);
    point[5] = {200, 150, 1.0f, 32, 1000, 700, 16, 0};
    frame();
    EXPECT_EQ(point[5].y, 150);  // too soon
    clock(1031);
    frame();
    EXPECT_EQ(point[5].moved, 0);
    clock(1032);
    frame();
    EXPECT_EQ(point[5].y, 148);
    EXPECT_EQ(point[5].moved, 1);
    EXPECT_FLOAT_EQ(point[5].colour, 15.0f / 16.0f);
    EXPECT_EQ(point[5].counter, 1032);
    for (int i = 2; i <= 16; i++) {
        clock(1000 + 32 * i);
        frame();
    }
    EXPECT_EQ(point[5].value, 0u);
    EXPECT_EQ(point[5].moved, 0);
    EXPECT_EQ(point[5].y, 150 - 32);
    // the frame moves labels by the scoring rule itself: one that has already made all its rises
    // (a shorter course than it has run) is freed at its next rise, never left to rise for ever
    point[7] = {200, 150, 1.0f, 32, 0, 900, 8, 12};
    clock(1000 + 32 * 17);
    frame();
    EXPECT_EQ(point[7].value, 0u);
    // labels stand still while Chompa is dead
    point[6] = {200, 150, 1.0f, 32, 0, 700, 16, 0};
    chompa.dead = true;
    clock(5000);
    frame();
    EXPECT_EQ(point[6].moved, 0);
}

// A floating score is large and white with a dark rim, whatever its age and whatever lies under
// it: its letters stand out from their surroundings by at least 4.5 : 1.
TEST_F(DrawFrame, LabelsReadableAtAnyAge)
{
    ASSERT_TRUE(al_init_ttf_addon());
    // the font the pack stores as the game's Verdana
    ALLEGRO_FONT *game_font = al_load_ttf_font("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 18, 0);
    ASSERT_NE(game_font, nullptr);
    ALLEGRO_FONT *was = font_verdana;
    font_verdana = game_font;
    for (int moved : {0, 12}) {
        SCOPED_TRACE(::testing::Message() << moved << " rises made");
        init_variables();
        clock(1000);
        point[0] = {300, 100, 1.0f - moved / 16.0f, 32, 1000, 5000, 16, moved};
        frame();
        Picture s = screen();
        auto white = [](RGB c) { return c.r >= 240 && c.g >= 240 && c.b >= 240; };
        auto dark = [](RGB c) { return c.r <= 40 && c.g <= 40 && c.b <= 40; };
        int top = 9999, bottom = -1, rimmed = 0;
        for (int y = M + 90; y < M + 140; y++)
            for (int x = M + 250; x < M + 350; x++) {
                if (!white(s.at(x, y)))
                    continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                bool next_to_dark = false;
                for (int d = -3; d <= 3; d++)
                    next_to_dark = next_to_dark || dark(s.at(x + d, y)) || dark(s.at(x, y + d));
                rimmed += next_to_dark;
            }
        ASSERT_GE(bottom, top) << "no label drawn";
        EXPECT_GE(bottom - top + 1, 12) << "digits at least 12 pixels high";
        EXPECT_GE(rimmed, 20) << "the white of the digits meets a dark rim";
    }
    font_verdana = was;
    al_destroy_font(game_font);
}

// ---------------------------------------------------------------- status bar
TEST_F(DrawFrame, HeartsRedForLivesThenBlue)
{
    for (int lives = 0; lives <= MAX_LIVES; lives++) {
        player[0].lives = lives;
        frame();
        Picture s = screen();
        for (int i = 0; i < MAX_LIVES; i++)
            EXPECT_TRUE(near(i < lives ? HEART_RED : HEART_BLUE, s.at(HEART_X + 28 * i + 10, STRIP_Y + 10)))
                << "lives " << lives << " slot " << i;
        EXPECT_TRUE(near(BLACK, s.at(HEART_X + 28 * 5 + 10, STRIP_Y + 10)));
        EXPECT_TRUE(near(HEART_RED, s.at(64, 575)) || lives == 0);
    }
}

TEST_F(DrawFrame, CollectedLettersScaledTo24)
{
    for (int extra : {0, 21, 10, 31}) {
        player[0].extra = extra;
        frame();
        Picture s = screen();
        for (int i = 0; i < 5; i++) {
            const bool shown = extra & (1 << i);
            const int x = LETTER_X + 24 * i;
            EXPECT_TRUE(near(shown ? tool_colour(EXTRA_E - 1 + i) : BLACK, s.at(x + 12, STRIP_Y + 12)))
                << "extra " << extra << " letter " << i;
            EXPECT_TRUE(near(shown ? tool_colour(EXTRA_E - 1 + i) : BLACK, s.at(x + 23, STRIP_Y + 23)));
        }
        EXPECT_TRUE(near(BLACK, s.at(LETTER_X + 120 + 2, STRIP_Y + 12)));
        EXPECT_TRUE(near(BLACK, s.at(LETTER_X + 12, STRIP_Y + 24)));
    }
    // 21 = E, T, A
    player[0].extra = 21;
    frame();
    Picture s = screen();
    EXPECT_TRUE(near(tool_colour(15), s.at(308 + 1, 580)));
    EXPECT_TRUE(near(tool_colour(17), s.at(356 + 1, 580)));
    EXPECT_TRUE(near(tool_colour(19), s.at(404 + 1, 580)));
}

TEST_F(DrawFrame, EnergyBarFillsTheOutlineAtFullTank)
{
    struct Case {
        int energy;
        float right;  // the bar's right edge
    };
    const Case cases[] = {{0, 600.5f}, {250, 668.5f}, {100, 627.7f}, {500, 736.5f}, {-2, 599.956f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "energy " << c.energy);
        player[0].energy = c.energy;
        frame();
        Picture s = screen();
        const int y = 588;
        for (int x = 603; x < 735; x++) {
            if (std::fabs(x + 0.5f - c.right) < 1.5f)
                continue;  // the edge pixel itself
            EXPECT_TRUE(near(x + 0.5f < c.right ? ORANGE : BLACK, s.at(x, y))) << "x " << x;
        }
        EXPECT_TRUE(near(OUTLINE, s.at(600, y)));
        EXPECT_TRUE(near(OUTLINE, s.at(736, y)));
        EXPECT_TRUE(near(OUTLINE, s.at(660, 580)));
        EXPECT_TRUE(near(OUTLINE, s.at(660, 596)));
        EXPECT_TRUE(near(BLACK, s.at(738, y)));
    }
}

TEST_F(DrawFrame, ToolIconAndTimeBar)
{
    struct Case {
        int64_t rt;
        int top;  // -1: no bar
    };
    // taken at 1000 with 6000 ticks of use: the bar's top moves down 300 pixels over the 6000
    const Case cases[] = {{1000, 32}, {4000, 182}, {2500, 107}, {6999, 331}, {7000, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "rt " << c.rt);
        settle();
        tool_inuse[TIMES5] = true;
        tool_inuse[GUN] = true;  // a later kind: TIMES5 is the one shown
        tool.cntr = 1000;
        tool.use_time = 6000;
        pickup.cntr = 1000;
        clock(c.rt);
        frame();
        Picture s = screen();
        if (c.top < 0) {
            EXPECT_FALSE(tool_inuse[TIMES5]);  // the pickup step ended the tool first
            EXPECT_TRUE(near(BLACK, s.at(784, 300)));
            EXPECT_TRUE(near(BLACK, s.at(784, 16)));
            continue;
        }
        EXPECT_TRUE(near(tool_colour(TIMES5 - 1), s.at(784, 16)));
        EXPECT_TRUE(near(tool_colour(TIMES5 - 1), s.at(768, 0)));
        EXPECT_TRUE(near(tool_colour(TIMES5 - 1), s.at(799, 31)));
        EXPECT_TRUE(near(GREEN, s.at(784, c.top + 1)));
        if (c.top > 34) {
            EXPECT_TRUE(near(BLACK, s.at(784, c.top - 2)));
        }
        EXPECT_TRUE(near(GREEN, s.at(784, 335)));
        EXPECT_TRUE(near(BLACK, s.at(784, 339)));
        EXPECT_TRUE(near(BLACK, s.at(774, 300)));  // 776 .. 792
        EXPECT_TRUE(near(BLACK, s.at(794, 300)));
    }
}

TEST_F(DrawFrame, ExtraTimeIconAndToolsThatShowNoBar)
{
    player[0].extra_time = true;
    tool_inuse[TIME] = true;  // TIME and SKULL are never shown as the tool in force
    tool_inuse[SKULL] = true;
    frame();
    Picture s = screen();
    EXPECT_TRUE(near(tool_colour(TIME - 1), s.at(784, 356)));
    EXPECT_TRUE(near(tool_colour(TIME - 1), s.at(768, 340)));
    EXPECT_TRUE(near(BLACK, s.at(784, 16)));
    EXPECT_TRUE(near(BLACK, s.at(784, 200)));
}

TEST_F(DrawFrame, ScoreAndHighScoreInNineDigitalCharacters)
{
    struct Case {
        uint32_t score;
        const char *shown;
    };
    const Case cases[] = {{123456, "   123456"}, {0, "        0"}, {987654321, "987654321"}};
    for (const Case &c : cases) {
        player[0].score = c.score;
        hiscore = c.score;
        frame();
        Picture s = screen();
        for (int i = 0; i < 9; i++) {
            const int glyph = c.shown[i] == ' ' ? 0 : c.shown[i] - '0' + 1;
            EXPECT_TRUE(near(digit_green(glyph), s.at(124 + DIGIT_W * i + 4, 6 + 5))) << c.score << " char " << i;
            EXPECT_TRUE(near(digit_green(glyph), s.at(604 + DIGIT_W * i + 4, 6 + 5))) << c.score << " char " << i;
        }
        EXPECT_TRUE(near(BLACK, s.at(124 + DIGIT_W * 9 + 2, 6 + 5)));
    }
}

TEST_F(DrawFrame, PlayerLabelAndFrameRateOnlyInTestMode)
{
    fps = 59.4;
    for (bool cheat : {false, true}) {
        setting.cheat_mode = cheat;
        frame(1);
        Picture s = screen();
        EXPECT_EQ(cheat, anything_in(s, 364, 5, 364 + 8 * 6, 5 + 8)) << "frame rate";
        EXPECT_TRUE(anything_in(s, 64, 6, 64 + 24, 14));   // "2UP"
        EXPECT_TRUE(anything_in(s, 544, 6, 544 + 16, 14)); // "HI"
    }
}

// A hot-seat game shows every player's score in the top line, the player at the keys in full
// light and underlined, the others dimmed: two players at the maze's two ends, three or four
// side by side with the best score in the bottom strip.
TEST_F(DrawFrame, HotSeatScoresShowEveryPlayerAndMarkTheOneAtTheKeys)
{
    const RGB mark = {255, 212, 46};
    // the digit drawn in full light, or dimmed
    auto digit = [](int glyph, bool lit) {
        const RGB c = digit_green(glyph);
        return lit ? c : RGB{0, (int)(c.g * 0.42f + 0.5f), 0};
    };
    auto count = [](const Picture &p, RGB c, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                n += near(c, p.at(x, y)) ? 1 : 0;
        return n;
    };
    struct Case {
        int players, cplayer;
        int left[4], right[4];  // where each player's score lies in the top line
    };
    const Case cases[] = {
        {2, 0, {32, 500}, {300, 768}},
        {2, 1, {32, 500}, {300, 768}},
        {4, 2, {32, 216, 400, 584}, {216, 400, 584, 768}},
        {3, 0, {32, 290, 530}, {270, 510, 768}},
    };
    for (const Case &c : cases) {
        players_in_game = c.players;
        for (int p = 0; p < 4; p++)
            player[p].score = 9999999u - 1111111u * (uint32_t)p;  // the digits 9, 8, 7, 6: glyphs 10 to 7
        hiscore = 0;
        level = &player[c.cplayer].level;
        frame(c.cplayer);
        Picture s = screen();
        for (int p = 0; p < c.players; p++) {
            const bool current = p == c.cplayer;
            const int glyph = 10 - p;
            const int x0 = c.left[p], x1 = c.right[p];
            const std::string what = std::to_string(c.players) + " players, player " + std::to_string(p + 1) +
                                     (current ? " at the keys" : "");
            EXPECT_GT(count(s, digit(glyph, current), x0, 0, x1, MAZE_TOP), 100) << what;
            if (!current) {
                EXPECT_EQ(count(s, digit(glyph, true), x0, 0, x1, MAZE_TOP), 0) << what;
            }
            EXPECT_EQ(count(s, mark, x0, 0, x1, MAZE_TOP) > 20, current) << what;
        }
        // the best score: between the two, or after the letters at the bottom
        if (c.players == 2) {
            EXPECT_GT(count(s, digit(10, true), 300, 0, 500, MAZE_TOP), 100) << "the best score of two";
        } else {
            EXPECT_GT(count(s, digit(10, true), 430, STRIP_Y, 600, HEIGHT), 100) << "the best score of " << c.players;
        }
    }
    players_in_game = 1;
}

// ---------------------------------------------------------------- speeds
TEST_F(DrawFrame, NormalSpeedsReturnOnceNoToolIsShown)
{
    // the tick after the bar only ends the bar (and its tick sound); the speeds return at the
    // tick after that, whether sound is on or off: the sound setting never changes play
    for (bool sound : {false, true}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        setting.sound_on = sound;
        tool_inuse[SPEED] = true;
        tool.cntr = game_clock();
        chompa.ts = 90;
        ghost[0].ts = 30;
        frame();
        EXPECT_EQ(chompa.ts, 90);
        EXPECT_EQ(ghost[0].ts, 30);
        tool_inuse[SPEED] = false;
        frame();
        EXPECT_EQ(chompa.ts, 90);
        frame();
        EXPECT_EQ(chompa.ts, 60);
        EXPECT_EQ(ghost[0].ts, 60);
        EXPECT_EQ(game_time.chompa_period, clock_period(60));
        EXPECT_EQ(game_time.ghost_period, clock_period(60));
    }
}

// A look at a whole frame as a player would see it, saved for review.
TEST_F(DrawFrame, SavesAComposedFrame)
{
    for (int y = 2; y < 15; y++)
        for (int x = 2; x < 21; x++)
            if ((x + y) % 3)
                put_pill(x, y, (x * y) % 17 == 0);
    for (int x = 0; x < MAPX; x++)
        level->map[0][x] = level->map[16][x] = {uint8_t(x % 2 ? 11 : 6), false, false, false};
    draw_map(0);
    player[0].lives = 2;
    player[0].extra = 21;
    player[0].energy = 250;
    player[0].score = 123456;
    hiscore = 500000;
    tool_inuse[TIMES5] = true;
    clock(4000);
    tool.cntr = 1000;
    pickup.cntr = 1000;
    ghost[1].scared = true;
    point[0] = {300, 200, 0.8f, 32, 4000, 2500, 16, 3};
    frame();
    Picture s = screen();
    s.save("draw_frame.png");
    EXPECT_TRUE(near(HEART_RED, s.at(92 + 10, 585)));
}

}  // namespace
