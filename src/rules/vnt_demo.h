// The demo player of the attract mode: Chompa steered by the path search, to the nearest pill
// that no chasing ghost reaches first.
#pragma once

#include "vnt_map.h"

// The way Chompa, in cell `at` of maze `lp`, should go: 0 up, 1 down, 2 left, 3 right, or -1 when
// no pill can be reached. Reads the ghosts from `ghost`.
int demo_direction(LEVEL *lp, MAP at);
