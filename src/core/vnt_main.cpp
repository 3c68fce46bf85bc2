// The global game objects and the functions that put them into their starting state.
#include "vnt_main.h"

SETTING setting;
CHOMPA chompa;
GHOST ghost[4];
unsigned int ghostscore;
PLAYER player[4];
LEVEL *level = &player[0].level;
uint32_t hiscore;
FPOINT point[MAX_POINTS];
PICKUP pickup;
TOOL tool;
BULLET bullet;
bool tool_inuse[MAX_TOOLS + 1];
bool game_over;
int players_in_game = 1;
bool game_loaded;
bool highscore_initialized;
double fps;
int32_t frames;
int max_linesets = 100;
int pak_level_count;
int custom_level_count;
int highest_level;
int bonus_level_count;
CUES cues;

// Clears the floating labels, the tools in effect, every player's death flag and the frame count.
void init_variables()
{
    for (FPOINT &p : point) {
        p.x = 0;
        p.y = 0;
        p.colour = 1.0f;
        p.delay = 32;
        p.counter = 0;
        p.value = 0;
        p.move = 16;
        p.moved = 0;
    }
    for (bool &t : tool_inuse)
        t = false;
    for (PLAYER &p : player)
        p.dead = false;
    frames = 0;
}

// Gives every player the state of a new game; each player's maze is left alone.
void init_player()
{
    for (PLAYER &p : player) {
        p.lives = 0;
        p.oldlives = 0;
        p.score = 0;
        p.oldscore = 0;
        p.clevel = 1;
        p.oldlevel = 0;
        p.pvalue = 1000;
        p.oldenergy = 0;
        p.energy = 0;
        p.extra = 0;
        p.wrap = false;
        p.god_mode = false;
        p.extra_time = false;
        p.bonus_level = 0;
        p.run = 0;
    }
}

// Puts the pickup on the level's pickup cell, hidden, with its clock at zero.
void init_pickups(LEVEL *lp)
{
    pickup.current = 0;
    pickup.screen_time = 4000;
    pickup.x = lp->pickup.x * TILE_SIZE;
    pickup.y = lp->pickup.y * TILE_SIZE;
    pickup.map = lp->pickup;
    pickup.active = INACTIVE;
    pickup.cntr = 0;
    pickup.wait = 8000;
}

// Puts the tool on the level's pickup cell, hidden, and grounds the bullet.
void init_tools(LEVEL *lp)
{
    tool.current = OFF;
    tool.screen_time = 4000;
    tool.x = lp->pickup.x * TILE_SIZE;
    tool.y = lp->pickup.y * TILE_SIZE;
    tool.map = lp->pickup;
    tool.active = INACTIVE;
    tool.cntr = 0;
    tool.wait = 8000;
    tool.use_time = TOOL_USE_TIME >> setting.suicide;
    tool.force = OFF;
    bullet.state = INACTIVE;
}

// Resets Chompa's animation, pace and heading; position, timer and pictures are left alone.
void init_chompa()
{
    chompa.cur_img = 1;
    chompa.cntr = 0;
    chompa.img_delay = IMAGE_DELAY;
    chompa.inc = 1;
    chompa.ts = TIMER_SPEED * (setting.suicide + 1);
    chompa.fast = false;
    chompa.dx = 1;
    chompa.dy = 0;
    chompa.rot = 0.0f;
    chompa.flip = 0;
    chompa.size = SPRITE_SIZE;
    chompa.r = 21.0;
}

// Resets all four ghosts to alive, unscared and standing; each level start places them.
void init_ghosts()
{
    for (int i = 0; i < 4; i++) {
        GHOST &g = ghost[i];
        g.cur_img = 0;
        g.cntr = 0;
        g.img_delay = IMAGE_DELAY;
        g.inc = 1;
        g.ts = TIMER_SPEED * (setting.suicide + 1);
        g.dx = 1;
        g.dy = 0;
        g.dead = false;
        g.scared = false;
        g.stimer = 0;
        g.stime = 375 >> setting.suicide;
        g.scntr = 0;
        g.eyes = 4;
        g.frozen = false;
        g.size = SPRITE_SIZE;
        g.r = 19.0;
        g.y = 300 + 50 * i;  // placeholder until the level start places it
    }
    ghostscore = 500;
}
