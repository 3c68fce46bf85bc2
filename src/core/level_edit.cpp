// The level editor's maze and its history.
#include "level_edit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

// Where a new maze puts its places: Chompa low in the middle, the ghosts in a row above the
// middle, the pickup between them.
const MAP NEW_START = {11, 13};
const MAP NEW_GHOSTS[4] = {{9, 7}, {10, 7}, {12, 7}, {13, 7}};
const MAP NEW_PICKUP = {11, 10};

// Indexed by the PAINT value itself, so the names must stand in the order of the enum.
const char *const PAINT_NAMES[PAINTS] = {
    "Wall",              // PAINT_WALL
    "Floor",             // PAINT_FLOOR
    "Pill",              // PAINT_PILL
    "Power pill",        // PAINT_POWER_PILL
    "Chompa's start",    // PAINT_START
    "Ghost 1 spawn",     // PAINT_GHOST1
    "Ghost 2 spawn",     // PAINT_GHOST2
    "Ghost 3 spawn",     // PAINT_GHOST3
    "Ghost 4 spawn",     // PAINT_GHOST4
    "Pickup cell",       // PAINT_PICKUP
    "Teleport 1",        // PAINT_TELEPORT1
    "Teleport 2",        // PAINT_TELEPORT2
    "Protected cell",    // PAINT_PROTECTED
};
static_assert(sizeof PAINT_NAMES / sizeof PAINT_NAMES[0] == PAINTS);

// `tile` has two meanings: on a pill cell it is the pill's picture, on any other cell it is 0 for
// floor or a wall piece number plus one. That is why the pill flag has to be tested first.
bool is_wall(const TILE &t)
{
    return !t.is_pill && t.tile != 0;
}

bool same_cell(MAP a, int x, int y)
{
    return a.x == x && a.y == y;
}

// Compares the levels as they would be written out, not the structs in memory, so only a
// difference that reaches the written bytes counts as a change.
bool same_level(const LEVEL &a, const LEVEL &b)
{
    return write_level_bytes(a) == write_level_bytes(b);
}

