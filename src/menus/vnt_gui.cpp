// Image buttons.
#include "vnt_gui.h"

#include <cstdio>

#include "a5_scale_screen.h"

bool new_button(BUTTON *b, bool is_switch, const char *file, int x, int y)
{
    b->x = x;
    b->y = y;
    b->is_switch = is_switch;
    b->state = 0;
    b->old_state = 0;
    b->bmp = b->up = b->over = b->down = nullptr;
    b->w = b->h = 0;

    b->bmp = al_load_bitmap(file);
    if (!b->bmp)
        return false;
    b->w = al_get_bitmap_width(b->bmp);
    b->h = al_get_bitmap_height(b->bmp) / 3;  // rows left over at the bottom are never shown
    b->up = al_create_sub_bitmap(b->bmp, 0, 0, b->w, b->h);
    b->over = al_create_sub_bitmap(b->bmp, 0, b->h, b->w, b->h);
    b->down = al_create_sub_bitmap(b->bmp, 0, 2 * b->h, b->w, b->h);
    return true;
}

bool check_button(BUTTON *b, ALLEGRO_MOUSE_STATE *mouse)
{
    // from display pixels to the logical 800 x 600 screen
    const int mx = (int)((float)(mouse->x - offset_x) / scale_x);
    const int my = (int)((float)(mouse->y - offset_y) / scale_y);

    b->old_state = b->state;
    const bool switched_on = b->is_switch && b->state == 2;
    if (!switched_on)
        b->state = 0;

    if (mx < b->x || my < b->y || mx > b->x + b->w - 1 || my > b->y + b->h - 1)
        return b->state != b->old_state;

    if (!b->is_switch || b->state == 0)
        b->state = 1;
    if (mouse->buttons & 1) {
        // a switch flips on every test made while the button is held; menus test it on press only
        b->state = b->state == 2 ? 0 : 2;
    }
    return true;
}

void draw_button(BUTTON *b)
{
    ALLEGRO_BITMAP *frame = nullptr;
    switch (b->state) {
    case 0:
        frame = b->up;
        break;
    case 1:
        frame = b->over;
        break;
    case 2:
        frame = b->down;
        break;
    default:
        std::printf("%s(%d): Error, Invalid state: %d", "vnt_gui", __LINE__, b->state);
        return;
    }
    if (frame)
        al_draw_bitmap_region(frame, 0, 0, b->w, b->h, b->x, b->y, 0);
}

void destroy_button(BUTTON *b)
{
    ALLEGRO_BITMAP **pictures[] = {&b->up, &b->over, &b->down, &b->bmp};  // frames before their picture
    for (ALLEGRO_BITMAP **p : pictures) {
        if (*p)
            al_destroy_bitmap(*p);
        *p = nullptr;
    }
}
