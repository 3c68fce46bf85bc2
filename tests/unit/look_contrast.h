// How well a maze's walls and pills stand out from its floor, measured on the pack's own pictures.
//
// A look is a line set on a floor (with the pill pictures laid on it). Contrast is the ratio of
// relative luminances, (lighter + 0.05) / (darker + 0.05), as for text on a page: 1 is no
// contrast, 21 black on white. The floor counts by its mean; a wall by its bright features (the
// rim of a neon wall, the face of a block: the 80th percentile of the wall's own pixels laid on
// the floor, from a straight piece of each direction); a pill likewise by its bright core.
//
// Needs the pack mounted through PhysFS with the PhysFS file interface in use.
#pragma once

#include <allegro5/allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace looks {

const double MIN_CONTRAST = 3.0;  // walls and pills must stand out at least this much

struct LOOK {
    int line_set, background;
    std::vector<int> pill_tiles;  // pill pictures 1..40 shown on this floor
    std::string where;            // which level uses it, for messages
};

inline double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
inline double luminance(double r, double g, double b)
{
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}
inline double contrast_ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

class Contrast {
public:
    // Loads the floor strip, the pill sheet and the line sets of the mounted pack.
    Contrast()
    {
        // colours as the files hold them, not multiplied by their alpha: laying a pixel on the
        // floor is then the plain mix of the two
        const int flags = al_get_new_bitmap_flags();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        floors = al_load_bitmap_flags("Graphics/Backgrounds.png", ALLEGRO_NO_PREMULTIPLIED_ALPHA);
        pills = al_load_bitmap_flags("Graphics/Pill_Sheet.png", ALLEGRO_NO_PREMULTIPLIED_ALPHA);
        for (int n = 0; n < 100; n++) {
            char path[64];
            std::snprintf(path, sizeof path, "Graphics/Lines/Line%02d.png", n);
            ALLEGRO_BITMAP *b = al_load_bitmap_flags(path, ALLEGRO_NO_PREMULTIPLIED_ALPHA);
            if (!b)
                break;
            sets.push_back(b);
        }
        al_set_new_bitmap_flags(flags);
    }
    ~Contrast()
    {
        for (ALLEGRO_BITMAP *b : sets)
            al_destroy_bitmap(b);
        if (floors)
            al_destroy_bitmap(floors);
        if (pills)
            al_destroy_bitmap(pills);
    }
    Contrast(const Contrast &) = delete;
    bool loaded() const { return floors && pills && !sets.empty(); }
    int line_sets() const { return (int)sets.size(); }

    double floor_luminance(int background) const
    {
        double sum = 0;
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++) {
                float r, g, b;
                al_unmap_rgb_f(al_get_pixel(floors, 32 * background + x, y), &r, &g, &b);
                sum += luminance(r, g, b);
            }
        return sum / (32 * 32);
    }

    // Contrast of line set n's walls on floor `background`.
    double walls(int n, int background) const
    {
        std::vector<double> l;
        for (int piece : {5, 10})  // straight up-down and left-right
            laid_on_floor(sets[(size_t)n], 32 * piece, 0, background, l);
        return contrast_ratio(percentile(l), floor_luminance(background));
    }

    // Contrast of pill picture `tile` (1..40) on floor `background`.
    double pill(int tile, int background) const
    {
        std::vector<double> l;
        laid_on_floor(pills, 32 * ((tile - 1) % 8), 32 * ((tile - 1) / 8), background, l);
        return contrast_ratio(percentile(l), floor_luminance(background));
    }

    // One line per wall or pill of a look that does not stand out; empty when all do.
    std::vector<std::string> check(const LOOK &look) const
    {
        std::vector<std::string> problems;
        auto say = [&](const std::string &what, double c) {
            char text[200];
            std::snprintf(text, sizeof text, "%s: %s on floor %d: contrast %.2f : 1", look.where.c_str(), what.c_str(),
                          look.background, c);
            problems.push_back(text);
        };
        if (look.line_set < 0 || look.line_set >= line_sets() || look.background < 0 || look.background >= 20) {
            say("line set " + std::to_string(look.line_set) + " (no such picture)", 0);
            return problems;
        }
        const double w = walls(look.line_set, look.background);
        if (w < MIN_CONTRAST)
            say("walls of line set " + std::to_string(look.line_set), w);
        for (int t : look.pill_tiles) {
            const double p = pill(t, look.background);
            if (p < MIN_CONTRAST)
                say("pill picture " + std::to_string(t), p);
        }
        return problems;
    }

private:
    ALLEGRO_BITMAP *floors = nullptr, *pills = nullptr;
    std::vector<ALLEGRO_BITMAP *> sets;

    // Luminances of the mostly opaque pixels of the 32 x 32 tile at (sx, sy), laid on the floor.
    void laid_on_floor(ALLEGRO_BITMAP *sheet, int sx, int sy, int background, std::vector<double> &out) const
    {
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++) {
                float r, g, b, a, fr, fg, fb;
                al_unmap_rgba_f(al_get_pixel(sheet, sx + x, sy + y), &r, &g, &b, &a);
                if (a < 0.5f)
                    continue;
                al_unmap_rgb_f(al_get_pixel(floors, 32 * background + x, y), &fr, &fg, &fb);
                out.push_back(luminance(r * a + fr * (1 - a), g * a + fg * (1 - a), b * a + fb * (1 - a)));
            }
    }
    static double percentile(std::vector<double> &l)
    {
        if (l.empty())
            return 0;
        std::sort(l.begin(), l.end());
        return l[(size_t)(0.8 * (double)(l.size() - 1))];
    }
};

}  // namespace looks
