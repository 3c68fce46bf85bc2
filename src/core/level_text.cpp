// Text mazes and level-file bytes: the one reader and writer of both, shared by the game's loader,
// the level tool and the pack builder.
#include "level_text.h"

#include <cstdio>
#include <cstring>
#include <map>

namespace {

// Byte offsets of the header, the same in every version up to the teleports.
constexpr size_t ID_BYTES = 5;
constexpr size_t OFFSET_VERSION = 5;

// Line and column count from 1 in messages. The default 0:0 stands for something that has no place
// in the text.
struct PLACE {
    int line = 0;
    int column = 0;
};

#define PROTECTED_KEY "protected"  // the cells the level protects, in pairs of column and row
#define PROTECTED_PER_LINE 8        // cells written on one line of the key

// Where each part of a text maze was written, so that messages can point at it.
struct TEXT_PLACES {
    PLACE cell[MAPY][MAPX];
    PLACE start, ghost[4], pickup, teleport[2];
    bool has_start = false, has_ghost[4] = {}, has_pickup = false;
    int teleports = 0;
    // Messages about something absent, such as a missing row or key or a maze without pills, point
    // here.
    int last_line = 1;
};

// Walls and pills share `tile`, so `is_pill` decides. parse_text relies on both halves of the
// test: while it reads, its pills still have tile 0 and its walls a provisional 1.
bool open_cell(const LEVEL &lv, int x, int y)
{
    const TILE &t = lv.map[y][x];
    return t.tile == 0 || t.is_pill;
}

bool in_grid(MAP m)
{
    return m.x < MAPX && m.y < MAPY;
}

// Both coordinates must carry the mark. With only one of them set, the teleport counts as placed
// and goes through the same range tests as any other.
bool no_teleport(MAP m)
{
    return m.x == NO_TELEPORT && m.y == NO_TELEPORT;
}

// Appends one "source:line:column: text" line. `errors` may already hold messages from earlier
// work, so callers compare its size before and after to learn whether they added one.
void add_message(std::string &errors, const std::string &source, PLACE at, const std::string &what)
{
    errors += source + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " + what +
              "\n";
}

std::string cell_text(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string ghost_name(int i)
{
    return "ghost " + std::to_string(i + 1) + " spawn";
}

// ---------------------------------------------------------------- reachability

// Cells Chompa can reach from its start. Chompa turns onto the other axis only away from the
// edge it would otherwise run along: no up or down turn in the first or last column, no left or
// right turn in the first or last row. It may set off along either axis from its start.
void chompa_reach(const LEVEL &lv, bool reached[MAPY][MAPX])
{
    // The search runs over cell and axis together, because what Chompa can do next depends on the
    // axis it moves along. A cell may be queued twice, once for each axis.
    bool seen[MAPY][MAPX][2] = {};
    struct NODE {
        int x, y, axis;  // axis 0 left/right, 1 up/down
    };
    std::vector<NODE> queue;
    // `reached` is a pointer here, so its own sizeof would not give the size of the grid; the
    // product spells it out.
    memset(reached, 0, sizeof(bool) * MAPY * MAPX);
    const int sx = lv.player.x, sy = lv.player.y;
    if (!in_grid(lv.player) || !open_cell(lv, sx, sy))
        return;
    // Both axes are seeded without the edge test below, so a start in the first or last row or
    // column can still set off either way.
    for (int axis = 0; axis < 2; axis++) {
        seen[sy][sx][axis] = true;
        queue.push_back({sx, sy, axis});
    }
    for (size_t i = 0; i < queue.size(); i++) {
        const NODE n = queue[i];
        reached[n.y][n.x] = true;
        for (int d = -1; d <= 1; d += 2) {
            int nx = n.x, ny = n.y;
            if (n.axis == 0)
                nx = (n.x + d + MAPX) % MAPX;
            else
                ny = (n.y + d + MAPY) % MAPY;
            if (open_cell(lv, nx, ny) && !seen[ny][nx][n.axis]) {
                seen[ny][nx][n.axis] = true;
                queue.push_back({nx, ny, n.axis});
            }
        }
        const int other = 1 - n.axis;
        // Turning to up/down needs column 1 to 21, turning to left/right needs row 1 to 15.
        // Arriving at (0, 5) along the row does not open the up/down axis there, so (0, 4) has to
        // be reached some other way, for instance along row 4.
        const bool may_turn = other == 1 ? (n.x >= 1 && n.x <= MAPX - 2) : (n.y >= 1 && n.y <= MAPY - 2);
        if (may_turn && !seen[n.y][n.x][other]) {
            seen[n.y][n.x][other] = true;
            queue.push_back({n.x, n.y, other});
        }
    }
}

// Cells a ghost can reach from `from`: ghosts turn anywhere and wrap through open edges.
void ghost_reach(const LEVEL &lv, MAP from, bool reached[MAPY][MAPX])
{
    memset(reached, 0, sizeof(bool) * MAPY * MAPX);
    if (!in_grid(from) || !open_cell(lv, from.x, from.y))
        return;
    // The vector is queue and visit list in one. Its entries are looked up by index at each step
    // rather than held by reference, since push_back may move them.
    std::vector<MAP> queue{from};
    reached[from.y][from.x] = true;
    static const int step[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (size_t i = 0; i < queue.size(); i++) {
        for (const auto &s : step) {
            const int nx = (queue[i].x + s[0] + MAPX) % MAPX;
            const int ny = (queue[i].y + s[1] + MAPY) % MAPY;
            if (open_cell(lv, nx, ny) && !reached[ny][nx]) {
                reached[ny][nx] = true;
                queue.push_back({(uint8_t)nx, (uint8_t)ny});
            }
        }
    }
}

// ---------------------------------------------------------------- validation

}  // namespace

std::string lone_teleport_text(MAP cell)
{
    return "teleport cell " + cell_text(cell.x, cell.y) + " has no partner: teleports come in pairs";
}

// Holds the checks that need nothing but the maze itself, without places in a text.
// read_level_bytes refuses a file on the first problem found here, while validate_maze turns each
// of them into a message with a line and column.
std::vector<CELL_PROBLEM> maze_problems(const LEVEL &lv)
{
    std::vector<CELL_PROBLEM> problems;
    // Ghosts leaving through an open edge whose partner is a wall would stop for good in the
    // wrap strip, and Chompa would be pushed inside the wall.
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            if (!open_cell(lv, x, y))
                continue;
            // Entry 0 is the partner across the left/right wrap, entry 1 the one across up/down;
            // -1 means the cell is not on that edge. The corner (0, 0) has both: (22, 0) and (0,
            // 16).
            const int px[2] = {x == 0 ? MAPX - 1 : x == MAPX - 1 ? 0 : -1, x};
            const int py[2] = {y, y == 0 ? MAPY - 1 : y == MAPY - 1 ? 0 : -1};
            for (int k = 0; k < 2; k++) {
                if (px[k] < 0 || py[k] < 0)
                    continue;
                // A mismatch is noted from its open side only, so one pair of edge cells gives one
                // problem and not two.
                if (!open_cell(lv, px[k], py[k]))
                    problems.push_back({{(uint8_t)x, (uint8_t)y},
                                        "open edge cell " + cell_text(x, y) + " has a wall across the wrap at " +
                                            cell_text(px[k], py[k])});
            }
        }
    }
    // A teleport cell alone has nowhere to send Chompa: the maker meant a pair.
    for (int i = 0; i < 2; i++)
        if (!no_teleport(lv.teleport[i]) && no_teleport(lv.teleport[1 - i]))
            problems.push_back({lv.teleport[i], lone_teleport_text(lv.teleport[i])});
    return problems;
}

