// The in-game menu (Resume, Save, Exit) and the saved game "Vantor.sav".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_outcome.h"
#include "vnt_savegame.h"

enum GAME_MENU_RESULT {
    GAME_MENU_RESUME,  // Resume, or a menu whose picture or sounds could not be made: play goes on
    GAME_MENU_EXIT,    // Exit: the game ends
    GAME_MENU_CLOSED,  // the window's close button: the program is to end
    GAME_MENU_BROKEN,  // a button's picture is missing, or Alt+Enter could not make a new display
                       // (said in an error box): the program is to end
};
// Shows the in-game menu over the frozen play screen.
GAME_MENU_RESULT game_menu(int cplayer);
// Writes player[cplayer] and the current maze to "Vantor.sav"; true when the file was written.
bool save_game(int cplayer);
// Reads "Vantor.sav" into player[cplayer]; false, after a prompt that says why ("NO SAVED GAME
// FOUND", "THE SAVED GAME IS DAMAGED", ...), when there is no saved game the game can play. What
// the prompt came to (a closed window, say) goes to `prompt` when it is given.
bool load_game(int cplayer, OUTCOME *prompt = nullptr);

enum SAVED_GAME {
    SAVED_GAME_READ,
    SAVED_GAME_MISSING,
    SAVED_GAME_UNREADABLE,
    SAVED_GAME_DAMAGED,        // kept aside as "Vantor.sav.damaged"
    SAVED_GAME_LEVEL_GONE,     // its level number is past the last level, or (first format) its level
                               // file cannot be loaded; the file stays, the level may come back
    SAVED_GAME_LEVEL_CHANGED,  // first format: the level file of its number is no longer the maze it
                               // was saved in; the file stays
};
// load_game without the prompts: the game is loaded into exactly the maze it was saved in, or not
// at all. Needs the level count of start-up (highest_level).
SAVED_GAME read_saved_game(int cplayer);
// Why the game `p` of a game of `players` players cannot be saved (the prompt's text), or null
// when it can.
const char *save_refusal(int players, const PLAYER &p);
