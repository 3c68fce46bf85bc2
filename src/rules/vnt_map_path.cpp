// The ghosts' sense of direction: a distance map of the maze and the choice made from it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vnt_random.h"
#include "vec2d_stack.h"
#include "vnt_main.h"
#include "vnt_play.h"

// ---------------------------------------------------------------- distance map

void get_path(int path_node[MAPY][MAPX], LEVEL *lp, MAP dest)
{
    bool closed[MAPY][MAPX];
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            bool open = open_cell(lp, x, y);
            path_node[y][x] = open ? -1 : 999;
            closed[y][x] = !open;
        }
    }
    // a wall as destination: nothing to flood, and dir reads the 1 as "wander"
    if (path_node[dest.y][dest.x] != -1) {
        path_node[dest.y][dest.x] = 1;
        return;
    }
    path_node[dest.y][dest.x] = 0;
    closed[dest.y][dest.x] = true;

    // Without a queue the map stays unsearched (every open cell unreached) and the ghosts wander
    // until the next search; that is better than ending the game and losing its scores.
    STACK_TYPE open_stack, check_stack;
    if (!stack_init(&open_stack)) {
        std::printf("Error: Failed to initialize open_stack.\n");
        path_node[dest.y][dest.x] = -1;
        return;
    }
    if (!stack_init(&check_stack)) {
        std::printf("Error: Failed to initialize check_stack.\n");
        stack_destroy(&open_stack);
        path_node[dest.y][dest.x] = -1;
        return;
    }

    stack_push(&open_stack, dest.x, dest.y);
    int cx, cy;
    while (stack_pop(&open_stack, &cx, &cy)) {
        int cn = path_node[cy][cx] + 1;
        stack_push(&check_stack, cx, cy - 1);
        stack_push(&check_stack, cx - 1, cy);
        stack_push(&check_stack, cx + 1, cy);
        stack_push(&check_stack, cx, cy + 1);
        int nx, ny;
        while (stack_pop(&check_stack, &nx, &ny)) {
            // distances run through the maze edges, as Chompa and the ghosts do
            if (nx == -1)
                nx = MAPX - 1;
            else if (nx == MAPX)
                nx = 0;
            if (ny == -1)
                ny = MAPY - 1;
            else if (ny == MAPY)
                ny = 0;
            if (!closed[ny][nx] && path_node[ny][nx] == -1) {
                path_node[ny][nx] = cn;
                // a cell whose push fails keeps its distance but is not flooded from: the cells
                // behind it stay unreached, which dir treats as allowed but unranked
                stack_push(&open_stack, nx, ny);
            }
        }
        closed[cy][cx] = true;
    }
    stack_destroy(&open_stack);
    stack_destroy(&check_stack);
}

// ---------------------------------------------------------------- choosing a way

// The map shared by all four ghosts, the destination it was made for, and the walls it was made
// on: a new level (or another player's maze) with the same destination must not reuse it.
static int path_node[MAPY][MAPX];
static MAP old_dest;
static bool have_map = false;
static bool map_open[MAPY][MAPX];

static bool same_walls(const LEVEL *lp)
{
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++)
            if (map_open[y][x] != open_cell(lp, x, y))
                return false;
    return true;
}

static void remember_walls(const LEVEL *lp)
{
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++)
            map_open[y][x] = open_cell(lp, x, y);
}

int dir(LEVEL *lp, GHOST *g, MAP *dest_in, bool random_dir)
{
    MAP dest = *dest_in;
    if (dest.x > MAPX - 1)
        dest.x = MAPX - 1;
    if (dest.y > MAPY - 1)
        dest.y = MAPY - 1;
    MAP g_start = g->map;
    if (g_start.x > MAPX - 1)
        g_start.x = MAPX - 1;
    if (g_start.y > MAPY - 1)
        g_start.y = MAPY - 1;
    const int gx = g_start.x, gy = g_start.y;

    bool valid_dir[4] = {false, false, false, false};
    // Ghosts never turn back at a junction: the way back is left out of the count. A stopped ghost
    // counts all four ways and treats down as the way back.
    int invalid = 0;
    int dir_count = 0;
    int valid = 4;
    if (g->dx == -1) {
        invalid = 2;
        if (gx == 0 || open_cell(lp, gx - 1, gy)) {
            dir_count++;
            valid = 1;
        }
    } else if (g->dx == 1) {
        invalid = 1;
        if (gx == MAPX - 1 || open_cell(lp, gx + 1, gy)) {
            dir_count++;
            valid = 2;
        }
    } else {
        if (gx == 0 || open_cell(lp, gx - 1, gy)) {
            dir_count++;
            valid = 1;
        }
        if (gx == MAPX - 1 || open_cell(lp, gx + 1, gy)) {
            dir_count++;
            valid = 2;
        }
    }
    if (g->dy == 1) {
        invalid = 3;
        if (gy == MAPY - 1 || open_cell(lp, gx, gy + 1)) {
            dir_count++;
            valid = 0;
        }
    } else if (g->dy == -1) {
        invalid = 0;
        if (gy == 0 || open_cell(lp, gx, gy - 1)) {
            dir_count++;
            valid = 3;
        }
    } else {
        if (gy == 0 || open_cell(lp, gx, gy - 1)) {
            dir_count++;
            valid = 3;
        }
        if (gy == MAPY - 1 || open_cell(lp, gx, gy + 1)) {
            dir_count++;
            valid = 0;
        }
    }
    if (dir_count == 1)
        return valid;
    if (dir_count == 0)
        return invalid;  // a dead end: back the way it came

    if (!have_map || dest.x != old_dest.x || dest.y != old_dest.y || !same_walls(lp)) {
        get_path(path_node, lp, dest);
        old_dest = dest;
        remember_walls(lp);
        // an unsearched map (no queue) is not kept
        have_map = path_node[dest.y][dest.x] != -1;
    }
    if (path_node[dest.y][dest.x] == 1)
        random_dir = true;  // the destination is a wall: no distances to follow

    // neighbours in the order down, left, right, up, across the edges
    const int nx[4] = {gx, (gx + MAPX - 1) % MAPX, (gx + 1) % MAPX, gx};
    const int ny[4] = {(gy + 1) % MAPY, gy, gy, (gy + MAPY - 1) % MAPY};
    int start = 0;
    int t = 999;
    for (int w = 0; w < 4; w++) {
        int v = path_node[ny[w]][nx[w]];
        // a walled destination holds 1 in the map, but it is still a wall: never a way to take
        if (v == 999 || !open_cell(lp, nx[w], ny[w]))
            continue;
        valid_dir[w] = true;
        if (v >= 0 && v < t) {  // ties go to the earlier way
            start = w;
            t = v;
        }
    }
    if (random_dir)
        start = rules_rand() % 4;

    for (int k = 0; k < 4; k++) {
        int w = (start + k) % 4;
        if (valid_dir[w] && w != invalid)
            return w;
    }
    return invalid;
}