namespace {

// Judges a complete maze. Every problem adds one message; true when there is none.
bool validate_maze(const LEVEL &lv, const TEXT_PLACES &at, const std::string &source,
                   std::string &errors)
{
    // Problems already in `errors` must not count against this maze, so the verdict at the end
    // compares sizes instead of testing for empty.
    const size_t before = errors.size();

    for (const CELL_PROBLEM &p : maze_problems(lv)) {
        // The grid character is the default place. A teleport may have been given by a key
        // instead, so a problem on a teleport's cell points at where that teleport was written.
        PLACE place = in_grid(p.cell) ? at.cell[p.cell.y][p.cell.x] : PLACE{};
        for (int i = 0; i < 2; i++)
            if (p.cell.x == lv.teleport[i].x && p.cell.y == lv.teleport[i].y)
                place = at.teleport[i];
        add_message(errors, source, place, p.text);
    }

    struct MARK {
        MAP cell;
        PLACE place;
        std::string name;
    };
    std::vector<MARK> marks;
    marks.push_back({lv.player, at.start, "Chompa's start"});
    for (int i = 0; i < 4; i++)
        marks.push_back({lv.ghost[i], at.ghost[i], ghost_name(i)});
    marks.push_back({lv.pickup, at.pickup, "pickup cell"});
    // The checks on teleports as a pair need both. A lone one was already reported by
    // maze_problems, but it still joins `marks` so that its cell is tested for lying in the maze
    // and off the walls.
    const bool has_teleports = !no_teleport(lv.teleport[0]) && !no_teleport(lv.teleport[1]);
    for (int i = 0; i < 2; i++)
        if (!no_teleport(lv.teleport[i]))
            marks.push_back({lv.teleport[i], at.teleport[i], "teleport cell " + std::to_string(i + 1)});
    // Collects the outcome for all marks before giving up, so the maker sees every misplaced mark
    // at once.
    bool marks_open = true;
    for (const MARK &m : marks) {
        if (!in_grid(m.cell)) {
            add_message(errors, source, m.place, m.name + " " + cell_text(m.cell.x, m.cell.y) +
                                                      " is outside the maze");
            marks_open = false;
        } else if (!open_cell(lv, m.cell.x, m.cell.y)) {
            add_message(errors, source, m.place, m.name + " is on a wall");
            marks_open = false;
        }
    }
    if (has_teleports && in_grid(lv.teleport[0]) && in_grid(lv.teleport[1])) {
        const MAP a = lv.teleport[0], b = lv.teleport[1];
        // These comparisons come before the early return below, so they are reported even when
        // another mark stands on a wall.
        if (a.x == b.x && a.y == b.y)
            add_message(errors, source, at.teleport[1], "both teleport cells are the same cell");
        for (int i = 0; i < 2; i++) {
            const MAP t = lv.teleport[i];
            if (t.x == lv.pickup.x && t.y == lv.pickup.y)
                add_message(errors, source, at.teleport[i],
                            "teleport cell is the pickup cell, where it would never teleport");
            if (t.x == lv.player.x && t.y == lv.player.y)
                add_message(errors, source, at.teleport[i], "teleport cell is Chompa's start");
        }
    }
    // The reach checks index their grids with these cells and flood from Chompa's start. A mark
    // outside would read past the grid, and a start on a wall would report each pill as
    // unreachable, burying the real cause.
    if (!marks_open)
        return false;

    // Counted from the cells and not taken from lv.pills, so a wrong stored number cannot hide an
    // empty maze.
    const int grid_pills = count_grid_pills(lv);
    if (grid_pills == 0)
        add_message(errors, source, PLACE{at.last_line, 1}, "the maze holds no pill");

    // Teleports are shortcuts: every cell must be reachable without them.
    bool chompa_can[MAPY][MAPX];
    chompa_reach(lv, chompa_can);
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            const TILE &t = lv.map[y][x];
            // Needs the same picture test as count_grid_pills, so that a cell not counted as a
            // pill is not demanded to be reachable either.
            if (t.is_pill && t.tile != 0 && !chompa_can[y][x])
                add_message(errors, source, at.cell[y][x],
                            std::string(t.is_powerpill ? "power pill " : "pill ") + cell_text(x, y) +
                                " cannot be reached from Chompa's start");
        }
    }
    if (!chompa_can[lv.pickup.y][lv.pickup.x])
        add_message(errors, source, at.pickup, "pickup cell cannot be reached from Chompa's start");
    if (has_teleports) {
        for (int i = 0; i < 2; i++) {
            if (!chompa_can[lv.teleport[i].y][lv.teleport[i].x])
                add_message(errors, source, at.teleport[i],
                            "teleport cell " + std::to_string(i + 1) +
                                " cannot be reached from Chompa's start");
        }
    }
    bool ghost_can[MAPY][MAPX];
    // Ghost steps work in both directions, so one flood from Chompa's start answers for all four
    // spawns. It differs from chompa_reach, whose turning rule along the edges does not bind
    // ghosts.
    ghost_reach(lv, lv.player, ghost_can);
    for (int i = 0; i < 4; i++) {
        if (!ghost_can[lv.ghost[i].y][lv.ghost[i].x])
            add_message(errors, source, at.ghost[i], ghost_name(i) + " is not connected to Chompa's start");
    }
    return errors.size() == before;
}

