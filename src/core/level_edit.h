// The level editor's maze: painting with the tools, the mirror, undo and redo, the text form it is
// kept in and the autosave. Free of Allegro, like the rest of the level-file code; the editor
// screen draws it and hands it the player's strokes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level_text.h"
#include "vnt_map.h"

#define EDIT_UNDO_STEPS 200     // changes that undo can take back
#define EDIT_AUTOSAVE "Custom/.autosave.txt"  // the maze kept when the window is closed unsaved
#define EDIT_AUTOSAVE_MARK "; editing level "  // first line of the autosave: the number it had

// What a stroke of the editor puts into a cell.
enum PAINT {
    PAINT_WALL,
    PAINT_FLOOR,
    PAINT_PILL,
    PAINT_POWER_PILL,
    PAINT_START,      // Chompa's start
    PAINT_GHOST1,     // ghost spawns 1 to 4 (ghost 0 to 3)
    PAINT_GHOST2,
    PAINT_GHOST3,
    PAINT_GHOST4,
    PAINT_PICKUP,     // where pickups and tools appear
    PAINT_TELEPORT1,
    PAINT_TELEPORT2,
    PAINT_PROTECTED,  // marks the cell protected, whatever it holds
    PAINTS
};

// One maze being edited, with its history.
struct LEVEL_EDIT {
    LEVEL level;                 // the maze as drawn: wall pieces, pill pictures and count kept up
    uint8_t pill_tile = 1;       // the picture new pills get...
    uint8_t power_tile = FIRST_POWER_PILL_TILE;  // ...and new power pills
    bool mirror = false;         // every stroke is painted on the left-right mirror cell too
    std::vector<LEVEL> undo;     // earlier mazes, the latest last
    std::vector<LEVEL> redo;     // mazes undone, the latest undone last
    bool stroke_open = false;    // a stroke (mouse held) is one step of the history...
    bool stroke_kept = false;    // ...kept once, when it first changes something
    LEVEL saved;                 // the maze as last opened or saved
};

// The name of a tool, as the editor shows it.
const char *paint_name(PAINT paint);

// A new maze: a frame of walls round an empty floor, the places in the middle. No history.
void edit_new(LEVEL_EDIT &e);
// Starts editing the maze of `lv` (a level file's or a text's), with no history. The pictures of
// its most common pill and power pill become the ones of every pill, as in a text maze, and the
// wall pieces are chosen as the level compiler chooses them.
void edit_open(LEVEL_EDIT &e, const LEVEL &lv);

// Strokes: every paint between begin and end is one step of undo. A paint outside a stroke is a
// step of its own.
void edit_begin_stroke(LEVEL_EDIT &e);
void edit_end_stroke(LEVEL_EDIT &e);
// Paints cell (x, y) with `paint` (and its mirror cell when the mirror is on). Places (start,
// spawns, pickup, teleports) are single: placing one moves it, and a place put on a wall clears
// the wall. Wall pieces follow from the neighbours as the level compiler chooses them. True when
// the maze changed.
bool edit_paint(LEVEL_EDIT &e, int x, int y, PAINT paint);
// Clears cell (x, y) (and its mirror cell) to bare floor: no wall, pill or protection, and no
// teleport. True when the maze changed.
bool edit_clear(LEVEL_EDIT &e, int x, int y);
// Changes the level's line set, floor picture or pill pictures (every pill of the maze takes the
// new picture), as one step of undo. True when something changed.
bool edit_set_look(LEVEL_EDIT &e, int line_set, int background, int pill_tile, int power_tile);

// True when the maze differs from the one last opened or saved; edit_mark_saved makes it the saved one.
bool edit_unsaved(const LEVEL_EDIT &e);
void edit_mark_saved(LEVEL_EDIT &e);

// Takes back the last step, or puts the last step undone back. False when there is none.
bool edit_undo(LEVEL_EDIT &e);
bool edit_redo(LEVEL_EDIT &e);

// A reason why the maze cannot be played to its end, in words, with the cells it concerns (none
// when it concerns the maze as a whole).
struct EDIT_PROBLEM {
    std::string text;
    std::vector<MAP> cells;
};
// The problems of the maze as the game's loader and the level tool judge it; empty for a maze
// that can be played and saved as validated.
std::vector<EDIT_PROBLEM> edit_problems(const LEVEL_EDIT &e);

// The maze as the game plays it: validated when it has no problem (`problems` of maze_problems).
LEVEL edit_level(const LEVEL_EDIT &e, bool validated);
// The text form of the maze for a level file of number `number`, which vnt_level compiles to the
// same bytes as write_level_bytes(edit_level(e, true)) when the maze has no problem.
std::string edit_text(const LEVEL_EDIT &e, int number, bool validated);

// The autosave: the maze's text with the level number it was being edited as (0: a new maze).
std::string edit_autosave_text(const LEVEL_EDIT &e, int number);
// Reads an autosave back into `e` (no history) and `number`; false, with `why`, for text that is
// not one.
bool edit_read_autosave(const std::string &text, LEVEL_EDIT &e, int &number, std::string &why);

// Where a maze of difficulty `difficulty` sits on the ramp of the stock levels, whose difficulty
// scores are `ramp` (level 1 first): the stock level nearest in score and how many are easier,
// as "like level 7, harder than 12 of 40". Empty without a ramp.
std::string ramp_place(double difficulty, const std::vector<double> &ramp);
