// The game flow from the main menu through turns and levels to game over.
#pragma once

#include <cstdint>

#include "vnt_outcome.h"

// The outer loop of the program: menu, game, high scores, menu again, until the player quits or
// closes the window (OUTCOME_CLOSED: the program ends with status 0) or a failure leaves nothing to
// play with (OUTCOME_BROKEN: status 1).
OUTCOME game_flow();

// The decisions over the player records are the rules' own (vnt_course.h), so that a game's
// course can be followed without a display.
#include "vnt_course.h"
#include "vnt_keep_replay.h"

// Loads the level file that player `cplayer`'s level start needs: the game's level loader, which
// ends the program with an error box when no playable file is found.
bool load_level_of_game(int cplayer);
// What a completed level leaves behind, after its flash (finish_level), with the keys pressed
// during the flash dropped; a close of the window among them ends the program at once.
void complete_level(int cplayer);