// ---------------------------------------------------------------- text reading

std::string trim_right(const std::string &s)
{
    // Dropping '\r' as well lets text with Windows line ends read the same. parse_text cuts the
    // comment off first, so the blanks in front of a ';' go here too.
    size_t end = s.size();
    while (end > 0 && (s[end - 1] == ' ' || s[end - 1] == '\t' || s[end - 1] == '\r'))
        end--;
    return s.substr(0, end);
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

struct TOKEN {
    std::string text;
    int column;
};

// Splits at blanks and tabs and yields no empty tokens. Each column counts from 1, with a tab as
// one character. parse_text calls it only for lines that hold something, so it may use the first
// token unchecked.
std::vector<TOKEN> split_tokens(const std::string &line)
{
    std::vector<TOKEN> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            i++;
        if (i >= line.size())
            break;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            i++;
        tokens.push_back({line.substr(start, i - start), (int)start + 1});
    }
    return tokens;
}

// A whole decimal number no longer than 6 digits, or -1.
int read_number(const std::string &s)
{
    // Six digits at most keep the sum below from overflowing. A sign, a point or a letter gives
    // -1, which lies below every allowed range, so callers need no separate test for text that is
    // not a number.
    if (s.empty() || s.size() > 6)
        return -1;
    int v = 0;
    for (char c : s) {
        if (!is_digit(c))
            return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Works in two passes: the lines are read into `keys`, `cells` and the teleport and protection
// lists, then the maze is built from them. A bad line adds its message and reading goes on, so one
// run shows as many mistakes as possible. `lv` and `at` are overwritten even when the result is
// false, and whether the maze can be played is left to validate_maze.
bool parse_text(const std::string &text, const std::string &source, LEVEL &lv, TEXT_PLACES &at,
                std::string &errors)
{
    const size_t before = errors.size();
    lv = LEVEL{};
    at = TEXT_PLACES{};
    // One byte more than the file format stores: the string's closing zero goes along.
    memcpy(lv.map_id, MAP_ID, ID_BYTES + 1);
    lv.map_ver = MAP_VER;
    lv.teleport[0] = lv.teleport[1] = {NO_TELEPORT, NO_TELEPORT};

    // One accepted key and what was read for it. `given` turns true only once all its values were
    // good, and a yes/no key keeps 1 or 0 in `value[0]`.
    struct KEY {
        const char *name;
        int values;  // numbers after the key; 0 for yes/no
        // Used by the keys with one number. Pairs take their range from the grid size, and yes/no
        // keys compare words instead.
        int low, high;
        bool given = false;
        PLACE place;
        int value[2] = {0, 0};
    };
    KEY keys[] = {
        {"line_set", 1, 0, LAST_LINE_SET, false, {}, {0, 0}},
        {"background", 1, 0, LAST_BACKGROUND, false, {}, {0, 0}},
        {"pill", 1, 1, LAST_PILL_TILE, false, {}, {0, 0}},
        {"power_pill", 1, FIRST_POWER_PILL_TILE, LAST_POWER_PILL_TILE, false, {}, {0, 0}},
        {"validated", 0, 0, 1, false, {}, {0, 0}},
        {"pills", 1, 0, MAPX * MAPY, false, {}, {0, 0}},
        {"start", 2, 0, 0, false, {}, {0, 0}},
        {"ghost1", 2, 0, 0, false, {}, {0, 0}},
        {"ghost2", 2, 0, 0, false, {}, {0, 0}},
        {"ghost3", 2, 0, 0, false, {}, {0, 0}},
        {"ghost4", 2, 0, 0, false, {}, {0, 0}},
        {"pickup", 2, 0, 0, false, {}, {0, 0}},
        {"teleport1", 2, 0, 0, false, {}, {0, 0}},
        {"teleport2", 2, 0, 0, false, {}, {0, 0}},
    };
    // These index `keys`, so both lists must keep the same order. Code below also leans on runs of
    // neighbours: line_set to validated are the required keys, and start to pickup match the six
    // mark arrays one for one.
    enum { K_LINE_SET, K_BACKGROUND, K_PILL, K_POWER_PILL, K_VALIDATED, K_PILLS, K_START, K_GHOST1,
           K_PICKUP = K_GHOST1 + 4, K_TELEPORT1, K_TELEPORT2, K_COUNT };
    // Catches a key added to only one of the two lists, but not two entries in a different order.
    static_assert(sizeof(keys) / sizeof(keys[0]) == K_COUNT);

    bool row_given[MAPY] = {};
    char cells[MAPY][MAPX] = {};
    // Runs in step with `teleport_cells`: entry i of one belongs to entry i of the other, so both
    // must grow together.
    std::vector<PLACE> teleport_marks;
    std::vector<MAP> teleport_cells;
    std::vector<MAP> protected_cells;

    int line_no = 0;
    size_t pos = 0;
    // The <= gives text that ends in a line end one more, empty round, which the test below takes
    // back. For "a\n" the second round starts at 2, finds nothing, and the line count returns to
    // 1.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        line_no++;
        if (end == text.size() && line.empty()) {
            line_no--;
            break;
        }
        // A ';' starts a comment anywhere in a line, grid rows included, so it cannot serve as a
        // cell character.
        const size_t comment = line.find(';');
        if (comment != std::string::npos)
            line = line.substr(0, comment);
        line = trim_right(line);
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        // The first character tells grid lines from key lines, which means no key may begin with a
        // digit.
        if (is_digit(line[first])) {
            size_t num_end = first;
            while (num_end < line.size() && is_digit(line[num_end]))
                num_end++;
            // Digits alone are passed over without a message. A row number with no cells after it
            // looks the same, and is then reported as a missing row at the end.
            if (num_end == line.size())
                continue;  // the column ruler
            if (line[num_end] != ' ' && line[num_end] != '\t') {
                add_message(errors, source, {line_no, (int)num_end + 1},
                            "a grid row needs a space after its row number");
                continue;
            }
            const int row = read_number(line.substr(first, num_end - first));
            if (row < 0 || row >= MAPY) {
                add_message(errors, source, {line_no, (int)first + 1}, "row number must be 0 to 16");
                continue;
            }
            // The first of two rows with the same number stands; the later one is reported and
            // dropped.
            if (row_given[row]) {
                add_message(errors, source, {line_no, (int)first + 1},
                            "row " + std::to_string(row) + " is given twice");
                continue;
            }
            // The line was trimmed on the right and a blank follows the number, so there is always
            // a cell character to find here.
            const size_t cell0 = line.find_first_not_of(" \t", num_end);
            const std::string row_cells = line.substr(cell0);
            if (row_cells.size() != MAPX) {
                add_message(errors, source, {line_no, (int)cell0 + 1},
                            "row " + std::to_string(row) + " has " + std::to_string(row_cells.size()) +
                                " cells, a row has 23");
                continue;
            }
            // Set only for a row of the right length. A row that is too short or too long is
            // therefore also reported as missing at the end.
            row_given[row] = true;
            for (int x = 0; x < MAPX; x++) {
                at.cell[row][x] = {line_no, (int)cell0 + 1 + x};
                cells[row][x] = row_cells[x];
            }
            continue;
        }
        const std::vector<TOKEN> tokens = split_tokens(line);
        // Handled ahead of the key table because it may be repeated and takes any number of pairs,
        // while a key of the table comes once with a fixed count.
        if (tokens[0].text == PROTECTED_KEY) {
            // cells to protect, column and row pairs; the key may come on as many lines as it takes
            if (tokens.size() < 3 || tokens.size() % 2 == 0) {
                add_message(errors, source, {line_no, tokens[0].column},
                            std::string(PROTECTED_KEY) + " takes pairs of a column and a row");
                continue;
            }
            // Each pair stands for itself: good pairs on a line are kept even when another one is
            // out of range. The message points at the column number if that is wrong, otherwise at
            // the row number.
            for (size_t v = 1; v + 1 < tokens.size(); v += 2) {
                const int cx = read_number(tokens[v].text), cy = read_number(tokens[v + 1].text);
                if (cx < 0 || cx >= MAPX || cy < 0 || cy >= MAPY)
                    add_message(errors, source, {line_no, tokens[cx < 0 || cx >= MAPX ? v : v + 1].column},
                                std::string(PROTECTED_KEY) + " cell must be column 0 to 22, row 0 to 16");
                else
                    protected_cells.push_back({(uint8_t)cx, (uint8_t)cy});
            }
            continue;
        }
        KEY *key = nullptr;
        for (KEY &k : keys) {
            if (tokens[0].text == k.name)
                key = &k;
        }
        if (!key) {
            add_message(errors, source, {line_no, tokens[0].column},
                        "unknown key \"" + tokens[0].text + "\"");
            continue;
        }
        // A key whose first try had a bad value was not marked as given, so a second, correct line
        // for it is accepted here; the first message still makes the text fail.
        if (key->given) {
            add_message(errors, source, {line_no, tokens[0].column},
                        std::string(key->name) + " is given twice");
            continue;
        }
        // A yes/no key has 0 in the table but still takes one word.
        const int wanted = key->values == 0 ? 1 : key->values;
        if ((int)tokens.size() - 1 != wanted) {
            add_message(errors, source, {line_no, tokens[0].column},
                        std::string(key->name) + " takes " +
                            (key->values == 0 ? std::string("yes or no")
                             : key->values == 1 ? std::string("one number")
                                                : std::string("a column and a row")));
            continue;
        }
        bool ok = true;
        if (key->values == 0) {
            if (tokens[1].text == "yes" || tokens[1].text == "no") {
                key->value[0] = tokens[1].text == "yes";
            } else {
                add_message(errors, source, {line_no, tokens[1].column},
                            std::string(key->name) + " must be yes or no");
                ok = false;
            }
        } else {
            for (int v = 0; v < key->values; v++) {
                const int n = read_number(tokens[1 + v].text);
                const int low = key->values == 2 ? 0 : key->low;
                const int high = key->values == 2 ? (v == 0 ? MAPX - 1 : MAPY - 1) : key->high;
                // A token that is no number arrives as -1 and is caught here too, so "start x 4"
                // says that the start column must be 0 to 22.
                if (n < low || n > high) {
                    const std::string what = key->values == 2 ? (v == 0 ? "column" : "row") : "value";
                    add_message(errors, source, {line_no, tokens[1 + v].column},
                                std::string(key->name) + " " + what + " must be " + std::to_string(low) +
                                    " to " + std::to_string(high));
                    ok = false;
                } else {
                    key->value[v] = n;
                }
            }
        }
        if (ok) {
            key->given = true;
            key->place = {line_no, tokens[0].column};
        }
    }
    at.last_line = line_no > 0 ? line_no : 1;
    const PLACE end_place{at.last_line, 1};

    for (int y = 0; y < MAPY; y++) {
        if (!row_given[y])
            add_message(errors, source, end_place, "row " + std::to_string(y) + " is missing");
    }
    // Only these five must be present. `pills` is an optional check, and the places are tested
    // further down, since a marker in the grid can give them as well.
    for (int k = K_LINE_SET; k <= K_VALIDATED; k++) {
        if (!keys[k].given)
            add_message(errors, source, end_place, std::string("the key ") + keys[k].name + " is missing");
    }
    // A missing or bad key leaves 0 here. That does no harm to the result, because its message
    // already makes the function return false.
    lv.line_set = (uint8_t)keys[K_LINE_SET].value[0];
    lv.background = (uint8_t)keys[K_BACKGROUND].value[0];
    lv.validated = keys[K_VALIDATED].value[0] != 0;
    const uint8_t pill_tile = (uint8_t)keys[K_PILL].value[0];
    const uint8_t power_tile = (uint8_t)keys[K_POWER_PILL].value[0];

    // Cells, and the markers that stand on floor cells.
    MAP *mark_cell[6] = {&lv.player, &lv.ghost[0], &lv.ghost[1], &lv.ghost[2], &lv.ghost[3], &lv.pickup};
    // The four arrays share one index: 0 is the start, 1 to 4 the ghosts, 5 the pickup. The same
    // index added to K_START gives the key for that place.
    PLACE *mark_place[6] = {&at.start, &at.ghost[0], &at.ghost[1], &at.ghost[2], &at.ghost[3], &at.pickup};
    bool *mark_has[6] = {&at.has_start, &at.has_ghost[0], &at.has_ghost[1], &at.has_ghost[2],
                         &at.has_ghost[3], &at.has_pickup};
    const char *mark_name[6] = {"Chompa's start", "ghost 1 spawn", "ghost 2 spawn", "ghost 3 spawn",
                                "ghost 4 spawn", "pickup cell"};
    for (int y = 0; y < MAPY; y++) {
        if (!row_given[y])
            continue;
        for (int x = 0; x < MAPX; x++) {
            TILE &t = lv.map[y][x];
            const char c = cells[y][x];
            int mark = -1;
            // Pills get only their flags here and walls only a placeholder; pictures and pieces
            // are filled in once the whole grid is known. A marker or an unknown character leaves
            // its cell as bare floor.
            switch (c) {
            case CELL_WALL: t.tile = 1; break;  // the piece is chosen once all walls are known
            case CELL_PILL: t.is_pill = true; break;
            case CELL_POWER_PILL: t.is_pill = t.is_powerpill = true; break;
            case CELL_FLOOR: break;
            case CELL_START: mark = 0; break;
            case '1': case '2': case '3': case '4': mark = 1 + (c - '1'); break;
            case CELL_PICKUP: mark = 5; break;
            // The grid is scanned row by row, so the upper one, or the left one in the same row,
            // becomes the first teleport. level_to_text depends on this order.
            case CELL_TELEPORT:
                teleport_cells.push_back({(uint8_t)x, (uint8_t)y});
                teleport_marks.push_back(at.cell[y][x]);
                break;
            default:
                add_message(errors, source, at.cell[y][x],
                            std::string("unknown cell character '") + c + "'");
            }
            if (mark >= 0) {
                if (*mark_has[mark]) {
                    add_message(errors, source, at.cell[y][x], std::string(mark_name[mark]) + " is given twice");
                } else {
                    *mark_has[mark] = true;
                    *mark_cell[mark] = {(uint8_t)x, (uint8_t)y};
                    *mark_place[mark] = at.cell[y][x];
                }
            }
        }
    }
    // Keys are looked at after the grid, so a place given both ways is reported at its key and the
    // marker stands.
    for (int m = 0; m < 6; m++) {
        const KEY &k = keys[K_START + m];
        if (k.given) {
            if (*mark_has[m]) {
                add_message(errors, source, k.place, std::string(mark_name[m]) + " is given twice");
            } else {
                *mark_has[m] = true;
                *mark_cell[m] = {(uint8_t)k.value[0], (uint8_t)k.value[1]};
                *mark_place[m] = k.place;
            }
        }
        if (!*mark_has[m])
            add_message(errors, source, end_place, std::string(mark_name[m]) + " is missing");
    }
    const bool teleport_keys = keys[K_TELEPORT1].given || keys[K_TELEPORT2].given;
    if (teleport_keys && !teleport_marks.empty()) {
        add_message(errors, source, teleport_marks[0],
                    "teleport cells are given both in the grid and as teleport1/teleport2");
    } else if (teleport_keys) {
        // Pushed in key order whatever the order of the lines, so teleport1 stays the first of the
        // pair.
        for (int i = 0; i < 2; i++) {
            if (keys[K_TELEPORT1 + i].given) {
                teleport_cells.push_back(
                    {(uint8_t)keys[K_TELEPORT1 + i].value[0], (uint8_t)keys[K_TELEPORT1 + i].value[1]});
                teleport_marks.push_back(keys[K_TELEPORT1 + i].place);
            }
        }
    }
    if (teleport_cells.size() == 1) {
        // a draft may hold one teleport for now: the judgement of the maze says it lacks a partner
        const int i = keys[K_TELEPORT2].given ? 1 : 0;
        lv.teleport[i] = teleport_cells[0];
        at.teleport[i] = teleport_marks[0];
        at.teleports = 1;
    } else if (teleport_cells.size() > 2) {
        add_message(errors, source, teleport_marks[2], "more than two teleport cells");
    } else if (teleport_cells.size() == 2) {
        for (int i = 0; i < 2; i++) {
            lv.teleport[i] = teleport_cells[i];
            at.teleport[i] = teleport_marks[i];
        }
        at.teleports = 2;
    }

    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            TILE &t = lv.map[y][x];
            // The picture may be set at once, because a pill cell counts as open whatever its tile
            // holds.
            if (t.is_pill)
                t.tile = t.is_powerpill ? power_tile : pill_tile;
            else if (t.tile != 0)
                t.tile = (uint8_t)(wall_piece(lv, x, y) + 1);
        }
    }
    for (const MAP &c : protected_cells)
        lv.map[c.y][c.x].is_protected = true;
    const int grid_pills = count_grid_pills(lv);
    // The count always comes from the grid. The optional key can only disagree with it and cause a
    // message, not change it.
    lv.pills = (uint16_t)grid_pills;
    if (keys[K_PILLS].given && keys[K_PILLS].value[0] != grid_pills)
        add_message(errors, source, keys[K_PILLS].place,
                    "pills says " + std::to_string(keys[K_PILLS].value[0]) + " but the maze holds " +
                        std::to_string(grid_pills));
    return errors.size() == before;
}

