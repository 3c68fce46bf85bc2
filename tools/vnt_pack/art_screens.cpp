// Full-screen pictures: intro, title, the help and credits pages, and the Game Over banner.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "art.h"
#include "help_layout.h"

namespace {

// Paints full-screen 800 by 600 pictures with cairo, plus a smaller Game Over banner, and stores
// them in the pack as PNG bytes. make_screens decodes picture sheets already in the pack, lends
// them to page for the help and credits pages, and frees them after the last one. Later paint
// hides earlier paint, so night_backdrop, which covers the whole canvas, has to come first, then
// panels, then figures and text. The text helpers leave their font set on the context, so code
// that measures or draws text directly must set its own font beforehand.
constexpr int W = 800, H = 600;

// Night sky with a faint maze grid: the common ground of every screen.
void night_backdrop(cairo_t *cr, uint64_t seed, double grid_alpha)
{
    cairo_rectangle(cr, 0, 0, W, H);
    fill_vgrad(cr, 0, H, {0.02, 0.03, 0.09}, {0.07, 0.09, 0.22});
    Rng rng(seed);
    // Each star takes its random numbers in a fixed order: x, y, radius, then alpha. Adding or
    // reordering a draw shifts all the later stars of the same seed.
    for (int i = 0; i < 160; i++) {
        double x = rng.range(0, W), y = rng.range(0, H), r = rng.range(0.4, 1.3);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        // The last factor dims stars toward the horizon: 1 at the top, 0.7 at y 300 and 0.4 at the
        // bottom edge.
        cairo_set_source_rgba(cr, 0.85, 0.9, 1, rng.range(0.2, 0.8) * (1 - y / H * 0.6));
        cairo_fill(cr);
    }
    if (grid_alpha > 0) {
        set(cr, pal::BLUE, grid_alpha);
        cairo_set_line_width(cr, 1);
        // The half pixel puts a one-pixel line on pixel centres; on whole coordinates it would
        // smear over two pixels at half strength.
        for (int x = 0; x <= W; x += 32) {
            cairo_move_to(cr, x + 0.5, 0);
            cairo_line_to(cr, x + 0.5, H);
        }
        for (int y = 0; y <= H; y += 32) {
            cairo_move_to(cr, 0, y + 0.5);
            cairo_line_to(cr, W, y + 0.5);
        }
        // The whole grid is one path stroked once, so the translucent lines do not turn brighter
        // where they cross.
        cairo_stroke(cr);
    }
}

// A rounded translucent panel with the house's blue rim and a shadow down-right.
void panel(cairo_t *cr, double x, double y, double w, double h)
{
    // The shadow reaches 8 pixels past the panel on the right and at the bottom, so a layout must
    // leave that much more room there.
    rounded_rect(cr, x + 8, y + 8, w, h, 16);
    set(cr, pal::BLACK, 0.45);
    cairo_fill(cr);
    rounded_rect(cr, x, y, w, h, 16);
    // The gradient runs in canvas coordinates, hence y to y + h. The final true keeps the path
    // alive for the rim stroked below.
    fill_vgrad(cr, y, y + h, {0.07, 0.09, 0.24}, {0.03, 0.04, 0.12}, true);
    set(cr, pal::BLUE, 0.95);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void logo(cairo_t *cr, double cx, double baseline, double size)
{
    // The font must be set before text_width, which measures with the current font; the glow takes
    // its radius from that width.
    set_font(cr, Face::ROUND_BOLD, size);
    // A glow behind the word, then the word in warm gold with a dark outline.
    double w = text_width(cr, "VANTOR");
    // A baseline lies at the foot of the letters, so the glow's centre is raised by about a third
    // of the size to sit behind their middle. At size 150 and baseline 240 that gives y 187.5.
    glow(cr, cx, baseline - size * 0.35, w * 0.65, pal::BLUE, 0.45);
    fancy_text(cr, cx, baseline, "VANTOR", CENTRE, {1.0, 0.95, 0.55}, {1.0, 0.50, 0.05}, size,
               size * 0.06, {0.15, 0.05, 0.0});
}

// The baseline of 70 suits panels that start near y 100. A page with another layout passes its
// own, as "Built with" does with 62 for a panel at 88.
void heading(cairo_t *cr, const std::string &s, double y = 70)
{
    set_font(cr, Face::ROUND_BOLD, 44);
    fancy_text(cr, W / 2.0, y, s, CENTRE, {1.0, 0.95, 0.55}, {1.0, 0.55, 0.08}, 44, 2.5, {0.12, 0.04, 0});
}

// The baseline is at y 582, so panels have to end above the line of text: the tools pages reach
// 556, or 564 with the shadow.
void footer(cairo_t *cr, const std::string &s)
{
    set_font(cr, Face::SANS_BOLD, 14, true);
    set(cr, pal::CYAN, 0.85);
    text(cr, W / 2.0, H - 18, s, CENTRE);
}

// Body text in crisp white, wrapped to `width`; returns the baseline after the last line.
double paragraph(cairo_t *cr, double x, double y, double width, const std::string &s,
                 double size = 16, RGB c = pal::WHITE, double leading = 1.35)
{
    // The font is set before any word is measured, because the wrapping below depends on its
    // widths.
    set_font(cr, Face::SANS_BOLD, size, true);
    set(cr, c);
    std::istringstream words(s);
    std::string word, line;
    // Draws the collected line and moves y, the function's own copy, down by one line: size 16
    // with leading 1.35 gives 21.6 pixels.
    auto flush = [&]() {
        text(cr, x, y, line);
        y += size * leading;
        line.clear();
    };
    // Greedy wrapping: words join the line until the next one would pass the width. Reading with
    // >> treats a run of spaces or line breaks as one gap, so the text cannot force a break of its
    // own.
    while (words >> word) {
        std::string trial = line.empty() ? word : line + " " + word;
        // The test for an empty line keeps a word wider than the column from flushing a blank line
        // first; such a word is drawn whole and sticks out. flush must run before the word is
        // assigned, since it clears the line.
        if (!line.empty() && text_width(cr, trial) > width)
            flush(), line = word;
        else
            line = trial;
    }
    // Draws the rest after the last word. With an empty text nothing is drawn and y comes back
    // unchanged.
    if (!line.empty())
        flush();
    return y;
}

// Draws cell `index` of a sheet of square cells of `cell` pixels, scaled to `size`.
void sheet_cell(cairo_t *cr, cairo_surface_t *sheet, int columns, int cell, int index, double x,
                double y, double size)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // After this scaling one unit is one sheet pixel, so the clip and the offset below are given
    // in cell pixels. size is a double, so the division keeps its fraction.
    cairo_scale(cr, size / cell, size / cell);
    cairo_rectangle(cr, 0, 0, cell, cell);
    cairo_clip(cr);
    // Cells count row by row from the top left, and the sheet is shifted back so that the wanted
    // one lands on the clip. With 5 columns, index 7 is column 2, row 1, so the shift is two cells
    // left and one up.
    cairo_set_source_surface(cr, sheet, -(index % columns) * cell, -(index / columns) * cell);
    // The filter belongs to the source pattern, so it can only be set once the sheet has become
    // the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

void figure_chompa(cairo_t *cr, double x, double y, double scale, double mouth, bool flip = false)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The negative scale mirrors the drawing about its left edge, so it is first moved right by
    // its 50-unit width. The mirrored figure then fills the same box as the plain one.
    if (flip) {
        cairo_translate(cr, 50 * scale, 0);
        cairo_scale(cr, -scale, scale);
    } else {
        cairo_scale(cr, scale, scale);
    }
    draw_chompa(cr, mouth);
    cairo_restore(cr);
}

void figure_ghost(cairo_t *cr, double x, double y, double scale, int g, int look, int phase = 0)
{
    // x and y place the origin of the ghost's drawing, which scales from there. A negative g
    // chooses the blue ghost and ignores look; otherwise g indexes GHOST_COLOURS and must stay
    // within it.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    if (g < 0)
        draw_blue_ghost(cr, phase);
    else
        draw_ghost(cr, GHOST_COLOURS[g], look, phase);
    cairo_restore(cr);
}

void pill_dot(cairo_t *cr, double x, double y, double r, RGB c)
{
    // The glow goes first, at 2.2 times the radius, so that the ball covers its bright middle.
    glow(cr, x, y, r * 2.2, c, 0.35);
    gloss_ball(cr, x, y, r, c);
}

// A stretch of neon maze wall drawn as a path of the given half-width (for scenery).
void neon_bar(cairo_t *cr, double x, double y, double w, double h, RGB c)
{
    // x and y are the top left corner, w and h the full size. Half the shorter side as radius
    // rounds the ends fully for both lying and standing bars: 16 by 60 gives 8.
    rounded_rect(cr, x, y, w, h, std::min(w, h) / 2);
    set(cr, darker(c, 0.8), 0.9);
    // One path serves the fill and three strokes, from wide and faint to thin and bright, which
    // gives the neon look. The preserve calls keep it; the last stroke drops it, so nothing leaks
    // into the next shape.
    cairo_fill_preserve(cr);
    set(cr, c, 0.35);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    set(cr, c);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    set(cr, lighter(c, 0.6));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

std::vector<unsigned char> intro_picture()
{
    Canvas c(W, H);
    cairo_t *cr = c.cr;
    // A grid alpha of 0 leaves out the maze grid, so this sky shows stars only.
    night_backdrop(cr, 11, 0);
    // A big moon on the upper right, lit from the upper left like everything else.
    glow(cr, 620, 150, 170, {0.6, 0.7, 1.0}, 0.35);
    cairo_arc(cr, 620, 150, 78, 0, 2 * M_PI);
    // The inner circle sits 30 pixels up and left of the moon's centre, which puts the bright spot
    // there. The outer radius of 80 just covers the disc of 78.
    cairo_pattern_t *p = cairo_pattern_create_radial(590, 120, 10, 620, 150, 80);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.75, 0.78, 0.85);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    const double craters[][3] = {{600, 140, 12}, {645, 175, 9}, {640, 120, 7}, {598, 185, 6}};
    for (auto &k : craters) {
        cairo_arc(cr, k[0], k[1], k[2], 0, 2 * M_PI);
        set(cr, {0.65, 0.68, 0.78}, 0.6);
        cairo_fill(cr);
    }
    // Rolling hills with the maze's walls on them, dark against the sky.
    cairo_move_to(cr, 0, 430);
    // Both curves stay within their control points, none of which is above y 380, so the gradient
    // that starts at 380 covers the whole ridge. The path then closes through the bottom corners.
    cairo_curve_to(cr, 200, 380, 380, 450, 560, 410);
    cairo_curve_to(cr, 680, 385, 760, 400, 800, 390);
    cairo_line_to(cr, 800, 600);
    cairo_line_to(cr, 0, 600);
    cairo_close_path(cr);
    fill_vgrad(cr, 380, 600, {0.03, 0.10, 0.08}, {0.01, 0.03, 0.03});
    for (int k = 0; k < 6; k++)
        neon_bar(cr, 40 + k * 130, 470 + (k % 2) * 40, 90, 16, pal::BLUE);
    neon_bar(cr, 150, 520, 16, 60, pal::BLUE);
    neon_bar(cr, 560, 490, 16, 80, pal::BLUE);
    // The pills follow a sine wave around y 455, from 443 to 467. At 0.9 radians a step, one wave
    // takes about seven pills.
    for (int k = 0; k < 14; k++)
        pill_dot(cr, 60 + k * 52, 455 + 12 * std::sin(k * 0.9), 3.5, lighter(pal::YELLOW, 0.4));
    // The cast sleeping in the moonlight: eyes peeking out of the dark.
    for (int g = 0; g < 4; g++) {
        double x = 120 + g * 170, y = 540 - (g % 2) * 20;
        for (int e = 0; e < 2; e++) {
            cairo_save(cr);
            cairo_translate(cr, x + e * 14, y);
            cairo_scale(cr, 5, 3);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            // The path keeps its shape when the scaling is undone, so the circle remains an
            // ellipse 10 wide and 6 high. The eyes are 14 apart, which leaves a gap of 4.
            cairo_restore(cr);
            set(cr, lighter(GHOST_COLOURS[g], 0.5), 0.9);
            cairo_fill(cr);
        }
    }
    // Fireflies over the grass, where the crickets sing.
    Rng flies(31);
    // The fireflies have their own generator, so changing the number of stars does not move them.
    for (int k = 0; k < 22; k++) {
        double x = flies.range(20, 780), y = flies.range(400, 590);
        glow(cr, x, y, 7, {0.75, 1.0, 0.35}, 0.6);
        cairo_arc(cr, x, y, 1.3, 0, 2 * M_PI);
        set(cr, {0.95, 1.0, 0.75});
        cairo_fill(cr);
    }
    set_font(cr, Face::ROUND_BOLD, 30);
    fancy_text(cr, 60, 120, "The Vantor team", LEFT, pal::WHITE, {0.7, 0.8, 1.0}, 30, 1.5, pal::NIGHT);
    set_font(cr, Face::ROUND_BOLD, 22);
    fancy_text(cr, 60, 160, "presents a night in the maze...", LEFT, {0.8, 0.9, 1}, {0.5, 0.6, 0.9}, 22, 1, pal::NIGHT);
    return c.png();
}

std::vector<unsigned char> title_picture()
{
    Canvas c(W, H);
    cairo_t *cr = c.cr;
    night_backdrop(cr, 22, 0.10);
    // Light rays from behind the logo.
    cairo_save(cr);
    cairo_translate(cr, 400, 190);
    // Each turn is 22.5 degrees, while a wedge 120 high at distance 700 spans just under 10, so
    // dark gaps remain between the rays. All 16 wedges gather in one path.
    for (int k = 0; k < 16; k++) {
        cairo_rotate(cr, 2 * M_PI / 16);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 700, -60);
        cairo_line_to(cr, 700, 60);
        cairo_close_path(cr);
    }
    cairo_restore(cr);
    // The gradient is made after the restore, in canvas coordinates, with the same centre as the
    // rays. It reaches zero alpha at 520, so the rays fade out before their cut ends at 700.
    cairo_pattern_t *p = cairo_pattern_create_radial(400, 190, 20, 400, 190, 520);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.3, 0.5, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.3, 0.5, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    logo(cr, 400, 240, 150);
    set_font(cr, Face::ROUND_BOLD, 24);
    fancy_text(cr, 400, 292, "an arcade maze game", CENTRE, pal::CYAN, {0.3, 0.6, 1.0}, 24, 1, pal::NIGHT);
    // The chase across the lower half: Chompa after a row of pills, ghosts hot on its heels.
    neon_bar(cr, 40, 330, 720, 14, pal::BLUE);
    neon_bar(cr, 40, 456, 720, 14, pal::BLUE);
    for (int k = 0; k < 8; k++)
        pill_dot(cr, 470 + k * 36, 400, 4.5, lighter(pal::YELLOW, 0.3));
    pill_dot(cr, 750, 400, 10, pal::MAGENTA);
    // At scale 1.6 the 50-unit figure is 80 high, from y 360 to 440, so its middle lies on the
    // pill row at 400.
    figure_chompa(cr, 370, 360, 1.6, 30);
    for (int g = 0; g < 4; g++)
        figure_ghost(cr, 60 + g * 72, 365, 1.35, g, 2, g);
    // Room for the version line and the notice the game writes at the bottom.
    cairo_rectangle(cr, 0, 486, W, 114);
    // Below y 530 the gradient holds its last colour, so the strip stays at 0.92 down to the
    // bottom edge. The lower wall ends at 470, clear of the fade.
    cairo_pattern_t *fade = cairo_pattern_create_linear(0, 486, 0, 530);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0.01, 0.015, 0.05, 0);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0.01, 0.015, 0.05, 0.92);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    return c.png();
}

