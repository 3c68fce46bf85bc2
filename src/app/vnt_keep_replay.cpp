// The replay of the last game, kept in the working folder.
#include "vnt_keep_replay.h"

#include <allegro5/allegro.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "vnt_file.h"
#include "vnt_main.h"
#include "vnt_replay.h"
#include "vnt_replay_file.h"

namespace {
std::vector<uint8_t> kept_bytes;
// Stays 0 until a first game is kept, and rises even when the disk write below fails.
unsigned kept_count;
}  // namespace

// The reference is to the one shared buffer, which the next keep_replay overwrites; copy it to
// hold on to a game.
const std::vector<uint8_t> &kept_replay_bytes()
{
    return kept_bytes;
}

unsigned kept_replay_count()
{
    return kept_count;
}

void keep_replay(bool say)
{
    // Lets shut_down call this whether or not a game is still being recorded.
    if (!recording())
        return;
    REPLAY replay;
    stop_recording(replay);
    const std::vector<uint8_t> bytes = encode_replay(replay);
    kept_bytes = bytes;
    kept_count++;
    ALLEGRO_STATE saved;
    // initialize routed Allegro's file calls to PhysFS; a return before the restore below would
    // leave that routing changed.
    al_store_state(&saved, ALLEGRO_STATE_NEW_FILE_INTERFACE);
    use_disk_files();
    if (mkdir("Replays", 0777) != 0 && errno != EEXIST)
        std::printf("The replay of the game could not be kept: the folder \"Replays\" cannot be made.\n");
    ALLEGRO_FILE *f = begin_replace(REPLAY_FILE);
    if (f) {
        const bool written = al_fwrite(f, bytes.data(), bytes.size()) == bytes.size();
        // A short write is abandoned, and the comma's true sends it to the same message as a
        // failed finish_replace.
        if (written ? !finish_replace(f, REPLAY_FILE) : (abandon_replace(f, REPLAY_FILE), true))
            std::printf("The replay of the game could not be written to \"%s\".\n", REPLAY_FILE);
        else if (say)
            for (int i = 0; i < replay.players; i++)
                std::printf("Replay kept in %s: player %d has %u points on level %d.\n", REPLAY_FILE, i + 1,
                            (unsigned)player[i].score, player[i].clevel);
    } else {
        std::printf("The replay of the game could not be written to \"%s\".\n", REPLAY_FILE);
    }
    al_restore_state(&saved);
}

