// Maze tiles: 20 seamless floor tiles, the pill sheet and the line sets of wall pieces.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "art.h"

namespace {

constexpr int T = 32; // TILE_SIZE

// Draws `pattern` so that it wraps: every shape crossing an edge comes back on the other side,
// which makes the tile seamless when repeated.
void wrapped(cairo_t *cr, int x0, const std::function<void(cairo_t *)> &pattern)
{
    for (int dy = -T; dy <= T; dy += T)
        for (int dx = -T; dx <= T; dx += T) {
            cairo_save(cr);
            cairo_rectangle(cr, x0, 0, T, T);
            cairo_clip(cr);
            cairo_translate(cr, x0 + dx, dy);
            pattern(cr);
            cairo_restore(cr);
        }
}

void fill_tile(cairo_t *cr, int x0, RGB c)
{
    set(cr, c);
    cairo_rectangle(cr, x0, 0, T, T);
    cairo_fill(cr);
}

// Fine grain over a tile; per-pixel noise has no structure, so it cannot show a seam.
void grain(cairo_t *cr, int x0, uint64_t seed, double amount)
{
    Rng rng(seed);
    for (int y = 0; y < T; y++)
        for (int x = 0; x < T; x++) {
            double v = rng.uniform();
            if (v < 0.5)
                cairo_set_source_rgba(cr, 0, 0, 0, amount * (0.5 - v) * 2);
            else
                cairo_set_source_rgba(cr, 1, 1, 1, amount * (v - 0.5));
            cairo_rectangle(cr, x0 + x, y, 1, 1);
            cairo_fill(cr);
        }
}

void floor_tile(cairo_t *cr, int i)
{
    const int x0 = i * T;
    // Floors stay dark and quiet so that pills, walls and actors stand out on every one.
    RGB base = hsv(0.62 + 0.05 * std::sin(i * 1.7), 0.55, 0.16);
    switch (i) {
    case 0: // deep night with grain
        fill_tile(cr, x0, pal::NIGHT);
        grain(cr, x0, 100 + i, 0.10);
        break;
    case 1: { // soft checker
        fill_tile(cr, x0, {0.06, 0.07, 0.16});
        set(cr, {0.09, 0.10, 0.22});
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 4; x++)
                if ((x + y) % 2 == 0) {
                    cairo_rectangle(cr, x0 + 8 * x, 8 * y, 8, 8);
                    cairo_fill(cr);
                }
        break;
    }
    case 2: { // bricks
        RGB mortar{0.05, 0.03, 0.05}, brick{0.20, 0.08, 0.09};
        fill_tile(cr, x0, mortar);
        wrapped(cr, x0, [&](cairo_t *c) {
            for (int row = 0; row < 4; row++)
                for (int b = -1; b < 2; b++) {
                    double bx = b * 16 + (row % 2) * 8, by = row * 8;
                    rounded_rect(c, bx + 0.5, by + 0.5, 15, 7, 1.5);
                    fill_vgrad(c, by, by + 8, lighter(brick, 0.08), darker(brick, 0.25));
                }
        });
        break;
    }
    case 3: { // diagonal stripes
        fill_tile(cr, x0, {0.05, 0.09, 0.12});
        wrapped(cr, x0, [&](cairo_t *c) {
            set(c, {0.07, 0.13, 0.17});
            for (int k = -2; k < 4; k++) {
                cairo_move_to(c, k * 16, 0);
                cairo_line_to(c, k * 16 + 8, 0);
                cairo_line_to(c, k * 16 + 8 + 32, 32);
                cairo_line_to(c, k * 16 + 32, 32);
                cairo_close_path(c);
                cairo_fill(c);
            }
        });
        break;
    }
    case 4: { // dots
        fill_tile(cr, x0, {0.07, 0.05, 0.14});
        set(cr, {0.14, 0.10, 0.26});
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 4; x++) {
                cairo_arc(cr, x0 + 4 + 8 * x, 4 + 8 * y, 1.6, 0, 2 * M_PI);
                cairo_fill(cr);
            }
        break;
    }
    case 5: { // overlapping rings
        fill_tile(cr, x0, {0.04, 0.08, 0.10});
        wrapped(cr, x0, [&](cairo_t *c) {
            set(c, {0.08, 0.16, 0.18});
            cairo_set_line_width(c, 1.5);
            for (int y = 0; y <= 32; y += 16)
                for (int x = 0; x <= 32; x += 16) {
                    cairo_arc(c, x, y, 11, 0, 2 * M_PI);
                    cairo_stroke(c);
                }
        });
        break;
    }
    case 6: { // cobbles
        fill_tile(cr, x0, {0.04, 0.04, 0.06});
        const double pts[][3] = {{6, 6, 6}, {20, 4, 6.5}, {29, 14, 5.5}, {14, 16, 6}, {4, 22, 5.5},
                                 {22, 25, 6.5}, {12, 29, 4.5}};
        wrapped(cr, x0, [&](cairo_t *c) {
            for (auto &p : pts) {
                cairo_arc(c, p[0], p[1], p[2], 0, 2 * M_PI);
                fill_vgrad(c, p[1] - p[2], p[1] + p[2], {0.17, 0.17, 0.21}, {0.08, 0.08, 0.11});
            }
        });
        break;
    }
    case 7: { // planks
        RGB wood{0.17, 0.10, 0.05};
        fill_tile(cr, x0, darker(wood, 0.5));
        for (int p = 0; p < 4; p++) {
            cairo_rectangle(cr, x0, p * 8 + 0.5, T, 7);
            fill_vgrad(cr, p * 8, p * 8 + 8, lighter(wood, 0.06), darker(wood, 0.2));
        }
        wrapped(cr, x0, [&](cairo_t *c) {
            set(c, darker(wood, 0.6));
            for (int p = 0; p < 4; p++) {
                cairo_rectangle(c, (p * 13) % 32, p * 8, 1, 8);
                cairo_fill(c);
            }
        });
        break;
    }
    case 8: { // riveted plate
        fill_tile(cr, x0, {0.10, 0.11, 0.14});
        cairo_rectangle(cr, x0 + 1, 1, 30, 30);
        fill_vgrad(cr, 0, 32, {0.15, 0.16, 0.20}, {0.09, 0.10, 0.13});
        for (int k = 0; k < 4; k++) {
            double cx = x0 + 5 + 22 * (k % 2), cy = 5 + 22 * (k / 2);
            gloss_ball(cr, cx, cy, 1.8, {0.24, 0.25, 0.30});
        }
        break;
    }
    case 9: { // graph paper
        fill_tile(cr, x0, {0.03, 0.07, 0.13});
        set(cr, {0.06, 0.13, 0.24});
        for (int k = 0; k < 4; k++) {
            cairo_rectangle(cr, x0 + 8 * k, 0, 1, T);
            cairo_rectangle(cr, x0, 8 * k, T, 1);
        }
        cairo_fill(cr);
        set(cr, {0.09, 0.19, 0.34});
        cairo_rectangle(cr, x0, 0, 1, T);
        cairo_rectangle(cr, x0, 0, T, 1);
        cairo_fill(cr);
        break;
    }
    case 10: { // diamond plate
        fill_tile(cr, x0, {0.09, 0.09, 0.11});
        wrapped(cr, x0, [&](cairo_t *c) {
            for (int y = 0; y <= 32; y += 16)
                for (int x = 0; x <= 32; x += 16) {
                    double ox = x + ((y / 16) % 2) * 8;
                    cairo_save(c);
                    cairo_translate(c, ox, y);
                    cairo_rotate(c, (y / 16) % 2 ? 0.7 : -0.7);
                    rounded_rect(c, -5, -1.3, 10, 2.6, 1.3);
                    cairo_restore(c);
                    set(c, {0.17, 0.17, 0.20});
                    cairo_fill(c);
                }
        });
        break;
    }
    case 11: { // woven carpet
        fill_tile(cr, x0, {0.12, 0.03, 0.07});
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x++) {
                bool across = (x + y) % 2 == 0;
                set(cr, across ? RGB{0.18, 0.05, 0.10} : RGB{0.14, 0.04, 0.09});
                cairo_rectangle(cr, x0 + x * 4 + (across ? 0 : 1), y * 4 + (across ? 1 : 0), across ? 4 : 2, across ? 2 : 4);
                cairo_fill(cr);
            }
        break;
    }
    case 12: { // starfield
        fill_tile(cr, x0, {0.02, 0.02, 0.07});
        Rng rng(1212);
        for (int k = 0; k < 9; k++) {
            double x = rng.range(0, 32), y = rng.range(0, 32), a = rng.range(0.15, 0.5);
            cairo_set_source_rgba(cr, 0.8, 0.85, 1, a);
            cairo_rectangle(cr, x0 + std::floor(x), std::floor(y), 1, 1);
            cairo_fill(cr);
        }
        break;
    }
    case 13: { // waves
        fill_tile(cr, x0, {0.02, 0.07, 0.12});
        wrapped(cr, x0, [&](cairo_t *c) {
            set(c, {0.05, 0.13, 0.21});
            cairo_set_line_width(c, 2);
            for (int row = 0; row < 4; row++) {
                double y = row * 8 + 4;
                cairo_move_to(c, 0, y);
                cairo_curve_to(c, 5, y - 4, 11, y - 4, 16, y);
                cairo_curve_to(c, 21, y + 4, 27, y + 4, 32, y);
                cairo_stroke(c);
            }
        });
        break;
    }
    case 14: { // glazed tiles
        fill_tile(cr, x0, {0.03, 0.05, 0.05});
        for (int k = 0; k < 4; k++) {
            double x = x0 + 16 * (k % 2), y = 16 * (k / 2);
            rounded_rect(cr, x + 1, y + 1, 14, 14, 2);
            RGB c = (k == 0 || k == 3) ? RGB{0.07, 0.16, 0.15} : RGB{0.05, 0.12, 0.12};
            fill_vgrad(cr, y, y + 16, lighter(c, 0.08), c);
        }
        break;
    }
    case 15: { // circuit board
        fill_tile(cr, x0, {0.02, 0.09, 0.05});
        wrapped(cr, x0, [&](cairo_t *c) {
            set(c, {0.05, 0.20, 0.10});
            cairo_set_line_width(c, 1.5);
            cairo_move_to(c, 0, 8);
            cairo_line_to(c, 12, 8);
            cairo_line_to(c, 20, 16);
            cairo_line_to(c, 32, 16);
            cairo_move_to(c, 8, 32);
            cairo_line_to(c, 8, 24);
            cairo_line_to(c, 26, 24);
            cairo_line_to(c, 26, 32);
            cairo_stroke(c);
            cairo_arc(c, 20, 16, 2, 0, 2 * M_PI);
            cairo_arc(c, 8, 24, 2, 0, 2 * M_PI);
            cairo_fill(c);
        });
        break;
    }
    case 16: { // moss
        fill_tile(cr, x0, {0.03, 0.08, 0.04});
        grain(cr, x0, 1616, 0.18);
        break;
    }
    case 17: { // sand
        fill_tile(cr, x0, {0.13, 0.10, 0.06});
        grain(cr, x0, 1717, 0.14);
        break;
    }
    case 18: { // amber studs: rounded crosses on a half-step lattice
        fill_tile(cr, x0, {0.10, 0.07, 0.02});
        for (int k = 0; k < 2; k++) {
            double cx = x0 + 8 + 16 * k, cy = 8 + 16 * k;
            for (int arm = 0; arm < 2; arm++) {
                rounded_rect(cr, cx - (arm ? 1.6 : 5.5), cy - (arm ? 5.5 : 1.6), arm ? 3.2 : 11, arm ? 11 : 3.2, 1.6);
                fill_vgrad(cr, cy - 5.5, cy + 5.5, {0.24, 0.16, 0.05}, {0.15, 0.10, 0.03});
            }
        }
        break;
    }
    default: { // fish scales
        fill_tile(cr, x0, {0.05, 0.04, 0.12});
        wrapped(cr, x0, [&](cairo_t *c) {
            for (int row = 0; row <= 4; row++)
                for (int col = -1; col <= 2; col++) {
                    double cx = col * 16 + (row % 2 ? 8 : 0), cy = row * 8;
                    cairo_arc(c, cx, cy, 8, 0, M_PI);
                    set(c, {0.08, 0.07, 0.19});
                    cairo_fill_preserve(c);
                    set(c, {0.12, 0.10, 0.27});
                    cairo_set_line_width(c, 1);
                    cairo_stroke(c);
                }
        });
        break;
    }
    }
    (void)base;
}

