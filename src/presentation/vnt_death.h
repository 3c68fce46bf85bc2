// The death sequence shown when Chompa is lost.
#pragma once

// Plays out a lost life of `cplayer`: the death animation, the Game Over picture after the last
// life, and Chompa back on its start cell while lives remain; the rules of the lost life run in
// between, where the picture shows them. Blocks for the animation.
void player_dies(int cplayer);
