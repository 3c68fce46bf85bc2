// Play state shared by the frame loop, the play rules and the game flow.
// All of it is defined once, in vnt_play.cpp; the frame loop resets it on every entry.
#pragma once


#include <cstdint>

#include "vnt_map.h"

extern bool fire_held;        // the fire key is held: the gun shoots (sampled before each step)
extern int direction;         // wanted direction: -1 none, 0 up, 1 down, 2 left, 3 right
extern bool redraw;           // a frame is due
extern double start_time;     // platform time when the frame loop was entered
extern bool just_teleported;  // Chompa arrived through a teleport and has not left both cells
extern float pitch;           // 1.0 / pills at entry: the background loop's pace
extern int backplay;          // which background loop plays (0 none)
extern bool skip_level;       // the ended level is cleared without the flash
extern int64_t play_clock;    // redraw count of the step under way: the clock of every rule, set
                              // by the frame loop before it runs a step

// One step of Chompa (a tick of chompa_timer) for player `cplayer`.
void chompa_step(int cplayer);
// Chompa's steps per second: `chompa.ts`, or the running pace while run mode is on; the running
// pace and the SPEED tool's pace are the same and never add up.
double chompa_rate();
// Asks for the Chompa timer at chompa_rate().
void cue_chompa_rate();
// One step of all four ghosts (a tick of ghost_timer) for player `cplayer`.
void ghost_step(int cplayer);

// True when cell (x, y) can be walked: floor or a pill; every cell off the grid counts as open.
bool open_cell(const LEVEL *lp, int x, int y);
