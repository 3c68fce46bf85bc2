// Image buttons: one picture holding three frames stacked vertically (up, over, down), tested
// against the mouse in logical screen coordinates. Every menu is built from them.
#pragma once

#include <allegro5/allegro.h>

struct BUTTON {
    int x, y;              // top-left corner on the logical screen
    int w, h;              // size of one frame
    int state;             // 0 up, 1 over (or keyboard selection), 2 down (a switch: on)
    int old_state;         // state before the last hit test
    bool is_switch;        // stays down until clicked again
    ALLEGRO_BITMAP *bmp;   // the whole picture, owned by the button
    ALLEGRO_BITMAP *up;    // frames: sub-bitmaps sharing the pixels of bmp
    ALLEGRO_BITMAP *over;
    ALLEGRO_BITMAP *down;
};

// Loads `file` (through the current file interface) and cuts it into the three frames.
// False, with no pictures, when it does not load.
bool new_button(BUTTON *b, bool is_switch, const char *file, int x, int y);
// Hit test and state update against a mouse state read by the caller. True when the pointer is
// over the button or when this test changed its state.
bool check_button(BUTTON *b, ALLEGRO_MOUSE_STATE *mouse);
// Draws the frame of the button's state at its place on the current target.
void draw_button(BUTTON *b);
// Releases the frames and the picture; harmless on a button that never loaded, and twice.
void destroy_button(BUTTON *b);
