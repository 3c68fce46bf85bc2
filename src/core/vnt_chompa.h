// Chompa, the player's character, shared by all players who take turns.
#pragma once

#include "vnt_map.h"

struct CHOMPA {
    int cur_img;                 // picture 0..3 mouth cycle, 4..24 death
    int inc;                     // +1 or -1: which way cur_img runs
    int ts;                      // step rate when not boosted
    bool fast;                   // run mode: timer at 1.5 x ts
    int size;                    // picture edge, 50
    MAP map;                     // cell holding Chompa's centre
    int x, y;                    // centre in maze pixels
    int ox, oy;                  // position before the last step
    int dx, dy;                  // direction of motion
    float rot;                   // drawing angle: 0, 1.57 down, -1.57 up
    int flip;                    // 1 when mirrored (moving left)
    bool dead;                   // lost in this life: ends the frame loop
    int img_delay;               // ticks between animation frames
    int cntr;                    // redraw count at the last animation change
    double r;                    // collision radius, 21.0
};

extern CHOMPA chompa;

void init_chompa();
