// The maze picture, the play frame and the status bar.
#pragma once

#include <allegro5/allegro.h>

#include "vnt_layout.h"
#include "vnt_map.h"

// Draws the unchanging picture of the current level (floor, markers, walls and their shadows)
// into `levelmap` for player `cplayer`; the caller's drawing target is kept.
void draw_map(int cplayer);

// Draws every pill of `lv` with its shadow, as play shows them, at maze pixels of the current
// transform (the level editor's maze, which has no play going on).
void draw_level_pills(const LEVEL &lv);

// Draws one whole play picture of player `cplayer` onto the back buffer without flipping; it only
// draws and changes nothing in play. False only when the frame bitmap cannot be made.
bool update_screen(int cplayer);

// True when a play picture of player `cplayer` drawn now would differ from the last one
// update_screen drew, or when the screen must be drawn again whatever it shows.
bool frame_changed(int cplayer);
// The next play picture is drawn whatever it shows: the screen was drawn over, exposed, resized
// or switched.
void frame_invalidate();

// The tool whose icon and time bar are shown (the first in force from RANDOM to SPEED), or OFF.
int tool_in_force();

// The picture of Chompa's current frame, as the play screen draws it.
ALLEGRO_BITMAP *chompa_picture();
