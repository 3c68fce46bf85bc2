// Replacing a file in the working folder without ever losing the one already there.
#pragma once

#include <allegro5/allegro.h>

// Opens a new file beside `name` ("<name>.new") for writing raw bytes through the current file
// interface; null when it cannot be created.
ALLEGRO_FILE *begin_replace(const char *name);
// Closes `f` and, when every byte reached the disk, puts the new file in the place of `name`.
// On any failure the new file is removed and `name` is left as it was. Returns true on success.
bool finish_replace(ALLEGRO_FILE *f, const char *name);
// Removes the half-written new file of `name` after `f` was abandoned; the old file stays.
void abandon_replace(ALLEGRO_FILE *f, const char *name);