// The wall pieces of (x, y) and its four neighbours, which are all a change of (x, y) can alter.
void fit_walls(LEVEL &lv, int x, int y)
{
    static const int around[5][2] = {{0, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (const auto &d : around) {
        const int cx = x + d[0], cy = y + d[1];
        if (cx < 0 || cx >= MAPX || cy < 0 || cy >= MAPY)
            continue;
        TILE &t = lv.map[cy][cx];
        // Pieces are stored one higher than wall_piece numbers them, because 0 is taken by floor:
        // piece 0 is kept as 1.
        if (is_wall(t))
            t.tile = (uint8_t)(wall_piece(lv, cx, cy) + 1);
    }
}

// Sets the content of a cell and refits the walls around it. A pill wins over a wall, `picture` is
// used for pills alone, and the protected mark stays as it was.
void set_cell(LEVEL &lv, int x, int y, bool wall, bool pill, bool power, uint8_t picture)
{
    TILE &t = lv.map[y][x];
    t.is_pill = pill;
    t.is_powerpill = power;
    // The 1 for a wall is provisional: it makes is_wall true for this cell, and fit_walls then
    // puts the fitting piece in its place.
    t.tile = pill ? picture : wall ? 1 : 0;
    fit_walls(lv, x, y);
}

// A place goes onto an open cell: a wall under it gives way to floor.
void put_place(LEVEL &lv, MAP &place, int x, int y)
{
    place = {(uint8_t)x, (uint8_t)y};
    if (is_wall(lv.map[y][x]))
        set_cell(lv, x, y, false, false, false, 0);
}

// One cell's paint, without the mirror.
void paint_cell(LEVEL_EDIT &e, int x, int y, PAINT paint)
{
    LEVEL &lv = e.level;
    switch (paint) {
    case PAINT_WALL: set_cell(lv, x, y, true, false, false, 0); break;
    case PAINT_FLOOR: set_cell(lv, x, y, false, false, false, 0); break;
    case PAINT_PILL: set_cell(lv, x, y, false, true, false, e.pill_tile); break;
    case PAINT_POWER_PILL: set_cell(lv, x, y, false, true, true, e.power_tile); break;
    case PAINT_START: put_place(lv, lv.player, x, y); break;
    case PAINT_GHOST1:
    case PAINT_GHOST2:
    case PAINT_GHOST3:
    // The index is the distance from the first ghost paint, so the four ghost values must stay
    // consecutive in the enum: PAINT_GHOST3 gives ghost[2]. The teleports work the same way.
    case PAINT_GHOST4: put_place(lv, lv.ghost[paint - PAINT_GHOST1], x, y); break;
    case PAINT_PICKUP: put_place(lv, lv.pickup, x, y); break;
    case PAINT_TELEPORT1:
    case PAINT_TELEPORT2: put_place(lv, lv.teleport[paint - PAINT_TELEPORT1], x, y); break;
    // Sets the mark and leaves wall, floor or pill alone. Painting something else over the cell
    // does not remove it; clear_cell does.
    case PAINT_PROTECTED: lv.map[y][x].is_protected = true; break;
    case PAINTS: break;
    }
}

// Makes the cell plain unprotected floor and takes away a teleport lying there. Chompa's start,
// the ghosts and the pickup stay where they are, even on this cell.
void clear_cell(LEVEL &lv, int x, int y)
{
    set_cell(lv, x, y, false, false, false, 0);
    lv.map[y][x].is_protected = false;
    for (MAP &t : lv.teleport)
        if (same_cell(t, x, y))
            t = {NO_TELEPORT, NO_TELEPORT};
}

// Keeps `before` as a step of undo when the maze has changed from it; true when it has.
bool keep_step(LEVEL_EDIT &e, const LEVEL &before)
{
    // The painting functions do not keep the pill count up to date, so it is counted here, before
    // the comparison and before the level can be kept as a later step.
    e.level.pills = (uint16_t)count_grid_pills(e.level);
    if (same_level(before, e.level))
        return false;
    // Within a stroke only the first change is kept. Dragging over ten cells that all change
    // pushes one level, the one from before the first cell, so a single undo takes back the whole
    // drag.
    if (e.stroke_open && e.stroke_kept)
        return true;
    e.undo.push_back(before);
    if (e.undo.size() > EDIT_UNDO_STEPS)
        e.undo.erase(e.undo.begin());
    e.redo.clear();
    // Outside a stroke this stays false, and so every change becomes a step of its own.
    e.stroke_kept = e.stroke_open;
    return true;
}

// The cell that the mirror paints along with column `x` of a row: none in the middle column.
int mirror_column(int x)
{
    return MAPX - 1 - x;
}

// Brings a level just made or opened into the editor's form and starts with an empty history.
// `pill_tile` and `power_tile` must be set before the call, since every pill gets one of these two
// pictures.
void start_history(LEVEL_EDIT &e)
{
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++) {
            TILE &t = e.level.map[y][x];
            if (t.is_pill && t.tile != 0)
                t.tile = t.is_powerpill ? e.power_tile : e.pill_tile;
            else if (t.is_pill)
                t.is_pill = t.is_powerpill = false;  // a pill without a picture is no pill at all
            // Refitting a cell also refits its neighbours, so wall pieces stored in an opened
            // level are replaced by the ones wall_piece chooses.
            fit_walls(e.level, x, y);
        }
    e.undo.clear();
    e.redo.clear();
    e.stroke_open = e.stroke_kept = false;
    memcpy(e.level.map_id, MAP_ID, sizeof e.level.map_id);
    e.level.map_ver = MAP_VER;
    e.level.pills = (uint16_t)count_grid_pills(e.level);
    // Taken last, after the pictures, walls and count are settled, so that these adjustments do
    // not show up as unsaved work.
    e.saved = e.level;
}

}  // namespace

const char *paint_name(PAINT paint)
{
    return paint >= 0 && paint < PAINTS ? PAINT_NAMES[paint] : "";
}