// ---- pills -----------------------------------------------------------------------------------

const RGB PILL_HUES[8] = {
    {1.00, 0.90, 0.70}, // warm white
    pal::YELLOW, pal::CYAN, pal::MAGENTA, pal::GREEN, pal::ORANGE, {0.55, 0.65, 1.0}, pal::RED,
};

void pill(cairo_t *cr, double cx, double cy, int row, RGB c)
{
    switch (row) {
    case 0: // small glossy ball
        glow(cr, cx, cy, 8, c, 0.35);
        gloss_ball(cr, cx, cy, 4.2, c);
        break;
    case 1: // small gem (a turned square)
        glow(cr, cx, cy, 8, c, 0.3);
        cairo_move_to(cr, cx, cy - 5.5);
        cairo_line_to(cr, cx + 5.5, cy);
        cairo_line_to(cr, cx, cy + 5.5);
        cairo_line_to(cr, cx - 5.5, cy);
        cairo_close_path(cr);
        fill_vgrad(cr, cy - 5.5, cy + 5.5, lighter(c, 0.5), darker(c, 0.3));
        cairo_move_to(cr, cx, cy - 5.5);
        cairo_line_to(cr, cx - 5.5, cy);
        cairo_line_to(cr, cx, cy);
        cairo_close_path(cr);
        set(cr, pal::WHITE, 0.35);
        cairo_fill(cr);
        break;
    default: // small four-point sparkle
        glow(cr, cx, cy, 8, c, 0.35);
        star_path(cr, cx, cy, 6, 2.2, 4, 0);
        fill_vgrad(cr, cy - 6, cy + 6, lighter(c, 0.6), c);
        cairo_arc(cr, cx, cy, 1.6, 0, 2 * M_PI);
        set(cr, pal::WHITE, 0.9);
        cairo_fill(cr);
        break;
    }
}

