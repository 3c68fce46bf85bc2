// Where the help pages leave room for the texts that name the player's keys: the pack draws each
// page without them, and the game writes them in with the keys of the key map as it stands.
#pragma once

#define HELP_KEYS_PAGE 2       // the page of the controls: the game writes all its rows
#define HELP_PANEL_TOP 100     // its panel, as on the other pages: logical pixels
#define HELP_PANEL_BOTTOM 540
#define HELP_RUN_PAGE 1        // "Hold ... to outrun the ghosts": left end and baseline
#define HELP_RUN_X 90
#define HELP_RUN_Y 490
#define HELP_GUN_PAGE 5        // what the gun does, under its name: left end and baseline
#define HELP_GUN_X 470
#define HELP_GUN_Y 328
