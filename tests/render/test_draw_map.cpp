// The maze picture: floor, markers, teleports, walls, wall shadows and the shadows that wrap
// across the maze edges.
#include "draw_fixture.h"

using namespace drawtest;

namespace {

class DrawMap : public DrawTest {
protected:
    // A wall cell showing wall piece `piece` (0..15).
    void wall(int x, int y, int piece) { level->map[y][x] = {uint8_t(piece + 1), false, false, false}; }
    void pill(int x, int y) { level->map[y][x] = {1, true, false, false}; }
};

TEST_F(DrawMap, FloorWallsAndTheirShadows)
{
    wall(10, 5, 0);
    for (bool shadows : {true, false}) {
        SCOPED_TRACE(shadows ? "shadows on" : "shadows off");
        setting.shadows = shadows;
        draw_map(0);
        Picture m = maze();
        EXPECT_TRUE(near(FLOOR, m.at(0 + 16, 100)));
        EXPECT_TRUE(near(FLOOR, m.at(735, 543)));
        EXPECT_TRUE(near(wall_colour(0), m.at(320, 160)));  // the piece's own cell, corner to corner
        EXPECT_TRUE(near(wall_colour(0), m.at(351, 191)));
        // the shadow falls 6 pixels right and down onto the floor
        const RGB dark = shadows ? FLOOR_SHADOWED : FLOOR;
        EXPECT_TRUE(near(dark, m.at(352, 170)));
        EXPECT_TRUE(near(dark, m.at(357, 197)));
        EXPECT_TRUE(near(dark, m.at(330, 197)));
        EXPECT_TRUE(near(FLOOR, m.at(358, 170)));  // 7 pixels right: past the shadow
        EXPECT_TRUE(near(FLOOR, m.at(330, 198)));
        EXPECT_TRUE(near(FLOOR, m.at(352, 165)));  // above the shadow's top
    }
}

TEST_F(DrawMap, LaterWallsCoverEarlierShadows)
{
    wall(10, 5, 0);
    wall(11, 5, 3);  // the shadow of (10, 5) falls onto (11, 5), which is drawn after it
    draw_map(0);
    Picture m = maze();
    EXPECT_TRUE(near(wall_colour(3), m.at(354, 170)));
    EXPECT_TRUE(near(FLOOR_SHADOWED, m.at(384, 170)));  // (11, 5)'s own shadow
}

TEST_F(DrawMap, EveryWallPieceComesFromTheLevelsLineSet)
{
    for (int k = 0; k < 16; k++)
        wall(k + 2, 10, k);
    setting.shadows = false;
    draw_map(0);
    Picture m = maze();
    for (int k = 0; k < 16; k++)
        EXPECT_TRUE(near(wall_colour(k), m.at((k + 2) * 32 + 16, 10 * 32 + 16))) << "piece " << k;
}

// Thick walls: a quarter of a wall cell that touches two joined neighbours with a wall on the
// diagonal between them lies inside a solid block, and comes from the set's solid piece; every
// other quarter comes from the cell's own piece. A set without the solid piece draws every cell
// whole from its own piece, as sets always did.
TEST_F(DrawMap, QuartersInsideSolidBlocksComeFromTheSolidPiece)
{
    const RGB FILL = {250, 60, 60};
    const char *const rows[] = {
        // columns 4..12 of rows 4..8
        "###..#...",  // a 3 x 3 block; a pillar at (9, 4)
        "###...#..",  // (10, 5) touches the pillar only at a corner
        "###......",
        "......##.",  // an L of three walls: the open diagonal (11, 8) keeps the inner corner
        "......#..",
    };
    for (int r = 0; r < 5; r++)
        for (int c = 0; rows[r][c]; c++)
            if (rows[r][c] == '#') {
                auto at = [&](int dx, int dy) {
                    const int rr = r + dy, cc = c + dx;
                    return rr >= 0 && rr < 5 && cc >= 0 && rows[rr][cc] == '#';
                };
                wall(4 + c, 4 + r, (at(0, -1) ? 1 : 0) | (at(1, 0) ? 2 : 0) | (at(0, 1) ? 4 : 0) | (at(-1, 0) ? 8 : 0));
            }
    // Across the maze edge nothing joins: (0, 12) joins up and, as a level file may say, left,
    // and the diagonal (22, 11) beyond the edge is a wall; (0, 11) and (22, 11) are walls.
    wall(0, 12, 1 | 8);
    wall(0, 11, 4);
    wall(22, 11, 0);

    struct Case {
        const char *what;
        int x, y;
        int piece;
        const char *fill;  // the quarters from the solid piece: top-left, top-right, bottom-left, bottom-right
    };
    const Case cases[] = {
        {"inside the block", 5, 5, 15, "XXXX"},
        {"block corner", 4, 4, 6, "...X"},
        {"block edge", 5, 4, 14, "..XX"},
        {"block side", 6, 5, 13, "X.X."},
        {"lone pillar", 9, 4, 0, "...."},
        {"diagonal neighbour only", 10, 5, 0, "...."},
        {"inner corner of an L", 10, 7, 6, "...."},
        {"across the maze edge", 0, 12, 9, "...."},
    };
    setting.shadows = false;
    for (bool has_fill : {true, false}) {
        SCOPED_TRACE(has_fill ? "a set with the solid piece" : "an older set of 16 pieces");
        lines[0][SOLID_WALL_PIECE] = has_fill ? solid(TILE_SIZE, TILE_SIZE, FILL) : nullptr;
        draw_map(0);
        Picture m = maze();
        for (const Case &c : cases)
            for (int q = 0; q < 4; q++) {
                const int px = c.x * 32 + 8 + 16 * (q % 2), py = c.y * 32 + 8 + 16 * (q / 2);
                const RGB want = c.fill[q] == 'X' && has_fill ? FILL : wall_colour(c.piece);
                EXPECT_TRUE(near(want, m.at(px, py))) << c.what << ", quarter " << q;
                // the quarters meet exactly at the cell's middle
                EXPECT_TRUE(near(want, m.at(px + (q % 2 ? -7 : 7), py + (q / 2 ? -7 : 7)))) << c.what << ", quarter " << q;
            }
        if (lines[0][SOLID_WALL_PIECE])
            al_destroy_bitmap(lines[0][SOLID_WALL_PIECE]);
        lines[0][SOLID_WALL_PIECE] = nullptr;
    }
}

// A wall that runs out through the bottom edge casts the top 6 rows of its shadow into the first
// row, under a wall of that row, as if the maze went on; the strip shows on the floor right of it.
TEST_F(DrawMap, WallsLeavingTheBottomShadowTheTopRow)
{
    struct Case {
        const char *what;
        int bottom;   // piece at (5, 16): -1 floor, -2 a pill, else a piece index
        bool strip;
    };
    const Case cases[] = {
        {"piece 6 runs down", 6, true},
        {"piece 4 runs down", 4, true},
        {"piece 15 runs down", 15, true},
        {"piece 2 does not run down", 2, false},
        {"piece 3 does not run down", 3, false},
        {"floor below", -1, false},
        {"a pill below", -2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        wall(5, 0, 1);
        if (c.bottom >= 0)
            wall(5, 16, c.bottom);
        else if (c.bottom == -2)
            pill(5, 16);
        for (bool shadows : {true, false}) {
            setting.shadows = shadows;
            draw_map(0);
            Picture m = maze();
            const RGB strip = c.strip && shadows ? FLOOR_SHADOWED : FLOOR;
            // (5, 0) covers 160..191; the strip spills over into 192..197 of row 0..5
            EXPECT_TRUE(near(strip, m.at(192, 0)));
            EXPECT_TRUE(near(strip, m.at(197, 5)));
            EXPECT_TRUE(near(FLOOR, m.at(198, 2)));
            EXPECT_TRUE(near(wall_colour(1), m.at(191, 2)));
        }
    }
}

TEST_F(DrawMap, WallsLeavingTheRightShadowTheFirstColumn)
{
    struct Case {
        const char *what;
        int right;  // piece at (22, 7): -1 floor, else a piece index
        bool strip;
    };
    const Case cases[] = {
        {"piece 2 runs right", 2, true},
        {"piece 6 runs right", 6, true},
        {"piece 4 does not run right", 4, false},
        {"piece 1 does not run right", 1, false},
        {"floor right", -1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        wall(0, 7, 0);
        if (c.right >= 0)
            wall(22, 7, c.right);
        draw_map(0);
        Picture m = maze();
        // (0, 7) covers rows 224..255; the strip spills into rows 256..261 of columns 0..5
        const RGB strip = c.strip ? FLOOR_SHADOWED : FLOOR;
        EXPECT_TRUE(near(strip, m.at(0, 256)));
        EXPECT_TRUE(near(strip, m.at(5, 261)));
        EXPECT_TRUE(near(FLOOR, m.at(2, 262)));
        EXPECT_TRUE(near(FLOOR, m.at(6, 256)) || near(FLOOR_SHADOWED, m.at(6, 256)));
    }
}

TEST_F(DrawMap, PillCellsAreNotWallsHere)
{
    level->map[4][4] = {7, true, false, false};  // tile 7 is a pill picture, not wall piece 6
    draw_map(0);
    Picture m = maze();
    EXPECT_TRUE(near(FLOOR, m.at(4 * 32 + 16, 4 * 32 + 16)));
    EXPECT_TRUE(near(FLOOR, m.at(4 * 32 + 35, 4 * 32 + 35)));  // and no shadow
}

TEST_F(DrawMap, GhostSpawnMarkersAreTintedPerGhost)
{
    const RGB tint[4] = {{255, 128, 128}, {128, 255, 128}, {128, 255, 255}, {255, 128, 255}};
    draw_map(0);
    Picture m = maze();
    for (int g = 0; g < 4; g++)
        EXPECT_TRUE(near(tint[g], m.at(ghost[g].spawn.x * 32 + 16, ghost[g].spawn.y * 32 + 16))) << "ghost " << g;
}

TEST_F(DrawMap, PickupMarkerOnlyOnNormalLevels)
{
    const int px = level->pickup.x * 32 + 16, py = level->pickup.y * 32 + 16;
    draw_map(0);
    EXPECT_TRUE(near({191, 191, 191}, maze().at(px, py)));
    player[0].bonus_level = 2;
    draw_map(0);
    Picture m = maze();
    EXPECT_TRUE(near(FLOOR, m.at(px, py)));
    // ghost markers and teleports still show on a bonus level
    level->teleport[0] = {3, 3};
    draw_map(0);
    EXPECT_TRUE(near(TELEPORT, maze().at(3 * 32 + 16, 3 * 32 + 16)));
    EXPECT_TRUE(near({255, 128, 128}, maze().at(ghost[0].spawn.x * 32 + 16, ghost[0].spawn.y * 32 + 16)));
}

TEST_F(DrawMap, Teleports)
{
    struct Case {
        MAP a, b;
    };
    const Case cases[] = {
        {{0, 8}, {22, 8}},
        {{0, 8}, {NO_TELEPORT, NO_TELEPORT}},  // a lone teleport
        {{NO_TELEPORT, NO_TELEPORT}, {NO_TELEPORT, NO_TELEPORT}},
        {{NO_TELEPORT, 3}, {10, 16}},
    };
    for (const Case &c : cases) {
        level->teleport[0] = c.a;
        level->teleport[1] = c.b;
        draw_map(0);
        Picture m = maze();
        for (MAP t : {c.a, c.b}) {
            SCOPED_TRACE(::testing::Message() << "teleport (" << int(t.x) << ", " << int(t.y) << ")");
            if (t.x < NO_TELEPORT) {
                EXPECT_TRUE(near(TELEPORT, m.at(t.x * 32, t.y * 32)));
                EXPECT_TRUE(near(TELEPORT, m.at(t.x * 32 + 31, t.y * 32 + 31)));
            }
        }
        EXPECT_TRUE(c.a.x < NO_TELEPORT || near(FLOOR, m.at(16, 8 * 32 + 16)));
    }
    level->teleport[0] = {0, 8};
    draw_map(0);
    EXPECT_TRUE(near(TELEPORT, maze().at(0, 256)));
}

TEST_F(DrawMap, KeepsTheCallersTarget)
{
    al_set_target_backbuffer(display);
    draw_map(0);
    EXPECT_EQ(al_get_target_bitmap(), al_get_backbuffer(display));
    ALLEGRO_BITMAP *other = al_create_bitmap(8, 8);
    al_set_target_bitmap(other);
    draw_map(0);
    EXPECT_EQ(al_get_target_bitmap(), other);
    al_set_target_backbuffer(display);
    al_destroy_bitmap(other);
}

// Level files are checked when they are read; a picture number out of range still draws a maze.
TEST_F(DrawMap, OutOfRangePictureNumbersStillDrawAMaze)
{
    level->background = 200;
    level->line_set = 250;
    level->map[3][3] = {40, false, false, false};  // no wall piece 39
    wall(4, 3, 5);
    draw_map(0);
    Picture m = maze();
    EXPECT_TRUE(near(FLOOR, m.at(3 * 32 + 16, 3 * 32 + 16)));
    EXPECT_TRUE(near(wall_colour(5), m.at(4 * 32 + 16, 3 * 32 + 16)));
}

}  // namespace
