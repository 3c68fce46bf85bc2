// vnt_level: the level maker's tool. Compiles text mazes into level files, turns level files back
// into text, validates either, draws a preview picture of a maze and measures mazes.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "level_stats.h"
#include "level_text.h"

namespace {

// Goes to stderr with exit code 1 when no command is given, and again at the end of main when no
// branch accepts the command with its argument count. A new command needs both a branch there and
// a line here.
const char *USAGE =
    "usage: vnt_level compile in.txt out.vnt\n"
    "       vnt_level decompile in.vnt [out.txt]\n"
    "       vnt_level validate in.txt|in.vnt\n"
    "       vnt_level preview in.txt|in.vnt out.png\n"
    "       vnt_level stats in.txt|in.vnt...\n"
    "       vnt_level diff a.txt|a.vnt b.txt|b.vnt\n";

// Reports its own failure on stderr, so callers just return; load_any then adds nothing to its
// error text. On failure `data` keeps its old value.
bool read_file(const std::string &path, std::string &data)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fprintf(stderr, "%s: cannot open the file\n", path.c_str());
        return false;
    }
    // Takes the whole file in one go. An empty file still gives an empty string and true, leaving
    // the compiler or level reader to judge it.
    std::ostringstream all;
    all << in.rdbuf();
    data = all.str();
    return true;
}

bool write_file(const std::string &path, const void *data, size_t size)
{
    // Binary mode keeps level bytes from being altered by newline translation, and an existing
    // file is emptied as soon as it is opened.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out)
        out.write(static_cast<const char *>(data), (std::streamsize)size);
    if (!out) {
        fprintf(stderr, "%s: cannot write the file\n", path.c_str());
        return false;
    }
    return true;
}

