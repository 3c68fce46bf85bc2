// The settings file's section "window": the size of the game's window, kept from one start to the
// next. The section "settings" never holds it.
#pragma once

#include <allegro5/allegro.h>

#include "vnt_setting.h"

extern const char *const WINDOW_SECTION;  // "window"

const int DEFAULT_WINDOW_W = 800;  // the logical screen, one to one
const int DEFAULT_WINDOW_H = 600;
const int MIN_WINDOW_W = 320;      // below this the maze's text cannot be read
const int MIN_WINDOW_H = 240;

// Reads the section into `s` (800 x 600 when absent). A key the game does not know, a value that
// is not a whole number, or a size below 320 x 240 gives 800 x 600 for that size, with a line on
// standard output.
void read_window(const ALLEGRO_CONFIG *config, SETTING *s);
// Adds the section to `config` when the size is not 800 x 600; a file with the default size looks
// as it always did. A size below the least window (a record that never had one) is not written.
void put_window(ALLEGRO_CONFIG *config, const SETTING *s);
// Makes w x h fit within max_w x max_h (the screen) and no smaller than the least window. True
// when the size had to change. A screen of unknown size (0 or less) limits nothing.
bool fit_window(int &w, int &h, int max_w, int max_h);
