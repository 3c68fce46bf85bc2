#include "a5_scale_screen.h"

#include <allegro5/allegro.h>

float scale_x = 1.0f;
float scale_y = 1.0f;
int offset_x = 0;
int offset_y = 0;

// Clears the whole current target to black and shows it. The display is single-buffered, so
// the bars keep this black for as long as the display lives.
static void clear_and_show()
{
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_flip_display();
}

void a5_scale_screen(int bw, int bh, int dw, int dh)
{
    ALLEGRO_TRANSFORM t;
    float har = (float)dw / (float)bw;
    float var = (float)dh / (float)bh;

    if (dw == bw && dh == bh) {
        al_identity_transform(&t);
        al_use_transform(&t);
        al_set_clipping_rectangle(0, 0, bw, bh);
        scale_x = scale_y = 1.0f;
        offset_x = offset_y = 0;
        clear_and_show();
        return;
    }

    // The smaller ratio fits the whole logical screen; the other axis gets the bars.
    float s, ox, oy;
    if (var > har) {
        s = har;
        ox = 0.0f;
        oy = ((float)dh - s * (float)bh) * 0.5f;
    } else {
        s = var;
        ox = ((float)dw - s * (float)bw) * 0.5f;
        oy = 0.0f;
    }
    scale_x = scale_y = s;
    offset_x = (int)ox;
    offset_y = (int)oy;

    al_build_transform(&t, ox, oy, s, s, 0.0f);
    al_use_transform(&t);

    al_set_clipping_rectangle(0, 0, dw, dh);
    clear_and_show();
    // From here on nothing reaches the bars, not even a full-screen clear.
    al_set_clipping_rectangle(offset_x, offset_y, (int)((float)bw * s), (int)((float)bh * s));
}
