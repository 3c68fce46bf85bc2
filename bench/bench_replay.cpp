// How fast a replay plays headless: ten minutes of a scripted game (the path search steering, the
// gun, glue, speed and freeze forced in turn, god mode so that the game lasts) are recorded, then
// played back through the rules five times; the figure is the median. No display is opened.
//   VANTOR_RUN_DIR=build/run build/bench_replay
#include <allegro5/allegro.h>
#include <allegro5/allegro_physfs.h>
#include <physfs.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "vnt_course.h"
#include "vnt_level_file.h"
#include "vnt_main.h"
#include "vnt_replay.h"
#include "vnt_replay_file.h"
#include "vnt_scripted.h"

namespace {

// Turns the loader's result into the three answers the level choice knows: anything that is
// neither read nor missing counts as damaged.
LEVEL_READ read_level(LEVEL *lp, const char *name, bool custom)
{
    // From the first level read on, stdout stays on /dev/null for the rest of the process, which
    // is why main prints its later messages to stderr.
    std::FILE *quiet = std::freopen("/dev/null", "w", stdout);  // the loader's progress lines
    const LEVEL_FILE got = load_level_file(lp, name, custom);
    (void)quiet;
    return got == LEVEL_FILE_OK ? LEVEL_READ_OK : got == LEVEL_FILE_MISSING ? LEVEL_READ_MISSING : LEVEL_READ_DAMAGED;
}

// Handed to the game as its load_level hook in main; a missing or damaged level both come back as
// false.
bool load(int cplayer)
{
    char failed[LEVEL_NAME_SIZE];
    return choose_level(cplayer, read_level, nullptr, failed) == LEVEL_READ_OK;
}

std::string ten_minutes()
{
    std::string s = "seed 2027\nplayers 1\ndifficulty 1\nsteer bot\nat 0 god on\n";
    const char *tools[] = {"GUN", "GLUE", "SPEED", "FREEZE", "SHIELDS", "TIMES2"};
    // Rounds start at 5, 25, ... 585 s, thirty in all, so each of the six tools is forced five
    // times. The first round forces GUN at 5, fires from 8 to 10 and runs from 13 to 15; the last
    // ends at 595, before the end at 600.
    for (int t = 5, i = 0; t < 600; t += 20, i++) {
        s += "at " + std::to_string(t) + " force " + tools[i % 6] + "\n";
        s += "at " + std::to_string(t + 3) + " fire on\nat " + std::to_string(t + 5) + " fire off\n";
        s += "at " + std::to_string(t + 8) + " run on\nat " + std::to_string(t + 10) + " run off\n";
    }
    return s + "end 600\n";
}

}  // namespace

int main(int, char **argv)
{
    const char *run = std::getenv("VANTOR_RUN_DIR");
    const std::string pak = std::string(run ? run : ".") + "/Vantor.pak";
    if (!al_init() || !PHYSFS_init(argv[0]) || !PHYSFS_mount(pak.c_str(), "/", 1)) {
        std::printf("bench_replay: cannot mount %s (set VANTOR_RUN_DIR to the folder with the pack)\n", pak.c_str());
        return 1;
    }
    al_set_physfs_file_interface();
    load_level = load;
    pak_level_count = highest_level = 40;
    bonus_level_count = 4;

    REPLAY recorded;
    std::string why;
    if (!record_script(ten_minutes(), recorded, why)) {
        std::fprintf(stderr, "bench_replay: %s\n", why.c_str());
        return 1;
    }
    // Encoded once, outside the timing; each timed run below starts from these bytes, so decoding
    // is part of the figure.
    const std::vector<uint8_t> bytes = encode_replay(recorded);

    std::vector<double> times;
    uint64_t hash = 0;
    for (int i = 0; i < 5; i++) {
        const auto t0 = std::chrono::steady_clock::now();
        REPLAY r;
        decode_replay(bytes.data(), bytes.size(), r, why);
        PLAYBACK pb;
        begin_playback(pb, r);
        play_back(pb);
        hash = state_hash();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    // With five times sorted, index 2 is the median.
    std::sort(times.begin(), times.end());
    // Clock units to seconds; the cast keeps the fraction should both be integers.
    const double play = recorded.end_instant / (double)CLOCK_RATE;
    std::fprintf(stderr, "bench_replay: %.0f s of play (%lld Chompa steps, %zu input events, %zu bytes) replayed in "
                 "%.3f s (median of 5; %.0f times real time); score %u, level %d; %s\n",
                 play, (long long)game_time.chompa_steps, recorded.events.size(), bytes.size(), times[2], play / times[2],
                 (unsigned)player[0].score, player[0].clevel,
                 hash == recorded.end_hash ? "the same end as recorded" : "A DIFFERENT END FROM THE RECORDING");
    // The exit status also tells a calling script whether the last playback ended in the recorded
    // state.
    return hash == recorded.end_hash ? 0 : 1;
}
