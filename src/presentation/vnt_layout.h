// Where the play frame puts the maze, the lives, the letters and the bars.
#pragma once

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
