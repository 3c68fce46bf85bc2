// Scoring: pills, points, floating labels, run energy and extra lives.
#pragma once

#include <cstdint>

// Adds `points` to player `cplayer`'s score through the tool effects and multipliers in force;
// `isapill` for a normal pill, `isappill` for a power pill, `isfloat` to show a floating label; a
// label starts at redraw count `now`.
void add_points(uint32_t points, bool isapill, bool isappill, bool isfloat, int cplayer, int64_t now);
// Starts a floating label showing `value` centred on maze pixel (x, y) at redraw count `now`;
// dropped when all 32 are busy.
void float_points(uint32_t value, int x, int y, int64_t now);
// Adds `energy` (may be negative) to player `cplayer`'s run energy, without a limit of its own.
void add_energy(int energy, int cplayer);

// Chompa eats the pill or power pill in cell (x, y) of the current maze at redraw count `now`;
// ends the level on the last.
void eat_pill(int x, int y, int cplayer, int64_t now);
// End of every Chompa step, at redraw count `now`: a life per 200000 mark passed or for the full
// word EXTRA, and the high score.
void check_extra_life(int cplayer, int64_t now);

// Rises and fades label `i` when its time has come by redraw count `now` (each redraw tick while
// Chompa lives); returns true while the label is still to be shown.
bool advance_label(int i, int64_t now);
