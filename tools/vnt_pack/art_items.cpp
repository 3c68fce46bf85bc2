// Pickups (35 fruit-like treats) and the 25 tools, each a 50 x 50 picture.
#include <cmath>

#include "art.h"

namespace {

// Outlines the current path in a darker shade of the fill colour. cairo_stroke empties the path,
// so callers fill with a preserving call first and rebuild the path if they need the shape again
// afterwards. The width is in user units: call it after undoing any cairo_scale, or the line comes
// out squashed.
void stroke_dark(cairo_t *cr, RGB c, double w = 1.3)
{
    set(cr, darker(c, 0.55));
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Draws a leaf growing from (x, y), `len` long, turned by `angle` radians. Zero points right, and
// since y runs down, negative angles lift the tip: -0.35 leans slightly up to the right, while
// -M_PI / 2 would point straight up.
void leaf(cairo_t *cr, double x, double y, double len, double angle, RGB c = pal::LEAF)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.45, len * 0.8, -len * 0.35, len, 0);
    cairo_curve_to(cr, len * 0.7, len * 0.3, len * 0.3, len * 0.3, 0, 0);
    cairo_close_path(cr);
    // Cairo transforms points as they are added, so restoring here keeps the rotated outline while
    // the gradient and the pen work in the caller's axes. The shading therefore runs top to bottom
    // of the picture whatever the angle; for y = 7 and len = 11 it spans 1.5 to 12.5.
    cairo_restore(cr);
    fill_vgrad(cr, y - len * 0.5, y + len * 0.5, lighter(c, 0.3), darker(c, 0.2), true);
    stroke_dark(cr, c, 1);
}

// Strokes a brown stalk from its base (x0, y0) to its tip (x1, y1). The control points leave the
// base going straight up and reach the tip from slightly below left, which gives the bend. The tip
// is expected above the base, as in the calls here.
void stem(cairo_t *cr, double x0, double y0, double x1, double y1)
{
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0, y0 - 4, x1 - 2, y1 + 3, x1, y1);
    set(cr, pal::BROWN);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A round fruit: apple, orange, plum, peach and friends.
