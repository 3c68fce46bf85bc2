// Chompa meeting the ghosts, and the loss of a life.
#pragma once

#include "vnt_chompa.h"
#include "vnt_ghost.h"

// True when Chompa `p` and ghost `g` touch: centres at most 40 pixels apart; eyes never touch.
bool vnt_collision(CHOMPA *p, GHOST *g);
// What touching ghost `i` does to player `cplayer`: eat it, catch Chompa, end a bonus level, or
// nothing. True when the touch ends the ghost step (Chompa caught or the bonus level over).
bool ghost_contact(int i, int cplayer);

// ---------------------------------------------------------------- a lost life, in the order it is shown
// Run mode, SPEED, GLUE and every other tool effect end, and the pickup cell is cleared.
void end_life_effects();
// Player `cplayer` loses the life: one life less, no energy, no TIME, the normal tool time.
void take_life(int cplayer);
// Chompa back on its start cell, facing right, while player `cplayer` has lives left.
void chompa_to_start(int cplayer);
// The three together, with nothing shown: a lost life where no display exists.
void lose_life(int cplayer);
// What a caught Chompa goes through: lose_life, or the whole death sequence that the game sets.
extern void (*death_sequence)(int cplayer);