// ---------------------------------------------------------------- text writing

}  // namespace

// Writes text that parse_text can read back. Different pictures of one kind of pill are lost,
// since the text has room for one each; `pill_tile` and `power_tile` are used only when the maze
// has no pill of that kind.
std::string level_to_text(const LEVEL &lv, const std::string &title, int pill_tile, int power_tile)
{
    // Pictures: the most common of each kind of pill stands for all of them.
    std::map<int, int> pill_use, power_use;
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            const TILE &t = lv.map[y][x];
            if (t.is_pill)
                (t.is_powerpill ? power_use : pill_use)[t.tile]++;
        }
    }
    // The map runs from the lowest picture up and only a larger count replaces the best, so on a
    // tie the lower number wins: pictures 2 and 4 used five times each give 2.
    auto most_used = [](const std::map<int, int> &use, int fallback) {
        int best = fallback, count = 0;
        for (const auto &[tile, n] : use) {
            if (n > count) {
                best = tile;
                count = n;
            }
        }
        return best;
    };
    char grid[MAPY][MAPX];
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            const TILE &t = lv.map[y][x];
            // The pill test must come first, as a pill has a non-zero tile just like a wall.
            grid[y][x] = t.is_pill ? (t.is_powerpill ? CELL_POWER_PILL : CELL_PILL)
                         : t.tile ? CELL_WALL
                                  : CELL_FLOOR;
        }
    }
    // A marker goes into the grid only where it alone stands on a floor cell; otherwise its key.
    struct MARK {
        MAP cell;
        char c;
        const char *key;
    };
    std::vector<MARK> marks = {{lv.player, CELL_START, "start"}, {lv.ghost[0], '1', "ghost1"},
                               {lv.ghost[1], '2', "ghost2"},    {lv.ghost[2], '3', "ghost3"},
                               {lv.ghost[3], '4', "ghost4"},    {lv.pickup, CELL_PICKUP, "pickup"}};
    const bool has_teleports = !no_teleport(lv.teleport[0]) && !no_teleport(lv.teleport[1]);
    if (has_teleports) {
        marks.push_back({lv.teleport[0], CELL_TELEPORT, "teleport1"});
        marks.push_back({lv.teleport[1], CELL_TELEPORT, "teleport2"});
    }
    // Where a lone teleport would sit in `marks`. With a complete pair, or with none, this equals
    // the final size, and the loop that forces lone teleports into keys does nothing.
    const size_t lone_teleport = marks.size();
    for (int i = 0; i < 2 && !has_teleports; i++)
        if (!no_teleport(lv.teleport[i]))
            marks.push_back({lv.teleport[i], CELL_TELEPORT, i == 0 ? "teleport1" : "teleport2"});
    std::vector<bool> as_key(marks.size(), false);
    for (size_t i = 0; i < marks.size(); i++) {
        const MAP m = marks[i].cell;
        // All marks are judged before any is written into `grid`, so a marker cannot make a cell
        // look taken for the next one.
        bool alone = in_grid(m) && grid[m.y][m.x] == CELL_FLOOR;
        for (size_t j = 0; j < marks.size() && alone; j++) {
            // Marks that share a cell all become keys: ghosts 1 and 2 on (11, 8) are written as
            // "ghost1 11 8" and "ghost2 11 8".
            if (j != i && marks[j].cell.x == m.x && marks[j].cell.y == m.y)
                alone = false;
        }
        as_key[i] = !alone;
    }
    if (has_teleports) {
        // The grid gives the teleports in reading order; keep the file's order.
        const size_t a = marks.size() - 2, b = marks.size() - 1;
        const int ra = lv.teleport[0].y * MAPX + lv.teleport[0].x;
        const int rb = lv.teleport[1].y * MAPX + lv.teleport[1].x;
        // Both go the same way, because parse_text refuses a mix of marker and key. With the first
        // at (3, 10) and the second at (20, 2), the positions are 233 and 66: the grid would swap
        // them, so both become keys.
        if (as_key[a] || as_key[b] || ra > rb)
            as_key[a] = as_key[b] = true;
    }
    // a teleport without its partner is named by its key, which says which of the two it is
    for (size_t i = lone_teleport; i < marks.size(); i++)
        as_key[i] = true;
    for (size_t i = 0; i < marks.size(); i++) {
        if (!as_key[i])
            grid[marks[i].cell.y][marks[i].cell.x] = marks[i].c;
    }

    std::string out;
    char buf[256];
    out += "; " + title + "\n";
    snprintf(buf, sizeof buf, "line_set    %d\n", lv.line_set);
    out += buf;
    snprintf(buf, sizeof buf, "background  %d\n", lv.background);
    out += buf;
    snprintf(buf, sizeof buf, "pill        %d\n", most_used(pill_use, pill_tile));
    out += buf;
    snprintf(buf, sizeof buf, "power_pill  %d\n", most_used(power_use, power_tile));
    out += buf;
    snprintf(buf, sizeof buf, "validated   %s\n", lv.validated ? "yes" : "no");
    out += buf;
    // This is the stored count, not a fresh one. If it disagrees with the grid, parse_text will
    // say so when the text is read back.
    snprintf(buf, sizeof buf, "pills       %d\n", lv.pills);
    out += buf;
    for (size_t i = 0; i < marks.size(); i++) {
        if (as_key[i]) {
            snprintf(buf, sizeof buf, "%-11s %d %d\n", marks[i].key, marks[i].cell.x, marks[i].cell.y);
            out += buf;
        }
    }
    std::string cells;
    int on_line = 0;
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            if (!lv.map[y][x].is_protected)
                continue;
            // A full line is written just before the next cell is added, so 17 protected cells
            // come out as lines of 8, 8 and 1, with the last one left to the test after the loops.
            if (on_line == PROTECTED_PER_LINE) {
                out += std::string(PROTECTED_KEY) + "  " + cells + "\n";
                cells.clear();
                on_line = 0;
            }
            cells += (on_line ? "  " : " ") + std::to_string(x) + " " + std::to_string(y);
            on_line++;
        }
    }
    if (on_line)
        out += std::string(PROTECTED_KEY) + "  " + cells + "\n";
    // The column numbers are read downwards, tens over units. Both lines hold nothing but digits,
    // which is why parse_text skips them.
    out += "\n    00000000001111111111222\n    01234567890123456789012\n";
    for (int y = 0; y < MAPY; y++) {
        // The rows of `grid` have no closing zero; the precision of 23 is what stops the print at
        // the end of the row.
        snprintf(buf, sizeof buf, "%2d  %.23s\n", y, grid[y]);
        out += buf;
    }
    return out;
}

