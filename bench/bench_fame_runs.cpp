// What stray files in Replays/ cost the game: the start-up's part that touches the player's files
// (the three tables read) and the Hall of Fame's look at the runs of its fifteen entries, in a
// folder whose Replays/ holds 0 or 10,000 files that belong to no entry. The two figures should
// stay within 10 % of each other: no part of the game lists the folder.
//   build/bench_fame_runs
#include <benchmark/benchmark.h>

#include <allegro5/allegro.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "vnt_fame_runs.h"
#include "vnt_hiscore.h"
#include "vnt_main.h"

namespace fs = std::filesystem;

namespace {

void start_and_look(benchmark::State &state)
{
    const int stray = (int)state.range(0);
    al_init();
    al_set_standard_file_interface();
    const fs::path old = fs::current_path();
    char tmpl[] = "/tmp/vantor_bench_fame_XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    fs::current_path(tmpl);
    fs::create_directory("Replays");
    for (int i = 0; i < stray; i++)
        std::ofstream("Replays/stray" + std::to_string(i) + ".vrp") << "not a run";
    // three tables of five entries, each with a run that the folder does not hold
    for (int dif = 0; dif < DIFFICULTY; dif++) {
        clear_hiscores(dif);
    }
    keep_fame_runs();
    int playable = 0;
    for (auto _ : state) {
        init_hiscore();
        for (int dif = 0; dif < DIFFICULTY; dif++)
            for (int place = 0; place < NUM_SCORES; place++) {
                HISCORES *e = hiscore_entry(dif, place);
                e->level = 1;  // as a game's entry: it may have a run
                char file[RUN_NAME_SIZE];
                entry_run_name(dif, *e, file);
                std::string why;
                playable += fame_runs.check(file, why);
            }
        shutdown_hiscore();
    }
    benchmark::DoNotOptimize(playable);
    fs::current_path(old);
    fs::remove_all(tmpl);
}

}  // namespace

BENCHMARK(start_and_look)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