void round_fruit(cairo_t *cr, RGB c, double rx, double ry, bool with_leaf, bool dimple)
{
    cairo_save(cr);
    cairo_translate(cr, 25, 28);
    // The ball is drawn with radius 16 and squeezed to rx by ry, so its shading stretches with it.
    // The scale is undone before the dimple and stem so that their lines keep an even width.
    cairo_scale(cr, rx / 16.0, ry / 16.0);
    gloss_ball(cr, 0, 0, 16, c);
    cairo_restore(cr);
    if (dimple) {
        // Dimple, stem and leaf shift by 16 - ry to follow the top of the fruit, which lies at 28
        // - ry. With ry = 14 the top drops from 12 to 14, the dimple's ends from 13 to 15 and the
        // stem's base from 15 to 17.
        cairo_move_to(cr, 21, 13 + (16 - ry));
        cairo_curve_to(cr, 23, 16 + (16 - ry), 27, 16 + (16 - ry), 29, 13 + (16 - ry));
        set(cr, darker(c, 0.4), 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    specular(cr, 25, 28, std::min(rx, ry), 0.65);
    stem(cr, 25, 15 + (16 - ry), 27, 6 + (16 - ry));
    if (with_leaf)
        leaf(cr, 27, 9 + (16 - ry), 12, -0.35);
}

// Two cherries on stalks that meet at (31, 7), where the leaf is attached. The stalks go down
// first because their lower ends lie inside the balls, which then cover them.
void cherries(cairo_t *cr, RGB c)
{
    cairo_move_to(cr, 16, 33);
    cairo_curve_to(cr, 18, 20, 24, 12, 31, 7);
    cairo_move_to(cr, 34, 30);
    cairo_curve_to(cr, 34, 20, 32, 12, 31, 7);
    set(cr, {0.35, 0.55, 0.15});
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    leaf(cr, 31, 7, 11, 0.1);
    gloss_ball(cr, 16, 35, 9, c);
    specular(cr, 16, 35, 9);
    gloss_ball(cr, 34, 33, 9, c);
    specular(cr, 34, 33, 9);
}

// The body is filled and outlined first, then seeds, leaves and highlight are laid over it in that
// order.
void strawberry(cairo_t *cr, RGB c)
{
    cairo_move_to(cr, 25, 45);
    cairo_curve_to(cr, 10, 36, 7, 20, 14, 15);
    cairo_curve_to(cr, 19, 11, 31, 11, 36, 15);
    cairo_curve_to(cr, 43, 20, 40, 36, 25, 45);
    cairo_close_path(cr);
    fill_vgrad(cr, 12, 45, lighter(c, 0.3), darker(c, 0.3), true);
    stroke_dark(cr, c);
    Rng rng(77);
    for (int k = 0; k < 14; k++) {
        // Seeds sit on a grid of five columns, 5.5 apart, with rows 7.5 apart; the odd row is
        // shifted by 2.5 to stagger them. For k = 6 that is column 1 of row 1: x = 14 + 5.5 + 2.5
        // = 22, y = 27.5.
        double x = 14 + (k % 5) * 5.5 + (k / 5 % 2) * 2.5, y = 20 + (k / 5) * 7.5;
        // The berry narrows downwards, so the allowed distance from the centre line shrinks with
        // y: 13 at y = 20, 9.625 at 27.5 and 6.25 at 35. The test drops the last seed of the
        // second row (x = 38.5) and the first of the third (x = 14), leaving 12 of the 14.
        if (std::fabs(x - 25) > 13 - (y - 20) * 0.45)
            continue;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 0.9, 1.4);
        cairo_arc(cr, 0, 0, 0.9, 0, 2 * M_PI);
        cairo_restore(cr);
        set(cr, {1, 0.95, 0.5});
        cairo_fill(cr);
    }
    // The two M_PI terms cancel, so the angles run from 0.3 to M_PI - 0.3 in four equal steps:
    // about 0.30, 0.94, 1.57, 2.21 and 2.84. With y pointing down, the five leaves fan out over
    // the top of the berry like a collar.
    for (int k = 0; k < 5; k++)
        leaf(cr, 25, 13, 9, M_PI + 0.3 + k * (M_PI - 0.6) / 4 - M_PI, pal::LEAF);
    specular(cr, 25, 26, 14, 0.5);
}

// The outer curve runs from the stalk end to the tip and the shallower inner curve comes back,
// which leaves the crescent between them. The stalk starts at (14, 14), the last point of the
// outline, so both must move together.
void banana(cairo_t *cr, RGB c)
{
    cairo_move_to(cr, 9, 16);
    cairo_curve_to(cr, 10, 38, 32, 44, 44, 30);
    cairo_curve_to(cr, 32, 36, 17, 32, 14, 14);
    cairo_close_path(cr);
    fill_vgrad(cr, 14, 44, lighter(c, 0.3), darker(c, 0.25), true);
    stroke_dark(cr, c);
    cairo_move_to(cr, 14, 14);
    cairo_line_to(cr, 12, 9);
    set(cr, pal::BROWN);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, 12, 20);
    cairo_curve_to(cr, 14, 33, 28, 38, 38, 33);
    set(cr, pal::WHITE, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Grapes are drawn from the top row down, so lower ones overlap those above. Neighbours in a row
// are 8 apart but 10.6 across, which closes the gaps. The lowest reaches 44 + 5.3 = 49.3, just
// inside the 50-high cell.
void grapes(cairo_t *cr, RGB c)
{
    const double pos[][2] = {{17, 17}, {25, 16}, {33, 17}, {21, 24}, {29, 24}, {17, 31}, {25, 31}, {33, 30}, {21, 38}, {29, 38}, {25, 44}};
    for (auto &p : pos) {
        gloss_ball(cr, p[0], p[1], 5.3, c);
        specular(cr, p[0], p[1], 5.3, 0.6);
    }
    stem(cr, 25, 12, 26, 5);
    leaf(cr, 26, 8, 11, -0.3);
}

// The outline is symmetrical about x = 25: the right side goes down from the neck to the base and
// the left side mirrors it back up. An edit to one half needs the same edit in the other.
void pear(cairo_t *cr, RGB c)
{
    cairo_move_to(cr, 25, 10);
    cairo_curve_to(cr, 31, 10, 31, 20, 35, 26);
    cairo_curve_to(cr, 42, 36, 36, 46, 25, 46);
    cairo_curve_to(cr, 14, 46, 8, 36, 15, 26);
    cairo_curve_to(cr, 19, 20, 19, 10, 25, 10);
    cairo_close_path(cr);
    // The inner circle sits up and to the left of the outer one, so the light seems to come from
    // the upper left. A vertical gradient could not give that rounded look.
    cairo_pattern_t *p = cairo_pattern_create_radial(19, 24, 2, 25, 34, 20);
    RGB hi = lighter(c, 0.4), lo = darker(c, 0.4);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern it uses as source, so dropping ours here
    // is right and avoids a leak. The path survives because of cairo_fill_preserve and is what
    // stroke_dark outlines next.
    cairo_pattern_destroy(p);
    stroke_dark(cr, c);
    stem(cr, 25, 11, 27, 4);
    specular(cr, 23, 34, 12, 0.6);
}

// Three half discs around (25, 18), with radii 20, 17 and 15, are painted from largest to
// smallest, so the rind and the pale layer remain visible as bands of 3 and 2 units.
void melon_slice(cairo_t *cr, RGB flesh, RGB rind)
{
    cairo_move_to(cr, 5, 18);
    // Going from M_PI down to 0 passes through M_PI / 2, which points down in cairo's axes, so the
    // lower half is drawn. cairo_arc with the same angles would give the upper half.
    cairo_arc_negative(cr, 25, 18, 20, M_PI, 0);
    cairo_close_path(cr);
    set(cr, rind);
    cairo_fill_preserve(cr);
    stroke_dark(cr, rind);
    cairo_move_to(cr, 8, 18);
    cairo_arc_negative(cr, 25, 18, 17, M_PI, 0);
    cairo_close_path(cr);
    set(cr, {0.95, 0.95, 0.8});
    cairo_fill(cr);
    cairo_move_to(cr, 10, 18);
    cairo_arc_negative(cr, 25, 18, 15, M_PI, 0);
    cairo_close_path(cr);
    fill_vgrad(cr, 18, 34, lighter(flesh, 0.2), flesh);
    for (int k = 0; k < 5; k++) {
        // Five seeds lie on a radius of 9, from 0.15 to 0.85 of M_PI, that is 27 to 153 degrees in
        // steps of 31.5. The middle one (k = 2) falls at 90 degrees, straight below the centre.
        // Rotating by the same angle makes the long side point outwards.
        double a = M_PI * (0.15 + 0.175 * k);
        cairo_save(cr);
        cairo_translate(cr, 25 + 9 * std::cos(a), 18 + 9 * std::sin(a));
        cairo_rotate(cr, a);
        cairo_scale(cr, 1.8, 1);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        set(cr, {0.15, 0.08, 0.05});
        cairo_fill(cr);
    }
}

void pineapple(cairo_t *cr)
{
    // The two terms in k - 2 add up to 0.33 per leaf, so the crown fans from 0.66 left of vertical
    // to 0.66 right of it. Its base at y = 18 is drawn before the body, whose top at y = 17 covers
    // it.
    for (int k = 0; k < 5; k++)
        leaf(cr, 25, 18, 13, -M_PI / 2 + (k - 2) * 0.38 - 0.05 * (k - 2), {0.2, 0.65, 0.25});
    cairo_save(cr);
    cairo_translate(cr, 25, 32);
    cairo_scale(cr, 12, 15);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    RGB c{0.95, 0.70, 0.15};
    fill_vgrad(cr, 17, 47, lighter(c, 0.2), darker(c, 0.3), true);
    stroke_dark(cr, c);
    // stroke_dark used up the ellipse, so it is built again, this time as the clip that keeps the
    // lattice on the fruit.
    cairo_save(cr);
    cairo_translate(cr, 25, 32);
    cairo_scale(cr, 12, 15);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_clip(cr);
    set(cr, darker(c, 0.45), 0.7);
    cairo_set_line_width(cr, 1);
    // Each step adds one diagonal in either direction, 40 across and 40 down, with neighbours 6
    // apart. For k = 0 they run from (5, 12) to (45, 52) and from (45, 12) to (5, 52), crossing at
    // the centre (25, 32). The lines overshoot the body on purpose of the clip, and one stroke
    // draws them all.
    for (int k = -4; k <= 4; k++) {
        cairo_move_to(cr, 25 + k * 6 - 20, 12);
        cairo_line_to(cr, 25 + k * 6 + 20, 52);
        cairo_move_to(cr, 25 + k * 6 + 20, 12);
        cairo_line_to(cr, 25 + k * 6 - 20, 52);
    }
    cairo_stroke(cr);
    cairo_reset_clip(cr);
}

// The two leaves come first because they start at (30, 14), inside the top of the root, which then
// hides their bases.
void carrot(cairo_t *cr)
{
    leaf(cr, 30, 14, 12, -1.9, pal::LEAF);
    leaf(cr, 30, 14, 12, -1.2, pal::LEAF);
    cairo_move_to(cr, 23, 10);
    cairo_curve_to(cr, 33, 8, 39, 14, 36, 20);
    cairo_line_to(cr, 12, 45);
    cairo_curve_to(cr, 10, 46, 9, 45, 10, 43);
    cairo_close_path(cr);
    RGB c = pal::ORANGE;
    fill_vgrad(cr, 8, 46, lighter(c, 0.25), darker(c, 0.2), true);
    stroke_dark(cr, c);
    set(cr, darker(c, 0.4), 0.8);
    cairo_set_line_width(cr, 1.2);
    for (int k = 0; k < 4; k++) {
        // t walks down the root from its top at (30, 14) towards (12, 42). The values 0.2, 0.38,
        // 0.56 and 0.74 put the first mark near (26.4, 19.6) and the last near (16.7, 34.7), clear
        // of both ends.
        double t = 0.2 + 0.18 * k;
        double x = 30 - 18 * t, y = 14 + 28 * t;
        cairo_move_to(cr, x - 3, y - 3);
        cairo_line_to(cr, x + 1, y + 1);
    }
    cairo_stroke(cr);
}

// The stalk is drawn before the cap because its top, at y = 26, reaches under the cap's lower edge
// at 29. The white dots are given as x, y and radius.
void mushroom(cairo_t *cr, RGB cap)
{
    rounded_rect(cr, 19, 26, 12, 17, 4);
    fill_vgrad(cr, 26, 43, {1, 0.95, 0.85}, {0.8, 0.72, 0.6}, true);
    stroke_dark(cr, {0.8, 0.72, 0.6});
    cairo_move_to(cr, 6, 29);
    cairo_curve_to(cr, 6, 6, 44, 6, 44, 29);
    cairo_close_path(cr);
    fill_vgrad(cr, 9, 29, lighter(cap, 0.3), darker(cap, 0.2), true);
    stroke_dark(cr, cap);
    const double dots[][3] = {{17, 18, 3}, {30, 14, 2.5}, {35, 23, 2.5}, {24, 24, 2}};
    for (auto &d : dots) {
        cairo_arc(cr, d[0], d[1], d[2], 0, 2 * M_PI);
        set(cr, pal::WHITE, 0.95);
        cairo_fill(cr);
    }
}

void ice_cream(cairo_t *cr, RGB scoop)
{
    cairo_move_to(cr, 15, 26);
    cairo_line_to(cr, 35, 26);
    cairo_line_to(cr, 25, 47);
    cairo_close_path(cr);
    RGB cone{0.85, 0.6, 0.3};
    fill_vgrad(cr, 26, 47, lighter(cone, 0.2), darker(cone, 0.2), true);
    stroke_dark(cr, cone);
    set(cr, darker(cone, 0.35), 0.8);
    cairo_set_line_width(cr, 1);
    // These waffle lines are not clipped; their ends are placed by hand close to the cone's edges.
    // At y = 40 the cone spans about 21.7 to 28.3 and the lines end at 21 and 29. Reshaping the
    // cone means moving them too.
    cairo_move_to(cr, 19, 27);
    cairo_line_to(cr, 29, 40);
    cairo_move_to(cr, 27, 27);
    cairo_line_to(cr, 32, 33);
    cairo_move_to(cr, 31, 27);
    cairo_line_to(cr, 21, 40);
    cairo_move_to(cr, 23, 27);
    cairo_line_to(cr, 18, 33);
    cairo_stroke(cr);
    // The scoop's lower edge reaches y = 30, four units below the rim of the cone, so it has to be
    // painted after the cone to look as if it sits in it.
    gloss_ball(cr, 25, 19, 11, scoop);
    specular(cr, 25, 19, 11, 0.6);
    gloss_ball(cr, 25, 8, 3, pal::RED);
}

void donut(cairo_t *cr, RGB icing)
{
    cairo_arc(cr, 25, 26, 18, 0, 2 * M_PI);
    // The inner circle runs the opposite way to the outer one. Under cairo's default winding rule
    // the two cancel inside it, which leaves the hole unfilled.
    cairo_arc_negative(cr, 25, 26, 6, 2 * M_PI, 0);
    RGB dough{0.85, 0.6, 0.3};
    fill_vgrad(cr, 8, 44, lighter(dough, 0.2), darker(dough, 0.3), true);
    stroke_dark(cr, dough);
    cairo_new_path(cr);
    // The icing's wavy edge alternates between radius 14.5 at even points and 16.5 at odd ones.
    // Point 24 lands on point 0, since both are even and a full turn apart, so the count must stay
    // even. The first cairo_line_to acts as a move because the path is empty.
    for (int i = 0; i <= 24; i++) {
        double a = i * 2 * M_PI / 24;
        double r = 15 + ((i % 2) ? 1.5 : -0.5);
        cairo_line_to(cr, 25 + r * std::cos(a), 24 + r * std::sin(a));
    }
    cairo_close_path(cr);
    // The icing's hole also runs backwards. The icing is centred at y = 24, two above the dough,
    // so that more dough shows along the bottom.
    cairo_arc_negative(cr, 25, 24, 7.5, 2 * M_PI, 0);
    fill_vgrad(cr, 9, 40, lighter(icing, 0.3), darker(icing, 0.1));
    Rng rng(5);
    const RGB sprinkles[4] = {pal::YELLOW, pal::CYAN, pal::WHITE, pal::GREEN};
    for (int k = 0; k < 12; k++) {
        // The sprinkles stand 30 degrees apart and vary around radius 11, between the hole at 7.5
        // and the icing's edge at 14.5. Odd and even ones tilt opposite ways, and the colours
        // repeat after four.
        double a = k * 2 * M_PI / 12 + 0.2, r = 11 + rng.range(-1, 1.5);
        double x = 25 + r * std::cos(a), y = 24 + r * std::sin(a);
        cairo_move_to(cr, x - 1.5, y);
        cairo_line_to(cr, x + 1.5, y + (k % 2 ? 1 : -1));
        set(cr, sprinkles[k % 4]);
        cairo_set_line_width(cr, 1.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

void lollipop(cairo_t *cr, RGB c)
{
    cairo_move_to(cr, 25, 30);
    cairo_line_to(cr, 25, 47);
    set(cr, {0.95, 0.95, 0.9});
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    gloss_ball(cr, 25, 19, 14, c);
    // Clearing the path matters because the loop starts with cairo_line_to: anything left in the
    // path would be joined to the spiral.
    cairo_new_path(cr);
    for (int i = 0; i < 80; i++) {
        // Angle and radius grow together, which makes a spiral. The last point, i = 79, has turned
        // 19.75 radians, a little over three turns, at radius 13.64, so the line's centre stays
        // within the ball's radius of 14. Raising the count or the 0.16 pushes it out.
        double a = i * 0.25, r = 1 + i * 0.16;
        cairo_line_to(cr, 25 + r * std::cos(a), 19 + r * std::sin(a));
    }
    set(cr, pal::WHITE, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    specular(cr, 25, 19, 14, 0.5);
}

void candy(cairo_t *cr, RGB c)
{
    // s mirrors the wrapper end about x = 25. Both ends start 10 from the centre, under the body's
    // half-width of 12, so the body painted next covers the joins.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, 25 + s * 10, 25);
        cairo_line_to(cr, 25 + s * 21, 15);
        cairo_line_to(cr, 25 + s * 19, 25);
        cairo_line_to(cr, 25 + s * 21, 35);
        cairo_close_path(cr);
        fill_vgrad(cr, 15, 35, lighter(c, 0.3), darker(c, 0.2), true);
        stroke_dark(cr, c, 1);
    }
    cairo_save(cr);
    cairo_translate(cr, 25, 25);
    cairo_scale(cr, 12, 9);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fill_vgrad(cr, 16, 34, lighter(c, 0.35), darker(c, 0.2), true);
    stroke_dark(cr, c, 1);
    // The body ellipse is needed a second time because outlining it emptied the path; now it clips
    // the stripes.
    cairo_save(cr);
    cairo_translate(cr, 25, 25);
    cairo_scale(cr, 12, 9);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_clip(cr);
    set(cr, pal::WHITE, 0.7);
    cairo_set_line_width(cr, 2.5);
    // Seven slanted stripes, 6 apart, each move 16 to the right over 22 down. They start above and
    // end below the body, which spans 16 to 34, so the clip gives them clean ends.
    for (int k = -3; k <= 3; k++) {
        cairo_move_to(cr, 25 + k * 6 - 8, 14);
        cairo_line_to(cr, 25 + k * 6 + 8, 36);
    }
    cairo_stroke(cr);
    cairo_reset_clip(cr);
}

void cupcake(cairo_t *cr, RGB frosting)
{
    cairo_move_to(cr, 12, 28);
    cairo_line_to(cr, 38, 28);
    cairo_line_to(cr, 34, 46);
    cairo_line_to(cr, 16, 46);
    cairo_close_path(cr);
    RGB paper{0.4, 0.7, 1.0};
    fill_vgrad(cr, 28, 46, lighter(paper, 0.2), darker(paper, 0.3), true);
    stroke_dark(cr, paper);
    set(cr, darker(paper, 0.4), 0.7);
    cairo_set_line_width(cr, 1);
    for (int k = 1; k < 6; k++) {
        // Pleats divide the paper's top edge (26 wide) and bottom edge (18 wide) into six equal
        // parts, so they lean in with the sides. The middle one, k = 3, goes straight down at x =
        // 25. The decimal constants matter: 26 / 6 worked out in integers would bunch the lines
        // unevenly.
        cairo_move_to(cr, 12 + k * 26.0 / 6, 28);
        cairo_line_to(cr, 16 + k * 18.0 / 6, 46);
    }
    cairo_stroke(cr);
    cairo_move_to(cr, 10, 29);
    cairo_curve_to(cr, 6, 20, 14, 17, 17, 18);
    cairo_curve_to(cr, 17, 8, 33, 8, 33, 18);
    cairo_curve_to(cr, 37, 17, 44, 20, 40, 29);
    cairo_close_path(cr);
    fill_vgrad(cr, 9, 29, lighter(frosting, 0.4), frosting, true);
    stroke_dark(cr, frosting);
    gloss_ball(cr, 25, 8, 4, pal::RED);
}

void bell(cairo_t *cr)
{
    RGB c = pal::GOLD;
    cairo_move_to(cr, 10, 38);
    cairo_curve_to(cr, 15, 34, 13, 12, 25, 10);
    cairo_curve_to(cr, 37, 12, 35, 34, 40, 38);
    cairo_close_path(cr);
    fill_vgrad(cr, 10, 40, lighter(c, 0.4), darker(c, 0.3), true);
    stroke_dark(cr, c);
    // The clapper is centred below the rim at y = 38 and painted after the body, so the whole ball
    // shows in front of it.
    gloss_ball(cr, 25, 41, 4, darker(c, 0.1));
    cairo_arc(cr, 25, 8, 3, 0, 2 * M_PI);
    set(cr, darker(c, 0.3));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    specular(cr, 22, 24, 12, 0.7);
}

void key_item(cairo_t *cr)
{
    RGB c = pal::SILVER;
    cairo_arc(cr, 25, 14, 9, 0, 2 * M_PI);
    // The reversed inner circle makes the hole in the key's bow, by the same winding rule as the
    // donut's.
    cairo_arc_negative(cr, 25, 14, 4, 2 * M_PI, 0);
    fill_vgrad(cr, 5, 23, lighter(c, 0.3), darker(c, 0.3), true);
    stroke_dark(cr, c);
    // The shaft starts at y = 22, inside the bow, which ends at 23, and the teeth start half a
    // unit inside the shaft, so no gap opens between the parts. One fill gives the three
    // rectangles a shared gradient.
    cairo_rectangle(cr, 23, 22, 4.5, 24);
    cairo_rectangle(cr, 27, 36, 6, 3.5);
    cairo_rectangle(cr, 27, 42, 5, 3.5);
    fill_vgrad(cr, 22, 46, lighter(c, 0.3), darker(c, 0.3), true);
    stroke_dark(cr, c, 1);
}

void lemon(cairo_t *cr, RGB c)
{
    cairo_save(cr);
    cairo_translate(cr, 25, 27);
    cairo_rotate(cr, -0.35);
    cairo_move_to(cr, -19, 0);
    cairo_curve_to(cr, -15, -17, 15, -17, 19, 0);
    cairo_curve_to(cr, 15, 17, -15, 17, -19, 0);
    cairo_close_path(cr);
    // Restored before filling, as in leaf, so the tilted outline is shaded straight down the
    // picture and not along the fruit's own axis.
    cairo_restore(cr);
    fill_vgrad(cr, 12, 42, lighter(c, 0.35), darker(c, 0.25), true);
    stroke_dark(cr, c);
    specular(cr, 25, 27, 15, 0.6);
    leaf(cr, 37, 17, 10, -0.9);
}

void cheese(cairo_t *cr)
{
    RGB c{1.0, 0.82, 0.3};
    cairo_move_to(cr, 6, 36);
    cairo_line_to(cr, 44, 36);
    cairo_line_to(cr, 44, 22);
    cairo_line_to(cr, 6, 30);
    cairo_close_path(cr);
    fill_vgrad(cr, 22, 36, c, darker(c, 0.25), true);
    stroke_dark(cr, c);
    // The top face shares the edge from (6, 30) to (44, 22) with the front face drawn above;
    // change both or a crack appears. Its lighter flat colour sets it apart from the shaded front.
    cairo_move_to(cr, 6, 30);
    cairo_line_to(cr, 44, 22);
    cairo_line_to(cr, 34, 14);
    cairo_close_path(cr);
    set(cr, lighter(c, 0.3));
    cairo_fill_preserve(cr);
    stroke_dark(cr, c);
    // Holes are x, y and radius. The first three lie on the front face and the last on the top
    // face; nothing clips them, so they have to fit within their face.
    const double holes[][3] = {{16, 32, 2.2}, {30, 30, 2.8}, {39, 33, 1.8}, {33, 19, 1.6}};
    for (auto &h : holes) {
        cairo_arc(cr, h[0], h[1], h[2], 0, 2 * M_PI);
        set(cr, darker(c, 0.35));
        cairo_fill(cr);
    }
}

// A kiwi cut in half: fuzzy brown skin, green flesh, a pale heart ringed with seeds.
void kiwi(cairo_t *cr)
{
    cairo_arc(cr, 25, 26, 18, 0, 2 * M_PI);
    fill_vgrad(cr, 8, 44, {0.55, 0.40, 0.22}, {0.35, 0.24, 0.12}, true);
    stroke_dark(cr, {0.45, 0.32, 0.16});
    cairo_arc(cr, 25, 26, 15, 0, 2 * M_PI);
    cairo_pattern_t *p = cairo_pattern_create_radial(21, 22, 2, 25, 26, 15);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.75, 0.95, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.35, 0.70, 0.10);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_arc(cr, 25, 26, 4.5, 0, 2 * M_PI);
    set(cr, {0.95, 0.97, 0.8});
    cairo_fill(cr);
    for (int k = 0; k < 14; k++) {
        double a = k * 2 * M_PI / 14;
        cairo_save(cr);
        // The 14 seeds sit at radius 7.5, between the pale centre at 4.5 and the edge of the flesh
        // at 15. The rotation comes before the scale, so each seed's longer side points away from
        // the centre.
        cairo_translate(cr, 25 + 7.5 * std::cos(a), 26 + 7.5 * std::sin(a));
        cairo_rotate(cr, a);
        cairo_scale(cr, 1.4, 0.8);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        set(cr, {0.08, 0.06, 0.04});
        cairo_fill(cr);
    }
    specular(cr, 25, 26, 16, 0.35);
}

// Draws the picture for cell i of the pickup sheet. The numbers are positions in that sheet, so
// reordering the cases moves the pictures to other cells. Index 34 and anything higher gets the
// blue mushroom from `default`, so a longer sheet repeats it until new cases are added.
void pickup(cairo_t *cr, int i)
{
    switch (i) {
    case 0: cherries(cr, {0.90, 0.10, 0.15}); break;
    case 1: strawberry(cr, {0.95, 0.15, 0.20}); break;
    case 2: round_fruit(cr, pal::ORANGE, 16, 16, true, true); break;              // orange
    case 3: round_fruit(cr, {0.85, 0.10, 0.12}, 16, 15, true, true); break;       // red apple
    case 4: round_fruit(cr, {0.55, 0.90, 0.25}, 16, 15, true, true); break;       // green apple
    case 5: lemon(cr, {1.0, 0.9, 0.2}); break;
    case 6: banana(cr, {1.0, 0.85, 0.25}); break;
    case 7: grapes(cr, {0.55, 0.25, 0.75}); break;
    case 8: pear(cr, {0.75, 0.85, 0.25}); break;
    case 9: melon_slice(cr, {1.0, 0.25, 0.35}, {0.2, 0.6, 0.2}); break;             // watermelon
    case 10: pineapple(cr); break;
    case 11: round_fruit(cr, {1.0, 0.6, 0.45}, 15, 15, true, true); break;        // peach
    case 12: round_fruit(cr, {0.45, 0.2, 0.55}, 14, 16, false, true); break;      // plum
    case 13: kiwi(cr); break;
    case 14: lemon(cr, {0.45, 0.85, 0.2}); break;                                 // lime
    case 15: grapes(cr, {0.45, 0.85, 0.35}); break;                               // green grapes
    case 16: cherries(cr, {1.0, 0.75, 0.1}); break;                               // golden cherries
    case 17: melon_slice(cr, {1.0, 0.65, 0.3}, {0.55, 0.7, 0.3}); break;            // cantaloupe
    case 18: strawberry(cr, {0.85, 0.1, 0.45}); break;                            // raspberry
    case 19: round_fruit(cr, {0.95, 0.35, 0.1}, 17, 14, true, true); break;       // tangerine
    case 20: pear(cr, {0.8, 0.45, 0.2}); break;                                   // brown pear
    case 21: carrot(cr); break;
    case 22: mushroom(cr, {0.9, 0.15, 0.15}); break;
    case 23: ice_cream(cr, {1.0, 0.75, 0.85}); break;
    case 24: donut(cr, {1.0, 0.45, 0.75}); break;
    case 25: lollipop(cr, {0.95, 0.2, 0.5}); break;
    case 26: candy(cr, {0.3, 0.7, 1.0}); break;
    case 27: cupcake(cr, {1.0, 0.6, 0.8}); break;
    case 28: bell(cr); break;
    case 29: key_item(cr); break;
    case 30: cheese(cr); break;
    case 31: ice_cream(cr, {0.6, 0.4, 0.25}); break;                              // chocolate
    case 32: donut(cr, {0.45, 0.28, 0.15}); break;
    case 33: lollipop(cr, {0.3, 0.8, 0.4}); break;
    default: mushroom(cr, {0.3, 0.5, 1.0}); break;
    }
}

// ---- tools -----------------------------------------------------------------------------------

// Every tool sits on a round badge so that it reads as a power-up, not a fruit.
void badge(cairo_t *cr, RGB c)
{
    glow(cr, 25, 25, 25, c, 0.5);
    cairo_arc(cr, 25, 25, 20.5, 0, 2 * M_PI);
    // The gradient ends at radius 22, a little beyond the disc's 20.5, and its bright spot is up
    // and to the left. cairo_fill_preserve keeps the circle for the light rim stroked after it.
    cairo_pattern_t *p = cairo_pattern_create_radial(19, 17, 2, 25, 25, 22);
    RGB hi = lighter(c, 0.35), lo = darker(c, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    set(cr, lighter(c, 0.6));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// Centres a label on x = 25 with an outline that grows with the text: size 30 gives 2.7. The
// height does not follow the size, so callers choose y to suit, for example 36 for size 30 and 32
// for size 21.
void big_label(cairo_t *cr, const std::string &s, double size, double y, RGB top, RGB bottom)
{
    set_font(cr, Face::SANS_BOLD, size);
    fancy_text(cr, 25, y, s, CENTRE, top, bottom, size, size * 0.09, {0.1, 0.05, 0.1});
}

void gem(cairo_t *cr, RGB c)
{
    glow(cr, 25, 25, 25, c, 0.55);
    // Crown then pavilion, facets lit from the upper left.
    const double top = 12, girdle = 21, bottom = 44;
    cairo_move_to(cr, 16, top);
    cairo_line_to(cr, 34, top);
    cairo_line_to(cr, 44, girdle);
    cairo_line_to(cr, 25, bottom);
    cairo_line_to(cr, 6, girdle);
    cairo_close_path(cr);
    set(cr, c);
    cairo_fill_preserve(cr);
    stroke_dark(cr, c, 1.2);
    // Paints one polygon, with its corners given in order around the edge, over the base colour.
    // Because the facets are translucent, the gem's own colour shows through and the same white
    // and shading work for both the blue and the pink one.
    auto facet = [&](std::initializer_list<std::pair<double, double>> pts, RGB col, double a) {
        bool first = true;
        for (auto &p : pts) {
            if (first)
                cairo_move_to(cr, p.first, p.second);
            else
                cairo_line_to(cr, p.first, p.second);
            first = false;
        }
        cairo_close_path(cr);
        set(cr, col, a);
        cairo_fill(cr);
    };
    // Three facets form the crown above the girdle and two the pavilion below. No facet covers the
    // middle of the pavilion, between x = 20 and 30 at the girdle, so the plain base colour shows
    // there.
    facet({{16, top}, {25, top}, {20, girdle}, {6, girdle}}, pal::WHITE, 0.55);
    facet({{25, top}, {34, top}, {30, girdle}, {20, girdle}}, lighter(c, 0.5), 0.6);
    facet({{34, top}, {44, girdle}, {30, girdle}}, darker(c, 0.2), 0.6);
    facet({{6, girdle}, {20, girdle}, {25, bottom}}, lighter(c, 0.25), 0.7);
    facet({{30, girdle}, {44, girdle}, {25, bottom}}, darker(c, 0.4), 0.7);
    star_path(cr, 14, 15, 4.5, 1.2, 4, 0);
    set(cr, pal::WHITE);
    cairo_fill(cr);
}

// The picture of tool `kind`, in a 50 x 50 cell at the origin.
void tool(cairo_t *cr, TOOLS kind)
{
    switch (kind) {
    case RANDOM: { // a question mark on a purple badge
        badge(cr, pal::PURPLE);
        big_label(cr, "?", 30, 36, pal::WHITE, {0.85, 0.8, 1});
        break;
    }
    case SHIELDS: {
        glow(cr, 25, 25, 25, pal::CYAN, 0.45);
        cairo_move_to(cr, 25, 6);
        cairo_curve_to(cr, 31, 10, 37, 11, 42, 10);
        cairo_curve_to(cr, 42, 28, 36, 38, 25, 45);
        cairo_curve_to(cr, 14, 38, 8, 28, 8, 10);
        cairo_curve_to(cr, 13, 11, 19, 10, 25, 6);
        cairo_close_path(cr);
        fill_vgrad(cr, 6, 45, {0.55, 0.85, 1}, {0.1, 0.35, 0.8}, true);
        set(cr, pal::SILVER);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        star_path(cr, 25, 24, 9, 4, 5, 0);
        fill_vgrad(cr, 15, 33, pal::WHITE, pal::YELLOW);
        break;
    }
    case PRESENT: {
        // Painted from back to front: box, lid, ribbon, bow. The lid is two units wider than the
        // box on either side, and the ribbon runs from the lid's top at 14 to the box's bottom at
        // 45.
        RGB box{0.9, 0.15, 0.25};
        rounded_rect(cr, 9, 19, 32, 26, 2.5);
        fill_vgrad(cr, 19, 45, lighter(box, 0.25), darker(box, 0.3), true);
        stroke_dark(cr, box);
        rounded_rect(cr, 7, 14, 36, 8, 2);
        fill_vgrad(cr, 14, 22, lighter(box, 0.4), box, true);
        stroke_dark(cr, box);
        cairo_rectangle(cr, 22, 14, 6, 31);
        set(cr, pal::YELLOW);
        cairo_fill(cr);
        for (int s : {-1, 1}) {
            cairo_move_to(cr, 25, 14);
            // One loop of the bow, mirrored by s. It leaves the knot at (25, 14), swings up and
            // outwards and lands 3 units to the side of where it began.
            cairo_curve_to(cr, 25 + s * 4, 2, 25 + s * 16, 6, 25 + s * 3, 14);
            set(cr, pal::YELLOW);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        break;
    }
    case BLUE_DIAMOND: gem(cr, {0.2, 0.55, 1.0}); break;
    case PINK_DIAMOND: gem(cr, {1.0, 0.35, 0.75}); break;
    case BONUS: { // a golden star with B
        glow(cr, 25, 25, 25, pal::GOLD, 0.6);
        star_path(cr, 25, 26, 22, 10, 5, 0);
        fill_vgrad(cr, 4, 46, lighter(pal::GOLD, 0.5), darker(pal::GOLD, 0.3), true);
        stroke_dark(cr, pal::GOLD);
        big_label(cr, "B", 15, 32, pal::WHITE, {1, 0.95, 0.8});
        break;
    }
    case TIMES2: badge(cr, {0.15, 0.65, 0.3}); big_label(cr, "x2", 21, 32, pal::WHITE, {0.8, 1, 0.8}); break;
    case TIMES5: badge(cr, {0.35, 0.3, 0.95}); big_label(cr, "x5", 21, 32, pal::WHITE, {0.85, 0.85, 1}); break;
    case TIMES7: badge(cr, {0.85, 0.15, 0.2}); big_label(cr, "x7", 21, 32, pal::WHITE, {1, 0.8, 0.8}); break;
    case FREEZE: { // a snowflake
        badge(cr, {0.35, 0.7, 1.0});
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int k = 0; k < 6; k++) {
            // Arms are 60 degrees apart, and subtracting M_PI / 2 makes the first point straight
            // up, from (25, 25) to (25, 10).
            double a = k * M_PI / 3 - M_PI / 2;
            double ca = std::cos(a), sa = std::sin(a);
            cairo_move_to(cr, 25, 25);
            cairo_line_to(cr, 25 + 15 * ca, 25 + 15 * sa);
            // Two pairs of twigs branch off, 8 and 12 units along the 15-unit arm, 0.8 radians to
            // either side of its direction. On the upright arm the outer pair starts at (25, 13)
            // and its right twig ends near (27.9, 14.2). The whole flake is one path, stroked once
            // after the loops.
            for (double d : {8.0, 12.0}) {
                double bx = 25 + d * ca, by = 25 + d * sa;
                for (int s : {-1, 1}) {
                    double b = a + s * 0.8;
                    cairo_move_to(cr, bx, by);
                    cairo_line_to(cr, bx + 4 * std::cos(b), by + 4 * std::sin(b));
                }
            }
        }
        set(cr, pal::WHITE);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        break;
    }
    case AUTISM: { // a bright jigsaw piece, knobs out on top and right, sockets left and below
        RGB c{0.2, 0.75, 1.0};
        glow(cr, 25, 25, 25, c, 0.4);
        // The piece is drawn in a group of its own so that the CLEAR operator below cuts the
        // sockets out of the piece alone. Without the group it would also punch holes in the glow
        // already painted.
        cairo_push_group(cr);
        // The knobs overlap the square. Under the even-odd rule those overlaps would turn into
        // holes, so the winding rule is asked for by name.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        rounded_rect(cr, 9, 15, 26, 26, 3);
        // A new sub-path keeps cairo_arc from drawing a line from the previous shape to the start
        // of the circle.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 22, 12, 6, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 38, 28, 6, 0, 2 * M_PI);
        cairo_pattern_t *p = cairo_pattern_create_linear(9, 6, 44, 41);
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.85, 0.2);
        cairo_pattern_add_color_stop_rgb(p, 0.35, 1.0, 0.3, 0.35);
        cairo_pattern_add_color_stop_rgb(p, 0.7, 0.3, 0.55, 1.0);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.25, 0.8, 0.4);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_arc(cr, 9, 28, 5, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, 22, 41, 5, 0, 2 * M_PI);
        cairo_fill(cr);
        // The operator is put back to OVER before the finished group is painted onto the picture.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        specular(cr, 22, 28, 13, 0.6);
        break;
    }
    case PRECIOUS: { // a gold ring with a stone
        glow(cr, 25, 25, 25, pal::GOLD, 0.4);
        cairo_save(cr);
        cairo_translate(cr, 25, 30);
        cairo_scale(cr, 1, 0.85);
        cairo_arc(cr, 0, 0, 15, 0, 2 * M_PI);
        cairo_arc_negative(cr, 0, 0, 11, 2 * M_PI, 0);
        // The squash to 0.85 is undone before stroking, so the band's outline has the same width
        // all round. The reversed inner arc above leaves the finger hole open.
        cairo_restore(cr);
        fill_vgrad(cr, 17, 43, lighter(pal::GOLD, 0.5), darker(pal::GOLD, 0.4), true);
        stroke_dark(cr, pal::GOLD, 1);
        // The setting is painted over the top of the band and the stone over the setting, so the
        // order of these three steps decides what hides what.
        cairo_move_to(cr, 18, 16);
        cairo_line_to(cr, 32, 16);
        cairo_line_to(cr, 25, 24);
        cairo_close_path(cr);
        set(cr, darker(pal::GOLD, 0.2));
        cairo_fill(cr);
        cairo_move_to(cr, 19, 10);
        cairo_line_to(cr, 31, 10);
        cairo_line_to(cr, 34, 14);
        cairo_line_to(cr, 25, 21);
        cairo_line_to(cr, 16, 14);
        cairo_close_path(cr);
        fill_vgrad(cr, 8, 21, {0.6, 1, 0.9}, {0.1, 0.7, 0.6}, true);
        set(cr, pal::WHITE, 0.9);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        break;
    }
    case GOLDLEAF: {
        glow(cr, 25, 25, 25, pal::GOLD, 0.45);
        cairo_move_to(cr, 10, 40);
        cairo_curve_to(cr, 8, 20, 22, 8, 42, 8);
        cairo_curve_to(cr, 42, 28, 30, 42, 10, 40);
        cairo_close_path(cr);
        cairo_pattern_t *p = cairo_pattern_create_linear(10, 8, 42, 40);
        cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.95, 0.6);
        cairo_pattern_add_color_stop_rgb(p, 0.5, 1, 0.78, 0.2);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.7, 0.45, 0.05);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        stroke_dark(cr, pal::GOLD, 1.2);
        // The vein starts at (8, 42), just outside the leaf's corner at (10, 40), so its first bit
        // looks like a stalk.
        cairo_move_to(cr, 8, 42);
        cairo_curve_to(cr, 20, 32, 28, 22, 38, 12);
        set(cr, darker(pal::GOLD, 0.45));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        break;
    }
    case DYNAMITE: { // three red sticks, a fuse and a spark
        RGB c{0.85, 0.12, 0.12};
        for (int k = 0; k < 3; k++) {
            // The sticks start at x = 12, 21 and 30 and are 8.5 wide, which leaves half a unit
            // between them. The last ends at 38.5, so the band drawn below, from 11 to 39, goes
            // round all three.
            double x = 12 + k * 9;
            rounded_rect(cr, x, 18, 8.5, 27, 2);
            // The gradient is rebuilt for each stick because its ends are fixed in the picture's
            // coordinates; a single one would shade the bundle as one block. It runs sideways,
            // which makes the sticks look round.
            cairo_pattern_t *p = cairo_pattern_create_linear(x, 0, x + 8.5, 0);
            RGB hi = lighter(c, 0.35), lo = darker(c, 0.35);
            cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
            cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
            cairo_set_source(cr, p);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(p);
            stroke_dark(cr, c, 1);
        }
        cairo_rectangle(cr, 11, 28, 28, 5);
        set(cr, {0.25, 0.2, 0.15});
        cairo_fill(cr);
        // The fuse rises from the top of the middle stick, and its end at (35, 7) lies under the
        // spark centred on (36, 6). Move one and the other has to follow.
        cairo_move_to(cr, 25, 18);
        cairo_curve_to(cr, 25, 10, 32, 12, 35, 7);
        set(cr, {0.9, 0.9, 0.85});
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        glow(cr, 36, 6, 8, pal::YELLOW, 0.9);
        star_path(cr, 36, 6, 5.5, 2, 6, 0.2);
        set(cr, pal::WHITE);
        cairo_fill(cr);
        break;
    }
    case JUMP: { // a springy arrow leaping up
        badge(cr, {0.2, 0.7, 0.35});
        cairo_move_to(cr, 11, 37);
        cairo_curve_to(cr, 14, 22, 22, 16, 31, 17);
        set(cr, pal::WHITE);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // The arrowhead is filled with the white still set for the shaft. Its back edge at x = 29
        // overlaps the shaft's end at 31, which hides the round cap.
        cairo_move_to(cr, 38, 17);
        cairo_line_to(cr, 29, 10);
        cairo_line_to(cr, 29, 24);
        cairo_close_path(cr);
        cairo_fill(cr);
        for (int k = 0; k < 3; k++) {
            // The three dots trail up towards the arrow and grow more solid: x = 12, 17, 22 with
            // opacity 0.4, 0.6, 0.8.
            cairo_arc(cr, 12 + 5 * k, 41 - k, 1.6, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.4 + 0.2 * k);
            cairo_fill(cr);
        }
        break;
    }
    case EXTRA_E: case EXTRA_X: case EXTRA_T: case EXTRA_R: case EXTRA_A: { // EXTRA letters
        const char *letters[5] = {"E", "X", "T", "R", "A"};
        const RGB colours[5] = {pal::RED, pal::ORANGE, {0.85, 0.75, 0.1}, pal::LEAF, pal::BLUE};
        // The distance from EXTRA_E indexes both arrays, so the five enum values must be
        // consecutive and in the order E, X, T, R, A. Any other order would show the wrong letter
        // or read outside the arrays.
        badge(cr, colours[kind - EXTRA_E]);
        big_label(cr, letters[kind - EXTRA_E], 28, 35, pal::WHITE, lighter(colours[kind - EXTRA_E], 0.6));
        break;
    }
    case GUN: { // a ray gun
        RGB metal = pal::SILVER;
        glow(cr, 25, 25, 25, pal::ORANGE, 0.3);
        rounded_rect(cr, 8, 16, 28, 12, 5);
        fill_vgrad(cr, 16, 28, lighter(metal, 0.4), darker(metal, 0.4), true);
        stroke_dark(cr, metal);
        cairo_rectangle(cr, 35, 19, 8, 6);
        fill_vgrad(cr, 19, 25, lighter(metal, 0.3), darker(metal, 0.4), true);
        stroke_dark(cr, metal, 1);
        // The grip's top at y = 27 overlaps the body, which ends at 28, so the two parts join
        // without a gap.
        cairo_move_to(cr, 14, 27);
        cairo_line_to(cr, 24, 27);
        cairo_line_to(cr, 20, 42);
        cairo_line_to(cr, 11, 42);
        cairo_close_path(cr);
        fill_vgrad(cr, 27, 42, {0.9, 0.35, 0.2}, {0.5, 0.12, 0.08}, true);
        stroke_dark(cr, {0.9, 0.35, 0.2}, 1);
        for (int k = 0; k < 3; k++) {
            cairo_rectangle(cr, 15 + 5 * k, 18, 2, 8);
        }
        set(cr, pal::CYAN, 0.9);
        cairo_fill(cr);
        // The muzzle glow is level with the middle of the barrel, which spans y = 19 to 25, and
        // lies just past its end at x = 43.
        glow(cr, 45, 22, 5, pal::YELLOW, 0.9);
        break;
    }
    case GLUE: { // a tube with a drip
        RGB c{0.95, 0.95, 0.9};
        glow(cr, 25, 25, 25, pal::YELLOW, 0.3);
        cairo_save(cr);
        cairo_translate(cr, 25, 25);
        // The tube is built around its own centre and, unlike the leaf, also filled while turned.
        // The gradient from -7 to 7 therefore runs across the tube and tilts with it.
        cairo_rotate(cr, -0.7);
        rounded_rect(cr, -15, -7, 24, 14, 3);
        fill_vgrad(cr, -7, 7, c, darker(c, 0.35), true);
        stroke_dark(cr, c);
        cairo_rectangle(cr, -9, -7, 10, 14);
        set(cr, pal::ORANGE);
        cairo_fill(cr);
        cairo_rectangle(cr, 9, -4, 5, 8);
        cairo_rectangle(cr, 14, -2, 4, 4);
        set(cr, pal::SILVER);
        cairo_fill(cr);
        cairo_restore(cr);
        // The drip is in the picture's own axes, since it has to fall straight down. The nozzle's
        // end, 18 units along the turned tube, comes out near (38.8, 13.4), which is why the drip
        // starts at (38, 13). Another angle or nozzle length means another starting point.
        cairo_move_to(cr, 38, 13);
        cairo_curve_to(cr, 42, 22, 44, 28, 40, 30);
        cairo_curve_to(cr, 36, 31, 36, 24, 38, 13);
        set(cr, pal::WHITE);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, 37, 44);
        cairo_scale(cr, 8, 3);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        set(cr, pal::WHITE, 0.85);
        cairo_fill(cr);
        break;
    }
    case SPEED: { // a lightning bolt
        badge(cr, {0.95, 0.45, 0.1});
        cairo_move_to(cr, 28, 6);
        cairo_line_to(cr, 14, 28);
        cairo_line_to(cr, 24, 28);
        cairo_line_to(cr, 19, 44);
        cairo_line_to(cr, 36, 20);
        cairo_line_to(cr, 26, 20);
        cairo_close_path(cr);
        fill_vgrad(cr, 6, 44, pal::WHITE, pal::YELLOW, true);
        stroke_dark(cr, pal::ORANGE, 1.2);
        break;
    }
    case TIME: { // a clock
        glow(cr, 25, 25, 25, pal::CYAN, 0.4);
        cairo_arc(cr, 25, 26, 18, 0, 2 * M_PI);
        fill_vgrad(cr, 8, 44, pal::WHITE, {0.75, 0.8, 0.9}, true);
        set(cr, {0.2, 0.45, 0.9});
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        for (int k = 0; k < 12; k++) {
            double a = k * M_PI / 6;
            // Ticks at k = 0, 3, 6 and 9, the quarter hours, start at radius 11 and are 4 long;
            // the others start at 13 and are 2 long. All end at 15, inside the rim, whose inner
            // edge is at 18 - 1.75 = 16.25.
            double r0 = k % 3 ? 13 : 11;
            cairo_move_to(cr, 25 + r0 * std::cos(a), 26 + r0 * std::sin(a));
            cairo_line_to(cr, 25 + 15 * std::cos(a), 26 + 15 * std::sin(a));
        }
        set(cr, {0.15, 0.15, 0.25});
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // Both hands start at the centre and keep the colour of the ticks. The red hub is drawn
        // last to cover the place where they meet.
        cairo_move_to(cr, 25, 26);
        cairo_line_to(cr, 25, 15);
        cairo_move_to(cr, 25, 26);
        cairo_line_to(cr, 33, 30);
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_arc(cr, 25, 26, 2, 0, 2 * M_PI);
        set(cr, pal::RED);
        cairo_fill(cr);
        break;
    }
    // Sharing the body with `default` means that a kind without a case of its own is drawn as a
    // skull.
    case SKULL:
    default: {
        RGB bone{0.95, 0.93, 0.85};
        glow(cr, 25, 25, 25, pal::RED, 0.45);
        // The arc goes from 0.8 to 2.2 times M_PI by way of the crown of the head, leaving the
        // bottom open. The two lines and the closing one then taper it to the jaw, which is drawn
        // over it from y = 34.
        cairo_arc(cr, 25, 21, 15, M_PI * 0.8, M_PI * 2.2);
        cairo_line_to(cr, 33, 38);
        cairo_line_to(cr, 17, 38);
        cairo_close_path(cr);
        fill_vgrad(cr, 6, 40, bone, darker(bone, 0.3), true);
        stroke_dark(cr, bone, 1.2);
        rounded_rect(cr, 18, 34, 14, 10, 3);
        fill_vgrad(cr, 34, 44, bone, darker(bone, 0.3), true);
        stroke_dark(cr, bone, 1);
        for (int s : {-1, 1}) {
            cairo_save(cr);
            cairo_translate(cr, 25 + s * 6.5, 23);
            cairo_scale(cr, 4.5, 5);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            set(cr, {0.1, 0.05, 0.08});
            cairo_fill(cr);
        }
        // The nose is filled with the dark colour left over from the eye sockets, so it must come
        // before the colour changes for the teeth.
        cairo_move_to(cr, 25, 28);
        cairo_line_to(cr, 22.5, 33);
        cairo_line_to(cr, 27.5, 33);
        cairo_close_path(cr);
        cairo_fill(cr);
        set(cr, darker(bone, 0.5));
        cairo_set_line_width(cr, 1);
        for (int k = 0; k < 3; k++) {
            cairo_move_to(cr, 21.5 + 3.5 * k, 38);
            cairo_line_to(cr, 21.5 + 3.5 * k, 44);
        }
        cairo_stroke(cr);
        break;
    }
    }
}

} // namespace

