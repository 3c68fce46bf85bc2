// The review sheet of the pack's pictures.
#include "contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "paint.h"
#include <string>

namespace {

// A maze in the shape of a stock level, with two lone pillars and two thick blocks of wall: '#'
// wall, '.' pill, 'o' power pill, 'C' Chompa, '1'-'4' ghosts, 'P' the pickup pad, anything else
// floor.
const char *const MAZE[17] = {
    "#######################",
    "#o.........#.........o#",
    "#.###.####.#.####.###.#",
    "#....#...........#....#",
    "#.###.#.#######.#.###.#",
    "#.....#....#....#.....#",
    "#####.####_#_####.#####",
    "....#.#_________#.#....",
    "###.#.#_##1_2##_#.#.###",
    "..........3_4..........",
    "###.#.#_#######_#.#.###",
    "....#.#____P____#.#....",
    "#####.#.#######.#.#####",
    "#.###.#....C....#.###.#",
    "#.###.#.#######.#.###.#",
    "#o...................o#",
    "#######################",
};

// Pieces join only neighbours inside the maze, as the level compiler chooses them.
bool wall(int x, int y)
{
    // The range tests come first so that MAZE is never indexed outside its 23 by 17 cells: scene()
    // asks about neighbours at -1, 23 and 17. Such cells count as no wall, so the top left corner
    // joins only right and down and border pieces never point out of the maze.
    return x >= 0 && x < 23 && y >= 0 && y < 17 && MAZE[y][x] == '#';
}

// Draws part of a sheet: the cell of `size` at (sx, sy), at (x, y), optionally as a black shadow.
void blit(cairo_t *cr, cairo_surface_t *sheet, double sx, double sy, double w, double h, double x,
          double y, bool shadow = false)
{
    // A clip can only shrink, so it is saved and restored here; without that the next blit would
    // be cut to this cell. The whole sheet is shifted until the wanted cell lies under the clip:
    // for sx 64 and x 160 the sheet starts at 96, and its column 64 falls on 160.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    if (shadow) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
        // Masking takes only the alpha of the sheet, so the shadow has the outline of the sprite
        // in half-transparent black, whatever the sprite's colours.
        cairo_mask_surface(cr, sheet, x - sx, y - sy);
    } else {
        cairo_set_source_surface(cr, sheet, x - sx, y - sy);
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

// Surfaces borrowed by scene(). write_contact_sheet() loads them once, uses them for all its
// scenes and destroys them; the set number is the index into lines, so it must stay within 0 to
// 11.
struct Sheets {
    cairo_surface_t *floors, *pills, *ghosts, *chompa, *pickups, *spawn, *pad, *lines[12];
};

// A play scene as the game composes it: floor, markers, wall shadows and walls, pills with their
// shadows, the pickup, ghosts and Chompa.
void scene(cairo_t *cr, const Sheets &s, int set, int floor, int pill, int power)
{
    // Each layer gets its own pass over the maze because shadows and 50-pixel sprites reach beyond
    // their 32-pixel cell. With one pass for everything, the floor of the next cell would cut them
    // off.
    for (int y = 0; y < 17; y++)
        for (int x = 0; x < 23; x++)
            blit(cr, s.floors, 32 * floor, 0, 32, 32, 32 * x, 32 * y);
    for (int y = 0; y < 17; y++)
        for (int x = 0; x < 23; x++) {
            char c = MAZE[y][x];
            if (c >= '1' && c <= '4')
                blit(cr, s.spawn, 0, 0, 32, 32, 32 * x, 32 * y);
            if (c == 'P')
                blit(cr, s.pad, 0, 0, 32, 32, 32 * x, 32 * y);
        }
    // The order of rows and columns matters: a wall's shadow reaches 6 pixels right and down, onto
    // cells visited later, so adjoining walls are painted over it and it shows mainly on the
    // floor.
    for (int y = 0; y < 17; y++)
        for (int x = 0; x < 23; x++) {
            if (!wall(x, y))
                continue;
            // The piece number is the sum of the joined sides: 1 up, 2 right, 4 down, 8 left. The
            // wall at column 11 of the top row joins right, down and left, which gives 2 + 4 + 8 =
            // 14.
            int k = (wall(x, y - 1) ? 1 : 0) | (wall(x + 1, y) ? 2 : 0) | (wall(x, y + 1) ? 4 : 0) |
                    (wall(x - 1, y) ? 8 : 0);
            // as the game draws it: a quarter between two joined neighbours and a wall on the
            // diagonal comes from the solid piece 16
            for (int q = 0; q < 4; q++) {
                // q runs top left, top right, bottom left, bottom right, and dx, dy point from the
                // cell towards that corner. At column 2, row 13 the wall is open only to the left,
                // so k is 7; its two right quarters have walls on both sides and on the diagonal
                // and come from piece 16, while the left ones come from piece 7.
                int qx = q % 2, qy = q / 2, dx = qx ? 1 : -1, dy = qy ? 1 : -1;
                bool solid = wall(x + dx, y) && wall(x, y + dy) && wall(x + dx, y + dy);
                int piece = solid ? 16 : k;
                blit(cr, s.lines[set], 32 * piece + 16 * qx, 16 * qy, 16, 16, 32 * x + 16 * qx + 6,
                     32 * y + 16 * qy + 6, true);
            }
            // The choice of quarters must match the shadow loop above, or the shadow would have
            // another outline than the wall.
            for (int q = 0; q < 4; q++) {
                int qx = q % 2, qy = q / 2, dx = qx ? 1 : -1, dy = qy ? 1 : -1;
                bool solid = wall(x + dx, y) && wall(x, y + dy) && wall(x + dx, y + dy);
                int piece = solid ? 16 : k;
                blit(cr, s.lines[set], 32 * piece + 16 * qx, 16 * qy, 16, 16, 32 * x + 16 * qx, 32 * y + 16 * qy);
            }
        }
    for (int y = 0; y < 17; y++)
        for (int x = 0; x < 23; x++) {
            char c = MAZE[y][x];
            if (c != '.' && c != 'o')
                continue;
            // Pill numbers start at 1 and the sheet has 8 in a row. Pill 22 becomes t = 21, which
            // is column 5 of row 2.
            int t = (c == 'o' ? power : pill) - 1;
            blit(cr, s.pills, 32 * (t % 8), 32 * (t / 8), 32, 32, 32 * x + 6, 32 * y + 6, true);
            blit(cr, s.pills, 32 * (t % 8), 32 * (t / 8), 32, 32, 32 * x, 32 * y);
        }
    for (int y = 0; y < 17; y++)
        for (int x = 0; x < 23; x++) {
            char c = MAZE[y][x];
            if (c == 'P') {
                // Pickups lie 5 in a row, so set 11 shows number 33, in column 3 of row 6. A
                // 50-pixel picture is centred on a 32-pixel cell by moving it back (50 - 32) / 2 =
                // 9 pixels; its shadow, 6 further on, starts at -3.
                int p = (set * 3) % 35;
                blit(cr, s.pickups, 50 * (p % 5), 50 * (p / 5), 50, 50, 32 * x - 3, 32 * y - 3, true);
                blit(cr, s.pickups, 50 * (p % 5), 50 * (p / 5), 50, 50, 32 * x - 9, 32 * y - 9);
            }
            if (c >= '1' && c <= '4') {
                // The row of the ghost sheet is the ghost, the column its frame. Adding g makes
                // the four ghosts of one scene look four different ways.
                int g = c - '1', look = (set + g) % 4;
                // Body rows 0-43 of the look frame and hem rows 45-49 of the animation frame.
                blit(cr, s.ghosts, 50 * look, 50 * g, 50, 44, 32 * x - 3, 32 * y - 3, true);
                blit(cr, s.ghosts, 50 * look, 50 * g, 50, 44, 32 * x - 9, 32 * y - 9);
                // The body starts at -9 and is 44 rows high, so it ends at 35, exactly where the
                // hem is placed; change one and a gap or an overlap appears.
                blit(cr, s.ghosts, 50 * (set % 4), 50 * g + 45, 50, 5, 32 * x - 9, 32 * y + 35);
            }
            if (c == 'C') {
                // Adding 16 and taking away 25 puts the middle of the 50-pixel frame on the middle
                // of the cell.
                blit(cr, s.chompa, 50 * (set % 4), 0, 50, 50, 32 * x + 16 - 25 + 6, 32 * y + 16 - 25 + 6, true);
                blit(cr, s.chompa, 50 * (set % 4), 0, 50, 50, 32 * x + 16 - 25, 32 * y + 16 - 25);
            }
        }
}


// The options screen as the game lays it out: background, switches, arrows, buttons and labels.
void options_scene(cairo_t *cr, const PackFiles &pack)
{
    cairo_surface_t *back = surface_from_png(pack.at("Graphics/Options_Background.png"));
    cairo_set_source_surface(cr, back, 0, 0);
    cairo_paint(cr);
    // The context still holds its own reference to the surface as its source, so dropping ours
    // here is fine.
    cairo_surface_destroy(back);
    // The state is the row of the button picture to show, 0 to 2, counted from the top.
    struct B {
        const char *file;
        int x, y, state;
    };
    const B buttons[] = {
        {"Button", 120, 84, 2}, {"Button", 320, 84, 0}, {"Button", 520, 84, 0}, {"Button", 120, 134, 2},
        {"Left_Arrow", 368, 134, 0}, {"Right_Arrow", 432, 134, 1}, {"Button", 120, 184, 2},
        {"Left_Arrow", 368, 184, 0}, {"Right_Arrow", 432, 184, 0}, {"Button", 120, 234, 2},
        {"Button", 120, 284, 1}, {"Button", 120, 334, 0}, {"Button", 320, 334, 2}, {"Button", 520, 334, 0},
        {"Button", 120, 384, 2}, {"Button", 120, 434, 0}, {"Defaults", 86, 540, 0},
        {"Save_Small", 324, 540, 1}, {"Exit", 563, 540, 0},
    };
    for (const B &b : buttons) {
        cairo_surface_t *s = surface_from_png(pack.at(std::string("Graphics/Buttons/") + b.file + ".png"));
        // A button picture holds its three states stacked in equal heights, so a third of the
        // height is one state and h * state is its top.
        int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s) / 3;
        blit(cr, s, 0, h * b.state, w, h, b.x, b.y);
        cairo_surface_destroy(s);
    }
    set_font(cr, Face::SANS_BOLD, 13, true);
    set(cr, pal::WHITE);
    const struct { const char *t; int x, y; } labels[] = {
        {"Windowed", 154, 90}, {"Fullscreen", 354, 80}, {"Window", 354, 100}, {"Fullscreen", 554, 90},
        {"Sound Volume:", 154, 140}, {"Music Volume:", 154, 190}, {"Shadows", 154, 240},
        {"OpenGL", 154, 290}, {"Easy", 154, 340}, {"Medium", 354, 340}, {"Hard", 554, 340},
        {"User Levels", 154, 390}, {"Suicide Speed", 154, 440},
    };
    // The table gives the top of a line, but text() wants the baseline, hence the 12. The two
    // numbers below are given as baselines already: 152 is 140 + 12, level with "Sound Volume:".
    for (auto &l : labels)
        text(cr, l.x, l.y + 12, l.t);
    set(cr, pal::RED);
    text(cr, 400, 152, " 7");
    text(cr, 400, 202, " 5");
}

// The Hall of Fame: two tinted flares turned and doubled, the trophy and the title over them.
void hall_scene(cairo_t *cr, const PackFiles &pack)
{
    set(cr, pal::BLACK);
    cairo_paint(cr);
    cairo_surface_t *flare = surface_from_png(pack.at("Graphics/Flare.png"));
    int fw = cairo_image_surface_get_width(flare), fh = cairo_image_surface_get_height(flare);
    // Transformations apply to the picture in reverse order: its middle goes to the origin, then
    // it is doubled, turned and moved to the middle of the 800 by 600 canvas. Restoring after each
    // pass keeps the second angle at 2.3 instead of adding it to the first.
    for (double angle : {0.7, 2.3}) {
        cairo_save(cr);
        cairo_translate(cr, 400, 300);
        cairo_rotate(cr, angle);
        cairo_scale(cr, 2, 2);
        cairo_translate(cr, -fw / 2, -fh / 2);
        cairo_set_source_rgb(cr, 0.8, 0.35, 0.9);
        // As a mask the flare supplies only its alpha; the colour comes from the source set above.
        cairo_mask_surface(cr, flare, 0, 0);
        cairo_restore(cr);
    }
    cairo_surface_destroy(flare);
    cairo_surface_t *trophy = surface_from_png(pack.at("Graphics/Trophy.png"));
    // Halving in whole numbers keeps the picture on the pixel grid, so it is copied without being
    // smoothed.
    cairo_set_source_surface(cr, trophy, 405 - cairo_image_surface_get_width(trophy) / 2,
                             305 - cairo_image_surface_get_height(trophy) / 2);
    cairo_paint(cr);
    cairo_surface_destroy(trophy);
    cairo_surface_t *title = surface_from_png(pack.at("Graphics/Hall_Of_Fame_Title.png"));
    cairo_set_source_surface(cr, title, 405 - cairo_image_surface_get_width(title) / 2, 0);
    cairo_paint(cr);
    cairo_surface_destroy(title);
    set_font(cr, Face::SANS_BOLD, 18);
    set(cr, {45 / 255.0, 1, 45 / 255.0});
    text(cr, 400, 85 + 17, "~ Medium ~", CENTRE);
    const double th = 17;
    // Each entry takes three text lines, 51 pixels, and the middle one starts at 295, so the five
    // start at 193, 244, 295, 346 and 397.
    for (int i = 0; i < 5; i++) {
        double row = 295 + 3 * th * (i - 2);
        // The font is set again on each pass because the filled entry leaves the small one
        // selected.
        set_font(cr, Face::SANS_BOLD, 18);
        set(cr, pal::BLACK);
        text(cr, 406, row + 6 + th, i == 1 ? "CHOMPA FAN" : "empty", CENTRE);
        set(cr, i == 1 ? pal::RED : pal::WHITE);
        text(cr, 400, row + th, i == 1 ? "CHOMPA FAN" : "empty", CENTRE);
        text(cr, 400, row + 2 * th, i == 1 ? "123450" : "0", CENTRE);
        if (i == 1) {
            set_font(cr, Face::SPACE_BOLD, 12);
            text(cr, 89, row + th + 12, "Level 7");
            text(cr, 710, row + th + 12, "DEC 15, 2026", RIGHT);
        }
    }
}

} // namespace

