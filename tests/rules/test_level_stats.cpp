// Maze measures: ways out, corridors, distances, tunnels and teleports, mirror images, and the
// difference between two mazes, on small mazes whose figures can be counted by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_stats.h"
#include "level_text.h"

namespace {

// A ring of three rows: Chompa at its top-left corner, the four ghosts below it, a power pill at
// the far corner, 22 steps away either way round. Rows past 3 are wall.
const std::vector<std::string> RING = {
    "#C....................#",
    "#.###################.#",
    "#1234P...............o#",
};

struct CELL_CHANGE {
    int x, y;
    char c;
};

LEVEL maze(std::vector<CELL_CHANGE> changes = {})
{
    std::vector<std::string> rows(17, std::string(23, '#'));
    for (size_t i = 0; i < RING.size(); i++)
        rows[i + 1] = RING[i];
    for (const CELL_CHANGE &ch : changes)
        rows[ch.y][ch.x] = ch.c;
    std::string text = "line_set 0\nbackground 0\npill 1\npower_pill 25\nvalidated yes\n";
    for (int y = 0; y < 17; y++)
        text += std::to_string(y) + " " + rows[y] + "\n";
    LEVEL lv{};
    std::string errors;
    EXPECT_TRUE(parse_level_text(text, "ring.txt", lv, errors)) << errors;
    return lv;
}

TEST(LevelStats, MeasuresTheFixtures)
{
    struct CASE {
        const char *what;
        std::vector<CELL_CHANGE> changes;
        int pills, power, junctions, straight;
        double corridor;
        int tunnels, teleports, teleport_steps, ghost_steps, power_steps;
        bool mirrored;
    };
    const CASE cases[] = {
        // one ring without a choice: the whole of it is one corridor
        {"ring", {}, 37, 1, 0, 21, 44.0, 0, 0, -1, 2, 22, true},
        // a bar across the middle: two junctions, corridors of 22, 22 and 2 steps from each
        {"bar", {{11, 2, '.'}}, 38, 1, 2, 21, 46.0 / 3, 0, 0, -1, 2, 22, true},
        // a side tunnel on row 1 makes junctions of both corners and brings the power pill to 5
        // steps; the nearer teleport is 8 steps away, the far one 9 through the tunnel
        {"tunnel and teleports",
         {{11, 2, '.'}, {0, 1, '.'}, {22, 1, '.'}, {7, 3, 'T'}, {15, 1, 'T'}},
         38, 1, 4, 23, 0, 1, 1, 8, 2, 5, true},
        // a niche on the left only: no longer a mirror image
        {"niche", {{3, 2, '.'}}, 38, 1, 2, 21, 0, 0, 0, -1, 2, 22, false},
    };
    for (const CASE &c : cases) {
        const LEVEL_STATS s = level_stats(maze(c.changes));
        EXPECT_EQ(s.pills, c.pills) << c.what;
        EXPECT_EQ(s.power_pills, c.power) << c.what;
        EXPECT_EQ(s.junctions, c.junctions) << c.what;
        EXPECT_EQ(s.longest_straight, c.straight) << c.what;
        if (c.corridor > 0) {
            EXPECT_NEAR(s.mean_corridor, c.corridor, 1e-9) << c.what;
        }
        EXPECT_EQ(s.tunnels, c.tunnels) << c.what;
        EXPECT_EQ(s.teleports, c.teleports) << c.what;
        EXPECT_EQ(s.teleport_steps, c.teleport_steps) << c.what;
        EXPECT_EQ(s.ghost_steps, c.ghost_steps) << c.what;
        ASSERT_EQ(s.power_steps.size(), 1u) << c.what;
        EXPECT_EQ(s.power_steps[0], c.power_steps) << c.what;
        EXPECT_EQ(s.mirrored, c.mirrored) << c.what;
    }
}

TEST(LevelStats, CountsDeadEnds)
{
    // niches of one cell below the ring's bottom row, and one of two cells
    const struct {
        std::vector<CELL_CHANGE> changes;
        int dead_ends, junctions;
    } cases[] = {
        {{}, 0, 0},
        {{{8, 4, '.'}}, 1, 1},
        {{{8, 4, '.'}, {12, 4, '.'}}, 2, 2},
        {{{8, 4, '.'}, {8, 5, '.'}}, 1, 1},
    };
    for (const auto &c : cases) {
        const LEVEL_STATS s = level_stats(maze(c.changes));
        EXPECT_EQ(s.dead_ends, c.dead_ends) << c.changes.size();
        EXPECT_EQ(s.junctions, c.junctions) << c.changes.size();
    }
}

TEST(LevelStats, PowerPillsNearestFirstAndTheLineForTheTool)
{
    // a second power pill next to Chompa, and one walled in where nothing reaches it
    const LEVEL lv = maze({{2, 1, 'o'}, {11, 8, 'o'}});
    const LEVEL_STATS s = level_stats(lv);
    EXPECT_EQ(s.power_steps, (std::vector<int>{-1, 1, 22}));
    const std::string line = format_level_stats(s);
    EXPECT_NE(line.find("pills=36 power=3 junctions=0 dead_ends=0 straight=21 corridor=45.00 tunnels=0 teleports=0 "
                        "teleport_steps=-1 ghost_steps=2 power_steps=-1,1,22 mirrored=yes difficulty="),
              std::string::npos)
        << line;
}

TEST(LevelStats, MoreWaysOutScoreEasier)
{
    const double ring = level_stats(maze()).difficulty;
    const double bar = level_stats(maze({{11, 2, '.'}})).difficulty;
    const double bars = level_stats(maze({{11, 2, '.'}, {6, 2, '.'}, {16, 2, '.'}})).difficulty;
    EXPECT_GT(ring, bar);
    EXPECT_GT(bar, bars);
    // ghosts born next to Chompa make it harder than ghosts across the maze
    const double far = level_stats(maze({{1, 3, '.'}, {2, 3, '.'}, {3, 3, '.'}, {4, 3, '.'},
                                         {17, 3, '1'}, {18, 3, '2'}, {19, 3, '3'}, {20, 3, '4'}}))
                           .difficulty;
    EXPECT_GT(ring, far);
}

TEST(LevelStats, DifferenceCountsCellsThatChangeBetweenOpenAndWall)
{
    const LEVEL ring = maze();
    EXPECT_EQ(level_difference(ring, ring), 0);
    // a pill turned into a power pill or floor is no change of the walls
    EXPECT_EQ(level_difference(ring, maze({{5, 1, 'o'}, {6, 1, '_'}})), 0);
    EXPECT_EQ(level_difference(ring, maze({{11, 2, '.'}})), 1);
    EXPECT_EQ(level_difference(ring, maze({{11, 2, '.'}, {5, 1, '#'}, {0, 1, '.'}})), 3);
}

}  // namespace
