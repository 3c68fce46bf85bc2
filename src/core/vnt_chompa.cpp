// Chompa's starting state.
#include "vnt_main.h"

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

ALLEGRO_BITMAP *chompa_picture()
{
    return chompa.bitmap[chompa.cur_img];
}