// Works in three steps: collect all pictures with their scale and cell size, place the cells in
// rows, then paint. The height of the sheet is known only after placing. init_fonts() must have
// run, since labels are measured as well as drawn.
void write_contact_sheet(const PackFiles &pack, const std::string &path)
{
    // Holds one reference to its surface, released once the picture is painted. cw and ch are the
    // whole cell, with label and margins.
    struct Item {
        std::string name;
        cairo_surface_t *s;
        double scale;
        int cw, ch;
    };
    // Labels must be measured before the sheet exists, so a tiny canvas lends its context. Its
    // font has to stay the same as the one set for the sheet below, or the cells would not fit
    // their labels.
    Canvas probe(8, 8);
    set_font(probe.cr, Face::SANS_BOLD, 12, true);
    std::vector<Item> items;
    auto add = [&](const std::string &name, cairo_surface_t *s) {
        int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        // Small sprites doubled so their detail can be judged; screens halved.
        double scale = (w <= 260 && h <= 360) ? 2.0 : (w >= 700 ? 0.5 : 1.0);
        if (w == 512 && h == 32) // line sets: doubled, they are the most detailed tiles
            scale = 2.0;
        if (name.rfind("(scene) line set 0,", 0) == 0) // one scene at the size the player sees
            scale = 1.0;
        // 1180 plus the 20 of cell margin fills the 1200 pixels between the sheet's edges. A
        // picture 2400 wide is halved to 1200, still too much, and gets 1180 / 2400 instead.
        if (w * scale > 1180)
            scale = 1180.0 / w;
        char label[256];
        std::snprintf(label, sizeof label, "%s  %dx%d", name.c_str(), w, h);
        int cw = std::max(static_cast<int>(std::ceil(w * scale)), static_cast<int>(text_width(probe.cr, label)) + 4) + 20;
        // The 36 are 22 above the picture for the label and 14 below it.
        int ch = static_cast<int>(std::ceil(h * scale)) + 36;
        items.push_back({name, s, scale, cw, ch});
    };

    // Play scenes first: each line set on its own floor, with pills, markers and actors.
    Sheets sh{};
    sh.floors = surface_from_png(pack.at("Graphics/Backgrounds.png"));
    sh.pills = surface_from_png(pack.at("Graphics/Pill_Sheet.png"));
    sh.ghosts = surface_from_png(pack.at("Graphics/Ghosts.png"));
    sh.chompa = surface_from_png(pack.at("Graphics/Chompa.png"));
    sh.pickups = surface_from_png(pack.at("Graphics/Pickups.png"));
    sh.spawn = surface_from_png(pack.at("Graphics/Ghost_Spawn.png"));
    sh.pad = surface_from_png(pack.at("Graphics/Pickup_Spawn.png"));
    for (int n = 0; n < 12; n++) {
        char name[64];
        std::snprintf(name, sizeof name, "Graphics/Lines/Line%02d.png", n);
        sh.lines[n] = surface_from_png(pack.at(name));
    }
    for (int n = 0; n < 12; n++) {
        // 7 and 20 have no common factor, so the twelve sets get twelve different floors: 0, 7,
        // 14, 1 and so on.
        int floor = (n * 7) % 20;
        Canvas c(736, 544);
        // Ordinary pills come from the first three rows of the sheet and power pills from the next
        // two. Set 5 gets pill 1 + 16 + 5 = 22 and power pill 25 + 8 + 5 = 38.
        scene(c.cr, sh, n, floor, 1 + (n % 3) * 8 + n % 8, 25 + (n % 2) * 8 + n % 8);
        char name[96];
        std::snprintf(name, sizeof name, "(scene) line set %d, floor %d", n, floor);
        // The canvas drops its own reference at the end of each pass; this extra one keeps the
        // picture alive until it is painted.
        cairo_surface_t *s = cairo_surface_reference(c.surface);
        add(name, s);
    }
    {
        Canvas c(800, 600);
        options_scene(c.cr, pack);
        add("(scene) options screen", cairo_surface_reference(c.surface));
    }
    {
        Canvas c(800, 600);
        hall_scene(c.cr, pack);
        add("(scene) Hall of Fame", cairo_surface_reference(c.surface));
    }
    for (cairo_surface_t *s : {sh.floors, sh.pills, sh.ghosts, sh.chompa, sh.pickups, sh.spawn, sh.pad})
        cairo_surface_destroy(s);
    for (auto *s : sh.lines)
        cairo_surface_destroy(s);

    // The length is tested first because size() - 4 would wrap around for a shorter name.
    for (const auto &[name, data] : pack)
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".png") == 0)
            add(name, surface_from_png(data));

    const int sheet_w = 1220;
    int x = 10, y = 10, row_h = 0;
    std::vector<std::pair<int, int>> pos;
    // A cell that would cross the right margin starts a new row, placed below the tallest cell of
    // the row before.
    for (auto &it : items) {
        if (x + it.cw > sheet_w - 10) {
            x = 10;
            y += row_h;
            row_h = 0;
        }
        pos.push_back({x, y});
        x += it.cw;
        row_h = std::max(row_h, it.ch);
    }
    // The last row has not been added to y yet, so its height is added here.
    Canvas c(sheet_w, y + row_h + 10);
    cairo_t *cr = c.cr;
    set(cr, {0.16, 0.16, 0.18});
    cairo_paint(cr);
    set_font(cr, Face::SANS_BOLD, 12, true);
    for (size_t i = 0; i < items.size(); i++) {
        const Item &it = items[i];
        int px = pos[i].first + 10, py = pos[i].second + 22;
        int w = cairo_image_surface_get_width(it.s), h = cairo_image_surface_get_height(it.s);
        // A checkerboard shows where pictures are transparent.
        cairo_save(cr);
        // The clip trims the 8-pixel squares that would stick out at the right and bottom edges.
        cairo_rectangle(cr, px, py, w * it.scale, h * it.scale);
        cairo_clip(cr);
        for (int cy = 0; cy < h * it.scale; cy += 8)
            for (int cx = 0; cx < w * it.scale; cx += 8) {
                double v = ((cx / 8 + cy / 8) % 2) ? 0.30 : 0.24;
                cairo_set_source_rgb(cr, v, v, v);
                cairo_rectangle(cr, px + cx, py + cy, 8, 8);
                cairo_fill(cr);
            }
        cairo_translate(cr, px, py);
        cairo_scale(cr, it.scale, it.scale);
        cairo_set_source_surface(cr, it.s, 0, 0);
        // The filter belongs to the source pattern, so it must be set after the source. From
        // double size on, nearest keeps the pixels sharp; smaller scales are smoothed.
        cairo_pattern_set_filter(cairo_get_source(cr), it.scale >= 2 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        set(cr, pal::WHITE);
        char label[256];
        std::snprintf(label, sizeof label, "%s  %dx%d", it.name.c_str(), w, h);
        text(cr, px, py - 6, label);
        cairo_surface_destroy(it.s);
    }
    std::vector<unsigned char> png = c.png();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(png.data()), static_cast<std::streamsize>(png.size()));
    // A file that could not be opened is caught here too, as the stream is then already in a
    // failed state.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}