// ---------------------------------------------------------------- level file bytes

LEVEL_BYTES read_level_bytes(const uint8_t *bytes, size_t size, LEVEL *lp, bool header_only,
                             std::string &why)
{
    // The version byte must exist before anything else can be judged, so at least 6 bytes are
    // needed here. The full length depends on the version and is tested next.
    if (size < OFFSET_VERSION + 1) {
        why = "the file is " + std::to_string(size) + " bytes long, too short for a level file";
        return LEVEL_BYTES_SHORT;
    }
    if (memcmp(bytes, MAP_ID, ID_BYTES) != 0 || bytes[OFFSET_VERSION] > MAP_VER) {
        why = memcmp(bytes, MAP_ID, ID_BYTES) != 0 ? "not a level file"
                                                   : "version " + std::to_string(bytes[OFFSET_VERSION]) +
                                                         " is newer than the game reads";
        return LEVEL_BYTES_BAD_HEADER;
    }
    const int version = bytes[OFFSET_VERSION];
    // Decides two things: whether teleports stand in the header and whether each cell has a fourth
    // byte for protection.
    const bool v3 = version > 2;
    const size_t needed = v3 ? LEVEL_FILE_SIZE : LEVEL_FILE_SIZE_OLD;
    // From here on the reads need no bounds test of their own. Bytes beyond the needed size are
    // accepted and ignored.
    if (size < needed) {
        why = "the file is " + std::to_string(size) + " bytes long, a version " + std::to_string(version) +
              " level file is " + std::to_string(needed);
        return LEVEL_BYTES_SHORT;
    }

    // All work is done on a copy, so a refused file leaves `*lp` as it was. It also makes
    // `header_only` work: the caller's own cells and pill count stay in the copy unless they are
    // replaced further down.
    LEVEL lv = *lp;
    size_t p = 0;
    memcpy(lv.map_id, bytes, ID_BYTES);
    lv.map_id[ID_BYTES] = '\0';
    p = ID_BYTES;
    // The order of these reads is the file format. write_level_bytes must put the same fields in
    // the same order.
    lv.map_ver = bytes[p++];
    lv.validated = bytes[p++] != 0;
    lv.line_set = bytes[p++];
    lv.player = {bytes[p], bytes[p + 1]};
    p += 2;
    for (MAP &g : lv.ghost) {
        g = {bytes[p], bytes[p + 1]};
        p += 2;
    }
    lv.pickup = {bytes[p], bytes[p + 1]};
    p += 2;
    if (v3) {
        for (MAP &t : lv.teleport) {
            t = {bytes[p], bytes[p + 1]};
            p += 2;
        }
    } else {
        // Older files have no bytes for teleports, so the fields are marked empty instead of
        // keeping what the caller's level held.
        lv.teleport[0] = lv.teleport[1] = {NO_TELEPORT, NO_TELEPORT};
    }
    lv.background = bytes[p++];

    // Everything the drawing and the rules index with must lie inside what they index.
    auto outside = [&](MAP m, const std::string &name) {
        // The result is true for a bad cell, and `why` is filled only then, so the callers can
        // return at once.
        if (in_grid(m))
            return false;
        why = name + " " + cell_text(m.x, m.y) + " is outside the maze";
        return true;
    };
    if (outside(lv.player, "Chompa's start"))
        return LEVEL_BYTES_BAD_VALUE;
    for (int i = 0; i < 4; i++) {
        if (outside(lv.ghost[i], ghost_name(i)))
            return LEVEL_BYTES_BAD_VALUE;
    }
    if (outside(lv.pickup, "pickup cell"))
        return LEVEL_BYTES_BAD_VALUE;
    for (int i = 0; i < 2; i++) {
        // An unplaced teleport must skip the range test, or each level without teleports would be
        // at the mercy of the mark's value.
        if (!no_teleport(lv.teleport[i]) && outside(lv.teleport[i], "teleport cell " + std::to_string(i + 1)))
            return LEVEL_BYTES_BAD_VALUE;
    }
    if (lv.background > LAST_BACKGROUND) {
        why = "background " + std::to_string(lv.background) + " is above " + std::to_string(LAST_BACKGROUND);
        return LEVEL_BYTES_BAD_VALUE;
    }
    // Cells are read into a buffer and checked even with `header_only`, so a file with a bad cell
    // is refused although its cells would not be used.
    TILE cells[MAPY][MAPX];
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            TILE &t = cells[y][x];
            t.tile = bytes[p++];
            t.is_pill = bytes[p++] != 0;
            t.is_powerpill = bytes[p++] != 0;
            t.is_protected = v3 ? bytes[p++] != 0 : false;
            // What the tile byte means depends on the pill flag, and so does its limit. A pill may
            // not have picture 0, since the rest of the code takes that for floor; a plain cell
            // may, as that is what floor is.
            if (t.is_pill && (t.tile == 0 || t.tile > LAST_POWER_PILL_TILE)) {
                why = "cell " + cell_text(x, y) + " holds pill picture " + std::to_string(t.tile) +
                      ", outside 1 to " + std::to_string(LAST_POWER_PILL_TILE);
                return LEVEL_BYTES_BAD_VALUE;
            }
            if (!t.is_pill && t.tile > LAST_WALL_TILE) {
                why = "cell " + cell_text(x, y) + " holds wall tile " + std::to_string(t.tile) + ", above " +
                      std::to_string(LAST_WALL_TILE);
                return LEVEL_BYTES_BAD_VALUE;
            }
        }
    }
    // Low byte first, put together by hand so that the machine's own byte order plays no part:
    // 0x2c, 0x01 is 44 + 256 = 300.
    const uint16_t pills = (uint16_t)(bytes[p] | (bytes[p + 1] << 8));
    if (!header_only) {
        memcpy(lv.map, cells, sizeof cells);
        lv.pills = pills;
    }
    // the maze as it will be played: the file's, or a resumed game's own
    const std::vector<CELL_PROBLEM> problems = maze_problems(lv);
    // Only the first problem is told, since the caller gets one reason. This covers the wraps and
    // lone teleports; reachability is not judged when bytes are read.
    if (!problems.empty()) {
        why = problems[0].text;
        return LEVEL_BYTES_BAD_VALUE;
    }
    *lp = lv;
    return LEVEL_BYTES_OK;
}

