// Drawing helpers shared by every picture of the pack: canvases, the palette, fonts and shapes.
// Light always falls from the upper left; shapes are anti-aliased; one palette for the whole game.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <string>
#include <vector>

#include "zip_writer.h"

struct RGB {
    double r, g, b;
};

// The game's palette.
namespace pal {
constexpr RGB NIGHT{0.035, 0.047, 0.130};    // deepest background
constexpr RGB NAVY{0.070, 0.095, 0.240};     // panels, floor base
constexpr RGB BLUE{0.250, 0.470, 1.000};     // outlines, neon walls
constexpr RGB CYAN{0.240, 0.900, 1.000};
constexpr RGB MAGENTA{1.000, 0.320, 0.850};
constexpr RGB YELLOW{1.000, 0.830, 0.180};
constexpr RGB ORANGE{1.000, 0.560, 0.100};
constexpr RGB RED{1.000, 0.200, 0.200};
constexpr RGB GREEN{0.240, 1.000, 0.420};
constexpr RGB PURPLE{0.600, 0.330, 1.000};
constexpr RGB WHITE{1.000, 1.000, 1.000};
constexpr RGB BLACK{0.000, 0.000, 0.000};
constexpr RGB GOLD{1.000, 0.760, 0.200};
constexpr RGB SILVER{0.780, 0.820, 0.900};
constexpr RGB BROWN{0.550, 0.300, 0.120};
constexpr RGB LEAF{0.200, 0.720, 0.250};
} // namespace pal

RGB mix(RGB a, RGB b, double t);
RGB lighter(RGB c, double t); // toward white
RGB darker(RGB c, double t);  // toward black
RGB hsv(double h, double s, double v); // h in turns (0..1)

void set(cairo_t *cr, RGB c, double alpha = 1.0);

// A drawing surface with its context; ARGB, transparent when created.
struct Canvas {
    cairo_surface_t *surface;
    cairo_t *cr;
    int w, h;
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;
    std::vector<unsigned char> png() const;
};

// Reads a PNG made earlier in this run back into a surface (the caller destroys it).
cairo_surface_t *surface_from_png(const std::vector<unsigned char> &png);

// Deterministic noise: the same seed always gives the same sequence.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t next();
    double uniform(); // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
};

// ---- fonts -----------------------------------------------------------------------------------
// The three free fonts of the pack, read from the files named in pack/fonts.list.
enum class Face { SANS_BOLD, ROUND_BOLD, SPACE_BOLD };

struct FontFile {
    std::string pack_name;   // "Fonts/verdanab.ttf"
    std::string source;      // file installed by the Debian package
    std::string package;     // the package
    std::string licence;     // licence text of the package
};

// Loads pack/fonts.list (pack name, font file, package, licence file per line). Throws on error.
std::vector<FontFile> load_font_list(const std::string &pack_dir);
void init_fonts(const std::vector<FontFile> &fonts);
void set_font(cairo_t *cr, Face face, double size, bool hinted = false);

enum Align { LEFT, CENTRE, RIGHT };
double text_width(cairo_t *cr, const std::string &s);
// Draws text with its baseline at y.
void text(cairo_t *cr, double x, double y, const std::string &s, Align align = LEFT);
// Text with a dark drop shadow down-right and an optional outline, the house style for headings.
void fancy_text(cairo_t *cr, double x, double y, const std::string &s, Align align, RGB top,
                RGB bottom, double size, double outline = 0, RGB outline_colour = pal::BLACK);

// ---- shapes ----------------------------------------------------------------------------------
void rounded_rect(cairo_t *cr, double x, double y, double w, double h, double r);
// A sphere lit from the upper left.
void gloss_ball(cairo_t *cr, double cx, double cy, double r, RGB c);
// A soft white highlight ellipse on the upper left of a shape of radius r.
void specular(cairo_t *cr, double cx, double cy, double r, double alpha = 0.7);
// Fill the current path with a vertical gradient from `top` to `bottom` between y0 and y1.
void fill_vgrad(cairo_t *cr, double y0, double y1, RGB top, RGB bottom, bool preserve = false);
// A radial glow of colour c fading out at radius r.
void glow(cairo_t *cr, double cx, double cy, double r, RGB c, double alpha);
void star_path(cairo_t *cr, double cx, double cy, double r_out, double r_in, int points, double rot);
