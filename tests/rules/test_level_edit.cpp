// The level editor's maze: painting, the mirror, undo and redo, the text form and the autosave.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "level_edit.h"
#include "level_text.h"

namespace {

bool is_wall(const LEVEL &lv, int x, int y)
{
    return !lv.map[y][x].is_pill && lv.map[y][x].tile != 0;
}

// The open/wall picture of a maze as rows of '#' and '.', for messages that show what differs.
std::string walls_of(const LEVEL &lv)
{
    std::string out;
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++)
            out += is_wall(lv, x, y) ? '#' : '.';
        out += '\n';
    }
    return out;
}

std::vector<uint8_t> bytes_of(const LEVEL_EDIT &e)
{
    return write_level_bytes(edit_level(e, true));
}

std::string stock_text(int n)
{
    const char *source = getenv("VANTOR_SOURCE_DIR");
    if (!source)
        return "";
    char name[64];
    snprintf(name, sizeof name, "/pack/levels/level%03d.txt", n);
    std::ifstream in(std::string(source) + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// ---------------------------------------------------------------- painting

TEST(EditPaint, ANewMazeIsAFrameOfWallsWithItsPlacesOnTheFloor)
{
    LEVEL_EDIT e;
    edit_new(e);
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++) {
            const bool frame = x == 0 || y == 0 || x == MAPX - 1 || y == MAPY - 1;
            EXPECT_EQ(is_wall(e.level, x, y), frame) << x << "," << y;
        }
    // the corners join the frame's two sides: piece right+down at the top left
    EXPECT_EQ(e.level.map[0][0].tile, 2 + 4 + 1);
    EXPECT_EQ(e.level.map[0][5].tile, 2 + 8 + 1);
    const MAP places[] = {e.level.player, e.level.ghost[0], e.level.ghost[1], e.level.ghost[2],
                          e.level.ghost[3], e.level.pickup};
    for (const MAP &m : places)
        EXPECT_FALSE(is_wall(e.level, m.x, m.y));
    EXPECT_EQ(e.level.teleport[0].x, NO_TELEPORT);
    EXPECT_FALSE(edit_unsaved(e));
}

// Each tool on one cell of a new maze: what the cell and the places become.
struct PAINT_CASE {
    PAINT paint;
    bool wall, pill, power, is_protected;
    const char *what;
};

class EachTool : public ::testing::TestWithParam<PAINT_CASE> {};

TEST_P(EachTool, PaintsItsCell)
{
    const PAINT_CASE c = GetParam();
    LEVEL_EDIT e;
    edit_new(e);
    e.pill_tile = 7;
    e.power_tile = 30;
    // a cell of the frame, so that floor and places have a wall to clear
    const int x = 0, y = 8;
    ASSERT_TRUE(edit_paint(e, x, y, c.paint)) << c.what;
    const TILE &t = e.level.map[y][x];
    EXPECT_EQ(is_wall(e.level, x, y), c.wall) << c.what;
    EXPECT_EQ(t.is_pill, c.pill) << c.what;
    EXPECT_EQ(t.is_powerpill, c.power) << c.what;
    EXPECT_EQ(t.is_protected, c.is_protected) << c.what;
    if (c.pill) {
        EXPECT_EQ(t.tile, c.power ? 30 : 7) << c.what;
    }
    // the frame's walls above and below join the cell only while it is a wall
    EXPECT_EQ(e.level.map[y - 1][x].tile - 1, c.wall ? 1 + 4 : 1) << c.what;
    EXPECT_EQ(e.level.pills, count_grid_pills(e.level)) << c.what;
    const MAP *place = c.paint == PAINT_START                                  ? &e.level.player
                       : c.paint >= PAINT_GHOST1 && c.paint <= PAINT_GHOST4      ? &e.level.ghost[c.paint - PAINT_GHOST1]
                       : c.paint == PAINT_PICKUP                                 ? &e.level.pickup
                       : c.paint == PAINT_TELEPORT1 || c.paint == PAINT_TELEPORT2 ? &e.level.teleport[c.paint - PAINT_TELEPORT1]
                                                                                 : nullptr;
    if (place) {
        EXPECT_EQ(place->x, x) << c.what;
        EXPECT_EQ(place->y, y) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tools, EachTool,
    ::testing::Values(
        //         paint             wall   pill   power  protected
        PAINT_CASE{PAINT_FLOOR,      false, false, false, false, "floor"},
        PAINT_CASE{PAINT_PILL,       false, true,  false, false, "pill"},
        PAINT_CASE{PAINT_POWER_PILL, false, true,  true,  false, "power pill"},
        PAINT_CASE{PAINT_START,      false, false, false, false, "a place clears the wall under it"},
        PAINT_CASE{PAINT_GHOST3,     false, false, false, false, "ghost 3"},
        PAINT_CASE{PAINT_PICKUP,     false, false, false, false, "pickup"},
        PAINT_CASE{PAINT_TELEPORT2,  false, false, false, false, "teleport 2"},
        PAINT_CASE{PAINT_PROTECTED,  true,  false, false, true,  "protection leaves the wall"}));

TEST(EditPaint, PlacesAreSingleAndWallsFollowTheirNeighbours)
{
    LEVEL_EDIT e;
    edit_new(e);
    ASSERT_TRUE(edit_paint(e, 4, 4, PAINT_START));
    ASSERT_TRUE(edit_paint(e, 6, 6, PAINT_START));
    EXPECT_EQ(e.level.player.x, 6);
    EXPECT_EQ(e.level.player.y, 6);
    EXPECT_FALSE(edit_paint(e, 6, 6, PAINT_START)) << "placing it where it is changes nothing";
    // a plus of walls: the middle joins all four arms, each arm only the middle
    for (const auto &c : {std::pair{10, 4}, {10, 3}, {11, 4}, {10, 5}, {9, 4}})
        edit_paint(e, c.first, c.second, PAINT_WALL);
    EXPECT_EQ(e.level.map[4][10].tile - 1, 1 + 2 + 4 + 8);
    EXPECT_EQ(e.level.map[3][10].tile - 1, 4);
    EXPECT_EQ(e.level.map[4][11].tile - 1, 8);
    edit_clear(e, 10, 4);
    EXPECT_EQ(e.level.map[3][10].tile - 1, 0) << "an arm left alone is a post";
    // a cleared teleport is gone
    edit_paint(e, 2, 2, PAINT_TELEPORT1);
    edit_clear(e, 2, 2);
    EXPECT_EQ(e.level.teleport[0].x, NO_TELEPORT);
}

// ---------------------------------------------------------------- the mirror

TEST(EditMirror, PaintsTheOtherHalfOfEachRow)
{
    LEVEL_EDIT e;
    edit_new(e);
    e.mirror = true;
    edit_begin_stroke(e);
    for (int x = 2; x <= 11; x++)
        edit_paint(e, x, 3, PAINT_WALL);
    edit_paint(e, 3, 5, PAINT_PILL);
    edit_paint(e, 4, 6, PAINT_TELEPORT1);
    edit_paint(e, 5, 7, PAINT_START);
    edit_end_stroke(e);
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++)
            EXPECT_EQ(is_wall(e.level, x, y), is_wall(e.level, MAPX - 1 - x, y)) << x << "," << y << "\n"
                                                                                << walls_of(e.level);
    EXPECT_TRUE(e.level.map[5][19].is_pill);
    // the row of walls runs through the middle column, joining both halves
    EXPECT_EQ(e.level.map[3][11].tile - 1, 2 + 8);
    // the teleport's partner goes to the mirror cell; Chompa's start stays single
    EXPECT_EQ(e.level.teleport[1].x, 18);
    EXPECT_EQ(e.level.teleport[1].y, 6);
    EXPECT_EQ(e.level.player.x, 5);
    EXPECT_FALSE(is_wall(e.level, 17, 7));
    // a mirrored clear, one step back, and the maze is whole again
    e.mirror = true;
    edit_clear(e, 2, 3);
    EXPECT_FALSE(is_wall(e.level, 20, 3));
    ASSERT_TRUE(edit_undo(e));
    EXPECT_TRUE(is_wall(e.level, 20, 3));
    EXPECT_TRUE(is_wall(e.level, 2, 3));
}

// ---------------------------------------------------------------- undo and redo

TEST(EditHistory, UndoesAndRedoesMoreThanAHundredSteps)
{
    LEVEL_EDIT e;
    edit_new(e);
    std::vector<std::vector<uint8_t>> seen{bytes_of(e)};
    // 150 steps, each a different cell: walls, then pills over them
    for (int i = 0; i < 150; i++) {
        const int x = 1 + i % 21, y = 1 + (i / 21) % 15;
        ASSERT_TRUE(edit_paint(e, x, y, i < 105 ? PAINT_WALL : PAINT_PILL)) << i;
        seen.push_back(bytes_of(e));
    }
    for (int i = 150; i > 0; i--) {
        ASSERT_TRUE(edit_undo(e)) << i;
        ASSERT_EQ(bytes_of(e), seen[i - 1]) << "undo to step " << i - 1;
    }
    EXPECT_FALSE(edit_undo(e));
    EXPECT_FALSE(edit_unsaved(e)) << "all undone is the maze as opened";
    for (int i = 1; i <= 150; i++) {
        ASSERT_TRUE(edit_redo(e)) << i;
        ASSERT_EQ(bytes_of(e), seen[i]) << "redo to step " << i;
    }
    EXPECT_FALSE(edit_redo(e));
    // a new change after an undo drops what was undone
    edit_undo(e);
    edit_paint(e, 5, 5, PAINT_POWER_PILL);
    EXPECT_FALSE(edit_redo(e));
}

TEST(EditHistory, AStrokeIsOneStepAndNothingChangedIsNone)
{
    LEVEL_EDIT e;
    edit_new(e);
    const std::vector<uint8_t> start = bytes_of(e);
    EXPECT_FALSE(edit_paint(e, 3, 3, PAINT_FLOOR));
    EXPECT_FALSE(edit_undo(e)) << "painting floor on floor is no step";
    edit_begin_stroke(e);
    for (int x = 1; x < 22; x++)
        edit_paint(e, x, 3, PAINT_PILL);
    edit_end_stroke(e);
    edit_paint(e, 1, 5, PAINT_WALL);
    ASSERT_TRUE(edit_undo(e));
    EXPECT_TRUE(e.level.map[3][1].is_pill);
    ASSERT_TRUE(edit_undo(e));
    EXPECT_EQ(bytes_of(e), start);
    EXPECT_FALSE(edit_undo(e));
}

TEST(EditHistory, KeepsOnlyTheLatestSteps)
{
    LEVEL_EDIT e;
    edit_new(e);
    for (int i = 0; i < EDIT_UNDO_STEPS + 30; i++)
        edit_paint(e, 5, 5, i % 2 ? PAINT_PILL : PAINT_WALL);
    int undone = 0;
    while (edit_undo(e))
        undone++;
    EXPECT_EQ(undone, EDIT_UNDO_STEPS);
}

// ---------------------------------------------------------------- the text form

TEST(EditText, CompilesToTheBytesTheEditorSaves)
{
    LEVEL_EDIT e;
    edit_new(e);
    // a small playable maze with every kind of cell and place, some of them written as keys
    edit_begin_stroke(e);
    for (int y = 1; y < MAPY - 1; y++)
        for (int x = 1; x < MAPX - 1; x++)
            edit_paint(e, x, y, PAINT_PILL);
    for (int x = 3; x < 20; x++)
        edit_paint(e, x, 4, PAINT_WALL);
    edit_end_stroke(e);
    edit_paint(e, 1, 1, PAINT_POWER_PILL);
    edit_paint(e, 0, 8, PAINT_FLOOR);
    edit_paint(e, MAPX - 1, 8, PAINT_PILL);  // a side tunnel
    edit_paint(e, 2, 12, PAINT_TELEPORT1);
    edit_paint(e, 20, 12, PAINT_TELEPORT2);
    edit_paint(e, 5, 5, PAINT_PROTECTED);
    edit_paint(e, 3, 4, PAINT_PROTECTED);
    ASSERT_TRUE(edit_set_look(e, 2, 5, 9, 33));
    const std::string text = edit_text(e, 41, true);
    std::vector<uint8_t> compiled;
    std::string errors;
    ASSERT_TRUE(compile_level_text(text, "level041.txt", compiled, errors)) << errors << text;
    EXPECT_EQ(compiled, bytes_of(e)) << text;
    EXPECT_EQ(compiled[6], 1);
}

TEST(EditText, StockLevelsOpenAndSaveUnchanged)
{
    for (int n : {1, 17, 40}) {
        const std::string text = stock_text(n);
        ASSERT_FALSE(text.empty()) << "VANTOR_SOURCE_DIR with the stock levels is needed";
        std::vector<uint8_t> file;
        std::string errors, why;
        ASSERT_TRUE(compile_level_text(text, "stock", file, errors)) << errors;
        LEVEL lv{};
        ASSERT_EQ(read_level_bytes(file.data(), file.size(), &lv, false, why), LEVEL_BYTES_OK) << why;
        LEVEL_EDIT e;
        edit_open(e, lv);
        EXPECT_EQ(bytes_of(e), file) << n;
        std::vector<uint8_t> again;
        ASSERT_TRUE(compile_level_text(edit_text(e, n, true), "again", again, errors)) << errors;
        EXPECT_EQ(again, file) << n;
    }
}

// ---------------------------------------------------------------- the autosave

TEST(EditAutosave, KeepsTheMazeAndItsNumberEvenUnfinished)
{
    LEVEL_EDIT e;
    edit_new(e);
    edit_paint(e, 4, 4, PAINT_WALL);
    edit_paint(e, 6, 6, PAINT_TELEPORT2);  // no partner yet
    edit_paint(e, 7, 7, PAINT_PROTECTED);
    edit_paint(e, 3, 3, PAINT_POWER_PILL);
    edit_paint(e, 9, 9, PAINT_WALL);
    edit_paint(e, 9, 9, PAINT_START);  // over a wall it cleared
    edit_paint(e, 0, 3, PAINT_FLOOR);  // an edge open on one side only
    ASSERT_TRUE(edit_set_look(e, 4, 6, 3, 28));
    const std::string kept = edit_autosave_text(e, 57);

    LEVEL_EDIT back;
    int number = -1;
    std::string why;
    ASSERT_TRUE(edit_read_autosave(kept, back, number, why)) << why << "\n" << kept;
    EXPECT_EQ(number, 57);
    EXPECT_EQ(bytes_of(back), bytes_of(e)) << kept;
    EXPECT_EQ(back.pill_tile, 3);
    EXPECT_EQ(back.power_tile, 28);
    EXPECT_TRUE(edit_unsaved(back)) << "a kept maze is saved nowhere yet";
    EXPECT_FALSE(edit_undo(back));

    LEVEL_EDIT fresh;
    edit_new(fresh);
    ASSERT_TRUE(edit_read_autosave(edit_autosave_text(fresh, 0), back, number, why)) << why;
    EXPECT_EQ(number, 0);
}

TEST(EditAutosave, RefusesWhatItDidNotWrite)
{
    LEVEL_EDIT e;
    edit_new(e);
    const std::string kept = edit_autosave_text(e, 12);
    const std::string damaged[] = {
        "",
        "; a text maze of someone else's\n" + kept.substr(kept.find('\n') + 1),
        std::string(EDIT_AUTOSAVE_MARK) + "x12\n" + kept.substr(kept.find('\n') + 1),
        kept.substr(0, kept.size() / 2),          // cut short
        kept.substr(0, kept.rfind(" 8  ")),       // rows missing
        std::string(kept).replace(kept.rfind("#"), 1, "\x01"),  // a byte no maze holds
    };
    for (const std::string &text : damaged) {
        LEVEL_EDIT back;
        edit_new(back);
        const std::vector<uint8_t> before = bytes_of(back);
        int number = -1;
        std::string why;
        EXPECT_FALSE(edit_read_autosave(text, back, number, why)) << text;
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(bytes_of(back), before) << "nothing is opened";
        EXPECT_EQ(number, -1);
    }
}

// ---------------------------------------------------------------- the ramp

TEST(EditRamp, PlacesADifficultyAmongTheStockLevels)
{
    const std::vector<double> ramp = {10, 20, 15, 40};
    const struct {
        double difficulty;
        const char *place;
    } cases[] = {
        {5, "like level 1, harder than 0 of 4"},
        {16, "like level 3, harder than 2 of 4"},
        {21, "like level 2, harder than 3 of 4"},
        {99, "like level 4, harder than 4 of 4"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ramp_place(c.difficulty, ramp), c.place) << c.difficulty;
    EXPECT_EQ(ramp_place(3, {}), "");
}

// ---------------------------------------------------------------- the live checks

// Mazes painted as a maker would, from a new maze with a row of pills, and what the checks say:
// the words of the first problem and the cell it is about (-1: the maze as a whole).
struct CHECK_CASE {
    const char *what;
    std::vector<std::pair<PAINT, std::pair<int, int>>> paints;  // PAINTS: clear the cell
    const char *words;  // part of the first problem; empty: no problem at all
    int x, y;
};

class LiveChecks : public ::testing::TestWithParam<CHECK_CASE> {};

TEST_P(LiveChecks, NameTheProblemAndItsCells)
{
    const CHECK_CASE c = GetParam();
    LEVEL_EDIT e;
    edit_new(e);
    for (int x = 1; x < MAPX - 1; x++)
        edit_paint(e, x, 13, PAINT_PILL);
    for (const auto &[paint, cell] : c.paints) {
        if (paint == PAINTS)
            edit_clear(e, cell.first, cell.second);
        else
            edit_paint(e, cell.first, cell.second, paint);
    }
    const std::vector<EDIT_PROBLEM> problems = edit_problems(e);
    if (!*c.words) {
        EXPECT_TRUE(problems.empty()) << c.what << ": " << (problems.empty() ? "" : problems[0].text);
        // a maze without problems is one the level compiler takes
        std::vector<uint8_t> file;
        std::string errors;
        EXPECT_TRUE(compile_level_text(edit_text(e, 5, true), "case", file, errors)) << c.what << errors;
        return;
    }
    ASSERT_FALSE(problems.empty()) << c.what;
    bool found = false;
    for (const EDIT_PROBLEM &p : problems) {
        if (p.text.find(c.words) == std::string::npos)
            continue;
        found = true;
        if (c.x < 0) {
            EXPECT_TRUE(p.cells.empty()) << c.what;
        } else {
            ASSERT_FALSE(p.cells.empty()) << c.what << ": " << p.text;
            EXPECT_EQ(p.cells[0].x, c.x) << c.what << ": " << p.text;
            EXPECT_EQ(p.cells[0].y, c.y) << c.what << ": " << p.text;
        }
    }
    EXPECT_TRUE(found) << c.what << ": no problem says \"" << c.words << "\"; the first says " << problems[0].text;
}

// A box of walls round cell (x, y).
std::vector<std::pair<PAINT, std::pair<int, int>>> box(int x, int y)
{
    std::vector<std::pair<PAINT, std::pair<int, int>>> walls;
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            if (dx || dy)
                walls.push_back({PAINT_WALL, {x + dx, y + dy}});
    return walls;
}

// A ring of walls round the cells from (x0, y0) to (x1, y1).
std::vector<std::pair<PAINT, std::pair<int, int>>> ring(int x0, int y0, int x1, int y1)
{
    std::vector<std::pair<PAINT, std::pair<int, int>>> walls;
    for (int y = y0 - 1; y <= y1 + 1; y++)
        for (int x = x0 - 1; x <= x1 + 1; x++)
            if (y < y0 || y > y1 || x < x0 || x > x1)
                walls.push_back({PAINT_WALL, {x, y}});
    return walls;
}

// The cells of row y painted with `paint`, wall to wall.
std::vector<std::pair<PAINT, std::pair<int, int>>> row_of(PAINT paint, int y)
{
    std::vector<std::pair<PAINT, std::pair<int, int>>> cells;
    for (int x = 1; x < MAPX - 1; x++)
        cells.push_back({paint, {x, y}});
    return cells;
}

template <typename... More>
std::vector<std::pair<PAINT, std::pair<int, int>>> with(std::vector<std::pair<PAINT, std::pair<int, int>>> a,
                                                        More... more)
{
    (a.push_back(more), ...);
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Mazes, LiveChecks,
    ::testing::Values(
        CHECK_CASE{"a row of pills", {}, "", 0, 0},
        CHECK_CASE{"a side tunnel open at both ends", {{PAINTS, {0, 5}}, {PAINTS, {22, 5}}}, "", 0, 0},
        CHECK_CASE{"a pair of teleports", {{PAINT_TELEPORT1, {3, 3}}, {PAINT_TELEPORT2, {19, 3}}}, "", 0, 0},
        CHECK_CASE{"no pill", row_of(PAINT_FLOOR, 13), "holds no pill", -1, -1},
        CHECK_CASE{"a pill that cannot be reached", with(box(4, 4), std::pair{PAINT_PILL, std::pair{4, 4}}),
                   "pill (4, 4) cannot be reached", 4, 4},
        CHECK_CASE{"a ghost house with no way out", ring(9, 7, 13, 7), "ghost 1 spawn", 9, 7},
        CHECK_CASE{"a row open at one edge only", {{PAINTS, {0, 5}}}, "open edge cell (0, 5)", 0, 5},
        CHECK_CASE{"a column open at the bottom only", {{PAINTS, {6, 16}}}, "open edge cell (6, 16)", 6, 16},
        CHECK_CASE{"a teleport without its partner", {{PAINT_TELEPORT1, {3, 3}}}, "has no partner", 3, 3},
        CHECK_CASE{"the pickup cell on a wall", {{PAINT_WALL, {11, 10}}}, "pickup cell is on a wall", 11, 10}));

}  // namespace