bool ends_with(const std::string &s, const std::string &tail)
{
    // The size test must come first: with a 3-character name and a 4-character tail the unsigned
    // subtraction would wrap round. The comparison is case-sensitive, so "a.VNT" does not match
    // ".vnt".
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<uint8_t> as_bytes(const std::string &data)
{
    return std::vector<uint8_t>(data.begin(), data.end());
}

// Reads a maze from text or from a level file, for the preview.
bool load_any(const std::string &path, LEVEL &lv, std::string &errors)
{
    std::string data;
    if (!read_file(path, data))
        return false;
    // The name alone picks the reader, not the content: whatever does not end in ".vnt" is parsed
    // as text.
    if (ends_with(path, ".vnt")) {
        std::string why;
        lv = LEVEL{};
        if (read_level_bytes(reinterpret_cast<const uint8_t *>(data.data()), data.size(), &lv, false, why) !=
            LEVEL_BYTES_OK) {
            errors += path + ": " + why + "\n";
            return false;
        }
        return true;
    }
    return parse_level_text(data, path, lv, errors);
}

// ---------------------------------------------------------------- preview
constexpr int CELL = 32;
constexpr int BORDER = 32;  // room for the rulers and the wrap strip

// Only adds to the path; the caller fills or strokes it. Without the new sub-path cairo would join
// the current point to the start of the arc, for example from the end of the "T1" text to the
// second teleport's ring.
void circle(cairo_t *cr, double x, double y, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// Centres the inked box of the text on (cx, cy), in the current colour. The bearing is the gap
// from the text origin to the ink: with cx 48, width 10 and x_bearing 1 the origin is 42, so the
// ink runs from 43 to 53.
void label(cairo_t *cr, double cx, double cy, const char *text, double size)
{
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_show_text(cr, text);
}

// A cell with a pill is open whatever its tile says. The map is indexed row first, and x and y
// must be inside the maze as nothing is checked here.
bool open_cell(const LEVEL &lv, int x, int y)
{
    return lv.map[y][x].tile == 0 || lv.map[y][x].is_pill;
}

// Paints from back to front, so the order of the blocks matters: walls, pills, teleports, pickup,
// ghosts, then the player on top of whatever shares the cell.
bool write_preview(const LEVEL &lv, const std::string &title, const std::string &path)
{
    // The extra 28 pixels at the bottom hold the caption, whose baseline is 12 pixels above the
    // lower edge.
    const int w = MAPX * CELL + 2 * BORDER, h = MAPY * CELL + 2 * BORDER + 28;
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t *cr = cairo_create(surface);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.12);
    cairo_paint(cr);

    // rulers
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.6);
    char buf[128];
    for (int x = 0; x < MAPX; x++) {
        snprintf(buf, sizeof buf, "%d", x);
        label(cr, BORDER + x * CELL + CELL / 2.0, BORDER / 2.0, buf, 11);
    }
    for (int y = 0; y < MAPY; y++) {
        snprintf(buf, sizeof buf, "%d", y);
        label(cr, BORDER / 2.0, BORDER + y * CELL + CELL / 2.0, buf, 11);
    }
    // From here the top left corner of cell (0, 0) is the origin, so the rulers above had to add
    // BORDER themselves, and negative coordinates such as -8 land in the border.
    cairo_translate(cr, BORDER, BORDER);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, 0, 0, MAPX * CELL, MAPY * CELL);
    cairo_fill(cr);

    // open edges: arrows into the wrap strip
    cairo_set_source_rgb(cr, 0.2, 0.8, 0.9);
    // Each side is tested by itself, so an opening whose opposite edge is a wall shows up as an
    // arrow on one side only.
    for (int y = 0; y < MAPY; y++) {
        if (open_cell(lv, 0, y))
            label(cr, -8, y * CELL + CELL / 2.0, "<", 14);
        if (open_cell(lv, MAPX - 1, y))
            label(cr, MAPX * CELL + 8, y * CELL + CELL / 2.0, ">", 14);
    }
    for (int x = 0; x < MAPX; x++) {
        if (open_cell(lv, x, 0))
            label(cr, x * CELL + CELL / 2.0, -8, "^", 14);
        if (open_cell(lv, x, MAPY - 1))
            label(cr, x * CELL + CELL / 2.0, MAPY * CELL + 10, "v", 14);
    }

    // walls: a line from each wall cell's centre to each neighbouring wall, as the wall pieces join
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 14);
    cairo_set_source_rgb(cr, 0.15, 0.3, 0.85);
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            if (open_cell(lv, x, y))
                continue;
            // A nonzero tile less one is a set of arms: 1 up, 2 right, 4 down, 8 left. Tile 6
            // gives 5, which is 1 + 4, a vertical piece; tile 1 gives 0, a wall with no arms.
            const int piece = lv.map[y][x].tile - 1;
            const double cx = x * CELL + CELL / 2.0, cy = y * CELL + CELL / 2.0;
            // This zero-length line becomes a dot under the round line cap, so a wall without arms
            // is still visible. The arms below stop at the cell's edge and meet the neighbour's
            // arm there; a neighbour that lacks its arm leaves a visible stub.
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx, cy);
            if (piece & 1) { cairo_move_to(cr, cx, cy); cairo_line_to(cr, cx, cy - CELL / 2.0); }
            if (piece & 2) { cairo_move_to(cr, cx, cy); cairo_line_to(cr, cx + CELL / 2.0, cy); }
            if (piece & 4) { cairo_move_to(cr, cx, cy); cairo_line_to(cr, cx, cy + CELL / 2.0); }
            if (piece & 8) { cairo_move_to(cr, cx, cy); cairo_line_to(cr, cx - CELL / 2.0, cy); }
        }
    }
    // Draws the walls as one path, with the width, cap and colour in force now, so these must not
    // change inside the loops.
    cairo_stroke(cr);

    // pills
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            const TILE &t = lv.map[y][x];
            // is_pill decides first: a cell marked only as a power pill is neither drawn here nor
            // counted in the caption.
            if (!t.is_pill)
                continue;
            const double cx = x * CELL + CELL / 2.0, cy = y * CELL + CELL / 2.0;
            if (t.is_powerpill) {
                cairo_set_source_rgb(cr, 1.0, 0.45, 0.75);
                circle(cr, cx, cy, 8);
            } else {
                cairo_set_source_rgb(cr, 1.0, 0.9, 0.7);
                circle(cr, cx, cy, 3.5);
            }
            cairo_fill(cr);
        }
    }

    // markers
    auto centre = [](MAP m, double &cx, double &cy) {
        cx = m.x * CELL + CELL / 2.0;
        cy = m.y * CELL + CELL / 2.0;
        // The result tells whether the marker lies on the maze; one with x at MAPX or y at MAPY
        // and beyond is left out of the picture. The coordinates are set either way.
        return m.x < MAPX && m.y < MAPY;
    };
    // Shared by the markers below and overwritten by each call of centre, so they hold good only
    // until the next call.
    double cx, cy;
    for (int i = 0; i < 2; i++) {
        if (centre(lv.teleport[i], cx, cy)) {
            cairo_set_source_rgb(cr, 0.7, 0.3, 1.0);
            cairo_set_line_width(cr, 3);
            circle(cr, cx, cy, 12);
            cairo_stroke(cr);
            snprintf(buf, sizeof buf, "T%d", i + 1);
            label(cr, cx, cy, buf, 10);
        }
    }
    if (centre(lv.pickup, cx, cy)) {
        cairo_set_source_rgb(cr, 0.2, 0.9, 0.3);
        cairo_move_to(cr, cx, cy - 12);
        cairo_line_to(cr, cx + 12, cy);
        cairo_line_to(cr, cx, cy + 12);
        cairo_line_to(cr, cx - 12, cy);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        label(cr, cx, cy, "P", 11);
    }
    static const double ghost_colour[4][3] = {{1, 0.2, 0.2}, {1, 0.6, 0.85}, {0.3, 0.9, 1}, {1, 0.65, 0.2}};
    for (int i = 0; i < 4; i++) {
        if (!centre(lv.ghost[i], cx, cy))
            continue;
        cairo_set_source_rgb(cr, ghost_colour[i][0], ghost_colour[i][1], ghost_colour[i][2]);
        cairo_rectangle(cr, cx - 11, cy - 11, 22, 22);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        snprintf(buf, sizeof buf, "%d", i + 1);
        label(cr, cx, cy, buf, 13);
    }
    if (centre(lv.player, cx, cy)) {
        cairo_set_source_rgb(cr, 1.0, 0.9, 0.0);
        cairo_move_to(cr, cx, cy);
        // Starting from the centre makes this a pie shape rather than a ring. The arc leaves out
        // 0.6 radians on either side of angle 0, so the mouth opens to the right.
        cairo_arc(cr, cx, cy, 13, 0.6, 2 * M_PI - 0.6);
        cairo_close_path(cr);
        cairo_fill(cr);
    }

    // caption
    cairo_identity_matrix(cr);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    int normal = 0, power = 0;
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            if (lv.map[y][x].is_pill)
                (lv.map[y][x].is_powerpill ? power : normal)++;
        }
    }
    // Cut off at 127 characters by the size of buf, so a very long file name pushes the later
    // figures out of the caption.
    snprintf(buf, sizeof buf, "%s   line set %d  background %d  pills %d + %d power  %s", title.c_str(),
             lv.line_set, lv.background, normal, power, lv.validated ? "validated" : "not validated");
    cairo_set_font_size(cr, 13);
    cairo_move_to(cr, 8, h - 12);
    cairo_show_text(cr, buf);

    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok)
        fprintf(stderr, "%s: cannot write the picture\n", path.c_str());
    return ok;
}

