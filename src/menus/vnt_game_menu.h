// The in-game menu (Resume, Save, Exit) and the saved game "Vantor.sav".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_outcome.h"

#define SAVE_FILE_SIZE 1204   // bytes of a saved game: player fields, 391 cells, pill count
#define MAX_GRID_PILLS (MAPX * MAPY)  // 391: no maze holds more pills than cells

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

enum SAVED_GAME { SAVED_GAME_READ, SAVED_GAME_MISSING, SAVED_GAME_UNREADABLE, SAVED_GAME_DAMAGED };
// load_game without the prompts. A damaged file is renamed "Vantor.sav.damaged"; one that cannot be
// read is left alone.
SAVED_GAME read_saved_game(int cplayer);
// Why the game `p` of a game of `players` players cannot be saved (the prompt's text), or null
// when it can.
const char *save_refusal(int players, const PLAYER &p);

// The bytes of a saved game of `p` playing the maze `lv`.
void encode_savegame(const PLAYER *p, const LEVEL *lv, uint8_t out[SAVE_FILE_SIZE]);
// Reads a saved game into `p` (its fields and its own maze). A file of any other size or with
// values the game cannot play changes nothing and returns false with the reason in `why`. The pill
// count is taken from the cells, and a run's energy debt (down to -3) is forgiven.
bool decode_savegame(const uint8_t *bytes, size_t size, PLAYER *p, std::string &why);