void power_pill(cairo_t *cr, double cx, double cy, int row, RGB c)
{
    glow(cr, cx, cy, 15.5, c, 0.7);
    if (row == 3) {
        gloss_ball(cr, cx, cy, 9, lighter(c, 0.15));
        specular(cr, cx, cy, 9, 0.8);
    } else {
        // An orb inside a bright ring.
        cairo_arc(cr, cx, cy, 10.5, 0, 2 * M_PI);
        set(cr, lighter(c, 0.3));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        gloss_ball(cr, cx, cy, 7, c);
        specular(cr, cx, cy, 7, 0.8);
    }
}

// ---- wall pieces -----------------------------------------------------------------------------

// Pieces 0-15 join their side neighbours by the bits of their number (1 up, 2 right, 4 down,
// 8 left). Piece 16 is the inside of a solid block: the game fills with its quarters the corners
// where a wall cell meets two neighbours and the diagonal cell between them, so thick walls
// have no holes. Every quarter line (x or y = 16) lies inside the wall of any piece that joins
// across it, where all pieces look alike, so a quarter of piece 16 sits seamlessly beside one of
// a joining piece.
constexpr int SOLID_PIECE = 16;
constexpr int PIECES = 17;

enum class WallLook { NEON, SOLID, PIPE, DOUBLE };

