// The ghosts' step: choosing a way, moving, fright time, reviving, contact and the background loops.
#pragma once

#include "vnt_map.h"

// Where ghost `i` heads and whether it wanders, by its state and the difficulty; returns the way
// code (0 down, 1 left, 2 right, 3 up, 4 none) for a ghost standing on a cell corner.
int ghost_choice(int i);
// Starts, switches or keeps the background loop after a ghost step; `scared_ghost` when any
// ghost stayed blue in it. Silent while sound is off.
void background_sound(bool scared_ghost);
