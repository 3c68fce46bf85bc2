// Finding levels by file name: start-up counts, the file for a level number, preview pictures.
#pragma once

#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_outcome.h"

// Counts the stock, custom and bonus levels, reporting them on the loading screen and the console;
// what the wait on that screen came to (a closed window).
OUTCOME count_levels();
// Loads the current player's maze into `level` for its level number (or bonus level); false when
// it cannot be read, said in an error box: nothing can be played then.
bool choose_level_file(int cplayer);
// Shows the preview picture `filename` for up to five seconds; false when there is none. A window
// closed meanwhile ends play for the program (end_play).
bool load_map_image(LEVEL *lp, const char *filename, bool disk_load);