struct LineSet {
    WallLook look;
    double half; // half the wall's thickness
    RGB colour;
    double corner; // radius of outer corners
};

const LineSet LINE_SETS_TABLE[LINE_SETS] = {
    {WallLook::NEON, 10, pal::BLUE, 7},                  // Line00: the classic blue neon
    {WallLook::SOLID, 11, {0.30, 0.50, 0.95}, 5},        // Line01
    {WallLook::PIPE, 8, pal::SILVER, 8},                 // Line02
    {WallLook::NEON, 9, pal::MAGENTA, 8},                // Line03
    {WallLook::SOLID, 12, {0.86, 0.42, 0.25}, 3},        // Line04: brick red blocks
    {WallLook::DOUBLE, 10, pal::CYAN, 9},                // Line05
    {WallLook::PIPE, 9, {0.30, 0.85, 0.40}, 9},          // Line06
    {WallLook::NEON, 8, pal::ORANGE, 8},                 // Line07
    {WallLook::SOLID, 10, {0.64, 0.44, 0.97}, 8},        // Line08
    {WallLook::DOUBLE, 11, pal::YELLOW, 6},              // Line09
    {WallLook::PIPE, 10, {0.95, 0.75, 0.30}, 10},        // Line10: brass
    {WallLook::NEON, 11, pal::GREEN, 4},                 // Line11
};

