// The game flow from the main menu through turns and levels to game over.
#pragma once

#include <cstdint>

// The outer loop of the program: menu, game, high scores, menu again. Never returns.
void game_flow();

// ---------------------------------------------------------------- decisions over the player records
// They touch no display, so that a game's course can be followed without one.

// Gives each of the first `players` players of a new game 3 lives; the rest never get a turn.
void new_game(int players);
// Chompa and the ghosts as a game starts, with the step timers at their rates: a game left while
// SPEED or GLUE was in force must not hand its paces to the next one.
void start_paces();
// The player whose turn it is after `cplayer` lost Chompa: the next one after it that has lives,
// going round the four; `cplayer` again when nobody else has any.
int next_player(int cplayer);
// True when the level start of `cplayer` loads a level file; false for a resume after a lost life
// and for a loaded saved game, which brings its whole maze.
bool level_needs_load(int cplayer);
// Readies pickups, tools, Chompa and the ghosts for the start of play of `cplayer`'s maze at
// redraw count `now`.
void place_actors(int cplayer, int64_t now);
// The level start of `cplayer` has been shown: a numbered level becomes the one to resume, while a
// bonus level leaves the number of the level it interrupted.
void level_started(int cplayer);
// True when no player of the game has a life left.
bool no_lives_left();
// Settles a bonus level that has just ended for `cplayer`; true when it gave a life.
bool bonus_results(int cplayer);
// What an attempt at a level left, for the flow to act on.
#define SETTLED_NOTHING 0
#define SETTLED_NEW_LIFE 1     // a cleared bonus level gave a life
#define SETTLED_LEVEL_CLEAR 2  // the level (or bonus level) is over: the level completion follows
// Settles the attempt of `cplayer` that the frame loop left by `way` (LOOP_DONE, LOOP_DEAD or
// LOOP_ABANDON): whether the game is over, the bonus level's results, and whether the level is
// complete. A game left with Exit is over and is paid nothing.
int settle_attempt(int cplayer, int way);
// What a completed level leaves behind, after its flash: the next level number, items off,
// normal speeds, 10000 points and a dearer pickup.
void complete_level(int cplayer);
