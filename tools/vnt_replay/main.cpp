// vnt_replay: plays a replay file headless through the game's rules and flow, as fast as it goes,
// and prints each player's score, lives and level, the steps taken and a hash of the final state.
//   vnt_replay [--trace N] [--dir FOLDER] FILE
//   vnt_replay --record SCRIPT [--dir FOLDER] FILE    (plays SCRIPT, vnt_scripted.h, into FILE)
// FOLDER is the game's working folder, with Vantor.pak and Custom/ (default: the current folder).
// --trace N prints the state hash after every N Chompa steps, so that two runs can be compared step
// by step. Exit status 0 when the replay ends as it was recorded, 1 when it cannot be played, 2 when
// it plays to another end than the one recorded.
#include <allegro5/allegro.h>
#include <allegro5/allegro_physfs.h>
#include <fcntl.h>
#include <physfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vnt_course.h"
#include "vnt_file.h"
#include "vnt_game_menu.h"
#include "vnt_level_file.h"
#include "vnt_main.h"
#include "vnt_replay.h"
#include "vnt_replay_file.h"
#include "vnt_scripted.h"

namespace {

long trace_every;

void usage()
{
    std::fprintf(stderr, "usage: vnt_replay [--trace N] [--dir FOLDER] FILE\n"
                         "       vnt_replay --record SCRIPT [--dir FOLDER] FILE\n");
}

// The level reader's progress lines are the game's console; here they would hide the result.
struct QUIET {
    int saved = -1;
    QUIET()
    {
        std::fflush(stdout);
        saved = dup(1);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            close(null);
        }
    }
    ~QUIET()
    {
        std::fflush(stdout);
        if (saved >= 0) {
            dup2(saved, 1);
            close(saved);
        }
    }
};

LEVEL_READ read_level(LEVEL *lp, const char *name, bool custom)
{
    QUIET quiet;
    switch (load_level_file(lp, name, custom)) {
    case LEVEL_FILE_OK:
        return LEVEL_READ_OK;
    case LEVEL_FILE_MISSING:
        return LEVEL_READ_MISSING;
    default:
        return LEVEL_READ_DAMAGED;
    }
}

bool load_level_headless(int cplayer)
{
    char failed[LEVEL_NAME_SIZE];
    return choose_level(cplayer, read_level, nullptr, failed) == LEVEL_READ_OK;
}

bool read_saved(const uint8_t *bytes, size_t size, std::string &why)
{
    return decode_savegame(bytes, size, &player[0], why, nullptr, &saved_random);
}

void trace()
{
    if (trace_every > 0 && game_time.chompa_steps % trace_every == 0)
        std::printf("step %lld hash %016llx\n", (long long)game_time.chompa_steps, (unsigned long long)state_hash());
}

// The game's folder: its pack mounted, its custom levels in reach, the level loader hooked in.
bool open_game_folder(const char *folder, const char *argv0)
{
    if (chdir(folder) != 0) {
        std::printf("vnt_replay: cannot enter the folder \"%s\": %s.\n", folder, std::strerror(errno));
        return false;
    }
    if (!al_init() || !PHYSFS_init(argv0) || mount_pack("Vantor.pak") != READ_FILE_OK) {
        std::printf("vnt_replay: no Vantor.pak in \"%s\" (give the game's folder with --dir).\n", folder);
        return false;
    }
    al_set_physfs_file_interface();
    load_level = load_level_headless;
    read_replay_save = read_saved;
    return true;
}

// Counts the pack's levels as the game does at start-up, so that the tools drawn in the script's
// game (BONUS, JUMP) choose among the same ones.
void count_pack_levels()
{
    char path[64];
    int n = 1;
    for (; n <= 999; n++) {
        std::snprintf(path, sizeof path, "Levels/level%03d.vnt", n);
        if (!al_filename_exists(path))
            break;
    }
    pak_level_count = highest_level = n - 1;
    custom_level_count = 0;
    for (n = 1; n <= 999; n++) {
        std::snprintf(path, sizeof path, "Levels/bonus%03d.vnt", n);
        if (!al_filename_exists(path))
            break;
    }
    bonus_level_count = n - 1;
}

