// The level editor: a maze drawn with the mouse or the keys, checked as it is drawn, tried in the
// real game at once, and saved as a custom level in "Custom".
#pragma once

#include <allegro5/allegro.h>

#include "vnt_map.h"
#include "vnt_outcome.h"

// Plays `lv` as level `number` in the real game (one player, the current difficulty, no god mode,
// no score and no saved game kept) until it ends or the player presses Escape; the app sets it.
// What the try came to for the program.
extern OUTCOME (*editor_try)(const LEVEL &lv, int number);

// Runs the editor until the player leaves it. `open` names the level to start with ("level007":
// the custom level of that number, else a copy of the stock one); null or empty starts a new maze.
// A maze kept when the window was closed is offered first. OUTCOME_CLOSED when the window was
// closed (the unsaved maze is kept in "Custom/.autosave.txt").
OUTCOME level_editor(const char *open);

// The level number of a name given to --edit: "level007", "level007.vnt" or "7"; 0 when it is
// none of these or outside 1 to 999.
int edit_level_number(const char *name);

struct EDITOR;
// The editor's state for a run, opened as level_editor opens it, and let go.
EDITOR *editor_begin(const char *open);
void editor_end(EDITOR *ed);
