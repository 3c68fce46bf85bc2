// The four ghosts.
#pragma once

#include "vnt_map.h"

struct GHOST {
    int ts;                     // step rate (kept in ghost[0].ts; one timer steps all four)
    MAP map;                    // cell of the top-left corner
    int x, y;                   // top-left corner in maze pixels
    MAP spawn;                  // where an eaten ghost returns
    int ox, oy;
    int dx, dy;
    int cur_img;
    bool dead;                  // eaten: only the eyes travel home
    int img_delay;
    int cntr;
    bool scared;                // blue after a power pill
    int inc;
    int stimer;                 // scared time elapsed, in ~16-tick units
    int stime;                  // scared time allowed (375, 187 in fast mode)
    int scntr;                  // redraw count at the last stimer count
    int eyes;                   // 0 down, 1 left, 2 right, 3 up, 4 none
    bool frozen;                // stopped by FREEZE
    int size;                   // picture edge, 50
    double r;                   // collision radius, 19.0
};

extern GHOST ghost[4];
extern unsigned int ghostscore;  // points for the next ghost eaten

void init_ghosts();
