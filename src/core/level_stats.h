// Measures of a maze, for level makers: how open it is, how far the safe places lie, and one
// difficulty score made of them. Free of Allegro, like the rest of the level-file code.
//
// Distances are steps between neighbouring cells, through the wrap tunnels but not through
// teleports, as a ghost walks them.
#pragma once

#include <string>
#include <vector>

#include "vnt_map.h"

struct LEVEL_STATS {
    int pills = 0;             // normal pills
    int power_pills = 0;
    int open_cells = 0;        // every cell that is not a wall
    int junctions = 0;         // open cells with three or four ways out
    int dead_ends = 0;         // open cells with one way out
    int longest_straight = 0;  // longest unbroken row or column run of open cells
    double mean_corridor = 0;  // mean steps from a junction to the next one along a corridor
    int tunnels = 0;           // rows and columns open at the maze edge (the wrap)
    int teleports = 0;         // teleport pairs: 0 or 1
    int teleport_steps = -1;   // steps from Chompa's start to the nearer teleport; -1 without
    int ghost_steps = -1;      // steps from Chompa's start to the nearest ghost spawn
    std::vector<int> power_steps;  // steps from Chompa's start to each power pill, nearest first
    bool mirrored = false;     // the walls are a left-right mirror image
    double difficulty = 0;     // see level_difficulty
};

// Measures the maze of `lv`.
LEVEL_STATS level_stats(const LEVEL &lv);

// The difficulty score of measured maze (higher is harder); CONTRIBUTING.md gives the formula.
double level_difficulty(const LEVEL_STATS &s);

// Cells whose open/wall state differs between the two mazes (0 to 391).
int level_difference(const LEVEL &a, const LEVEL &b);

// One line of "key=value" fields for `s`, without a line end.
std::string format_level_stats(const LEVEL_STATS &s);
