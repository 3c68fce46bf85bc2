// Lines of text that tell the player what is going on: the callout over the maze, every player's
// score on the level banner, the news of a cleared bonus level, and the hint lines of the title
// and the menus.
#pragma once

#include <cstdint>

// Draws the callout (what the player has just been given) in maze pixels onto the current target,
// as it looks at redraw count `now`.
void draw_callout(int64_t now);
// Under the level banner: in a game of two or more players, every player's score and lives, the
// player `cplayer` (0..3) marked; above it, the banner news, if any.
void draw_banner_extras(int cplayer);
// "PRESS ANY KEY" on the title picture.
void draw_title_hint();
// The keys of the main menu along the bottom edge; on a screen that Escape leaves for the one
// before (`escape_goes_back`) instead of quitting, it says so.
void draw_menu_hint(bool escape_goes_back);
const char *menu_hint(bool escape_goes_back);
// One line under the options saying what the option `selection` (0..20) does.
void draw_option_hint(int selection);
// The hint line of option `selection`, or null.
const char *option_hint(int selection);