// The counterpart of read_level_bytes, always in the layout with teleports and protection,
// whatever version the level was read from. That makes 25 bytes of header, 391 cells of 4 bytes
// and 2 bytes of pill count: 1591 in all.
std::vector<uint8_t> write_level_bytes(const LEVEL &lv)
{
    std::vector<uint8_t> out;
    out.reserve(LEVEL_FILE_SIZE);
    const char *id = MAP_ID;
    out.insert(out.end(), id, id + ID_BYTES);
    out.push_back(MAP_VER);
    out.push_back(lv.validated ? 1 : 0);
    out.push_back(lv.line_set);
    auto put = [&](MAP m) {
        out.push_back(m.x);
        out.push_back(m.y);
    };
    put(lv.player);
    for (const MAP &g : lv.ghost)
        put(g);
    put(lv.pickup);
    for (const MAP &t : lv.teleport)
        put(t);
    out.push_back(lv.background);
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            const TILE &t = lv.map[y][x];
            out.push_back(t.tile);
            out.push_back(t.is_pill ? 1 : 0);
            out.push_back(t.is_powerpill ? 1 : 0);
            out.push_back(t.is_protected ? 1 : 0);
        }
    }
    // The pill count is written as stored and not recounted, so whoever changes cells must bring
    // lv.pills up to date first.
    out.push_back((uint8_t)(lv.pills & 0xff));
    out.push_back((uint8_t)(lv.pills >> 8));
    return out;
}

