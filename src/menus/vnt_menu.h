// The main menu between games, with the player-count screen after Play.
#pragma once

#include <allegro5/allegro_font.h>
#include <string>

#include "vnt_outcome.h"

// The player's guide that the Website button ("Read Me") opens: the README beside the data pack
// in the working folder (the build and the launcher put it there).
#define VNT_README "README.md"

enum MENU_SELECTION { PLAY = 0, LOAD, FAME, OPTIONS, HELP, CREDITS, WEBSITE, LEVEL_EDITOR, QUIT };

// Shows the main menu. Returns 1..4 for a new game of that many players (with `game_loaded` set
// and 1 when the saved game was loaded into player[cplayer]), 0 to show the menu again, -1 when
// the display must be re-created first, MAIN_MENU_QUIT when the player quit (Quit, Escape, a
// closed window) and MAIN_MENU_BROKEN when a screen could not be set up (a picture or sound of the
// pack is missing); the caller ends the program then, with status 0 or 1.
int main_menu(int cplayer);
const int MAIN_MENU_QUIT = -2;
const int MAIN_MENU_BROKEN = -3;
// Opens `target` (a file or an address) with the desktop's own program, through xdg-open,
// without waiting for it. False when xdg-open is not installed, cannot be started, or gives up
// at once with an error.
bool open_website(const char *target);
// The Website button: opens the README of the working folder, and when that cannot be done says
// on screen where the file is, or where it should be; what that prompt came to.
OUTCOME open_readme();
// The text of that box: `first_line`, then `place`, shortened from the left ("...") until it is
// no wider than `width` pixels in `font`.
std::string readme_box_text(const char *first_line, const std::string &place, const ALLEGRO_FONT *font, int width);
