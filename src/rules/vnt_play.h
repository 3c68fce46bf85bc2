// Play state shared by the frame loop, the play rules and the game flow.
// All of it is defined once, in vnt_play.cpp; the frame loop resets it on every entry.
#pragma once


#include <cstdint>

#include "vnt_map.h"
#include "vnt_play_input.h"

extern bool redraw;           // a frame is due
extern double start_time;     // platform time when the frame loop was entered
extern bool just_teleported;  // Chompa arrived through a teleport and has not left both cells
extern float pitch;           // 1.0 / pills at entry: the background loop's pace
extern int backplay;          // which background loop plays (0 none)
extern bool skip_level;       // the ended level is cleared without the flash

// Every step below takes `now`, the redraw count of the step: the clock of every rule.

// One step of Chompa (at its instant of the game clock) for player `cplayer`, steered by `input`.
void chompa_step(int cplayer, const PLAY_INPUT &input, int64_t now);
// Chompa's steps per second: `chompa.ts`, or the running pace while run mode is on; the running
// pace and the SPEED tool's pace are the same and never add up.
double chompa_rate();
// Asks for the Chompa timer at chompa_rate().
void cue_chompa_rate();
// The run key of `input` went down or up: run mode starts with the key while player `cplayer` has
// energy, and ends with its release or a press with no energy left. Asks for the new pace.
void steer_run(const PLAY_INPUT &input, int cplayer);
// One step of all four ghosts (at their instant of the game clock) for player `cplayer`.
void ghost_step(int cplayer, int64_t now);

// Where a centre that leaves the maze comes back in: past WRAP_FAR_X (or _Y) it reappears at
// WRAP_NEAR, and before WRAP_NEAR at the far edge, so that a sprite slides out of one side as it
// slides in at the other. Chompa and the bullet wrap alike, whatever the display's size.
#define WRAP_NEAR (-24)                 // maze pixels before the left and top edges
#define WRAP_FAR_X 760                  // 24 beyond the right edge of 23 cells of 32
#define WRAP_FAR_Y 568                  // 24 beyond the bottom edge of 17 cells of 32
// Brings the centre (x, y) back into the maze where it has left it.
void wrap_centre(int &x, int &y);

// True when cell (x, y) can be walked: floor or a pill; every cell off the grid counts as open.
bool open_cell(const LEVEL *lp, int x, int y);
