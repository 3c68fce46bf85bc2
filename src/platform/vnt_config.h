// The settings file "Vantor.ini": reading, writing and the defaults of a first run.
#pragma once

#include <allegro5/allegro.h>
#include <string>
#include <vector>

#include "vnt_setting.h"


// Reads "Vantor.ini" from the working folder into `s` (and the players' keys into `controls`), writing the defaults on a first run. A file
// that cannot be read is left alone; a damaged one (not a small regular file of UTF-8 text) is
// renamed "Vantor.ini.damaged" before the defaults are written. Either is said on standard output.
bool load_config(SETTING *s);
// True when the settings file could not be read at start-up: the game then writes it only when
// the player saves the options.
bool config_file_left_alone();
// Gives `s` the settings of a first run (those of a missing file).
void default_settings(SETTING *s);
// Writes the persistent fields of `s`, and the players' keys of `controls`, to "Vantor.ini" without
// a word; true when written.
bool write_settings(const SETTING *s);

enum STORED_PART : unsigned { STORE_DISPLAY_MODE = 1, STORE_VOLUMES = 2, STORE_WINDOW = 4 };
// Writes the parts of `s` named in `parts` (a sum of STORED_PART) into "Vantor.ini", leaving every
// other line of the file as it is; a missing file is written whole. Nothing is written when the
// file could not be read at start-up or has since become unreadable. True when written.
bool store_settings(const SETTING *s, unsigned parts);

enum CONFIG_FILE_STATE { CONFIG_FILE_READ, CONFIG_FILE_MISSING, CONFIG_FILE_UNREADABLE, CONFIG_FILE_DAMAGED };
// The settings file of the working folder, read through the standard file interface, or null
// with `state` saying why not. A control given twice keeps its first keys, with a line in
// `complaints` when asked for.
ALLEGRO_CONFIG *read_config_file(CONFIG_FILE_STATE *state, std::vector<std::string> *complaints = nullptr);
// Writes the persistent fields of `s` to "Vantor.ini"; a failure is shown in the error box.
bool save_config(SETTING *s);
// The whole number under `name` in the settings section of `config` (or `v` when absent), written
// back into `config` in decimal.
int option(ALLEGRO_CONFIG *config, const char *name, int v);