void edit_new(LEVEL_EDIT &e)
{
    LEVEL &lv = e.level;
    lv = LEVEL{};
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++)
            lv.map[y][x].tile = (x == 0 || y == 0 || x == MAPX - 1 || y == MAPY - 1) ? 1 : 0;
    lv.player = NEW_START;
    for (int i = 0; i < 4; i++)
        lv.ghost[i] = NEW_GHOSTS[i];
    lv.pickup = NEW_PICKUP;
    lv.teleport[0] = lv.teleport[1] = {NO_TELEPORT, NO_TELEPORT};
    e.pill_tile = 1;
    e.power_tile = FIRST_POWER_PILL_TILE;
    start_history(e);
}

// The editor draws all pills of a kind with one picture. It takes the one the level uses most for
// each kind, and start_history then gives that picture to the others.
void edit_open(LEVEL_EDIT &e, const LEVEL &lv)
{
    e.level = lv;
    std::map<int, int> pill_use, power_use;
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++) {
            const TILE &t = lv.map[y][x];
            if (t.is_pill && t.tile != 0)
                (t.is_powerpill ? power_use : pill_use)[t.tile]++;
        }
    auto most_used = [](const std::map<int, int> &use, int fallback) {
        int best = fallback, count = 0;
        // The map runs in rising picture order and only a higher count replaces the best, so a tie
        // goes to the lower number: pictures 3 and 5 used ten times each give 3. With no pills of
        // the kind the fallback stays.
        for (const auto &[tile, n] : use)
            if (n > count) {
                best = tile;
                count = n;
            }
        return (uint8_t)best;
    };
    e.pill_tile = most_used(pill_use, 1);
    e.power_tile = most_used(power_use, FIRST_POWER_PILL_TILE);
    start_history(e);
}

void edit_begin_stroke(LEVEL_EDIT &e)
{
    e.stroke_open = true;
    e.stroke_kept = false;
}

void edit_end_stroke(LEVEL_EDIT &e)
{
    e.stroke_open = e.stroke_kept = false;
}

bool edit_paint(LEVEL_EDIT &e, int x, int y, PAINT paint)
{
    if (x < 0 || x >= MAPX || y < 0 || y >= MAPY || paint < 0 || paint >= PAINTS)
        return false;
    // Copied before either cell is painted, so a cell and its mirror image are undone together.
    const LEVEL before = e.level;
    paint_cell(e, x, y, paint);
    const int mx = mirror_column(x);
    // The test `paint < PAINT_START` below stands for wall, floor and both pills, so these must
    // come first in the enum. Teleport 1 painted in column 2 puts teleport 2 in column MAPX - 3.
    if (e.mirror && mx != x) {
        // the other teleport of the pair goes to the mirror cell; the other places are single
        if (paint == PAINT_TELEPORT1 || paint == PAINT_TELEPORT2)
            paint_cell(e, mx, y, paint == PAINT_TELEPORT1 ? PAINT_TELEPORT2 : PAINT_TELEPORT1);
        else if (paint < PAINT_START || paint == PAINT_PROTECTED)
            paint_cell(e, mx, y, paint);
    }
    return keep_step(e, before);
}

bool edit_clear(LEVEL_EDIT &e, int x, int y)
{
    if (x < 0 || x >= MAPX || y < 0 || y >= MAPY)
        return false;
    const LEVEL before = e.level;
    clear_cell(e.level, x, y);
    if (e.mirror && mirror_column(x) != x)
        clear_cell(e.level, mirror_column(x), y);
    return keep_step(e, before);
}

