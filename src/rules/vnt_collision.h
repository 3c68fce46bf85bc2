// Chompa meeting the ghosts, and the loss of a life.
#pragma once

#include "vnt_chompa.h"
#include "vnt_ghost.h"

// True when Chompa `p` and ghost `g` touch: centres at most 40 pixels apart; eyes never touch.
bool vnt_collision(CHOMPA *p, GHOST *g);
// What touching ghost `i` does to player `cplayer`: eat it, catch Chompa, end a bonus level, or
// nothing. True when the touch ends the ghost step (Chompa caught or the bonus level over).
bool ghost_contact(int i, int cplayer);
// Plays out a lost life of `cplayer`: death animation, the Game Over picture after the last life,
// and Chompa back on its start cell while lives remain. Blocks for the animation.
void player_dies(int cplayer);
// What a caught Chompa goes through: player_dies in the game, replaceable where no display exists.
extern void (*death_sequence)(int cplayer);
