// Watching a replay on the real play screen: the recorded game plays again with its pictures, its
// sounds and music at the player's volumes, under a "REPLAY" mark, the player's name and a progress
// line. P or Space pauses, Right and Left change the speed (x1, x2, x4, x8), Page Down jumps to the
// next level start, Escape or a click leaves. Watching keeps no score, no setting, no saved game,
// and is never recorded.
#pragma once

#include <cstdint>
#include <string>

#include "vnt_outcome.h"
#include "vnt_replay_file.h"

// How watching ended.
enum WATCH_END {
    WATCH_OVER,    // the replay played to its end
    WATCH_LEFT,    // the player left it (Escape, a click)
    WATCH_FAILED,  // it cannot be played here: `why` says why, on one line
    WATCH_CLOSED,  // the window's close button: the program ends (status 0)
    WATCH_BROKEN,  // a failure the game cannot go on after (told already): status 1
};

// Reads replay file `path` from the disk and checks that this game can play it; false with one
// line for the player in `why` when it cannot (missing, unreadable, damaged, cut, of another
// version of the game).
bool read_replay(const char *path, REPLAY &r, std::string &why);

// Watching stops by itself at this clock instant (units since the game began) and waits there,
// paused, saying so on the console; negative for never. A screenshot taken there is the same at
// every speed.
extern int64_t watch_pause_at;

// Plays `r` on the play screen with `name` (may be empty) shown over it, until it ends or the
// player leaves. Everything of the game it changes (players, settings, level counts) is put back
// before it returns, a closed window (WATCH_CLOSED) included.
// As the title's demo (`demo`): seen and not heard (the title music plays on), no banners, and
// any key or click that is let go leaves.
WATCH_END watch_replay(const REPLAY &r, const char *name, std::string &why, bool demo = false);

// The title's demo after a while without input: the best run kept in the table of the current
// difficulty, or the demo run shipped in the data pack ("Demo/title.vrp"), or, when neither
// plays, Chompa steered by the path search (run_attract). It writes nothing.
#define DEMO_RUN "Demo/title.vrp"
OUTCOME run_title_demo();