// The picture test keeps a pill flag on a cell with tile 0 from being counted. Both the loader's
// text and the validation compare against this number.
int count_grid_pills(const LEVEL &lv)
{
    int n = 0;
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            if (lv.map[y][x].is_pill && lv.map[y][x].tile != 0)
                n++;
        }
    }
    return n;
}

// Gives 0 to 15, one bit for each neighbouring wall: up 1, right 2, down 4, left 8. The top left
// corner of a frame has walls to its right and below, so it gets 2 + 4 = 6. The tile stored for it
// is one higher.
int wall_piece(const LEVEL &lv, int x, int y)
{
    auto wall = [&](int cx, int cy) {
        // The bounds are tested before open_cell indexes the grid. Outside counts as no wall, and
        // there is no wrap here, so a piece at the edge does not join up with the opposite side.
        return cx >= 0 && cx < MAPX && cy >= 0 && cy < MAPY && !open_cell(lv, cx, cy);
    };
    return (wall(x, y - 1) ? 1 : 0) | (wall(x + 1, y) ? 2 : 0) | (wall(x, y + 1) ? 4 : 0) |
           (wall(x - 1, y) ? 8 : 0);
}

// ---------------------------------------------------------------- text mazes

bool parse_level_text(const std::string &text, const std::string &source_name, LEVEL &lv,
                      std::string &errors)
{
    // The places are dropped after reading. No judging follows, so a draft with an unreachable
    // pill or a single teleport is still accepted.
    TEXT_PLACES at;
    return parse_text(text, source_name, lv, at, errors);
}

