// The saved game's bytes: one player's game and the whole maze it is played in. Free of Allegro:
// the game, its tests and the fuzz target share the one reader.
//
// The file "Vantor.sav" begins with "VSAV" and a 16-bit format version, then holds sections, each
// a four-letter tag, a 32-bit length and that many bytes, all numbers little-endian:
//   "PLYR"  the player (SAVE_PLAYER_SIZE bytes, laid out in vnt_savegame.cpp)
//   "MAZE"  the maze as played so far, as a version 3 level file (LEVEL_FILE_SIZE bytes): its
//           markers and the cells with the pills still to eat
//   "RAND"  the rules' generator where the game stood (SAVE_RANDOM_SIZE bytes: its state, never 0),
//           so that the loaded game draws on as the saved one would have; a file without it (of
//           an older game) starts the generator from a fresh seed
// A reader skips a section it does not know, so that more of the game can be saved without a new
// version: give it a tag of its own, write it in encode_savegame and read it in decode_savegame
// (a file without it, of an older game, must still load). SAVE_VERSION changes only when a section
// already known changes its meaning; a file of a later version is refused.
//
// A file of the first format (SAVE_FILE_SIZE_OLD bytes, no tag) holds the player without the score
// and only the cells of the maze; the rest of the maze is the level file's of its level number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vnt_main.h"
#include "vnt_random.h"

#define SAVE_FILE_SIZE_OLD 1204       // bytes of a saved game of the first format
#define SAVE_VERSION 2                // the format written (the first format counts as version 1)
#define SAVE_PLAYER_SIZE 42           // bytes of the "PLYR" section
#define SAVE_RANDOM_SIZE 8            // bytes of the "RAND" section
#define MAX_SAVE_FILE_SIZE 65536      // far above any saved game: anything larger is not one
#define MAX_GRID_PILLS (MAPX * MAPY)  // 391: no maze holds more pills than cells
#define MAX_SAVED_SCORE 0x7FFFFFFFu   // a score above this is no game's: it would soon wrap past 32 bits

enum SAVED_MAZE {
    SAVED_MAZE_WHOLE,      // the file holds the whole maze: it is played exactly as it was saved
    SAVED_MAZE_CELLS_ONLY  // a file of the first format: the markers must come from the level file,
                           // whose walls must be the saved ones (saved_cells_fit)
};

// The bytes of a saved game of `p` playing the maze `lv`, with the rules' generator `rules` as it
// stands; a generator at state 0 (a loaded game whose file had none) is not written.
std::vector<uint8_t> encode_savegame(const PLAYER *p, const LEVEL *lv, const RANDOM_SOURCE &rules);

// Reads a saved game of either format into `p` (its fields and its own maze). A file with any value
// outside what the game itself could have written, or whose maze could not be finished, changes
// nothing and returns false with the reason in `why`. The pills left are counted from the cells, and
// a run's energy debt (down to -3) is forgiven. A file of the first format gives a score of 0.
// `maze`, when given, tells how much of the maze the file held; `rules`, when given, takes the
// rules' generator the file holds, or state 0 when it holds none (a fresh seed is then drawn).
bool decode_savegame(const uint8_t *bytes, size_t size, PLAYER *p, std::string &why, SAVED_MAZE *maze = nullptr,
                     RANDOM_SOURCE *rules = nullptr);

// For a saved game of the first format: true when the saved cells `saved` are those of the level
// `file` with pills eaten, nothing else (the same walls, no pill where the level has none); `why`
// names the first cell that differs otherwise. On true, `saved` takes the level's markers, line
// set and floor, and keeps its own cells and pill count.
bool saved_cells_fit(LEVEL &saved, const LEVEL &file, std::string &why);
