// Play state shared by the frame loop, the play rules and the game flow.
#pragma once

#include <allegro5/allegro.h>

extern int direction;          // wanted direction: -1 none, 0 up, 1 down, 2 left, 3 right
extern bool just_teleported;   // Chompa stands on a teleport it arrived through
extern bool key[ALLEGRO_KEY_MAX];  // the frame loop's table of held keys
extern bool skip_level;        // the ended level is cleared without the flash

// One step of Chompa (a tick of chompa.timer) for player `cplayer`.
void chompa_step(int cplayer);
// One step of all four ghosts (a tick of ghost[0].timer) for player `cplayer`.
void ghost_step(int cplayer);
