// Shared records, constants and the global game objects.
#pragma once

#include <cstdint>

#include "macros.h"
#include "tool_table.h"
#include "vnt_chompa.h"
#include "vnt_cues.h"
#include "vnt_ghost.h"
#include "vnt_map.h"
#include "vnt_setting.h"

// ---------------------------------------------------------------- constants
#define TILE_SIZE 32          // pixels per cell edge
#define WIDTH 800             // logical screen width
#define HEIGHT 600            // logical screen height
#define SPRITE_SIZE 50        // Chompa and ghost picture edge
#define MAX_LEVELS 40         // nominal stock levels (the real number is counted at start)
#define MAX_BONUS 4           // nominal bonus levels
#define MAX_POINTS 32         // floating score labels at once
#define MAX_PICKUPS 35        // pickup pictures
#define MAX_LIVES 5           // most lives a player can hold
#define MAX_ENERGY 500        // most run energy a player can hold
#define NEW_LIFE_SCORE 200000 // an extra life at every multiple
#define SHADOW 6              // drop-shadow offset in pixels
#define PAN_RATIO 736.0f      // pan = x / PAN_RATIO - PAN_CENTRE
#define PAN_CENTRE 0.5f
#define TEXT_BUFFER 4096      // size of every text buffer for names and messages
#define REDRAW_TIMER 500      // redraw ticks per second: the clock of every duration
#define TOOL_USE_TIME (REDRAW_TIMER * 12)  // 6000 ticks: a tool's effect lasts 12 s
#define IMAGE_DELAY (REDRAW_TIMER / 30)    // 16 ticks between animation frames
#define TIMER_SPEED 60        // Chompa and ghost steps per second
#define MOVE_PIXELS 4         // pixels per step
#define DIFFICULTY 3          // difficulty levels and high-score tables
#define RESERVED_SAMPLES 16   // sound voices reserved at start
#define EMULT 0.272f          // energy-bar pixels per energy point

enum STATE { INACTIVE = 0, ACTIVE = 1 };

// ---------------------------------------------------------------- records
struct PLAYER {
    int lives;              // 0 = this player's game is over
    int oldlives;           // lives at the start of the attempt
    uint32_t score;
    uint32_t oldscore;      // score after the previous Chompa step
    int clevel;             // current level number, from 1
    int oldlevel;           // level whose start was last shown: equal to clevel means resume
    uint32_t pvalue;        // points for eating a pickup
    LEVEL level;            // this player's own copy of the maze
    int extra;              // EXTRA letters, bits 1 2 4 8 16
    bool wrap;              // played past the last level
    bool dead;              // lost Chompa in this attempt
    int oldenergy;
    int energy;             // run energy 0..500
    bool god_mode;
    int suicide;            // unused
    bool extra_time;        // TIME collected: later tools last longer
    int bonus_level;        // 0 = normal level, n = bonus level n
};

struct PICKUP {
    int current;            // picture shown, 0..34
    int screen_time;        // ticks on the screen, 4000
    int x, y;               // pickup cell x 32
    MAP map;
    STATE active;
    int64_t cntr;           // redraw count when it last appeared, was eaten or replaced
    int wait;               // ticks between appearances, 8000
};

struct TOOL {
    TOOLS current;          // kind k shows tool picture k - 1
    int screen_time;
    int x, y;
    MAP map;
    STATE active;
    int64_t cntr;
    int wait;
    int use_time;           // ticks a collected tool stays in effect
    TOOLS force;            // next kind to hand out; OFF = random
};

struct BULLET {
    int x, y;               // centre
    int dx, dy;             // pixels per step: Chompa's direction x 16
    int d;                  // steps flown; ends after step 31
    float rot;
    int flip;
    STATE state;
};

struct FPOINT {
    int x, y;
    float colour;           // brightness and opacity 1.0 .. 0.0
    int delay;              // ticks between steps, 32
    int64_t counter;        // redraw count of the last step
    uint32_t value;         // 0 = free slot
    int move;               // steps until it disappears, 16
    int moved;
};

// ---------------------------------------------------------------- play state
// Written by the play rules and the game flow; reset by the init_* functions.
extern PLAYER player[4];
extern LEVEL *level;                 // the current player's maze
extern uint32_t hiscore;             // best score of the current difficulty's table
extern FPOINT point[MAX_POINTS];
extern PICKUP pickup;
extern TOOL tool;
extern BULLET bullet;
extern bool tool_inuse[MAX_TOOLS + 1];
extern bool game_over;
extern int players_in_game;          // players of the game under way, 1..4
extern bool highscore_initialized;
extern double fps;
extern int32_t frames;

// Levels found once at start-up.
extern int pak_level_count;      // stock levels 1..n all in the pack
extern int custom_level_count;   // custom level files found on disk
extern int highest_level;        // the JUMP tool picks 1..this
extern int bonus_level_count;    // the BONUS tool picks 1..this

// ---------------------------------------------------------------- start state
void init_variables();
void init_player();
void init_pickups(LEVEL *level);
void init_tools(LEVEL *level);