// Draws the pickup sheet and then the tool sheet, storing each as a PNG under the path from its
// ASSET row. Size and cell positions come from the same table the game cuts by, so a layout change
// is made there and not here.
void make_items(PackFiles &pack)
{
    {
        const ASSET &a = ASSETS[ASSET_PICKUPS];
        Canvas c(asset_width(a), asset_height(a));
        for (int i = 0; i < a.count; i++) {
            cairo_save(c.cr);
            // Moving the origin to the cell's corner lets pickup() draw as if its picture were
            // alone. Nothing is scaled, so the drawings need a cell of 50 to fill it exactly.
            cairo_translate(c.cr, asset_cell_x(a, i), asset_cell_y(a, i));
            cairo_rectangle(c.cr, 0, 0, a.cell, a.cell);
            // The clip stops glows and thick lines from running into the next cell. The save and
            // restore around the drawing also undo whatever colour, line width or cap it left set,
            // so one picture cannot affect the next.
            cairo_clip(c.cr);
            pickup(c.cr, i);
            cairo_restore(c.cr);
        }
        pack[a.path] = c.png();
    }
    {
        // each kind's picture in its cell of the tool table
        const ASSET &a = ASSETS[ASSET_TOOLS];
        // Stops the build if a tool kind is added without enlarging the sheet. It compares the two
        // totals and does not look at which cell each row names.
        static_assert(ASSETS[ASSET_TOOLS].count == MAX_TOOLS, "a cell for every tool kind");
        Canvas c(asset_width(a), asset_height(a));
        // The cell comes from the row and not from the loop's position or the enum value, so rows
        // may be reordered freely. Two rows naming the same cell would be painted on top of each
        // other.
        for (const TOOL_ROW &r : TOOL_TABLE) {
            cairo_save(c.cr);
            cairo_translate(c.cr, asset_cell_x(a, r.cell), asset_cell_y(a, r.cell));
            cairo_rectangle(c.cr, 0, 0, a.cell, a.cell);
            cairo_clip(c.cr);
            tool(c.cr, r.kind);
            cairo_restore(c.cr);
        }
        pack[a.path] = c.png();
    }
}
