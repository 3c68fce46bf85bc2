// The ghosts' starting state.
#include "vnt_main.h"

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
