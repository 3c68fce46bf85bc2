// The error box: a native modal message that names the reporting function and source line.
#pragma once

#include <allegro5/allegro.h>

// The reporting function's name and source line, as the first two arguments of a5_error.
#define AT __func__, __LINE__

// Shows "func(line): message" in a box titled "Error" owned by `display` (may be null), and
// also prints it on standard output; returns when the player has closed the box.
void a5_error(const char *func, int line, ALLEGRO_DISPLAY *display, const char *message);

// Tells the player on screen, without stopping the game, that something the game meant to keep
// could not be written ("THE SCREENSHOT COULD NOT BE SAVED"). The game's screens put their notice
// here at start-up; before that, and in tools and tests, nothing is shown.
extern void (*notice_player)(const char *text);
void tell_player(const char *text);