// The outline of piece k: a centre square of half-width a with an arm out through each edge whose
// bit is set. Arms run past the tile (the caller clips), so nothing is drawn along a joining edge
// and two neighbours always meet with the same profile.
void piece_path(cairo_t *cr, int k, double a, double r)
{
    const double c = T / 2.0, E = 20, lo = c - a, hi = c + a;
    if (k == SOLID_PIECE) { // wall on every side: the whole tile and beyond, no edge anywhere
        cairo_new_path(cr);
        cairo_rectangle(cr, -E, -E, T + 2 * E, T + 2 * E);
        return;
    }
    bool up = k & 1, right = k & 2, down = k & 4, left = k & 8;
    r = std::min(r, a);
    cairo_new_path(cr);
    // Corners of the centre square are rounded only where no arm meets them.
    // top-left corner
    if (!up && !left)
        cairo_arc(cr, lo + r, lo + r, r, M_PI, 1.5 * M_PI);
    else
        cairo_move_to(cr, lo, lo);
    if (up) {
        cairo_line_to(cr, lo, -E);
        cairo_line_to(cr, hi, -E);
    }
    if (!up && !right)
        cairo_arc(cr, hi - r, lo + r, r, 1.5 * M_PI, 2 * M_PI);
    else
        cairo_line_to(cr, hi, lo);
    if (right) {
        cairo_line_to(cr, T + E, lo);
        cairo_line_to(cr, T + E, hi);
    }
    if (!right && !down)
        cairo_arc(cr, hi - r, hi - r, r, 0, 0.5 * M_PI);
    else
        cairo_line_to(cr, hi, hi);
    if (down) {
        cairo_line_to(cr, hi, T + E);
        cairo_line_to(cr, lo, T + E);
    }
    if (!down && !left)
        cairo_arc(cr, lo + r, hi - r, r, 0.5 * M_PI, M_PI);
    else
        cairo_line_to(cr, lo, hi);
    if (left) {
        cairo_line_to(cr, -E, hi);
        cairo_line_to(cr, -E, lo);
    }
    cairo_close_path(cr);
}