int record(const char *script, const char *folder, const char *out, const char *argv0)
{
    std::vector<uint8_t> text;
    if (read_player_file(script, 1 << 20, text) != READ_FILE_OK) {
        std::printf("vnt_replay: the script \"%s\" cannot be read.\n", script);
        return 1;
    }
    char *cwd = getcwd(nullptr, 0);
    const std::string here = cwd ? cwd : ".";
    std::free(cwd);
    const std::string target = out[0] == '/' ? std::string(out) : here + "/" + out;
    if (!open_game_folder(folder, argv0))
        return 1;
    count_pack_levels();
    REPLAY replay;
    std::string why;
    if (!record_script(std::string(text.begin(), text.end()), replay, why)) {
        std::printf("vnt_replay: %s: %s.\n", script, why.c_str());
        return 1;
    }
    const std::vector<uint8_t> bytes = encode_replay(replay);
    FILE *f = std::fopen(target.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
        std::printf("vnt_replay: cannot write \"%s\".\n", target.c_str());
        return 1;
    }
    std::printf("%s: %zu bytes, %.2f s of play\n", out, bytes.size(), replay.end_instant / (double)CLOCK_RATE);
    return 0;
}

}  // namespace

int main(int argc, char **argv)
{
    const char *file = nullptr;
    const char *folder = ".";
    const char *script = nullptr;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--trace") == 0 && i + 1 < argc) {
            char *end;
            trace_every = std::strtol(argv[++i], &end, 10);
            if (*end || trace_every < 1) {
                usage();
                return 1;
            }
        } else if (std::strcmp(argv[i], "--record") == 0 && i + 1 < argc) {
            script = argv[++i];
        } else if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) {
            folder = argv[++i];
        } else if (!file && argv[i][0] != '-') {
            file = argv[i];
        } else {
            usage();
            return 1;
        }
    }
    if (!file) {
        usage();
        return 1;
    }

    if (script)
        return record(script, folder, file, argv[0]);

    std::vector<uint8_t> bytes;
    switch (read_player_file(file, REPLAY_MAX_BYTES, bytes)) {
    case READ_FILE_OK:
        break;
    case READ_FILE_MISSING:
        std::printf("vnt_replay: there is no replay \"%s\".\n", file);
        return 1;
    case READ_FILE_UNREADABLE:
        std::printf("vnt_replay: the replay \"%s\" cannot be read.\n", file);
        return 1;
    case READ_FILE_REFUSED:
        std::printf("vnt_replay: \"%s\" is not a replay file the game would write (not a regular file, or too large).\n",
                    file);
        return 1;
    }
    REPLAY replay;
    std::string why;
    if (!decode_replay(bytes.data(), bytes.size(), replay, why)) {
        std::printf("%s\n", why.c_str());
        return 1;
    }

    if (!open_game_folder(folder, argv[0]))
        return 1;

    PLAYBACK pb;
    if (!begin_playback(pb, replay)) {
        std::printf("%s\n", pb.why.c_str());
        return 1;
    }
    const PLAYBACK_END end = play_back(pb, trace_every > 0 ? trace : nullptr);
    if (end == PLAYBACK_FAILED) {
        std::printf("%s\n", pb.why.c_str());
        return 1;
    }

    for (int i = 0; i < replay.players; i++) {
        const PLAYER &p = player[i];
        std::printf("player %d: score %u, lives %d, level %d\n", i + 1, (unsigned)p.score, p.lives, p.clevel);
    }
    std::printf("steps: %lld of Chompa, %lld of the ghosts, in %.2f s of play\n", (long long)game_time.chompa_steps,
                (long long)game_time.ghost_steps, game_time.now / (double)CLOCK_RATE);
    const uint64_t hash = state_hash();
    std::printf("state hash %016llx\n", (unsigned long long)hash);
    std::printf("%s\n", end == PLAYBACK_GAME_OVER ? "the game is over" : "the recording stopped with the game going on");
    if (hash != replay.end_hash || game_time.now != replay.end_instant) {
        std::printf("This replay ends differently from the game it recorded (recorded hash %016llx).\n",
                    (unsigned long long)replay.end_hash);
        return 2;
    }
    std::printf("the replay ends as the game did\n");
    PHYSFS_deinit();
    return 0;
}
