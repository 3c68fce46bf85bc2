// The runs of the Hall of Fame's entries: the game's replay kept under each entry's name, one file
// shared by the entries of one game, and watched from the table.
#include "vnt_fame_runs.h"

#include <allegro5/allegro_audio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "vnt_file.h"
#include "vnt_hiscore.h"
#include "vnt_keep_replay.h"
#include "vnt_main.h"
#include "vnt_watch.h"

namespace {

std::string game_file;    // the first entry's run of the game last kept
unsigned game_file_of;    // which game that was (kept_replay_count)

bool write_run(const char *file, const std::vector<uint8_t> &bytes)
{
    ALLEGRO_STATE saved;
    al_store_state(&saved, ALLEGRO_STATE_NEW_FILE_INTERFACE);
    use_disk_files();
    bool kept = false;
    if (mkdir("Replays", 0777) == 0 || errno == EEXIST) {
        ALLEGRO_FILE *f = begin_replace(file);
        if (f) {
            if (al_fwrite(f, bytes.data(), bytes.size()) == bytes.size())
                kept = finish_replace(f, file);
            else
                abandon_replace(f, file);
        }
    }
    al_restore_state(&saved);
    return kept;
}

// A second entry of the same game links to the first one's file: put in place whole, by rename.
bool share_run(const char *first, const char *file)
{
    const std::string fresh = std::string(file) + ".new-link";
    unlink(fresh.c_str());
    if (link(first, fresh.c_str()) != 0)
        return false;
    if (rename(fresh.c_str(), file) != 0) {
        unlink(fresh.c_str());
        return false;
    }
    return true;
}

bool keep_run(const char *file)
{
    const std::vector<uint8_t> &bytes = kept_replay_bytes();
    if (bytes.empty())
        return false;
    struct stat st;
    if (game_file_of == kept_replay_count() && !game_file.empty() && game_file != file &&
        stat(game_file.c_str(), &st) == 0 && share_run(game_file.c_str(), file))
        return true;
    if (!write_run(file, bytes))
        return false;
    game_file = file;
    game_file_of = kept_replay_count();
    return true;
}

bool check_run(const char *file, std::string &why)
{
    struct stat st;
    if (stat(file, &st) != 0) {
        why = errno == ENOENT ? "THIS ENTRY KEEPS NO RUN" : "THE RUN OF THIS ENTRY CANNOT BE READ";
        return false;
    }
    REPLAY r;
    return read_replay(file, r, why);
}

bool watch_run(const char *file, const char *name, std::string &why, OUTCOME *outcome)
{
    *outcome = OUTCOME_GO_ON;
    REPLAY r;
    if (!read_replay(file, r, why))
        return false;
    // the table's music gives way to the run's own sounds
    if (al_is_audio_installed())
        al_stop_samples();
    const WATCH_END end = watch_replay(r, name, why);
    *outcome = end == WATCH_CLOSED ? OUTCOME_CLOSED : end == WATCH_BROKEN ? OUTCOME_BROKEN : OUTCOME_GO_ON;
    return end != WATCH_FAILED;
}

}  // namespace

void keep_fame_runs()
{
    fame_runs.keep = keep_run;
    fame_runs.check = check_run;
    fame_runs.watch = watch_run;
}