// One value out of range refuses the whole change. The result tells whether the maze changed: a
// new picture for a kind with no pills in the maze is remembered for later painting, yet returns
// false.
bool edit_set_look(LEVEL_EDIT &e, int line_set, int background, int pill_tile, int power_tile)
{
    if (line_set < 0 || line_set > LAST_LINE_SET || background < 0 || background > LAST_BACKGROUND ||
        pill_tile < 1 || pill_tile > LAST_PILL_TILE || power_tile < FIRST_POWER_PILL_TILE ||
        power_tile > LAST_POWER_PILL_TILE)
        return false;
    const LEVEL before = e.level;
    e.level.line_set = (uint8_t)line_set;
    e.level.background = (uint8_t)background;
    e.pill_tile = (uint8_t)pill_tile;
    e.power_tile = (uint8_t)power_tile;
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++) {
            TILE &t = e.level.map[y][x];
            if (t.is_pill)
                t.tile = t.is_powerpill ? e.power_tile : e.pill_tile;
        }
    const bool open = e.stroke_open;
    e.stroke_open = false;  // a change of look is always a step of its own
    const bool changed = keep_step(e, before);
    // keep_step has cleared `stroke_kept` if the look changed, so further painting in a stroke
    // still open begins a new step after this one.
    e.stroke_open = open;
    return changed;
}

// Undo and redo only move levels from one list to the other, so together they never hold more than
// before, and the limit in keep_step is enough.
bool edit_undo(LEVEL_EDIT &e)
{
    if (e.undo.empty())
        return false;
    e.redo.push_back(e.level);
    e.level = e.undo.back();
    e.undo.pop_back();
    return true;
}

bool edit_redo(LEVEL_EDIT &e)
{
    if (e.redo.empty())
        return false;
    e.undo.push_back(e.level);
    e.level = e.redo.back();
    e.redo.pop_back();
    return true;
}

// Compares contents instead of keeping a flag, so undoing back to the saved maze counts as saved
// again.
bool edit_unsaved(const LEVEL_EDIT &e)
{
    return !same_level(e.level, e.saved);
}

void edit_mark_saved(LEVEL_EDIT &e)
{
    e.saved = e.level;
}

// Works on a copy: the mark `validated` goes into the result and not into the maze being edited.
LEVEL edit_level(const LEVEL_EDIT &e, bool validated)
{
    LEVEL lv = e.level;
    memcpy(lv.map_id, MAP_ID, sizeof lv.map_id);
    lv.map_ver = MAP_VER;
    lv.validated = validated;
    lv.pills = (uint16_t)count_grid_pills(lv);
    return lv;
}

std::string edit_text(const LEVEL_EDIT &e, int number, bool validated)
{
    char title[96];
    if (number > 0)
        snprintf(title, sizeof title, "Level %03d, drawn in the level editor", number);
    else
        snprintf(title, sizeof title, "A level drawn in the level editor");
    return level_to_text(edit_level(e, validated), title, e.pill_tile, e.power_tile);
}

// The number must lie between 0 and 999, because edit_read_autosave takes exactly three digits
// after the mark.
std::string edit_autosave_text(const LEVEL_EDIT &e, int number)
{
    char first[64];
    snprintf(first, sizeof first, "%s%03d\n", EDIT_AUTOSAVE_MARK, number);
    return first + edit_text(e, number, false);
}

// Every check comes before edit_open, so on failure the maze in `e` and `number` are untouched and
// `why` holds one line.
bool edit_read_autosave(const std::string &text, LEVEL_EDIT &e, int &number, std::string &why)
{
    const std::string mark = EDIT_AUTOSAVE_MARK;
    if (text.compare(0, mark.size(), mark) != 0) {
        why = "not a maze kept by the level editor";
        return false;
    }
    int n = 0;
    size_t i = mark.size();
    for (; i < text.size() && i < mark.size() + 3 && text[i] >= '0' && text[i] <= '9'; i++)
        n = n * 10 + (text[i] - '0');
    // The loop stops at the first character that is not a digit, so "012" gives 12 while "12" and
    // a line end stops one short and is refused.
    if (i != mark.size() + 3) {
        why = "the level number of the kept maze is damaged";
        return false;
    }
    LEVEL lv;
    std::string errors;
    if (!parse_level_text(text, EDIT_AUTOSAVE, lv, errors)) {
        why = errors.substr(0, errors.find('\n'));
        return false;
    }
    edit_open(e, lv);
    // a maze without pills of a kind still has the picture the maker chose for them
    auto key_number = [&](const char *key, int low, int high, uint8_t &value) {
        // The line break in front ties the key to the start of a line; without it "pill" would
        // also be found inside "power_pill".
        const size_t at = text.find(std::string("\n") + key + " ");
        if (at == std::string::npos)
            return;
        const int n = atoi(text.c_str() + at + strlen(key) + 2);
        if (n >= low && n <= high)
            value = (uint8_t)n;
    };
    // Must follow edit_open, which sets both pictures from the pills in the maze. A missing or out
    // of range key leaves that choice standing.
    key_number("pill", 1, LAST_PILL_TILE, e.pill_tile);
    key_number("power_pill", FIRST_POWER_PILL_TILE, LAST_POWER_PILL_TILE, e.power_tile);
    // what was kept is not saved anywhere yet
    e.saved = LEVEL{};
    number = n;
    return true;
}

