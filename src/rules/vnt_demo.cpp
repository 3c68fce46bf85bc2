#include "vnt_demo.h"

#include "vnt_main.h"

namespace {

const int FAR = 1 << 20;                                // farther than any cell of the maze
const int STEP[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // up, down, left, right

// A distance of the path search's map as a number of steps, FAR for a wall or an unreached cell.
int steps(const int node[MAPY][MAPX], int x, int y)
{
    const int d = node[y][x];
    return d < 0 || d >= 999 ? FAR : d;
}

MAP neighbour(MAP at, int way)
{
    // the maze wraps at its edges, as Chompa does
    return {(uint8_t)((at.x + STEP[way][0] + MAPX) % MAPX), (uint8_t)((at.y + STEP[way][1] + MAPY) % MAPY)};
}

}  // namespace

int demo_direction(LEVEL *lp, MAP at)
{
    static int from_chompa[MAPY][MAPX], danger[MAPY][MAPX], node[MAPY][MAPX];
    get_path(from_chompa, lp, at);

    // how close the nearest ghost that can still catch Chompa is to every cell
    for (auto &row : danger)
        for (int &d : row)
            d = FAR;
    for (const GHOST &g : ghost) {
        if (g.dead || g.scared || g.frozen)
            continue;
        const MAP home = {(uint8_t)MIN((int)g.map.x, MAPX - 1), (uint8_t)MIN((int)g.map.y, MAPY - 1)};
        get_path(node, lp, home);
        for (int y = 0; y < MAPY; y++)
            for (int x = 0; x < MAPX; x++)
                danger[y][x] = MIN(danger[y][x], steps(node, x, y));
    }

    // the nearest pill Chompa reaches before any ghost; failing that, the nearest pill at all
    MAP target{};
    int best = FAR, best_any = FAR;
    MAP target_any{};
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++) {
            if (!lp->map[y][x].is_pill || lp->map[y][x].tile == 0)
                continue;
            const int d = steps(from_chompa, x, y);
            if (d < best_any) {
                best_any = d;
                target_any = {(uint8_t)x, (uint8_t)y};
            }
            if (d < best && d < danger[y][x]) {
                best = d;
                target = {(uint8_t)x, (uint8_t)y};
            }
        }
    if (best == FAR) {
        if (best_any == FAR)
            return -1;
        target = target_any;
    }

    // the open neighbour nearest to the target, keeping clear of a ghost next to it
    get_path(node, lp, target);
    int way = -1, way_cost = FAR;
    for (int w = 0; w < 4; w++) {
        const MAP n = neighbour(at, w);
        const int d = steps(node, n.x, n.y);
        if (d == FAR && !(n.x == target.x && n.y == target.y))
            continue;
        const int cost = d + (danger[n.y][n.x] <= 2 ? 100 : 0);
        if (cost < way_cost) {
            way_cost = cost;
            way = w;
        }
    }
    return way;
}
