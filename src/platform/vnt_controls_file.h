// The settings file's section "controls": the players' keys. The section "settings" never holds them.
#pragma once

#include <allegro5/allegro.h>

#include "vnt_controls.h"

extern const char *const CONTROLS_SECTION;  // "controls"

// Reads the section into `c` (the defaults when it is absent). An entry that cannot be used is
// ignored with a line on standard output.
void read_controls_section(const ALLEGRO_CONFIG *config, CONTROLS *c);
// Adds the section to `config` when any key differs from the defaults; a file with the default keys
// looks as it always did.
void put_controls(ALLEGRO_CONFIG *config, const CONTROLS *c);
