// Trying the level editor's maze in the real game.
#pragma once

#include "vnt_map.h"
#include "vnt_outcome.h"

// Plays `lv` as level `number`: one player, the current difficulty, god mode off, until the
// player presses Escape, clears the level or loses the last life. No score, saved game or setting
// is kept: the game's records are put back as they were. OUTCOME_CLOSED when the window's close
// button came with the end of play.
OUTCOME try_level(const LEVEL &lv, int number);