// With a ramp of 1, 2 and 4, a difficulty of 2.6 lies nearest to 2 and above two entries: "like
// level 2, harder than 2 of 3". On equal distance the earlier level is named, and an equal
// difficulty does not count as easier.
std::string ramp_place(double difficulty, const std::vector<double> &ramp)
{
    if (ramp.empty())
        return "";
    size_t nearest = 0;
    int easier = 0;
    for (size_t i = 0; i < ramp.size(); i++) {
        if (std::fabs(ramp[i] - difficulty) < std::fabs(ramp[nearest] - difficulty))
            nearest = i;
        easier += ramp[i] < difficulty;
    }
    char text[96];
    snprintf(text, sizeof text, "like level %d, harder than %d of %d", (int)nearest + 1, easier, (int)ramp.size());
    return text;
}

// Works in two stages: if maze_problems finds anything, only that is returned, and the level
// compiler is asked once the maze passes. An empty list means that both accept it.
std::vector<EDIT_PROBLEM> edit_problems(const LEVEL_EDIT &e)
{
    std::vector<EDIT_PROBLEM> list;
    const LEVEL lv = edit_level(e, false);
    for (const CELL_PROBLEM &p : maze_problems(lv))
        list.push_back({p.text, {p.cell}});
    if (!list.empty())
        return list;
    // the rest of the judgement is the level compiler's, through the text it reads: each message
    // points at a grid cell ("row  cells", cell x in column 5 + x) or at a key line ("key x y")
    const std::string text = edit_text(e, 0, false);
    std::vector<std::string> lines;
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    std::vector<uint8_t> file;
    std::string errors;
    if (compile_level_text(text, "maze", file, errors))
        return list;
    for (size_t at = 0; at < errors.size();) {
        size_t end = errors.find('\n', at);
        if (end == std::string::npos)
            end = errors.size();
        const std::string message = errors.substr(at, end - at);
        at = end + 1;
        int line = 0, column = 0, used = 0;
        if (sscanf(message.c_str(), "maze:%d:%d: %n", &line, &column, &used) < 2 || used == 0)
            continue;
        EDIT_PROBLEM p{message.substr(used), {}};
        if (line >= 1 && line <= (int)lines.size()) {
            const std::string &l = lines[line - 1];
            int a = -1, b = -1;
            char key[32];
            // A grid line starts with its row number, so column 9 on the line of row 7 is cell (4,
            // 7). A key line starts with a word, fails the first test and gives its own x and y.
            if (sscanf(l.c_str(), "%d", &a) == 1 && column >= 5 && column < 5 + MAPX && a >= 0 && a < MAPY)
                p.cells.push_back({(uint8_t)(column - 5), (uint8_t)a});
            else if (sscanf(l.c_str(), "%31s %d %d", key, &a, &b) == 3 && a >= 0 && a < MAPX && b >= 0 && b < MAPY)
                p.cells.push_back({(uint8_t)a, (uint8_t)b});
        }
        // A problem that could not be tied to a cell is still listed, with `cells` empty.
        list.push_back(p);
    }
    return list;
}
