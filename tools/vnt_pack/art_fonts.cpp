// Bitmap fonts in Allegro's bitmap-font layout: glyph boxes of one height, each surrounded by a
// one-pixel border of the separator colour (the colour of the top-left pixel), read left to right
// and top to bottom. Box interiors are transparent around the glyph.
#include <cmath>
#include <functional>

#include "art.h"

namespace {

// The separator: opaque magenta, a colour no glyph pixel ever takes.
constexpr RGB SEPARATOR{1.0, 0.0, 1.0};
constexpr int PER_ROW = 16;

struct Glyph {
    int width;
    std::function<void(cairo_t *)> draw; // draws into a box whose top-left is the origin
};

std::vector<unsigned char> build_font(const std::vector<Glyph> &glyphs, int height)
{
    int rows = static_cast<int>((glyphs.size() + PER_ROW - 1) / PER_ROW);
    int width = 0;
    for (int r = 0; r < rows; r++) {
        int w = 1;
        for (size_t i = r * PER_ROW; i < glyphs.size() && i < static_cast<size_t>((r + 1) * PER_ROW); i++)
            w += glyphs[i].width + 1;
        width = std::max(width, w);
    }
    width += 1; // Allegro never reads a box from the last column
    Canvas c(width, rows * (height + 1) + 2);
    set(c.cr, SEPARATOR);
    cairo_paint(c.cr);
    int x = 1, y = 1;
    for (size_t i = 0; i < glyphs.size(); i++) {
        if (i > 0 && i % PER_ROW == 0) {
            x = 1;
            y += height + 1;
        }
        cairo_save(c.cr);
        cairo_rectangle(c.cr, x, y, glyphs[i].width, height);
        cairo_clip(c.cr);
        cairo_set_operator(c.cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(c.cr);
        cairo_set_operator(c.cr, CAIRO_OPERATOR_OVER);
        cairo_translate(c.cr, x, y);
        glyphs[i].draw(c.cr);
        cairo_restore(c.cr);
        x += glyphs[i].width + 1;
    }
    return c.png();
}

// Printable ASCII, space to '~', from one of the pack's fonts.
std::vector<unsigned char> text_font(Face face, double size, double outline, RGB top, RGB bottom,
                                     bool hinted)
{
    Canvas probe(8, 8);
    set_font(probe.cr, face, size, hinted);
    cairo_font_extents_t fe;
    cairo_font_extents(probe.cr, &fe);
    const double pad = std::ceil(outline);
    const int height = static_cast<int>(std::ceil(fe.ascent + fe.descent + 2 * pad));
    const double baseline = std::round(fe.ascent + pad);
    std::vector<Glyph> glyphs;
    for (int ch = 32; ch <= 126; ch++) {
        std::string s(1, static_cast<char>(ch));
        cairo_text_extents_t te;
        cairo_text_extents(probe.cr, s.c_str(), &te);
        // The outline may overhang the advance a little on the right: a box as wide as the
        // advance plus both outlines would space the letters too far apart. A hinted advance of
        // 14 comes back as 14.000000000000002 for some letters ('m', 'W', 'O'): rounded up as it
        // stands, each of them would take a column of its own, and "Volume" read "Volum e".
        int w = static_cast<int>(std::ceil(te.x_advance + pad - 1e-6));
        w = std::max(w, 2);
        glyphs.push_back({w, [=](cairo_t *cr) {
                              set_font(cr, face, size, hinted);
                              cairo_move_to(cr, pad, baseline);
                              cairo_text_path(cr, s.c_str());
                              if (outline > 0) {
                                  set(cr, darker(bottom, 0.8));
                                  cairo_set_line_width(cr, outline * 2);
                                  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                                  cairo_stroke_preserve(cr);
                              }
                              fill_vgrad(cr, baseline - fe.ascent * 0.8, baseline, top, bottom);
                          }});
    }
    return build_font(glyphs, height);
}

// One seven-segment digit (or the blank, all segments unlit) in a 15 x 22 box, leaning a little
// like a real display. Unlit segments show faintly so the blank reads as an empty display cell.
void seven_segment(cairo_t *cr, int digit)
{
    // Segments: a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle.
    static const int lit[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    int mask = digit < 0 ? 0 : lit[digit];
    const double l = 3, r = 12, t = 2, m = 11, b = 20, th = 2.4;
    auto skew = [](double x, double y) { return x + (22 - y) * 0.12 - 1; };
    auto seg = [&](double x0, double y0, double x1, double y1, bool on) {
        bool horizontal = y0 == y1;
        double h = th / 2;
        cairo_new_path(cr);
        if (horizontal) {
            cairo_move_to(cr, skew(x0 + h, y0), y0);
            cairo_line_to(cr, skew(x0 + 2 * h, y0 - h), y0 - h);
            cairo_line_to(cr, skew(x1 - 2 * h, y0 - h), y0 - h);
            cairo_line_to(cr, skew(x1 - h, y0), y0);
            cairo_line_to(cr, skew(x1 - 2 * h, y0 + h), y0 + h);
            cairo_line_to(cr, skew(x0 + 2 * h, y0 + h), y0 + h);
        } else {
            cairo_move_to(cr, skew(x0, y0 + h), y0 + h);
            cairo_line_to(cr, skew(x0 + h, y0 + 2 * h), y0 + 2 * h);
            cairo_line_to(cr, skew(x0 + h, y1 - 2 * h), y1 - 2 * h);
            cairo_line_to(cr, skew(x0, y1 - h), y1 - h);
            cairo_line_to(cr, skew(x0 - h, y1 - 2 * h), y1 - 2 * h);
            cairo_line_to(cr, skew(x0 - h, y0 + 2 * h), y0 + 2 * h);
        }
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, on ? 1.0 : 0.12);
        cairo_fill(cr);
    };
    seg(l, t, r, t, mask & 0x01);
    seg(r, t, r, m, mask & 0x02);
    seg(r, m, r, b, mask & 0x04);
    seg(l, b, r, b, mask & 0x08);
    seg(l, m, l, b, mask & 0x10);
    seg(l, t, l, m, mask & 0x20);
    seg(l, m, r, m, mask & 0x40);
}

} // namespace

void make_fonts(PackFiles &pack)
{
    pack["Fonts/FatFont_GRN.png"] =
        text_font(Face::SANS_BOLD, 17, 2, {0.75, 1.0, 0.55}, {0.05, 0.70, 0.15}, false);
    pack["Fonts/FatFont_RED.png"] =
        text_font(Face::SANS_BOLD, 17, 2, {1.0, 0.70, 0.55}, {0.85, 0.08, 0.08}, false);
    pack["Fonts/Verdana_Bold_12_A4.png"] =
        text_font(Face::SANS_BOLD, 13, 0, pal::WHITE, pal::WHITE, true);
    std::vector<Glyph> digits;
    digits.push_back({15, [](cairo_t *cr) { seven_segment(cr, -1); }});
    for (int d = 0; d < 10; d++)
        digits.push_back({15, [d](cairo_t *cr) { seven_segment(cr, d); }});
    pack["Fonts/Digital.png"] = build_font(digits, 22);
}
