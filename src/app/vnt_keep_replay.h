// The replay of the last game, kept in the working folder.
#pragma once

// Ends the recording of the game under way, if any, and keeps it as "Replays/last.vrp" (written
// whole or not at all); a failure is said on the console, and, with `say`, what it keeps.
void keep_replay(bool say = false);

#include <cstdint>
#include <vector>

// The bytes of the replay that keep_replay kept last (empty before the first), and a count that
// grows with every game kept, so that a game's entries in the tables can share its one run.
const std::vector<uint8_t> &kept_replay_bytes();
unsigned kept_replay_count();