std::string base_name(const std::string &path)
{
    // "mazes/a.txt" gives "a.txt"; a path without a slash comes back whole.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Returns 0 on success and 1 on failure. Compiling, parsing and validating collect their messages
// in `errors`, printed here, while the file helpers and write_preview print their own.
int main(int argc, char **argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        fputs(USAGE, stderr);
        return 1;
    }
    const std::string &command = args[0];
    std::string errors;
    if (command == "compile" && args.size() == 3) {
        std::string text;
        if (!read_file(args[1], text))
            return 1;
        // The output file is opened only after compiling succeeds, so a faulty maze leaves an
        // earlier level file untouched.
        std::vector<uint8_t> file;
        if (!compile_level_text(text, args[1], file, errors)) {
            fputs(escape_control_bytes(errors).c_str(), stderr);
            return 1;
        }
        return write_file(args[2], file.data(), file.size()) ? 0 : 1;
    }
    if (command == "decompile" && (args.size() == 2 || args.size() == 3)) {
        std::string data, text;
        if (!read_file(args[1], data))
            return 1;
        if (!decompile_level(as_bytes(data), args[1], text, errors)) {
            fputs(escape_control_bytes(errors).c_str(), stderr);
            return 1;
        }
        if (args.size() == 2) {
            fputs(text.c_str(), stdout);
            return 0;
        }
        return write_file(args[2], text.data(), text.size()) ? 0 : 1;
    }
    if (command == "validate" && args.size() == 2) {
        std::string data;
        if (!read_file(args[1], data))
            return 1;
        bool ok;
        if (ends_with(args[1], ".vnt")) {
            ok = validate_level_file(as_bytes(data), args[1], errors);
            // Adds the hint only for messages that follow the path directly with more than a
            // blank, as in "a.vnt:3:7", since a level file has no text lines of its own. One plain
            // "a.vnt: " message anywhere suppresses it.
            if (!ok && errors.find(args[1] + ":") != std::string::npos &&
                errors.find(args[1] + ": ") == std::string::npos)
                errors += "(lines and columns refer to the text of 'vnt_level decompile " + args[1] + "')\n";
        } else {
            // Text is checked by compiling it in full; the resulting bytes are thrown away.
            std::vector<uint8_t> file;
            ok = compile_level_text(data, args[1], file, errors);
        }
        if (!ok) {
            fputs(escape_control_bytes(errors).c_str(), stderr);
            return 1;
        }
        printf("%s: valid\n", args[1].c_str());
        return 0;
    }
    if ((command == "stats" && args.size() >= 2) || (command == "diff" && args.size() == 3)) {
        std::vector<LEVEL> levels(args.size() - 1);
        bool ok = true;
        // Loading comes before `&& ok`, so later files are still read after a failure and one run
        // reports the faults of them all. File args[i] lands in levels[i - 1].
        for (size_t i = 1; i < args.size(); i++)
            ok = load_any(args[i], levels[i - 1], errors) && ok;
        if (!ok) {
            fputs(errors.c_str(), stderr);
            return 1;
        }
        if (command == "diff") {
            printf("%s %s: %d of %d cells differ\n", args[1].c_str(), args[2].c_str(),
                   level_difference(levels[0], levels[1]), MAPX * MAPY);
            return 0;
        }
        for (size_t i = 0; i < levels.size(); i++) {
            printf("%s %s", base_name(args[i + 1]).c_str(), format_level_stats(level_stats(levels[i])).c_str());
            // the most alike of the other mazes given, to spot near-copies at a glance
            int closest = -1, fewest = MAPX * MAPY + 1;
            // A maze is given `fewest` as the distance to itself, which is never less than
            // `fewest`, so it cannot be its own closest. The start value is one above the cell
            // count, so even a maze differing in every cell is accepted, and a tie keeps the
            // earlier file.
            for (size_t j = 0; j < levels.size(); j++) {
                const int d = j == i ? fewest : level_difference(levels[i], levels[j]);
                if (d < fewest) {
                    fewest = d;
                    closest = (int)j;
                }
            }
            // With a single maze nothing was compared and closest is still -1, so the field is
            // left out.
            if (closest >= 0)
                printf(" closest=%s:%d", base_name(args[closest + 1]).c_str(), fewest);
            printf("\n");
        }
        return 0;
    }
    if (command == "preview" && args.size() == 3) {
        LEVEL lv{};
        if (!load_any(args[1], lv, errors)) {
            fputs(escape_control_bytes(errors).c_str(), stderr);
            return 1;
        }
        return write_preview(lv, base_name(args[1]), args[2]) ? 0 : 1;
    }
    // Reached by an unknown command and also by a known one with the wrong number of arguments.
    fputs(USAGE, stderr);
    return 1;
}
