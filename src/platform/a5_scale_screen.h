// The logical screen: all drawing is in 800 x 600 logical pixels, scaled uniformly and centred
// onto the real display with black bars where the aspect ratios differ.
#pragma once

extern float scale_x;   // display pixels per logical pixel, horizontally
extern float scale_y;   // the same vertically (always equal to scale_x)
extern int offset_x;    // display x of the logical screen's left edge
extern int offset_y;    // display y of the logical screen's top edge

// Fits the bw x bh logical screen onto a dw x dh display: transform, clipping, the four globals,
// and one black clear with a flip.
void a5_scale_screen(int bw, int bh, int dw, int dh);
