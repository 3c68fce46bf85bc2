// Maze measures: ways out, corridor lengths and distances, and the difficulty score.
#include "level_stats.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

// A pill keeps its picture in the same `tile` field a wall keeps its piece in, so a non-zero tile
// is a wall only when `is_pill` is unset. The grid is indexed unchecked: callers wrap or
// range-check x and y first.
bool open_cell(const LEVEL &lv, int x, int y)
{
    const TILE &t = lv.map[y][x];
    return t.tile == 0 || t.is_pill;
}

const int STEP[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

// Adding MAPX first keeps the left side of % from going negative: -1 becomes 22 and 23 becomes 0.
int wrap_x(int x)
{
    return (x + MAPX) % MAPX;
}

int wrap_y(int y)
{
    return (y + MAPY) % MAPY;
}

// Neighbours are taken across the wrap, so a cell in column 0 counts the one in column 22 as a way
// out.
int ways_out(const LEVEL &lv, int x, int y)
{
    int n = 0;
    for (const auto &s : STEP)
        n += open_cell(lv, wrap_x(x + s[0]), wrap_y(y + s[1]));
    return n;
}

bool in_grid(MAP m)
{
    return m.x < MAPX && m.y < MAPY;
}

// Steps from `from` to every open cell; -1 where it cannot be reached.
void steps_from(const LEVEL &lv, MAP from, int steps[MAPY][MAPX])
{
    for (int y = 0; y < MAPY; y++)
        std::fill(steps[y], steps[y] + MAPX, -1);
    // A start outside the grid or on a wall leaves every cell at -1, which level_stats then reads
    // as "not reachable".
    if (!in_grid(from) || !open_cell(lv, from.x, from.y))
        return;
    std::vector<MAP> queue{from};
    steps[from.y][from.x] = 0;
    // Breadth-first, so the first number a cell gets is its shortest distance. The loop goes by
    // index and copies the cell because push_back may move the vector's storage.
    for (size_t i = 0; i < queue.size(); i++) {
        const MAP c = queue[i];
        for (const auto &s : STEP) {
            const int nx = wrap_x(c.x + s[0]), ny = wrap_y(c.y + s[1]);
            if (open_cell(lv, nx, ny) && steps[ny][nx] < 0) {
                steps[ny][nx] = steps[c.y][c.x] + 1;
                queue.push_back({(uint8_t)nx, (uint8_t)ny});
            }
        }
    }
}

// Mean length of the corridors between junctions. Each corridor is walked from both of its ends,
// which leaves the mean as it is. A corridor may also end in a dead end.
double corridor_mean(const LEVEL &lv, int junctions)
{
    long total = 0, count = 0;
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            if (!open_cell(lv, x, y) || ways_out(lv, x, y) < 3)
                continue;
            for (int d = 0; d < 4; d++) {
                int px = x, py = y;
                int cx = wrap_x(x + STEP[d][0]), cy = wrap_y(y + STEP[d][1]);
                if (!open_cell(lv, cx, cy))
                    continue;
                // The step off the junction counts as 1. Two plain cells between two junctions
                // make the walk 1, 2, 3, and neighbouring junctions give 1.
                int length = 1;
                // The walk goes on while there is exactly one way ahead besides the one it came
                // from; a junction or a dead end stops it. The length test bounds the loop
                // whatever the maze.
                while (ways_out(lv, cx, cy) == 2 && length <= MAPX * MAPY) {
                    for (const auto &s : STEP) {
                        const int nx = wrap_x(cx + s[0]), ny = wrap_y(cy + s[1]);
                        if (open_cell(lv, nx, ny) && !(nx == px && ny == py)) {
                            px = cx;
                            py = cy;
                            cx = nx;
                            cy = ny;
                            break;
                        }
                    }
                    length++;
                }
                total += length;
                count++;
            }
        }
    }
    if (junctions == 0 || count == 0) {
        // one ring without a choice anywhere: the whole maze is one corridor
        int open = 0;
        for (int y = 0; y < MAPY; y++)
            for (int x = 0; x < MAPX; x++)
                open += open_cell(lv, x, y);
        return open;
    }
    return (double)total / count;
}

}  // namespace

