// Scoring: pills, points, floating labels, run energy and extra lives.
#pragma once

#include <cstdint>

// Adds `points` to player `cplayer`'s score through the tool effects and multipliers in force;
// `isapill` for a normal pill, `isappill` for a power pill, `isfloat` to show a floating label.
void add_points(uint32_t points, bool isapill, bool isappill, bool isfloat, int cplayer);
// Starts a floating label showing `value` centred on maze pixel (x, y); dropped when all 32 are busy.
void float_points(uint32_t value, int x, int y);
// Adds `energy` (may be negative) to player `cplayer`'s run energy, without a limit of its own.
void add_energy(int energy, int cplayer);

// Chompa eats the pill or power pill in cell (x, y) of the current maze; ends the level on the last.
void eat_pill(int x, int y, int cplayer);
// End of every Chompa step: a life per 200000 mark passed or for the full word EXTRA, and the high score.
void check_extra_life(int cplayer);

// Rises and fades label `i` when its time has come (each drawn frame while Chompa lives);
// returns true while the label is still to be shown.
bool advance_label(int i);
