// The death sequence shown when Chompa is lost.
#pragma once

#include "vnt_outcome.h"

// Plays out a lost life of `cplayer`: the death animation, the Game Over picture after the last
// life, and Chompa back on its start cell while lives remain; the rules of the lost life run in
// between, where the picture shows them. Blocks for the animation. OUTCOME_BROKEN when a picture
// could not be loaded or drawn (said already), OUTCOME_CLOSED when the window's close button was
// pressed during the sequence.
OUTCOME player_dies(int cplayer);
