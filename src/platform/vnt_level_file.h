// Level files: reading one maze from the data pack or from the "Custom" folder on disk.
#pragma once

#include "vnt_map.h"

// Reads "Levels/<filename>" from the pack, or "Custom/<filename>" from disk, into `lp`; the pill
// count comes from the cells. False when the file is missing or not a playable level.
bool load_map(LEVEL *lp, const char *filename, bool disk_load);
enum LEVEL_FILE { LEVEL_FILE_OK, LEVEL_FILE_MISSING, LEVEL_FILE_DAMAGED };
// load_map telling a missing file from a damaged one.
LEVEL_FILE load_level_file(LEVEL *lp, const char *filename, bool disk_load);
// Loads the level file `filename` ("level%03d.vnt") as the game plays it: the validated custom level
// when the player allows custom levels, else the stock one.
LEVEL_FILE load_numbered_level(LEVEL *lp, const char *filename);
