// The replay of the last game, kept in the working folder.
#pragma once

// Ends the recording of the game under way, if any, and keeps it as "Replays/last.vrp" (written
// whole or not at all); a failure is said on the console, and, with `say`, what it keeps.
void keep_replay(bool say = false);
