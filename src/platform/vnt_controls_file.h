// The settings file's section "controls": the players' keys. The section "settings" never holds them.
#pragma once

#include <allegro5/allegro.h>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vnt_controls.h"

extern const char *const CONTROLS_SECTION;  // "controls"

// Reads the section into `c` (the defaults when it is absent). An entry that cannot be used is
// ignored with a line on standard output.
void read_controls_section(const ALLEGRO_CONFIG *config, CONTROLS *c);
// Allegro's reader keeps one value of a key that a file gives twice, the last; in the players'
// keys the first one counts. Puts back into `config` the first value of every key of the section
// that `text` (the file's bytes, as read) gives more than once, with a line for each later one in
// `complaints`.
void keep_first_controls(ALLEGRO_CONFIG *config, const uint8_t *text, size_t n, std::vector<std::string> *complaints);
// Adds the section to `config` when any key differs from the defaults; a file with the default keys
// looks as it always did.
void put_controls(ALLEGRO_CONFIG *config, const CONTROLS *c);
