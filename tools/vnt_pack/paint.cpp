// Drawing helpers: canvases, PNG encoding, fonts through FreeType, common shapes.
#include "paint.h"

#include <cairo-ft.h>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H

// Blends each channel in a straight line: t = 0 gives a, 1 gives b. Nothing is clamped, so t
// outside 0 to 1 overshoots.
RGB mix(RGB a, RGB b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A channel of 0.2 lightened by 0.45 becomes 0.2 + 0.8 * 0.45 = 0.56.
RGB lighter(RGB c, double t) { return mix(c, pal::WHITE, t); }
RGB darker(RGB c, double t) { return mix(c, pal::BLACK, t); }

RGB hsv(double h, double s, double v)
{
    // Hue wraps around, so -0.25 is the same as 0.75.
    h = h - std::floor(h);
    double i = std::floor(h * 6), f = h * 6 - i;
    double p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    // i is the sixth of the colour circle and f the position within it. For h = 0.5 with s and v
    // at 1, i is 3 and f is 0, which gives {0, 1, 1}, cyan. The remainder covers a tiny negative
    // hue that rounds up to a full turn.
    switch (static_cast<int>(i) % 6) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
    }
}

void set(cairo_t *cr, RGB c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

Canvas::Canvas(int width, int height) : w(width), h(height)
{
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas()
{
    // Both objects are reference counted: a caller that took its own reference to the surface can
    // keep using it after the canvas is gone.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// Cairo hands over the encoded PNG in pieces, in order; closure is the vector that png() passes
// in.
static cairo_status_t append_png(void *closure, const unsigned char *data, unsigned int length)
{
    auto *out = static_cast<std::vector<unsigned char> *>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

std::vector<unsigned char> Canvas::png() const
{
    cairo_surface_flush(surface);
    std::vector<unsigned char> out;
    if (cairo_surface_write_to_png_stream(surface, append_png, &out) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("PNG encoding failed");
    return out;
}

namespace {
// A read position in bytes it does not own; the vector must outlive the decoding.
struct PngReader {
    const std::vector<unsigned char> *data;
    size_t pos;
};

cairo_status_t read_png(void *closure, unsigned char *data, unsigned int length)
{
    auto *r = static_cast<PngReader *>(closure);
    // Data that ends too early is reported as a read error, which surface_from_png() then sees in
    // the status of the surface.
    if (r->pos + length > r->data->size())
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->data->data() + r->pos, length);
    r->pos += length;
    return CAIRO_STATUS_SUCCESS;
}
} // namespace

cairo_surface_t *surface_from_png(const std::vector<unsigned char> &png)
{
    PngReader reader{&png, 0};
    cairo_surface_t *s = cairo_image_surface_create_from_png_stream(read_png, &reader);
    // Cairo returns a surface in an error state rather than null, so the status is what tells. The
    // bytes are no longer needed after this call.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("PNG decoding failed");
    return s;
}

uint32_t Rng::next()
{
    // xorshift64*: small, fast and the same on every machine.
    s ^= s >> 12;
    s ^= s << 25;
    s ^= s >> 27;
    // Only the upper half of the product is returned. The state itself is not multiplied, and a
    // state of 0 would stay 0; the constructor's + 1 makes seed 0 start at 1.
    return static_cast<uint32_t>((s * 0x2545F4914F6CDD1Dull) >> 32);
}

// Dividing by 2 to the power 32 keeps even the largest value below 1.
double Rng::uniform() { return next() / 4294967296.0; }

// ---- fonts -----------------------------------------------------------------------------------

namespace {
FT_Library ft_library = nullptr;
// Filled by init_fonts() and indexed by the value of Face, so the order of that enum and of the
// names there must agree.
cairo_font_face_t *faces[3] = {nullptr, nullptr, nullptr};
// Cairo identifies user data by the address of its key; the content is not used.
const cairo_user_data_key_t ft_face_key{};

std::string trim(const std::string &s)
{
    size_t a = s.find_first_not_of(" \t\r\n");
    size_t b = s.find_last_not_of(" \t\r\n");
    // A string of nothing but blanks has no first character to find and gives an empty string,
    // which load_font_list() skips.
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}
} // namespace

std::vector<FontFile> load_font_list(const std::string &pack_dir)
{
    std::string path = pack_dir + "/fonts.list";
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<FontFile> list;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines are counted too, so the number in the error message is that of the line in
        // the file.
        number++;
        line = trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string field;
        // An empty field between two bars counts, but nothing is read after a final bar: "a|b|c|"
        // gives three fields and is refused.
        while (std::getline(ss, field, '|'))
            fields.push_back(trim(field));
        if (fields.size() != 4)
            throw std::runtime_error(path + ":" + std::to_string(number) +
                                     ": expected pack name|font file|package|licence file");
        list.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return list;
}

void init_fonts(const std::vector<FontFile> &fonts)
{
    // The library is started only once; later calls reuse it.
    if (!ft_library && FT_Init_FreeType(&ft_library))
        throw std::runtime_error("FreeType did not start");
    const char *names[3] = {"Fonts/verdanab.ttf", "Fonts/Amaze_Bold.ttf", "Fonts/Radio_Space_Bold.ttf"};
    for (int i = 0; i < 3; i++) {
        const FontFile *found = nullptr;
        // The search does not stop at a match, so if a pack name is listed twice the last entry
        // wins.
        for (const auto &f : fonts)
            if (f.pack_name == names[i])
                found = &f;
        if (!found)
            throw std::runtime_error(std::string("fonts.list names no ") + names[i]);
        FT_Face face;
        if (FT_New_Face(ft_library, found->source.c_str(), 0, &face))
            throw std::runtime_error("cannot open font " + found->source);
        faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
        // Cairo uses the FreeType face for as long as its own font face lives, so freeing it is
        // tied to the end of that font face.
        cairo_font_face_set_user_data(faces[i], &ft_face_key, face,
                                      [](void *p) { FT_Done_Face(static_cast<FT_Face>(p)); });
    }
}

// Needs init_fonts() first; until then the entry is null and cairo falls back to its default font.
// The font stays selected in the context until changed, and text() and text_width() both rely on
// it.
void set_font(cairo_t *cr, Face face, double size, bool hinted)
{
    cairo_set_font_face(cr, faces[static_cast<int>(face)]);
    cairo_set_font_size(cr, size);
    cairo_font_options_t *o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, hinted ? CAIRO_HINT_STYLE_SLIGHT : CAIRO_HINT_STYLE_NONE);
    // With hinted metrics the advances are rounded to whole pixels, so a width is right only for
    // text drawn with the same setting.
    cairo_font_options_set_hint_metrics(o, hinted ? CAIRO_HINT_METRICS_ON : CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

double text_width(cairo_t *cr, const std::string &s)
{
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // The advance, unlike the width of the ink, includes spaces at either end.
    return e.x_advance;
}

void text(cairo_t *cr, double x, double y, const std::string &s, Align align)
{
    double w = text_width(cr, s);
    // For a width of 60 and x = 400 the text starts at 400, 370 or 340 for left, centre and right.
    double x0 = align == LEFT ? x : align == CENTRE ? x - w / 2 : x - w;
    cairo_move_to(cr, x0, y);
    cairo_show_text(cr, s.c_str());
}

// The font must be selected beforehand; size does not set it, but only scales the shadow distance
// and the gradient.
void fancy_text(cairo_t *cr, double x, double y, const std::string &s, Align align, RGB top,
                RGB bottom, double size, double outline, RGB outline_colour)
{
    double w = text_width(cr, s);
    double x0 = align == LEFT ? x : align == CENTRE ? x - w / 2 : x - w;
    // The shadow moves by 8% of the size but at least 2: size 18 gives 2, size 50 gives 4.
    double d = std::max(2.0, size * 0.08);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + d, y + d);
    cairo_text_path(cr, s.c_str());
    set(cr, pal::BLACK, 0.55);
    if (outline > 0) {
        // A stroke lies half inside the letter, where the fill covers it, so twice the width
        // leaves the wanted outline outside. The path is preserved for that fill.
        cairo_set_line_width(cr, outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y);
    cairo_text_path(cr, s.c_str());
    if (outline > 0) {
        set(cr, outline_colour);
        cairo_set_line_width(cr, outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    // The gradient runs from about the top of the capitals to the baseline; parts below it keep
    // the bottom colour.
    fill_vgrad(cr, y - size * 0.75, y, top, bottom);
    cairo_restore(cr);
}

// ---- shapes ----------------------------------------------------------------------------------

void rounded_rect(cairo_t *cr, double x, double y, double w, double h, double r)
{
    // A larger radius would make the corner arcs overlap, so it stops at half the shorter side,
    // which gives round ends.
    r = std::min(r, std::min(w, h) / 2);
    // Starting a sub-path prevents a line from the current point to the first arc. The straight
    // sides come from cairo_arc, which joins each arc to the end of the last.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void gloss_ball(cairo_t *cr, double cx, double cy, double r, RGB c)
{
    // The inner circle is shifted up and left but stays inside the outer one, so the light spot is
    // off centre and the colour darkens towards the rim.
    cairo_pattern_t *p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
    RGB hi = lighter(c, 0.45), lo = darker(c, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void specular(cairo_t *cr, double cx, double cy, double r, double alpha)
{
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.38, cy - r * 0.45);
    cairo_rotate(cr, -0.6);
    // A unit circle is stretched after the shift and the turn, so for r = 10 it becomes a tilted
    // ellipse with half axes 3.2 and 1.8.
    cairo_scale(cr, r * 0.32, r * 0.18);
    cairo_pattern_t *p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void fill_vgrad(cairo_t *cr, double y0, double y1, RGB top, RGB bottom, bool preserve)
{
    cairo_pattern_t *p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    // Keeping the path lets the caller stroke the same shape afterwards; the gradient stays the
    // source until another is set.
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void glow(cairo_t *cr, double cx, double cy, double r, RGB c, double alpha)
{
    cairo_pattern_t *p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    // Dropping to 35% already at 0.4 of the radius gives a bright core with a long faint edge.
    cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, alpha * 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void star_path(cairo_t *cr, double cx, double cy, double r_out, double r_in, int points, double rot)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; i++) {
        // Outer and inner corners alternate at equal angles, 36 degrees apart for five points.
        // Since y grows downwards, the quarter turn back makes the first point face up when rot is
        // 0. The path is only added; the caller fills or strokes it.
        double a = rot - M_PI / 2 + i * M_PI / points;
        double r = (i % 2) ? r_in : r_out;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}
