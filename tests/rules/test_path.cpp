// The queue of grid points and the distance map the ghosts steer by.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <deque>
#include <utility>

#include "vnt_random.h"
#include "play_fixture.h"
#include "vec2d_stack.h"

namespace {

// ---------------------------------------------------------------- the queue

TEST(Vec2dStack, FirstInFirstOut)
{
    // The points are stored as two four-byte ints, which is where the element size of 8 comes
    // from.
    STACK_TYPE s;
    ASSERT_TRUE(stack_init(&s));
    EXPECT_EQ(s.element_size, 8u);
    EXPECT_TRUE(stack_is_empty(&s));
    ASSERT_TRUE(stack_push(&s, 1, 1));
    ASSERT_TRUE(stack_push(&s, 2, 2));
    ASSERT_TRUE(stack_push(&s, 3, 3));
    EXPECT_EQ(stack_size(&s), 3u);
    // the newest point sits at index 0, the oldest at the top
    EXPECT_EQ(s.data[0].x, 3);
    EXPECT_EQ(s.data[2].x, 1);
    for (int want = 1; want <= 3; want++) {
        int x = -7, y = -7;
        ASSERT_TRUE(stack_pop(&s, &x, &y));
        EXPECT_EQ(x, want);
        EXPECT_EQ(y, want);
    }
    // The sentinels differ from each other, so a failed pop that wrote either output, or swapped
    // the two, would show. Callers may rely on an empty pop leaving their variables as they were.
    int x = -7, y = -9;
    EXPECT_FALSE(stack_pop(&s, &x, &y));
    EXPECT_EQ(x, -7);
    EXPECT_EQ(y, -9);
    stack_destroy(&s);
    EXPECT_EQ(s.data, nullptr);
    EXPECT_EQ(s.max_size, 0u);
    EXPECT_EQ(s.top, 0u);
}

TEST(Vec2dStack, RoomDoublesWhenFull)
{
    STACK_TYPE s;
    ASSERT_TRUE(stack_init(&s));
    // Growth happens only in a push that finds the queue full. Push 1 fits the initial single
    // slot, push 2 doubles to 2, push 3 to 4, push 5 to 8 and push 9 to 16. After pushes 1, 2, 4
    // and 8 the queue is therefore exactly full, and stack_is_full must say so.
    EXPECT_EQ(s.max_size, 1u);
    // capacity after each of the first nine pushes
    const unsigned int room[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
    for (int i = 0; i < 9; i++) {
        ASSERT_TRUE(stack_push(&s, i, -i));
        EXPECT_EQ(s.max_size, room[i]) << "after push " << i + 1;
        EXPECT_EQ(stack_is_full(&s), s.top == s.max_size);
    }
    for (int i = 0; i < 9; i++) {
        int x, y;
        ASSERT_TRUE(stack_pop(&s, &x, &y));
        EXPECT_EQ(x, i);
        EXPECT_EQ(y, -i);
    }
    stack_destroy(&s);
}

TEST(Vec2dStack, ShrinkKeepsOrderAndGrowsBack)
{
    STACK_TYPE s;
    ASSERT_TRUE(stack_init(&s));
    for (int i = 0; i < 5; i++)
        ASSERT_TRUE(stack_push(&s, i, i));
    // Five pushes left room for 8, and shrinking cuts that to the five points in use without
    // disturbing their order.
    ASSERT_TRUE(stack_shrink(&s));
    EXPECT_EQ(s.max_size, 5u);
    int x, y;
    ASSERT_TRUE(stack_pop(&s, &x, &y));
    EXPECT_EQ(x, 0);
    while (stack_pop(&s, &x, &y)) {
    }
    // With nothing stored the capacity drops to 0. Doubling 0 gives 0, so the next push has to
    // treat an empty allocation as a case of its own.
    ASSERT_TRUE(stack_shrink(&s));
    EXPECT_EQ(s.max_size, 0u);
    // an emptied queue takes points again
    ASSERT_TRUE(stack_push(&s, 7, 8));
    ASSERT_TRUE(stack_push(&s, 9, 10));
    ASSERT_TRUE(stack_pop(&s, &x, &y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    stack_destroy(&s);
    // and so does a destroyed one
    ASSERT_TRUE(stack_push(&s, 1, 2));
    ASSERT_TRUE(stack_pop(&s, &x, &y));
    EXPECT_EQ(x, 1);
    stack_destroy(&s);
}

TEST(Vec2dStack, PushThatCannotGrowChangesNothing)
{
    // a queue whose capacity can no longer double refuses the point instead of overrunning
    STACK_ELEMENT one{5, 6};
    // Doubling 0x80000000 wraps to 0 in 32 bits, so the push must refuse before it reallocates or
    // moves anything. The data pointer refers to a single local element, which is also why this
    // queue is never passed to stack_destroy.
    STACK_TYPE s{&one, 8, 0x80000000u, 0x80000000u};
    EXPECT_FALSE(stack_push(&s, 1, 1));
    EXPECT_EQ(s.data, &one);
    EXPECT_EQ(s.max_size, 0x80000000u);
    EXPECT_EQ(s.top, 0x80000000u);
    EXPECT_EQ(one.x, 5);
}

// ---------------------------------------------------------------- the distance map

// A plain breadth-first search over the same cells, wrapping at the edges.
void reference_path(int out[MAPY][MAPX], const LEVEL &lv, MAP dest)
{
    // Here -1 means open but not reached yet and 999 means closed. Cells the search never gets to
    // keep these values in the result.
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++)
            out[y][x] = open_cell(&lv, x, y) ? -1 : 999;
    // A closed destination is marked 1 and the search ends there, so every open cell stays at -1.
    if (out[dest.y][dest.x] != -1) {
        out[dest.y][dest.x] = 1;
        return;
    }
    std::deque<std::pair<int, int>> q{{dest.x, dest.y}};
    out[dest.y][dest.x] = 0;
    while (!q.empty()) {
        auto [x, y] = q.front();
        q.pop_front();
        // Adding MAPX - 1 instead of subtracting 1 keeps the left operand of % from going
        // negative: from x = 0 the left neighbour is 22 on a map 23 wide.
        const int nx[4] = {(x + 1) % MAPX, (x + MAPX - 1) % MAPX, x, x};
        const int ny[4] = {y, y, (y + 1) % MAPY, (y + MAPY - 1) % MAPY};
        for (int k = 0; k < 4; k++) {
            // The distance is written before the cell is queued, so no cell enters the queue
            // twice. Since the queue is first in, first out, the first distance written is also
            // the shortest.
            if (out[ny[k]][nx[k]] == -1) {
                out[ny[k]][nx[k]] = out[y][x] + 1;
                q.push_back({nx[k], ny[k]});
            }
        }
    }
}

class PathTest : public PlayTest {};

TEST_F(PathTest, WallDestinationSearchesNothing)
{
    LEVEL lv = make_level(open_rows({3, 4, 8}));
    int map[MAPY][MAPX];
    // Row 0 is not among the opened rows, so the destination is a wall.
    get_path(map, &lv, MAP{5, 0});
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++) {
            int want = (x == 5 && y == 0) ? 1 : (open_cell(&lv, x, y) ? -1 : 999);
            ASSERT_EQ(map[y][x], want) << "cell " << x << "," << y;
        }
}

TEST_F(PathTest, EnclosedAreaLeavesTheRestUnreached)
{
    auto rows = open_rows({2});
    rows[10] = "#####   ###############";  // a pocket of three cells with no way out
    rows[12] = "  ..  ";                  // two cells open at the left edge, partner column is wall
    LEVEL lv = make_level(rows);
    int map[MAPY][MAPX];
    get_path(map, &lv, MAP{6, 10});
    EXPECT_EQ(map[10][5], 1);
    EXPECT_EQ(map[10][6], 0);
    EXPECT_EQ(map[10][7], 1);
    // Open cells outside the pocket read -1, which keeps them distinct from walls at 999.
    EXPECT_EQ(map[2][0], -1);
    EXPECT_EQ(map[2][22], -1);
    EXPECT_EQ(map[12][3], -1);
    EXPECT_EQ(map[0][0], 999);
}

TEST_F(PathTest, DistancesRunThroughTheEdges)
{
    LEVEL lv = make_level(open_rows({5}));
    int map[MAPY][MAPX];
    get_path(map, &lv, MAP{0, 5});
    EXPECT_EQ(map[5][0], 0);
    EXPECT_EQ(map[5][22], 1);
    // Cell 11 is 11 steps to the right of 0, while cell 12 is 23 - 12 = 11 steps through the left
    // edge.
    EXPECT_EQ(map[5][11], 11);
    EXPECT_EQ(map[5][12], 11);  // the far side is reached both ways round
    EXPECT_EQ(map[5][21], 2);

    // a column open from top to bottom: row 16 is a step from row 0
    auto rows = open_rows({});
    for (auto &r : rows)
        r[9] = ' ';
    LEVEL col = make_level(rows);
    get_path(map, &col, MAP{9, 16});
    EXPECT_EQ(map[0][9], 1);
    // Going straight up from row 16 takes 8 steps and wrapping through row 0 takes 9, so the
    // direct way must win.
    EXPECT_EQ(map[8][9], 8);
}

TEST_F(PathTest, AgreesWithPlainBreadthFirstSearch)
{
    // A fixed seed makes the forty mazes the same on each run, so a reported maze number can be
    // reproduced.
    seed_random(rules_random, 2024);
    for (int maze = 0; maze < 40; maze++) {
        std::vector<std::string> rows(MAPY, std::string(MAPX, ' '));
        // About 35 in 100 cells become walls, and two thirds of the remaining ones hold a pill.
        // That is dense enough to create cut-off areas as well as long detours.
        for (auto &r : rows)
            for (char &c : r)
                c = rules_rand() % 100 < 35 ? '#' : (rules_rand() % 3 ? '.' : ' ');
        LEVEL lv = make_level(rows);
        // The destination is drawn from the whole grid, so it can land on a wall as well as on an
        // open cell. Braces evaluate left to right, which fixes x as the first draw.
        MAP dest{(uint8_t)(rules_rand() % MAPX), (uint8_t)(rules_rand() % MAPY)};
        int got[MAPY][MAPX], want[MAPY][MAPX];
        get_path(got, &lv, dest);
        reference_path(want, lv, dest);
        for (int y = 0; y < MAPY; y++)
            for (int x = 0; x < MAPX; x++)
                ASSERT_EQ(got[y][x], want[y][x])
                    << "maze " << maze << " dest " << (int)dest.x << "," << (int)dest.y << " cell " << x << ","
                    << y;
    }
}

TEST_F(PathTest, FullOpenMazeDistances)
{
    LEVEL lv = make_level(std::vector<std::string>(MAPY, std::string(MAPX, ' ')));
    int map[MAPY][MAPX];
    get_path(map, &lv, MAP{11, 8});
    int largest = 0;
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++) {
            // Without walls the distance is the shorter way round on each axis, added up. For cell
            // (22, 16), dx is 11 against 12 the other way and dy is 8 against 9, giving 19, the
            // largest value on the map.
            int dx = std::abs(x - 11), dy = std::abs(y - 8);
            ASSERT_EQ(map[y][x], std::min(dx, MAPX - dx) + std::min(dy, MAPY - dy));
            largest = std::max(largest, map[y][x]);
        }
    EXPECT_EQ(largest, 11 + 8);
}

}  // namespace
