// How long one distance map takes: the ghosts ask for one whenever their destination changes.
#include <benchmark/benchmark.h>

#include <cstring>

#include "vnt_main.h"
#include "vnt_media.h"

namespace {

// '#' wall, '.' pill, 'o' power pill, ' ' floor; rows 8 and column 11 run out through the edges.
const char *typical[MAPY] = {
    // 0         1         2
    // 01234567890123456789012
    "#########.# #.#########",  // 0
    "#o........# #........o#",  // 1
    "#.##.####.# #.####.##.#",  // 2
    "#.....................#",  // 3
    "#.##.#.#######.#.##.#.#",  // 4
    "#....#....# #..#....#.#",  // 5
    "####.####.# #.####.##.#",  // 6
    "   #.#...........#.#   ",  // 7
    "....... ### ###.......",   // 8
    "   #.#.#########.#.#   ",  // 9
    "####.#...........#.####",  // 10
    "#.........#.#.........#",  // 11
    "#.##.####.#.#.####.##.#",  // 12
    "#o.#.......  .....#..o#",  // 13
    "##.#.#.#######.#.#.#.##",  // 14
    "#....#....# #..#......#",  // 15
    "#########.# #.#########",  // 16
};

LEVEL make(bool open)
{
    LEVEL lv{};
    for (int y = 0; y < MAPY; y++) {
        const size_t len = std::strlen(typical[y]);
        for (int x = 0; x < MAPX; x++) {
            const char c = open ? ' ' : (x < (int)len ? typical[y][x] : ' ');
            TILE &t = lv.map[y][x];
            if (c == '#') {
                t.tile = 16;
            } else if (c == '.' || c == 'o') {
                t.tile = 1;
                t.is_pill = true;
                t.is_powerpill = c == 'o';
            }
        }
    }
    return lv;
}

void run(benchmark::State &state, bool open)
{
    LEVEL lv = make(open);
    int path_node[MAPY][MAPX];
    int i = 0;
    // destinations walk over open cells so that no two searches in a row are alike
    for (auto _ : state) {
        MAP dest{(uint8_t)(1 + (i * 7) % 21), 3};
        get_path(path_node, &lv, dest);
        benchmark::DoNotOptimize(path_node);
        i++;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_get_path_open_maze(benchmark::State &state)
{
    run(state, true);
}
void BM_get_path_typical_maze(benchmark::State &state)
{
    run(state, false);
}

BENCHMARK(BM_get_path_open_maze);
BENCHMARK(BM_get_path_typical_maze);

}  // namespace

BENCHMARK_MAIN();
