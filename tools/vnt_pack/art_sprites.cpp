// Characters and small pictures: Chompa, the ghosts, eyes and blue ghosts, shield, bullet,
// hearts, cell markers, the ice cube and the window icon.
#include <cmath>

#include "art.h"

// Paints the game's small pictures with cairo and stores each one as PNG data in the pack under
// its asset path. make_sprites drives everything: it sizes a canvas from the asset layout, moves
// the origin to each cell of a sheet, clips to that cell and calls a draw function that works in
// cell-local pixels. Ghosts are built in layers, body first, then eyes and mouth, from shared
// helpers. The helpers leave colour, line width, caps and joins changed in the cairo context, so
// the sheet loops wrap each cell in save and restore.
const RGB GHOST_COLOURS[4] = {
    {1.00, 0.25, 0.25}, // red
    {0.30, 0.95, 0.35}, // green
    {0.25, 0.90, 1.00}, // cyan
    {1.00, 0.40, 0.90}, // pink
};

namespace {
// Multiplying by this turns degrees into the radians cairo and the maths functions take.
constexpr double DEG = M_PI / 180.0;
}

// The mouth value is half the opening in degrees, measured from straight right to each jaw: 30
// leaves a 60 degree wedge open, and 180 leaves no body at all.
void draw_chompa(cairo_t *cr, double mouth)
{
    // Fixed cell-local geometry, so a caller places Chompa by translating the context first.
    const double cx = 25, cy = 25, r = 21;
    cairo_save(cr);
    // Just short of 180 the remaining sliver would be degenerate, so nothing is drawn; the death
    // frame that reaches exactly 180 is a blank cell.
    if (mouth < 179.5) {
        double a = mouth * DEG;
        // The hinge of the jaws slides back from the centre as the mouth opens, by at most 3
        // pixels: mouth 15 gives 1 pixel, 45 and beyond give the full 3.
        cairo_move_to(cr, cx - 3 * std::min(1.0, mouth / 45.0), cy);
        // Cairo's y axis points down, so increasing angles run clockwise on screen: from the lower
        // jaw round the back of the head to the upper jaw.
        cairo_arc(cr, cx, cy, r, a, 2 * M_PI - a);
        cairo_close_path(cr);
        // The ball and its highlight are painted as full discs and rely on this clip to cut out
        // the mouth. Clipping also consumes the path, which is why the outline is built again for
        // the rim.
        cairo_clip(cr);
        gloss_ball(cr, cx, cy, r, pal::YELLOW);
        specular(cr, cx, cy, r, 0.75);
        // Rim line keeps the shape crisp on bright floors.
        cairo_move_to(cr, cx - 3 * std::min(1.0, mouth / 45.0), cy);
        // Half the 1.2 line width is taken off the radius, so the stroke's outer edge lands on r
        // and the clip does not shave it.
        cairo_arc(cr, cx, cy, r - 0.6, a, 2 * M_PI - a);
        cairo_close_path(cr);
        set(cr, darker(pal::ORANGE, 0.35), 0.9);
        cairo_set_line_width(cr, 1.2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // The eye sits above the mouth, looking ahead. As the mouth opens wider than chewing
        // ever does (the death), the eye rides back over the head ahead of the upper jaw, so the
        // mouth's edge never cuts through it.
        if (mouth < 120) {
            double ex = cx + 4, ey = cy - 10;
            // The widest chewing frame uses 44, just under this limit, so the eye stays put while
            // chewing and also in the first death frame, which starts at 44.
            if (mouth > 44.5) {
                // The eye keeps its distance from the centre, about 10.8, and stays 40 degrees
                // ahead of the upper jaw. At mouth 90 it sits at 130 degrees, up and behind the
                // centre.
                const double at = (mouth + 40) * DEG, dist = std::hypot(4.0, 10.0);
                ex = cx + dist * std::cos(at);
                // Subtracted because y grows downwards and the angle is measured upwards.
                ey = cy - dist * std::sin(at);
            }
            cairo_arc(cr, ex, ey, 3.2, 0, 2 * M_PI);
            set(cr, {0.10, 0.06, 0.10});
            cairo_fill(cr);
            cairo_arc(cr, ex - 1, ey - 1.2, 1.0, 0, 2 * M_PI);
            set(cr, pal::WHITE, 0.9);
            cairo_fill(cr);
        }
    }
    // Outside the test so that it matches the save even when nothing was drawn; it also drops the
    // mouth clip.
    cairo_restore(cr);
}

namespace {

// The ghost outline: a dome, straight sides, and a wavy hem whose bottom edge lies in rows 45-49.
void ghost_path(cairo_t *cr, int phase)
{
    const double left = 6, right = 44, top_cy = 24, r = 19;
    cairo_new_path(cr);
    cairo_arc(cr, 25, top_cy, r, M_PI, 2 * M_PI);
    cairo_line_to(cr, right, 45);
    // One step per pixel of the 38 pixel width, enough for the straight segments to read as a
    // curve.
    const int steps = 38;
    for (int i = 0; i <= steps; i++) {
        double x = right - (right - left) * i / steps;
        double t = (x - left) / (right - left);
        // Three full waves across the hem. Each phase shifts them by a quarter wave, so phase 4
        // would equal phase 0 and four frames loop without a jump.
        double y = 47.3 + 2.2 * std::sin(t * 2 * M_PI * 3 + phase * M_PI / 2);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, left, 45);
    cairo_close_path(cr);
}

void ghost_body(cairo_t *cr, RGB body, int phase)
{
    ghost_path(cr, phase);
    // The inner circle lies up and left of the outer one, which puts the light on the same side as
    // the highlight tone and lets the lower right fall into shade.
    cairo_pattern_t *p = cairo_pattern_create_radial(17, 13, 2, 25, 26, 30);
    RGB hi = lighter(body, 0.45), lo = darker(body, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, body.r, body.g, body.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    // The path is kept because the outline stroke below uses it again.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source pattern, so ours can be dropped here.
    cairo_pattern_destroy(p);
    set(cr, darker(body, 0.6), 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    specular(cr, 25, 20, 17, 0.45);
}

// Values of look are 0 down, 1 left, 2 right, 3 up and 4 dazed. It indexes the offset tables
// directly, so anything outside 0 to 4 reads past their ends.
void eye_pair(cairo_t *cr, int look, RGB pupil)
{
    const double ex[2] = {18, 32}, ey = 21;
    const double pdx[5] = {0, -2.6, 2.6, 0, 0}, pdy[5] = {3, 0.5, 0.5, -3.2, 0.5};
    for (double x : ex) {
        cairo_save(cr);
        // The white follows the gaze by only part of the pupil's offset, so the pupil moves within
        // it. Looking left, the left eye's white shifts from 18 to 16.96 while its pupil goes to
        // 15.4.
        cairo_translate(cr, x + pdx[look] * 0.4, ey + pdy[look] * 0.3);
        cairo_scale(cr, 5.2, 6.4);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // Points are transformed as they are added, so the ellipse survives the restore. Undoing
        // the scale before stroking keeps the outline equally thick all round.
        cairo_restore(cr);
        set(cr, pal::WHITE);
        cairo_fill_preserve(cr);
        set(cr, {0.55, 0.6, 0.75}, 0.8);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        double px = x + pdx[look], py = ey + pdy[look];
        cairo_arc(cr, px, py, look == 4 ? 1.6 : 2.9, 0, 2 * M_PI);
        set(cr, pupil);
        cairo_fill(cr);
        cairo_arc(cr, px - 0.9, py - 1.0, 0.8, 0, 2 * M_PI);
        set(cr, pal::WHITE, 0.8);
        cairo_fill(cr);
    }
}

// A wobbly mouth line, for the frightened and the dazed looks.
void wobbly_mouth(cairo_t *cr, RGB c)
{
    cairo_move_to(cr, 14, 35);
    for (int i = 1; i <= 8; i++)
        cairo_line_to(cr, 14 + 22.0 * i / 8, 35 + ((i % 2) ? -2.4 : 0));
    set(cr, c);
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

} // namespace

void draw_ghost(cairo_t *cr, RGB body, int look, int phase)
{
    if (look == 4) {
        // Dazed: frosted pale body, tiny pupils and a wobbly mouth.
        ghost_body(cr, lighter(body, 0.62), phase);
        eye_pair(cr, 4, {0.15, 0.15, 0.3});
        wobbly_mouth(cr, darker(body, 0.35));
        return;
    }
    ghost_body(cr, body, phase);
    eye_pair(cr, look, {0.10, 0.15, 0.55});
}

void draw_blue_ghost(cairo_t *cr, int phase)
{
    ghost_body(cr, {0.16, 0.22, 0.95}, phase);
    // Frightened: small pale eyes and a trembling mouth.
    for (double x : {19.0, 31.0}) {
        cairo_arc(cr, x, 22, 2.8, 0, 2 * M_PI);
        set(cr, {1.0, 0.85, 0.7});
        cairo_fill(cr);
    }
    wobbly_mouth(cr, {1.0, 0.85, 0.7});
}

void draw_ghost_eyes(cairo_t *cr, int look)
{
    eye_pair(cr, look, {0.10, 0.15, 0.55});
}

namespace {

// Starts at the bottom tip, runs up the left lobe to the notch and mirrors back down the right.
// All offsets scale with s: at cy 12.5 and s 24 the tip is at about y 22.6 and the notch at about
// 7.2.
void heart_path(cairo_t *cr, double cx, double cy, double s)
{
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + 0.42 * s);
    cairo_curve_to(cr, cx - 0.55 * s, cy + 0.02 * s, cx - 0.55 * s, cy - 0.45 * s, cx - 0.25 * s, cy - 0.42 * s);
    cairo_curve_to(cr, cx - 0.08 * s, cy - 0.40 * s, cx, cy - 0.3 * s, cx, cy - 0.22 * s);
    cairo_curve_to(cr, cx, cy - 0.3 * s, cx + 0.08 * s, cy - 0.40 * s, cx + 0.25 * s, cy - 0.42 * s);
    cairo_curve_to(cr, cx + 0.55 * s, cy - 0.45 * s, cx + 0.55 * s, cy + 0.02 * s, cx, cy + 0.42 * s);
    cairo_close_path(cr);
}

std::vector<unsigned char> heart(RGB c, bool filled)
{
    // The canvas below takes its size from the red heart for both colours, so differing cell sizes
    // must stop the build.
    static_assert(ASSETS[ASSET_HEART_RED].cell == ASSETS[ASSET_HEART_BLUE].cell, "the two hearts are one size");
    Canvas k(ASSETS[ASSET_HEART_RED].cell, ASSETS[ASSET_HEART_RED].cell);
    cairo_t *cr = k.cr;
    heart_path(cr, 12, 12.5, 24);
    if (filled) {
        fill_vgrad(cr, 2, 22, lighter(c, 0.35), darker(c, 0.3), true);
    } else {
        set(cr, c, 0.25);
        // Both branches have to leave the heart path in place, since the outline stroke that
        // follows uses it.
        cairo_fill_preserve(cr);
    }
    set(cr, darker(c, 0.5));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    if (filled) {
        cairo_save(cr);
        cairo_translate(cr, 7.5, 7.5);
        cairo_rotate(cr, -0.7);
        cairo_scale(cr, 3, 1.6);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        set(cr, pal::WHITE, 0.6);
        cairo_fill(cr);
    }
    return k.png();
}

} // namespace

void make_sprites(PackFiles &pack)
{
    { // Chompa: frames 0-3 chew, 4-24 the death.
        const ASSET &layout = ASSETS[ASSET_CHOMPA];
        Canvas c(asset_width(layout), asset_height(layout));
        for (int f = 0; f < layout.count; f++) {
            cairo_save(c.cr);
            // The translation must come before the clip rectangle, which is given in cell
            // coordinates; the clip then keeps stray pixels out of neighbouring cells.
            cairo_translate(c.cr, asset_cell_x(layout, f), asset_cell_y(layout, f));
            cairo_rectangle(c.cr, 0, 0, layout.cell, layout.cell);
            cairo_clip(c.cr);
            if (f < 4) {
                const double mouth[4] = {3, 16, 30, 44};
                draw_chompa(c.cr, mouth[f]);
            } else if (f < 18) {
                // Runs from 0 at frame 4 to 1 at frame 17, so the mouth opens from 44 to 180.
                // Frame 4 therefore repeats frame 3, and frame 17 is empty before the sparks
                // begin.
                double t = (f - 4) / 13.0;
                draw_chompa(c.cr, 44 + t * (180 - 44));
            } else {
                // A last puff of sparks where Chompa was.
                double t = (f - 17) / 7.0;
                for (int k = 0; k < 10; k++) {
                    double a = k * 2 * M_PI / 10 + 0.3;
                    // The rays move outwards while shrinking: frame 18 spans radius 6 to about
                    // 13.1, and frame 24 spans 18 to 20 at 0.15 opacity.
                    double r0 = 4 + 14 * t, r1 = r0 + 6 * (1 - t) + 2;
                    cairo_move_to(c.cr, 25 + r0 * std::cos(a), 25 + r0 * std::sin(a));
                    cairo_line_to(c.cr, 25 + r1 * std::cos(a), 25 + r1 * std::sin(a));
                }
                set(c.cr, pal::YELLOW, 1 - t * 0.85);
                cairo_set_line_width(c.cr, 2.5);
                cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(c.cr);
            }
            cairo_restore(c.cr);
        }
        pack[layout.path] = c.png();
    }
    { // Ghosts: row g is ghost g; frames 0-3 look down, left, right, up, with the hem moving, 4 dazed.
        const ASSET &layout = ASSETS[ASSET_GHOSTS];
        Canvas c(asset_width(layout), asset_height(layout));
        for (int i = 0; i < layout.count; i++) {
            const int g = i / layout.columns, f = i % layout.columns;
            cairo_save(c.cr);
            cairo_translate(c.cr, asset_cell_x(layout, i), asset_cell_y(layout, i));
            cairo_rectangle(c.cr, 0, 0, layout.cell, layout.cell);
            cairo_clip(c.cr);
            // The row picks the colour, so the sheet can have no more rows than GHOST_COLOURS has
            // entries, and the column doubles as the look. The dazed column 4 wraps to hem phase
            // 0.
            draw_ghost(c.cr, GHOST_COLOURS[g], f, f % 4);
            cairo_restore(c.cr);
        }
        pack[layout.path] = c.png();
    }
    { // Eyes of eaten ghosts (the first row), then the frightened blue ghosts (the second).
        const ASSET &layout = ASSETS[ASSET_BLUE_EYES];
        Canvas c(asset_width(layout), asset_height(layout));
        for (int i = 0; i < layout.count; i++) {
            const int j = i % layout.columns;
            cairo_save(c.cr);
            cairo_translate(c.cr, asset_cell_x(layout, i), asset_cell_y(layout, i));
            cairo_rectangle(c.cr, 0, 0, layout.cell, layout.cell);
            cairo_clip(c.cr);
            // The column means gaze direction in the first row and hem phase in the second.
            if (i < layout.columns)
                draw_ghost_eyes(c.cr, j);
            else
                draw_blue_ghost(c.cr, j);
            cairo_restore(c.cr);
        }
        pack[layout.path] = c.png();
    }
    { // Shield: a shimmering bubble around Chompa.
        Canvas c(ASSETS[ASSET_SHIELD].cell, ASSETS[ASSET_SHIELD].cell);
        cairo_t *cr = c.cr;
        // Stops are spread between radius 22 and 36: 0.75 falls at 32.5 and 0.92 at about 34.9,
        // giving a bright ring near the rim. Inside radius 22 the first, fully transparent stop
        // carries on, so the middle stays clear.
        cairo_pattern_t *p = cairo_pattern_create_radial(37.5, 37.5, 22, 37.5, 37.5, 36);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.3, 0.9, 1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.75, 0.3, 0.9, 1, 0.25);
        cairo_pattern_add_color_stop_rgba(p, 0.92, 0.6, 1, 1, 0.75);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.3, 0.9, 1, 0);
        cairo_arc(cr, 37.5, 37.5, 36, 0, 2 * M_PI);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // From 207 to 279 degrees clockwise from the right, which is the upper left of the bubble.
        cairo_arc(cr, 37.5, 37.5, 30, 1.15 * M_PI, 1.55 * M_PI);
        set(cr, pal::WHITE, 0.8);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        pack[ASSETS[ASSET_SHIELD].path] = c.png();
    }
    { // Bullet: a hot plasma bolt flying right.
        Canvas c(ASSETS[ASSET_BULLET].cell, ASSETS[ASSET_BULLET].cell);
        cairo_t *cr = c.cr;
        glow(cr, 7.5, 7.5, 7.5, pal::ORANGE, 0.8);
        cairo_save(cr);
        cairo_translate(cr, 8, 7.5);
        cairo_scale(cr, 5.5, 3);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        set(cr, pal::YELLOW);
        cairo_fill(cr);
        // The white core sits right of the bolt's centre, towards its leading end.
        cairo_arc(cr, 9.5, 7.5, 1.8, 0, 2 * M_PI);
        set(cr, pal::WHITE);
        cairo_fill(cr);
        pack[ASSETS[ASSET_BULLET].path] = c.png();
    }
    pack[ASSETS[ASSET_HEART_RED].path] = heart({1.0, 0.15, 0.25}, true);
    pack[ASSETS[ASSET_HEART_BLUE].path] = heart({0.35, 0.5, 1.0}, false);
    { // Ghost spawn: a light pad the game tints with each ghost's colour.
        Canvas c(ASSETS[ASSET_GHOST_SPAWN].cell, ASSETS[ASSET_GHOST_SPAWN].cell);
        cairo_t *cr = c.cr;
        cairo_arc(cr, 16, 16, 13, 0, 2 * M_PI);
        set(cr, pal::WHITE, 0.18);
        cairo_fill(cr);
        cairo_arc(cr, 16, 16, 13, 0, 2 * M_PI);
        set(cr, pal::WHITE, 0.7);
        cairo_set_line_width(cr, 1.5);
        double dash[] = {3, 2.5};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_stroke(cr);
        // The dash pattern belongs to the context and would otherwise carry over to later strokes.
        cairo_set_dash(cr, nullptr, 0, 0);
        // A small ghost outline in the middle.
        cairo_save(cr);
        // Puts the ghost's own point (25, 27) at the pad's centre (16, 16) once the 0.36 scale is
        // applied.
        cairo_translate(cr, 16 - 25 * 0.36, 16 - 27 * 0.36);
        cairo_scale(cr, 0.36, 0.36);
        ghost_path(cr, 0);
        cairo_restore(cr);
        set(cr, pal::WHITE, 0.65);
        cairo_fill(cr);
        pack[ASSETS[ASSET_GHOST_SPAWN].path] = c.png();
    }
    { // Teleport: a swirling portal.
        Canvas c(ASSETS[ASSET_TELEPORT].cell, ASSETS[ASSET_TELEPORT].cell);
        cairo_t *cr = c.cr;
        glow(cr, 16, 16, 16, pal::PURPLE, 0.9);
        for (int k = 0; k < 3; k++) {
            // Three nested arcs of radius 12, 8.5 and 5, each about 240 degrees long and starting
            // 1.2 radians after the one outside it, which gives the swirl.
            cairo_arc(cr, 16, 16, 12 - 3.5 * k, k * 1.2, k * 1.2 + 4.2);
            set(cr, k % 2 ? pal::CYAN : lighter(pal::PURPLE, 0.4), 0.95);
            cairo_set_line_width(cr, 2.2);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        cairo_arc(cr, 16, 16, 2.5, 0, 2 * M_PI);
        set(cr, pal::WHITE);
        cairo_fill(cr);
        pack[ASSETS[ASSET_TELEPORT].path] = c.png();
    }
    { // Pickup spawn: a faint pad with corner marks.
        Canvas c(ASSETS[ASSET_PICKUP_SPAWN].cell, ASSETS[ASSET_PICKUP_SPAWN].cell);
        cairo_t *cr = c.cr;
        rounded_rect(cr, 3, 3, 26, 26, 5);
        set(cr, pal::WHITE, 0.10);
        cairo_fill(cr);
        set(cr, pal::WHITE, 0.75);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int k = 0; k < 4; k++) {
            // The low bit of k picks left or right and the high bit top or bottom; the signs point
            // both arms inwards. For k 3 the mark runs (28, 22), (28, 28), (22, 28).
            double x = k % 2 ? 28 : 4, y = k / 2 ? 28 : 4, sx = k % 2 ? -1 : 1, sy = k / 2 ? -1 : 1;
            cairo_move_to(cr, x, y + 6 * sy);
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x + 6 * sx, y);
        }
        cairo_stroke(cr);
        star_path(cr, 16, 16, 5, 2.2, 4, 0);
        set(cr, pal::WHITE, 0.5);
        cairo_fill(cr);
        pack[ASSETS[ASSET_PICKUP_SPAWN].path] = c.png();
    }
    { // Ice cube: a clear block holding a frozen ghost.
        Canvas c(ASSETS[ASSET_ICE_CUBE].cell, ASSETS[ASSET_ICE_CUBE].cell);
        cairo_t *cr = c.cr;
        rounded_rect(cr, 4, 4, 62, 62, 9);
        // Runs corner to corner, and every stop is partly transparent so that whatever is drawn
        // beneath shows through the ice.
        cairo_pattern_t *p = cairo_pattern_create_linear(4, 4, 66, 66);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.85, 0.97, 1, 0.55);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 0.55, 0.85, 1, 0.30);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.35, 0.65, 0.95, 0.45);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        set(cr, {0.85, 0.97, 1}, 0.9);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Glints on the upper left, a crack lower right.
        cairo_move_to(cr, 12, 30);
        cairo_line_to(cr, 12, 14);
        cairo_line_to(cr, 28, 12);
        set(cr, pal::WHITE, 0.9);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        cairo_move_to(cr, 58, 40);
        cairo_line_to(cr, 50, 48);
        cairo_line_to(cr, 54, 52);
        cairo_line_to(cr, 46, 60);
        set(cr, pal::WHITE, 0.6);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        pack[ASSETS[ASSET_ICE_CUBE].path] = c.png();
    }
    { // Window icon: Chompa on a night-blue tile.
        Canvas c(ASSETS[ASSET_ICON].cell, ASSETS[ASSET_ICON].cell);
        cairo_t *cr = c.cr;
        rounded_rect(cr, 1, 1, 62, 62, 12);
        fill_vgrad(cr, 0, 64, pal::NAVY, pal::NIGHT, true);
        set(cr, pal::BLUE);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Moves Chompa's centre from (25, 25) to (32, 32), the middle of the tile. No save is
        // needed, as nothing else is drawn on this canvas.
        cairo_translate(cr, 7, 7);
        draw_chompa(cr, 35);
        pack[ASSETS[ASSET_ICON].path] = c.png();
    }
}
