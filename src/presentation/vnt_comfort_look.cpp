#include "vnt_comfort_look.h"

#include <allegro5/allegro_primitives.h>

#include "vnt_layout.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_sound.h"

namespace {

const float MARK_X = 16.0f;       // the mark's centre on the ghost's 32 x 32 cell box
const float MARK_Y = 3.0f;        // on its brow, above the eyes
const float MARK_R = 5.5f;        // half the mark's size
const float OUTLINE = 2.0f;
const int CALM_STEPS = 20;        // pictures of each half of the calm clear...
const double CALM_PAUSE = 0.05;   // ...this many seconds apart (2 s in all, as long as the flashes)

ALLEGRO_COLOR ink() { return al_map_rgb(0, 0, 0); }
ALLEGRO_COLOR paper() { return al_map_rgb(255, 255, 255); }

// The outline of mark `kind` round (cx, cy), as a polygon of up to 12 corners; the corner count.
int mark_shape(int kind, float cx, float cy, float r, float *v)
{
    switch (kind) {
    case 1: {  // triangle
        const float p[] = {cx, cy - r, cx + r, cy + r * 0.8f, cx - r, cy + r * 0.8f};
        for (int i = 0; i < 6; i++)
            v[i] = p[i];
        return 3;
    }
    case 2: {  // square
        const float s = r;  // corners well outside the circle of ghost 0
        const float p[] = {cx - s, cy - s, cx + s, cy - s, cx + s, cy + s, cx - s, cy + s};
        for (int i = 0; i < 8; i++)
            v[i] = p[i];
        return 4;
    }
    case 3: {  // plus
        const float t = r * 0.38f;
        const float p[] = {cx - t, cy - r, cx + t, cy - r, cx + t, cy - t, cx + r, cy - t, cx + r, cy + t, cx + t, cy + t,
                           cx + t, cy + r, cx - t, cy + r, cx - t, cy + t, cx - r, cy + t, cx - r, cy - t, cx - t, cy - t};
        for (int i = 0; i < 24; i++)
            v[i] = p[i];
        return 12;
    }
    default:
        return 0;  // circle
    }
}

void draw_mark(int kind, float cx, float cy, bool hollow)
{
    float v[24];
    const int corners = mark_shape(kind, cx, cy, MARK_R, v);
    if (corners == 0) {
        if (!hollow)
            al_draw_filled_circle(cx, cy, MARK_R, paper());
        al_draw_circle(cx, cy, MARK_R, hollow ? paper() : ink(), OUTLINE);
        if (hollow)
            al_draw_circle(cx, cy, MARK_R + OUTLINE, ink(), 1.0f);
        return;
    }
    if (!hollow) {
        // filled piece by piece: triangles and rectangles fill alike on every renderer
        const float r = MARK_R;
        if (kind == 1) {
            al_draw_filled_triangle(v[0], v[1], v[2], v[3], v[4], v[5], paper());
        } else if (kind == 2) {
            al_draw_filled_rectangle(v[0], v[1], v[4], v[5], paper());
        } else {
            const float t = r * 0.38f;
            al_draw_filled_rectangle(cx - t, cy - r, cx + t, cy + r, paper());
            al_draw_filled_rectangle(cx - r, cy - t, cx + r, cy + t, paper());
        }
    }
    al_draw_polygon(v, corners, ALLEGRO_LINE_JOIN_ROUND, hollow ? paper() : ink(), OUTLINE, 1.0f);
}

// A zigzag across the ghost's middle: the shiver of a scared ghost.
void draw_shiver(float left, float y)
{
    float v[14];
    for (int i = 0; i < 7; i++) {
        v[2 * i] = left + 4 + i * 4;
        v[2 * i + 1] = y + (i % 2 ? 3 : -3);
    }
    al_draw_polyline(v, 2 * sizeof(float), 7, ALLEGRO_LINE_JOIN_ROUND, ALLEGRO_LINE_CAP_ROUND, ink(), 4.0f, 1.0f);
    al_draw_polyline(v, 2 * sizeof(float), 7, ALLEGRO_LINE_JOIN_ROUND, ALLEGRO_LINE_CAP_ROUND, paper(), 2.0f, 1.0f);
}

}  // namespace

void draw_ghost_marks()
{
    if (!setting.ghost_marks)
        return;
    for (int i = 0; i < 4; i++) {
        const GHOST &g = ghost[i];
        if (g.dead)
            continue;  // eyes on their way home belong to no one in particular
        const bool scared = g.scared && !g.frozen;
        draw_mark(i, g.x + MARK_X, g.y + MARK_Y, scared);
        if (scared)
            draw_shiver(g.x, g.y + 26);
    }
}

void calm_level_clear(ALLEGRO_BITMAP *floor)
{
    play_sound(sfx_end_of_level1);
    for (int half = 0; half < 2; half++)
        for (int i = 0; i <= CALM_STEPS; i++) {
            // the floor shows through more and more, then the maze comes back
            const float a = (float)(half == 0 ? i : CALM_STEPS - i) / CALM_STEPS;
            al_draw_bitmap(levelmap, MAZE_LEFT, MAZE_TOP, 0);
            al_draw_tinted_bitmap(floor, al_map_rgba_f(a, a, a, a), MAZE_LEFT, MAZE_TOP, 0);
            al_flip_display();
            al_rest(CALM_PAUSE);
        }
}
