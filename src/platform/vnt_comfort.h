// The settings file's section "accessibility": the switches for players sensitive to flashing and
// for players who cannot tell the ghosts apart by colour. The section "settings" never holds them.
#pragma once

#include <allegro5/allegro.h>

#include "vnt_setting.h"

extern const char *const COMFORT_SECTION;  // "accessibility"

// Reads the section's switches into `s` (both off when absent). A key the game does not know, or
// a value other than 0 or 1, is ignored with a line on standard output.
void read_comfort(const ALLEGRO_CONFIG *config, SETTING *s);
// Adds the section to `config` when a switch is on; a file with both off looks as it always did.
void put_comfort(ALLEGRO_CONFIG *config, const SETTING *s);
