// How the accessibility switches change the picture: the ghosts' own marks, and the calm level
// clear that replaces the flashing walls.
#pragma once

#include <allegro5/allegro.h>

// Draws each living ghost's mark (circle, triangle, square, plus) onto the current target in maze
// pixels; a scared ghost's mark is hollow and crossed by a shiver line, so that fright reads
// without colour. Nothing when the switch is off.
void draw_ghost_marks();
// The cleared maze fades slowly to its bare `floor` and back, with one end-of-level sound: the
// calm stand-in for the three flashes.
void calm_level_clear(ALLEGRO_BITMAP *floor);