// Both steps must pass before `file` is touched. The maze is judged whatever its "validated" key
// says, and that key's value goes into the bytes as it was written.
bool compile_level_text(const std::string &text, const std::string &source_name,
                        std::vector<uint8_t> &file, std::string &errors)
{
    LEVEL lv;
    TEXT_PLACES at;
    if (!parse_text(text, source_name, lv, at, errors))
        return false;
    if (!validate_maze(lv, at, source_name, errors))
        return false;
    file = write_level_bytes(lv);
    return true;
}

// Checks no more than read_level_bytes does. A file with a wrong pill count or an unreachable cell
// still turns into text, and the trouble shows when that text is compiled again.
bool decompile_level(const std::vector<uint8_t> &file, const std::string &source_name,
                     std::string &text, std::string &errors)
{
    LEVEL lv{};
    std::string why;
    if (read_level_bytes(file.data(), file.size(), &lv, false, why) != LEVEL_BYTES_OK) {
        errors += source_name + ": " + why + "\n";
        return false;
    }
    std::string title = "Vantor level " + source_name + " (file version " + std::to_string(lv.map_ver) + ")";
    text = level_to_text(lv, title);
    return true;
}

// The bytes are turned into text and read back, because that is what fills the TEXT_PLACES.
// Messages thus name a line and column of the level's text form, not an offset in the file.
bool validate_level_file(const std::vector<uint8_t> &file, const std::string &source_name,
                         std::string &errors)
{
    LEVEL stored{};
    std::string why;
    if (read_level_bytes(file.data(), file.size(), &stored, false, why) != LEVEL_BYTES_OK) {
        errors += source_name + ": " + why + "\n";
        return false;
    }
    const int grid_pills = count_grid_pills(stored);
    bool ok = true;
    if (stored.pills != grid_pills) {
        const std::string text = level_to_text(stored, source_name);
        const size_t at_key = text.find("\npills ");
        int line = 1;
        for (size_t i = 0; i < at_key && at_key != std::string::npos; i++)
            line += text[i] == '\n';
        add_message(errors, source_name, {line + 1, 1},
                    "the file stores " + std::to_string(stored.pills) + " pills but its maze holds " +
                        std::to_string(grid_pills));
        ok = false;
        // the rest of the maze is judged as if the count were right
        stored.pills = (uint16_t)grid_pills;
    }
    // Made again after the count was put right. With the old number parse_text would fail, and the
    // checks of validate_maze would not be run.
    const std::string text = level_to_text(stored, source_name);
    LEVEL lv;
    TEXT_PLACES at;
    if (!parse_text(text, source_name, lv, at, errors))
        return false;
    // The grid's own pictures and wall tiles stand, not the text's redrawn ones.
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++)
            lv.map[y][x] = stored.map[y][x];
    }
    if (!validate_maze(lv, at, source_name, errors))
        ok = false;
    return ok;
}

// Makes control bytes visible: byte 0x1b comes out as the four characters \x1b. Line ends and tabs
// pass, and so do bytes from 0x80 up, so UTF-8 text stays whole.
std::string escape_control_bytes(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, a byte such as 0xc3 would be negative and fall under the 0x20
        // test; the cast prevents that.
        const unsigned char c = (unsigned char)ch;
        if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7f) {
            // Room for the backslash, the x, two digits and the closing zero.
            char hex[5];
            snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out;
}