// Light from the upper left, worked out per pixel from the wall's own shape: a pixel is lit by
// how much open space lies above and left of it within `depth` pixels and shaded by the open
// space below and right. The shape is drawn with a margin around the tile, and the arms run straight on
// through it, so a joined edge is lit exactly like its neighbour's and no seam can show.
void bevelled_piece(cairo_surface_t *sheet, int x0, int k, double a, double r, RGB base, int depth,
                    double strength, double inner_shade)
{
    const int MG = depth + 2, S = T + 2 * MG;
    Canvas mask(S, S);
    cairo_translate(mask.cr, MG, MG);
    piece_path(mask.cr, k, a, r);
    set(mask.cr, pal::WHITE);
    cairo_fill(mask.cr);
    cairo_surface_flush(mask.surface);
    const unsigned char *md = cairo_image_surface_get_data(mask.surface);
    const int mstride = cairo_image_surface_get_stride(mask.surface);
    auto cover = [&](int x, int y) {
        x = std::clamp(x, 0, S - 1);
        y = std::clamp(y, 0, S - 1);
        return md[y * mstride + x * 4 + 3] / 255.0;
    };
    cairo_surface_flush(sheet);
    unsigned char *sd = cairo_image_surface_get_data(sheet);
    const int sstride = cairo_image_surface_get_stride(sheet);
    for (int y = 0; y < T; y++)
        for (int x = 0; x < T; x++) {
            double cov = cover(x + MG, y + MG);
            if (cov <= 0)
                continue;
            double lit = 0, shade = 0, total = 0, inside = 0;
            for (int d = 1; d <= depth; d++) {
                double w = depth + 1 - d;
                // Straight up and left, not diagonally: an arm's pixels then only ever look
                // along the arm or across it, never into the junction, so both ends of an arm
                // are lit alike.
                lit += w * (2 - cover(x + MG - d, y + MG) - cover(x + MG, y + MG - d)) / 2;
                shade += w * (2 - cover(x + MG + d, y + MG) - cover(x + MG, y + MG + d)) / 2;
                inside += cover(x + MG - d, y + MG) * cover(x + MG + d, y + MG) *
                          cover(x + MG, y + MG - d) * cover(x + MG, y + MG + d);
                total += w;
            }
            double v = (lit - shade) / total * strength;
            RGB c = v > 0 ? lighter(base, v) : darker(base, -v);
            // Deep inside broad walls a little darker, so big blocks do not look flat.
            c = darker(c, inner_shade * inside / depth);
            unsigned char *px = sd + y * sstride + (x0 + x) * 4;
            uint32_t A = static_cast<uint32_t>(std::lround(cov * 255));
            auto chan = [&](double ch) {
                return static_cast<uint32_t>(std::lround(std::clamp(ch, 0.0, 1.0) * A));
            };
            uint32_t value = (A << 24) | (chan(c.r) << 16) | (chan(c.g) << 8) | chan(c.b);
            *reinterpret_cast<uint32_t *>(px) = value;
        }
    cairo_surface_mark_dirty(sheet);
}