std::vector<unsigned char> page(int kind, int n, cairo_surface_t *tools, cairo_surface_t *pickups,
                                cairo_surface_t *pills, cairo_surface_t *hearts_red)
{
    Canvas c(W, H);
    cairo_t *cr = c.cr;
    // The seeds run from 101 to 105 for help and 111 to 114 for credits, so no two pages share a
    // seed.
    night_backdrop(cr, 100 + kind * 10 + n, 0.07);
    char foot[96];
    if (kind == 0) {
        // The last page of a set gets the text without "next page". The totals, 5 here and 4 for
        // the credits, are written out and must agree with the loops in make_screens.
        std::snprintf(foot, sizeof foot, n < 5 ? "Help %d of 5  -  any key: next page  -  Escape: back to the menu"
                                               : "Help %d of 5  -  any key or Escape: back to the menu",
                      n);
        switch (n) {
        case 1: {
            heading(cr, "How to play");
            panel(cr, 60, 100, 680, 440);
            figure_chompa(cr, 90, 130, 1.4, 30);
            paragraph(cr, 180, 150, 530,
                      "You are Chompa. Eat every pill of the maze to clear the level, while four ghosts "
                      "hunt you. Each level cleared adds 10000 points.");
            for (int g = 0; g < 4; g++)
                figure_ghost(cr, 84 + (g % 2) * 40, 240 + (g / 2) * 44, 0.85, g, 2, g);
            paragraph(cr, 180, 262, 530,
                      "A ghost that catches you costs a life. Eat a power pill and the ghosts turn blue "
                      "for a while: now you can eat them, for 500, 1000, 2000 and 4000 points. Eaten "
                      "ghosts run home as eyes.");
            figure_ghost(cr, 92, 372, 1.1, -1, 0);
            paragraph(cr, 180, 394, 530,
                      "Every 200000 points and the five letters of EXTRA give an extra life. Up to four "
                      "players take turns at one keyboard, each in their own maze.");
            // the line on the run key is the game's: it names the key of the key map
            break;
        }
        // The panel's edges come from shared constants because the game writes its rows onto this
        // picture; moving the panel by hand would part it from them.
        case HELP_KEYS_PAGE: {
            // the rows name the keys of the key map: the game writes them in
            heading(cr, "Controls");
            panel(cr, 60, HELP_PANEL_TOP, 680, HELP_PANEL_BOTTOM - HELP_PANEL_TOP);
            break;
        }
        case 3: {
            heading(cr, "Pills, pickups and lives");
            panel(cr, 60, 100, 680, 440);
            sheet_cell(cr, pills, ASSETS[ASSET_PILLS].columns, ASSETS[ASSET_PILLS].cell, 0, 90, 128, 40);
            paragraph(cr, 150, 152, 560, "Pill: 100 points and a little energy. Eat them all to clear the maze.");
            sheet_cell(cr, pills, ASSETS[ASSET_PILLS].columns, ASSETS[ASSET_PILLS].cell, 24, 90, 188, 40);
            paragraph(cr, 150, 212, 560, "Power pill: 1000 points, and the ghosts turn blue and flee.");
            // Shows a sample of the sheet: k runs over cells 0, 6, 12, 15, 21 and 27.
            for (int k = 0; k < 6; k++)
                sheet_cell(cr, pickups, ASSETS[ASSET_PICKUPS].columns, ASSETS[ASSET_PICKUPS].cell, k * 5 + (k % 3), 90 + k * 46,
                           246, 44);
            paragraph(cr, 90, 318, 620,
                      "Every 16 seconds a pickup or a tool appears on the maze's pickup pad for 8 "
                      "seconds. Pickups are worth 1000 points on the first level and more on every "
                      "level after, up to 20000, and they fill your energy.");
            // Takes five neighbouring rows of TOOL_TABLE, starting one below the value of EXTRA_E.
            // The letters must stay together and in spelling order there, or the word comes out
            // wrong.
            for (int k = 0; k < 5; k++)
                sheet_cell(cr, tools, ASSETS[ASSET_TOOLS].columns, ASSETS[ASSET_TOOLS].cell, TOOL_TABLE[EXTRA_E - 1 + k].cell,
                           90 + k * 46, 400, 44);
            paragraph(cr, 340, 428, 380, "Collect the five letters of EXTRA for an extra life.");
            cairo_set_source_surface(cr, hearts_red, 96, 462);
            cairo_paint(cr);
            paragraph(cr, 130, 480, 580, "Lives: up to five, shown at the bottom of the screen.");
            break;
        }
        default: {
            // Pages 4 and 5: every tool with its picture.
            int first = n == 4 ? 0 : 13, last = n == 4 ? 13 : MAX_TOOLS;
            heading(cr, n == 4 ? "Tools (1)" : "Tools (2)");
            panel(cr, 40, 96, 720, 460);
            // Tools fill two columns, left then right, from the page's first table row; last is
            // one past the end. For k = 3 the cell is at x 410, y 166. The page split at 13 is
            // fixed, so a longer table lengthens page 5 only.
            for (int i = first; i < last; i++) {
                int k = i - first;
                double x = 60 + (k % 2) * 350, y = 106 + (k / 2) * 60;
                if (n == 5 && k == 12) // the lone last tool sits in the middle
                    x = 235;
                const TOOL_ROW &r = TOOL_TABLE[i];
                sheet_cell(cr, tools, ASSETS[ASSET_TOOLS].columns, ASSETS[ASSET_TOOLS].cell, r.cell, x, y, 50);
                set_font(cr, Face::SANS_BOLD, 16, true);
                set(cr, pal::YELLOW);
                text(cr, x + 60, y + 22, r.name);
                set_font(cr, Face::SANS_BOLD, 14, true);
                set(cr, pal::WHITE);
                text(cr, x + 60, y + 42, r.help);
                if (r.kind == GUN && (x + 60 != HELP_GUN_X || y + 42 != HELP_GUN_Y))
                    throw std::logic_error("the gun's line has moved: HELP_GUN_X and HELP_GUN_Y follow it");
            }
            if (n == 4)
                paragraph(cr, 60, 540, 680, "Tools last 12 seconds; the green bar on the right counts down.", 14, pal::CYAN);
            else
                paragraph(cr, 70, 490, 660,
                          "A tool appears on the pickup pad like a pickup: run over it to use it. The tool "
                          "in force shows at the top right of the screen, the letters you hold at the bottom.",
                          15, pal::CYAN);
            break;
        }
        }
    } else {
        std::snprintf(foot, sizeof foot, n < 4 ? "Credits %d of 4  -  any key: next page  -  Escape: back to the menu"
                                               : "Credits %d of 4  -  any key or Escape: back to the menu",
                      n);
        switch (n) {
        case 1: {
            logo(cr, 400, 140, 110);
            heading(cr, "A game by the Vantor project", 212);
            // what the project's own licence file says, and nothing it does not
            const char *lines[][2] = {
                {"Copyright", "(c) 2026 The Vantor developers"},
                {"Licence", "MIT License (the file LICENSE)"},
                {"Code", "the Vantor project"},
                {"Pictures", "drawn by code from the project's sources"},
                {"Sounds and music", "synthesized from the project's sources"},
                {"Mazes", "the project's own text mazes"},
                {"Libraries and tools", "next page"},
                {"Fonts", "page 3"},
            };
            // the two columns measured, and the panel made round them with a margin on each side
            set_font(cr, Face::SANS_BOLD, 15, true);
            // Finds the widest text of each column. The font set above must stay current until the
            // rows are drawn, or the measured widths no longer fit; panel leaves it alone.
            double label_w = 0, value_w = 0;
            for (auto &r : lines) {
                label_w = std::max(label_w, text_width(cr, r[0]));
                value_w = std::max(value_w, text_width(cr, r[1]));
            }
            const double gap = 18, margin = 36;
            // With labels 150 wide and values 310, the panel is 150 + 18 + 310 + 72 = 550 wide and
            // starts at x 125. Labels then end at 311 and values start at 329.
            const double panel_w = std::ceil(label_w + gap + value_w + 2 * margin);
            const double left = std::round((W - panel_w) / 2);
            panel(cr, left, 236, panel_w, 276);
            const double label_right = left + margin + label_w;
            double y = 280;
            for (auto &r : lines) {
                set(cr, pal::WHITE);
                text(cr, label_right, y, r[0], RIGHT);
                set(cr, pal::YELLOW);
                text(cr, label_right + gap, y, r[1]);
                y += 28;
            }
            break;
        }
        case 2: {
            heading(cr, "Built with", 62);
            panel(cr, 50, 88, 700, 468);
            // authors and licences as the libraries' own copyright files give them: one row each,
            // the name on the left, what it does and whose it is on the right
            const char *tools_used[][4] = {
                {"Allegro 5", "", "display, input, sound, fonts and pictures", "the Allegro 5 Development Team - zlib licence"},
                {"PhysFS", "", "the data pack Vantor.pak", "Ryan C. Gordon and others - zlib licence"},
                {"Cairo", "", "every picture, drawn by code at build time", "the cairo developers - LGPL 2.1 or MPL 1.1"},
                {"libvorbis,", "libebur128", "every sound, levelled and encoded at build time",
                 "Xiph.org Foundation, Jan Kokem\u00fcller - BSD 3-clause, MIT"},
                {"zlib", "", "packing the data pack", "Jean-loup Gailly and Mark Adler - zlib licence"},
                {"CMake", "", "the build", "Kitware, Inc. - BSD 3-clause licence"},
                {"GoogleTest,", "Google Benchmark", "the tests and benchmarks", "Google Inc. - BSD 3-clause, Apache 2.0"},
            };
            // Seven rows of 64 from y 100 end at 548, inside the panel's lower edge at 556.
            // Another row needs a smaller height or a new layout.
            const double row = 64, top = 100, name_x = 80, detail_x = 300;
            double y = top;
            for (size_t k = 0; k < sizeof tools_used / sizeof tools_used[0]; k++) {
                const auto &t = tools_used[k];
                if (k > 0) {
                    cairo_move_to(cr, 72, y);
                    cairo_line_to(cr, 728, y);
                    set(cr, pal::CYAN, 0.18);
                    cairo_set_line_width(cr, 1);
                    cairo_stroke(cr);
                }
                set_font(cr, Face::ROUND_BOLD, 20);
                // An empty second string means a name on one line, set at 39, midway between the
                // two baselines 27 and 51. The entry must be an empty string and not null, since
                // its first character is read.
                const bool two = t[1][0] != '\0';
                fancy_text(cr, name_x, y + (two ? 27 : 39), t[0], LEFT, pal::YELLOW, pal::ORANGE, 20, 1, pal::NIGHT);
                if (two)
                    fancy_text(cr, name_x, y + 51, t[1], LEFT, pal::YELLOW, pal::ORANGE, 20, 1, pal::NIGHT);
                set_font(cr, Face::SANS_BOLD, 15, true);
                set(cr, pal::WHITE);
                text(cr, detail_x, y + 28, t[2]);
                set_font(cr, Face::SANS_BOLD, 13, true);
                set(cr, pal::CYAN);
                text(cr, detail_x, y + 49, t[3]);
                y += row;
            }
            break;
        }
        case 3: {
            heading(cr, "Fonts");
            panel(cr, 80, 110, 640, 420);
            struct F { Face face; const char *name, *source, *licence; };
            const F fonts[3] = {
                {Face::SANS_BOLD, "DejaVu Sans Bold", "package fonts-dejavu-core", "Bitstream Vera licence, public domain changes"},
                {Face::ROUND_BOLD, "Comfortaa Bold", "package fonts-comfortaa, by Johan Aakerlund", "SIL Open Font License 1.1"},
                {Face::SPACE_BOLD, "Eurofurence Bold", "package fonts-eurofurence, by Tobias B. K\u00f6hler", "SIL Open Font License 1.1"},
            };
            double y = 165;
            // The font is set anew for each entry because paragraph switches to its own. The names
            // stand at y 165, 269 and 373, each in the face it describes.
            for (auto &f : fonts) {
                set_font(cr, f.face, 30);
                fancy_text(cr, 120, y, f.name, LEFT, pal::WHITE, pal::CYAN, 30, 1, pal::NIGHT);
                paragraph(cr, 130, y + 28, 560, f.source, 15, pal::YELLOW);
                paragraph(cr, 130, y + 50, 560, f.licence, 15, pal::WHITE);
                y += 104;
            }
            // y has already moved past the last entry, to 477, so the note follows the list if a
            // font is added.
            paragraph(cr, 120, y - 4, 560,
                      "The bitmap fonts are drawn from these fonts; licence texts are in the pack under Fonts/Licences.",
                      14, pal::CYAN);
            break;
        }
        default: {
            heading(cr, "Thank you for playing!", 120);
            figure_chompa(cr, 330, 200, 2.8, 30);
            // The ghosts gather round Chompa from both sides, looking at it.
            const double gx[4] = {100, 215, 520, 635};
            // Chompa spans x 330 to 470 at this scale. The first two ghosts stand left of it and
            // get look 2, the others stand right of it and get look 1, so all four face the
            // middle.
            for (int g = 0; g < 4; g++)
                figure_ghost(cr, gx[g], 300, 1.3, g, g < 2 ? 2 : 1, g);
            set_font(cr, Face::SANS_BOLD, 17, true);
            set(cr, pal::WHITE);
            text(cr, 400, 470, "Every picture, sound, tune and maze of Vantor", CENTRE);
            text(cr, 400, 495, "was made for this game.", CENTRE);
            break;
        }
        }
    }
    // Both branches have filled foot by now; drawing it last keeps it above anything a page
    // painted near the bottom.
    footer(cr, foot);
    return c.png();
}

