// The error box: a native modal message that names the reporting function and source line.
#pragma once

#include <allegro5/allegro.h>

// The reporting function's name and source line, as the first two arguments of a5_error.
#define AT __func__, __LINE__

// Shows "func(line): message" in a box titled "Error" owned by `display` (may be null), and
// also prints it on standard output; returns when the player has closed the box.
void a5_error(const char *func, int line, ALLEGRO_DISPLAY *display, const char *message);