LEVEL_STATS level_stats(const LEVEL &lv)
{
    LEVEL_STATS s;
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            const TILE &t = lv.map[y][x];
            if (!open_cell(lv, x, y))
                continue;
            s.open_cells++;
            // A cell flagged as a pill but with picture 0 is open floor here and no pill, the same
            // rule count_grid_pills uses.
            if (t.is_pill && t.tile != 0)
                (t.is_powerpill ? s.power_pills : s.pills)++;
            const int ways = ways_out(lv, x, y);
            s.junctions += ways >= 3;
            s.dead_ends += ways == 1;
        }
    }
    for (int y = 0; y < MAPY; y++) {
        int run = 0;
        for (int x = 0; x < MAPX; x++) {
            // Runs end at the maze edge: unlike ways_out, this does not follow the wrap.
            run = open_cell(lv, x, y) ? run + 1 : 0;
            s.longest_straight = std::max(s.longest_straight, run);
        }
    }
    for (int x = 0; x < MAPX; x++) {
        int run = 0;
        for (int y = 0; y < MAPY; y++) {
            run = open_cell(lv, x, y) ? run + 1 : 0;
            s.longest_straight = std::max(s.longest_straight, run);
        }
    }
    s.mean_corridor = corridor_mean(lv, s.junctions);
    for (int y = 0; y < MAPY; y++)
        s.tunnels += open_cell(lv, 0, y) && open_cell(lv, MAPX - 1, y);
    for (int x = 0; x < MAPX; x++)
        s.tunnels += open_cell(lv, x, 0) && open_cell(lv, x, MAPY - 1);

    int steps[MAPY][MAPX];
    steps_from(lv, lv.player, steps);
    // The range test comes first because a spawn or teleport cell read from `lv` may lie outside
    // `steps`.
    auto steps_to = [&](MAP m) { return in_grid(m) ? steps[m.y][m.x] : -1; };
    for (const MAP &g : lv.ghost) {
        const int n = steps_to(g);
        if (n >= 0 && (s.ghost_steps < 0 || n < s.ghost_steps))
            s.ghost_steps = n;
    }
    if (lv.teleport[0].x != NO_TELEPORT && lv.teleport[1].x != NO_TELEPORT) {
        s.teleports = 1;
        for (const MAP &t : lv.teleport) {
            const int n = steps_to(t);
            if (n >= 0 && (s.teleport_steps < 0 || n < s.teleport_steps))
                s.teleport_steps = n;
        }
    }
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            // A power pill that cannot be reached is stored as -1 and so sorts ahead of the
            // others; level_difficulty leaves it out of its mean.
            if (lv.map[y][x].is_pill && lv.map[y][x].is_powerpill && lv.map[y][x].tile != 0)
                s.power_steps.push_back(steps[y][x]);
        }
    }
    std::sort(s.power_steps.begin(), s.power_steps.end());

    s.mirrored = true;
    for (int y = 0; y < MAPY && s.mirrored; y++) {
        // Half the width is enough: columns 0 to 10 are held against 22 to 12, and column 11 is
        // its own mirror.
        for (int x = 0; x < MAPX / 2; x++) {
            if (open_cell(lv, x, y) != open_cell(lv, MAPX - 1 - x, y)) {
                s.mirrored = false;
                break;
            }
        }
    }
    s.difficulty = level_difficulty(s);
    return s;
}

double level_difficulty(const LEVEL_STATS &s)
{
    // Long corridors leave Chompa fewer turns to dodge by; far power pills make a chase last
    // longer before it can turn; ghosts born near the start find Chompa sooner; every tunnel and a
    // teleport pair is one more way to shake them off; more pills mean more time in the maze.
    double power = 0;
    int reachable = 0;
    for (int n : s.power_steps) {
        if (n >= 0) {
            power += n;
            reachable++;
        }
    }
    power = reachable ? power / reachable : 0;
    // Junctions per 100 open cells: 40 junctions in 200 cells give 20, which takes 16 off the
    // score. The max keeps a maze without open cells from dividing by zero.
    const double escape = 100.0 * s.junctions / std::max(1, s.open_cells);
    // No reachable ghost counts like one 40 steps away or farther, so this term takes off 20 at
    // most.
    const int ghost = s.ghost_steps < 0 ? 40 : std::min(s.ghost_steps, 40);
    // With corridors of 4, power pills 10 steps off, 160 pills in all, an escape of 20, a ghost at
    // 10 steps and one tunnel: 48 + 6 + 8 - 16 - 5 - 3 + 40 = 78.
    const double d = 12.0 * s.mean_corridor + 0.6 * power + 0.05 * (s.pills + s.power_pills) -
                     0.8 * escape - 0.5 * ghost - 3.0 * (s.tunnels + s.teleports) + 40.0;
    return std::max(0.0, d);
}

// Only wall against open is compared, so a pill in one maze and bare floor in the other do not
// differ.
int level_difference(const LEVEL &a, const LEVEL &b)
{
    int n = 0;
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++)
            n += open_cell(a, x, y) != open_cell(b, x, y);
    return n;
}

std::string format_level_stats(const LEVEL_STATS &s)
{
    std::string power;
    for (size_t i = 0; i < s.power_steps.size(); i++)
        power += (i ? "," : "") + std::to_string(s.power_steps[i]);
    if (power.empty())
        power = "-";
    char buf[512];
    snprintf(buf, sizeof buf,
             "pills=%d power=%d junctions=%d dead_ends=%d straight=%d corridor=%.2f tunnels=%d teleports=%d "
             "teleport_steps=%d ghost_steps=%d power_steps=%s mirrored=%s difficulty=%.1f",
             s.pills, s.power_pills, s.junctions, s.dead_ends, s.longest_straight, s.mean_corridor, s.tunnels, s.teleports,
             s.teleport_steps, s.ghost_steps, power.c_str(), s.mirrored ? "yes" : "no", s.difficulty);
    return buf;
}
