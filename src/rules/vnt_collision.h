// Chompa meeting the ghosts, and the loss of a life.
#pragma once

#include <cstdint>

#include "vnt_chompa.h"
#include "vnt_ghost.h"

// True when Chompa `p` and ghost `g` touch: centres at most 40 pixels apart; eyes never touch.
bool vnt_collision(CHOMPA *p, GHOST *g);
// What touching ghost `i` does to player `cplayer`: eat it, catch Chompa, end a bonus level, or
// nothing, at redraw count `now`. True when the touch ends the ghost step (Chompa caught or the
// bonus level over).
bool ghost_contact(int i, int cplayer, int64_t now);

// ---------------------------------------------------------------- a lost life, in the order it is shown
// Run mode, SPEED, GLUE and every other tool effect end, and the pickup cell is cleared.
void end_life_effects();
// Player `cplayer` loses the life: one life less, no energy, no TIME, the normal tool time.
void take_life(int cplayer);
// Chompa back on its start cell, facing right, while player `cplayer` has lives left.
void chompa_to_start(int cplayer);
// The three together, with nothing shown: a lost life where no display exists.
void lose_life(int cplayer);
// Reports that player `cplayer`'s Chompa was caught: the life is lost where the frame loop shows
// the death, after the step.
void cue_caught(int cplayer);