// A round tube along the piece's skeleton: the centre point plus a line out through every joined
// edge, lit as a real cylinder from the upper left. Each pixel takes the surface normal at its
// nearest skeleton point, so an arm's cross-section is the same all along it and at both ends,
// and a lone piece becomes a ball.
void tube_piece(cairo_surface_t *sheet, int x0, int k, double a, RGB base)
{
    const double c = T / 2.0;
    const double lx = -0.55, ly = -0.6, lz = 0.58; // light direction, normalised below
    const double ln = std::sqrt(lx * lx + ly * ly + lz * lz);
    cairo_surface_flush(sheet);
    unsigned char *sd = cairo_image_surface_get_data(sheet);
    const int stride = cairo_image_surface_get_stride(sheet);
    const int SS = 4; // samples per axis
    for (int y = 0; y < T; y++)
        for (int x = 0; x < T; x++) {
            double cov = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < SS; sy++)
                for (int sx = 0; sx < SS; sx++) {
                    double px = x + (sx + 0.5) / SS, py = y + (sy + 0.5) / SS;
                    // Nearest skeleton point: the centre, or the foot on an arm's line.
                    double qx = c, qy = c;
                    double best = (px - c) * (px - c) + (py - c) * (py - c);
                    if ((k & 1) && py < c && (px - c) * (px - c) < best)
                        qx = c, qy = py, best = (px - c) * (px - c);
                    if ((k & 4) && py > c && (px - c) * (px - c) < best)
                        qx = c, qy = py, best = (px - c) * (px - c);
                    if ((k & 2) && px > c && (py - c) * (py - c) < best)
                        qx = px, qy = c, best = (py - c) * (py - c);
                    if ((k & 8) && px < c && (py - c) * (py - c) < best)
                        qx = px, qy = c, best = (py - c) * (py - c);
                    if (k == SOLID_PIECE) // the flat top of a block of tubes
                        qx = px, qy = py, best = 0;
                    double d = std::sqrt(best);
                    if (d > a)
                        continue;
                    double nx = (px - qx) / a, ny = (py - qy) / a;
                    double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
                    double lambert = (nx * lx + ny * ly + nz * lz) / ln;
                    double light = 0.35 + 0.75 * std::max(0.0, lambert);
                    double shine = std::pow(std::max(0.0, lambert), 24) * 0.6;
                    RGB col = light > 1 ? lighter(base, light - 1) : darker(base, 1 - light);
                    col = lighter(col, shine);
                    // Rim darkening keeps the outline readable on bright floors.
                    col = darker(col, 0.35 * std::pow(d / a, 6));
                    r += col.r;
                    g += col.g;
                    b += col.b;
                    cov += 1;
                }
            if (cov == 0)
                continue;
            double A = cov / (SS * SS);
            uint32_t a8 = static_cast<uint32_t>(std::lround(A * 255));
            auto chan = [&](double v) {
                return static_cast<uint32_t>(std::lround(std::clamp(v / cov, 0.0, 1.0) * a8));
            };
            *reinterpret_cast<uint32_t *>(sd + y * stride + (x0 + x) * 4) =
                (a8 << 24) | (chan(r) << 16) | (chan(g) << 8) | chan(b);
        }
    cairo_surface_mark_dirty(sheet);
}

