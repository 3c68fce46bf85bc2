// The main menu between games, with the player-count screen after Play.
#pragma once

// The maker's web page, opened by the Website button; a build may set its own.
#ifndef VNT_WEBSITE
#define VNT_WEBSITE "https://vantor.example.org/"
#endif

enum MENU_SELECTION { PLAY = 0, LOAD, FAME, OPTIONS, HELP, CREDITS, WEBSITE, QUIT };

// Shows the main menu. Returns 1..4 for a new game of that many players (with `game_loaded` set
// and 1 when the saved game was loaded into player[cplayer]), 0 to show the menu again, -1 when
// the display must be re-created first. Quitting, Escape and a closed window end the program.
int main_menu(int cplayer);
// Opens `address` in the desktop's browser without waiting for it. False when it could not be
// started (nothing is run when xdg-open is not installed).
bool open_website(const char *address);
