// The ghosts' step: choosing a way, moving, fright time, reviving, contact and the background loops.
#pragma once

#include "vnt_map.h"

// Where chasing ghost `i` heads on hard: 0 Chompa, 1 four cells ahead of it, 2 two cells ahead
// mirrored away from ghost 0, 3 Chompa unless within 7 cells, then home. Byte coordinates, unclamped.
MAP ghost_target(int i);
// Where ghost `i` heads and whether it wanders, by its state and the difficulty; returns the way
// code (0 down, 1 left, 2 right, 3 up, 4 none) for a ghost standing on a cell corner.
int ghost_choice(int i);
// Asks to start or switch the background loop after a ghost step, or keeps it; `scared_ghost` when
// any ghost stayed blue in it. Silent while sound is off.
void background_sound(bool scared_ghost);
