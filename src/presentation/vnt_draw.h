// The maze picture, the play frame and the status bar.
#pragma once

#include <allegro5/allegro.h>

// Screen layout of the play frame (logical pixels)
#define MAZE_LEFT 32           // the maze is shown at (32, 32)
#define MAZE_TOP 32
#define MAZE_W 736             // 23 cells of 32
#define MAZE_H 544             // 17 cells of 32
#define HEART_X 64             // first life slot; the slots are 28 apart
#define HEART_STEP 28
#define STRIP_Y 575            // top of the bottom strip
#define LETTER_X 308           // first EXTRA letter slot; the slots are 24 apart
#define LETTER_STEP 24
#define ENERGY_X 600.5f        // energy bar: left edge, 136 pixels for a full tank
#define TOOLBAR_BOTTOM 337     // the tool-time bar shrinks from 32 down to here

// Draws the unchanging picture of the current level (floor, markers, walls and their shadows)
// into `levelmap` for player `cplayer`; the caller's drawing target is kept.
void draw_map(int cplayer);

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
