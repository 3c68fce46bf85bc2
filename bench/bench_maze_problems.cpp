// How long the one judgement of a maze takes: the level editor runs it after every change.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "level_text.h"

namespace {

// A stock level as the game plays it, read from its text in pack/levels.
LEVEL stock_level(const char *name)
{
    std::string here = __FILE__;
    here = here.substr(0, here.find_last_of('/'));
    std::ifstream in(here + "/../pack/levels/" + name);
    std::stringstream text;
    text << in.rdbuf();
    LEVEL lv{};
    std::string errors;
    if (!parse_level_text(text.str(), name, lv, errors))
        lv = LEVEL{};
    return lv;
}

void run(benchmark::State &state, const LEVEL &lv)
{
    size_t problems = 0;
    for (auto _ : state)
        problems = maze_problems(lv).size();
    state.counters["problems"] = (double)problems;
}

// a maze with nothing wrong: every check runs to its end
void BM_MazeProblemsPlayable(benchmark::State &state)
{
    static const LEVEL lv = stock_level("level001.txt");
    run(state, lv);
}

// the same maze with its start walled in: a problem for every ghost, none for the pills
void BM_MazeProblemsWalledIn(benchmark::State &state)
{
    static LEVEL lv = [] {
        LEVEL l = stock_level("level001.txt");
        const MAP s = l.player;
        const int step[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        for (const auto &d : step)
            l.map[s.y + d[1]][s.x + d[0]] = TILE{1, false, false, false};
        return l;
    }();
    run(state, lv);
}

}  // namespace

BENCHMARK(BM_MazeProblemsPlayable);
BENCHMARK(BM_MazeProblemsWalledIn);
BENCHMARK_MAIN();