std::vector<unsigned char> game_over_picture()
{
    Canvas c(520, 150);
    cairo_t *cr = c.cr;
    // The inset of 4 leaves room for the 4-pixel rim, half of which falls outside the path; at the
    // very edge it would be cut off.
    rounded_rect(cr, 4, 4, 512, 142, 24);
    fill_vgrad(cr, 4, 146, {0.10, 0.02, 0.06}, {0.03, 0.0, 0.02}, true);
    set(cr, pal::RED, 0.95);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    rounded_rect(cr, 12, 12, 496, 126, 18);
    set(cr, lighter(pal::RED, 0.3), 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    set_font(cr, Face::ROUND_BOLD, 76);
    fancy_text(cr, 260, 105, "GAME OVER", CENTRE, {1.0, 0.85, 0.4}, {0.95, 0.1, 0.1}, 76, 3, {0.2, 0, 0});
    return c.png();
}

} // namespace

void make_screens(PackFiles &pack)
{
    // The sheets must already be in the pack, so whatever makes them has to run before this
    // function. Unlike pack[...], at() does not quietly add an empty entry for a missing one.
    cairo_surface_t *tools = surface_from_png(pack.at(ASSETS[ASSET_TOOLS].path));
    cairo_surface_t *pickups = surface_from_png(pack.at(ASSETS[ASSET_PICKUPS].path));
    cairo_surface_t *pills = surface_from_png(pack.at(ASSETS[ASSET_PILLS].path));
    cairo_surface_t *heart = surface_from_png(pack.at(ASSETS[ASSET_HEART_RED].path));
    pack["Graphics/Intro.png"] = intro_picture();
    pack["Graphics/Title.png"] = title_picture();
    pack["Graphics/Game_Over.png"] = game_over_picture();
    // Pages count from 1, in the file name and in page alike, where the number picks the content
    // and the footer.
    for (int n = 1; n <= 5; n++) {
        char name[64];
        std::snprintf(name, sizeof name, "Graphics/Help/Help_%d.png", n);
        pack[name] = page(0, n, tools, pickups, pills, heart);
    }
    for (int n = 1; n <= 4; n++) {
        char name[64];
        std::snprintf(name, sizeof name, "Graphics/Credits/Credits_%d.png", n);
        pack[name] = page(1, n, tools, pickups, pills, heart);
    }
    // page only borrows the surfaces, so they are released here, once each, after the last page is
    // drawn.
    cairo_surface_destroy(tools);
    cairo_surface_destroy(pickups);
    cairo_surface_destroy(pills);
    cairo_surface_destroy(heart);
}