// A wall cell with no wall beside it: a square post with a cross brace, so that it reads as a
// piece of wall and never as one of the round pills.
void pillar_piece(cairo_t *cr, cairo_surface_t *sheet, const LineSet &s)
{
    const double c = T / 2.0, a = std::max(s.half, 10.0), r = 2.5;
    if (s.look == WallLook::SOLID || s.look == WallLook::PIPE) {
        bevelled_piece(sheet, 0, 0, a, r, s.colour, 3, 0.6, 0.12);
        cairo_surface_mark_dirty(sheet);
    } else {
        rounded_rect(cr, c - a, c - a, 2 * a, 2 * a, r);
        set(cr, darker(s.colour, 0.78), 0.95);
        cairo_fill(cr);
    }
    // the brace: two diagonals inside a frame
    const double in = a - (s.look == WallLook::SOLID || s.look == WallLook::PIPE ? 3.5 : 4.0);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, c - in, c - in);
    cairo_line_to(cr, c + in, c + in);
    cairo_move_to(cr, c + in, c - in);
    cairo_line_to(cr, c - in, c + in);
    if (s.look == WallLook::SOLID || s.look == WallLook::PIPE) {
        set(cr, darker(s.colour, 0.45), 0.8);
        cairo_set_line_width(cr, 2.0);
    } else {
        set(cr, s.colour, 0.75);
        cairo_set_line_width(cr, 1.6);
    }
    cairo_stroke(cr);
    if (s.look == WallLook::NEON || s.look == WallLook::DOUBLE) {
        rounded_rect(cr, c - a, c - a, 2 * a, 2 * a, r);
        cairo_clip(cr);
        rounded_rect(cr, c - a, c - a, 2 * a, 2 * a, r);
        set(cr, s.colour, 0.35);
        cairo_set_line_width(cr, 10);
        cairo_stroke_preserve(cr);
        set(cr, s.colour, 0.95);
        cairo_set_line_width(cr, 6);
        cairo_stroke_preserve(cr);
        set(cr, lighter(s.colour, 0.6));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void wall_piece(cairo_t *cr, cairo_surface_t *sheet, int k, const LineSet &s)
{
    const double a = s.half, r = s.corner;
    if (k == 0) {
        pillar_piece(cr, sheet, s);
        return;
    }
    switch (s.look) {
    case WallLook::NEON: {
        // Dark glass with a glowing rim, bold enough to stand out on every floor.
        piece_path(cr, k, a, r);
        set(cr, darker(s.colour, 0.78), 0.95);
        cairo_fill(cr);
        cairo_save(cr);
        piece_path(cr, k, a, r);
        cairo_clip(cr);
        piece_path(cr, k, a, r);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        set(cr, s.colour, 0.35);
        cairo_set_line_width(cr, 10);
        cairo_stroke_preserve(cr);
        set(cr, s.colour, 0.9);
        cairo_set_line_width(cr, 6);
        cairo_stroke_preserve(cr);
        set(cr, lighter(s.colour, 0.6));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        cairo_restore(cr);
        break;
    }
    case WallLook::SOLID: // blocks with a crisp bevel
        bevelled_piece(sheet, 32 * k, k, a, r, s.colour, 3, 0.55, 0.12);
        break;
    case WallLook::PIPE: // round tubes: the bevel runs across the whole width
        tube_piece(sheet, 32 * k, k, a, s.colour);
        break;
    case WallLook::DOUBLE: {
        // Two parallel glowing lines: the outline and an inner outline.
        piece_path(cr, k, a, r);
        set(cr, darker(s.colour, 0.85), 0.9);
        cairo_fill(cr);
        cairo_save(cr);
        piece_path(cr, k, a, r);
        cairo_clip(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        piece_path(cr, k, a, r);
        set(cr, s.colour);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        piece_path(cr, k, a - 5, std::max(1.0, r - 5));
        set(cr, s.colour, 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
        break;
    }
    }
}

} // namespace

void make_tiles(PackFiles &pack)
{
    {
        const ASSET &layout = ASSETS[ASSET_BACKGROUNDS];
        static_assert(ASSETS[ASSET_BACKGROUNDS].cell == T && ASSETS[ASSET_PILLS].cell == T, "tiles are one cell of the maze");
        Canvas c(asset_width(layout), asset_height(layout));
        for (int i = 0; i < layout.count; i++) {
            cairo_save(c.cr);
            cairo_rectangle(c.cr, asset_cell_x(layout, i), asset_cell_y(layout, i), layout.cell, layout.cell);
            cairo_clip(c.cr);
            floor_tile(c.cr, i);
            cairo_restore(c.cr);
        }
        pack[layout.path] = c.png();
    }
    {
        // a row for each look of the pills (three) and of the power pills (two), a column for each hue
        const ASSET &layout = ASSETS[ASSET_PILLS];
        Canvas c(asset_width(layout), asset_height(layout));
        for (int row = 0; row < layout.count / layout.columns; row++)
            for (int col = 0; col < layout.columns; col++) {
                cairo_save(c.cr);
                cairo_rectangle(c.cr, col * T, row * T, T, T);
                cairo_clip(c.cr);
                double cx = col * T + 16, cy = row * T + 16;
                RGB hue = PILL_HUES[col];
                if (row < 3)
                    pill(c.cr, cx, cy, row, hue);
                else
                    power_pill(c.cr, cx, cy, row, hue);
                cairo_restore(c.cr);
            }
        pack[layout.path] = c.png();
    }
    for (int n = 0; n < LINE_SETS; n++) {
        Canvas c(PIECES * T, T);
        for (int k = 0; k < PIECES; k++) {
            cairo_save(c.cr);
            cairo_rectangle(c.cr, k * T, 0, T, T);
            cairo_clip(c.cr);
            cairo_translate(c.cr, k * T, 0);
            wall_piece(c.cr, c.surface, k, LINE_SETS_TABLE[n]);
            cairo_restore(c.cr);
        }
        char name[64];
        std::snprintf(name, sizeof name, "Graphics/Lines/Line%02d.png", n);
        pack[name] = c.png();
    }
}
