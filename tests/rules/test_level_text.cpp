// Text mazes: compiling, decompiling and judging them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "level_text.h"

namespace {

// A small valid maze: header on lines 1-5, ruler on lines 7-8, row y on line 9 + y, and cell x
// of a row in column 5 + x.
const std::vector<std::string> BASE = {
    "line_set    3",
    "background  4",
    "pill        5",
    "power_pill  30",
    "validated   yes",
    "",
    "    00000000001111111111222",
    "    01234567890123456789012",
    " 0  #######################",
    " 1  #o.........P.........o#",
    " 2  #.###.###.###.###.###.#",
    " 3  #.....................#",
    " 4  #.###.#_1_2_3_4_#.###.#",
    " 5  .....T.........T.......",
    " 6  #.###.###.###.###.###.#",
    " 7  #..........C..........#",
    " 8  #.###.###.###.###.###.#",
    " 9  #.....................#",
    "10  #.###.###.###.###.###.#",
    "11  #.....................#",
    "12  #.###.###.###.###.###.#",
    "13  #.....................#",
    "14  #.###.###.###.###.###.#",
    "15  #o...................o#",
    "16  #######################",
};

// Ends each line with a newline, the last one too, so lines[i] becomes line i + 1 of the text. The
// line numbers in the expected messages rest on this.
std::string join(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &l : lines)
        text += l + "\n";
    return text;
}

// The base maze with the given cells changed.
struct CELL_CHANGE {
    // Maze coordinates, not text positions: x runs from 0 to 22 and y from 0 to 16, and c is the
    // character the text form uses for the cell.
    int x, y;
    char c;
};
// Works on a copy of BASE, so no case sees another's changes. Row y is lines[8 + y] and its cell x
// is character 4 + x: the change {7, 3, 'x'} lands in lines[11][11], which messages count from 1
// and call 12:12. Nothing checks the range, so coordinates outside the maze would hit other text
// or run off the line.
std::vector<std::string> with_cells(std::vector<CELL_CHANGE> changes)
{
    std::vector<std::string> lines = BASE;
    for (const CELL_CHANGE &ch : changes)
        lines[8 + ch.y][4 + ch.x] = ch.c;
    return lines;
}

// Byte offset of a cell in a version 3 file: 25 header bytes, then four bytes a cell, row by row.
// Cell (2, 1) is number 25, so it starts at byte 25 + 25 * 4 = 125. The 391 cells end at byte
// 1589, where the pill count begins.
size_t cell_offset(int x, int y)
{
    return 25 + (size_t)(y * MAPX + x) * 4;
}

// Parsing succeeds even for mazes the compiler refuses as unplayable, such as one with a walled-in
// pill, so the judging tests can get their LEVEL here. A function that returns a value cannot use
// ASSERT, so after a failure the caller goes on with whatever the parser left in lv.
LEVEL parse_ok(const std::string &text)
{
    LEVEL lv{};
    std::string errors;
    EXPECT_TRUE(parse_level_text(text, "maze.txt", lv, errors)) << errors;
    return lv;
}

// Compares field by field with EXPECT, so one run lists all the differences instead of stopping at
// the first.
void expect_same_maze(const LEVEL &a, const LEVEL &b)
{
    EXPECT_STREQ(a.map_id, b.map_id);
    EXPECT_EQ(a.validated, b.validated);
    EXPECT_EQ(a.line_set, b.line_set);
    EXPECT_EQ(a.background, b.background);
    EXPECT_EQ(a.player.x, b.player.x);
    EXPECT_EQ(a.player.y, b.player.y);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(a.ghost[i].x, b.ghost[i].x) << "ghost " << i;
        EXPECT_EQ(a.ghost[i].y, b.ghost[i].y) << "ghost " << i;
    }
    EXPECT_EQ(a.pickup.x, b.pickup.x);
    EXPECT_EQ(a.pickup.y, b.pickup.y);
    // The order of the pair counts: the same two cells swapped are a different maze here.
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(a.teleport[i].x, b.teleport[i].x) << "teleport " << i;
        EXPECT_EQ(a.teleport[i].y, b.teleport[i].y) << "teleport " << i;
    }
    EXPECT_EQ(a.pills, b.pills);
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            // Compares the picture and the two pill flags but not is_protected. These three are
            // also what the version 2 test keeps of each cell.
            const TILE &p = a.map[y][x], &q = b.map[y][x];
            EXPECT_TRUE(p.tile == q.tile && p.is_pill == q.is_pill && p.is_powerpill == q.is_powerpill)
                << "cell (" << x << ", " << y << ")";
        }
    }
}

// ---------------------------------------------------------------- compiling

TEST(CompileLevelText, WritesAVersion3FileOfTheMaze)
{
    std::vector<uint8_t> file;
    std::string errors;
    ASSERT_TRUE(compile_level_text(join(BASE), "maze.txt", file, errors)) << errors;
    // 25 header bytes, 23 * 17 cells of four bytes and a two-byte pill count make 1591. This has
    // to be an ASSERT, because the lines below index into the file without checking.
    ASSERT_EQ(file.size(), (size_t)LEVEL_FILE_SIZE);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 5), "Kelpo");
    EXPECT_EQ(file[5], 3);   // version
    EXPECT_EQ(file[6], 1);   // validated
    EXPECT_EQ(file[7], 3);   // line set
    EXPECT_EQ(file[8], 11);  // Chompa's start
    EXPECT_EQ(file[9], 7);
    // Column and row of ghosts 1 to 4, one pair after the other, as BASE draws them on row 4.
    const uint8_t ghosts[8] = {8, 4, 10, 4, 12, 4, 14, 4};
    EXPECT_EQ(memcmp(&file[10], ghosts, 8), 0);
    EXPECT_EQ(file[18], 11);  // pickup
    EXPECT_EQ(file[19], 1);
    const uint8_t teleports[4] = {5, 5, 15, 5};  // in reading order
    EXPECT_EQ(memcmp(&file[20], teleports, 4), 0);
    EXPECT_EQ(file[24], 4);  // background

    // a pill, a power pill and a floor cell
    EXPECT_EQ(file[cell_offset(2, 1)], 5);
    // In a cell's four bytes the first is the picture, the second the pill flag and the third the
    // power pill flag.
    EXPECT_EQ(file[cell_offset(2, 1) + 1], 1);
    EXPECT_EQ(file[cell_offset(2, 1) + 2], 0);
    EXPECT_EQ(file[cell_offset(1, 1)], 30);
    EXPECT_EQ(file[cell_offset(1, 1) + 2], 1);
    // Floor is picture 0 without a pill flag. A wall has no flag either, so the picture alone
    // tells the two apart.
    EXPECT_EQ(file[cell_offset(7, 4)], 0);
    EXPECT_EQ(file[cell_offset(7, 4) + 1], 0);

    // the stored count is the grid's
    int pills = 0;
    // Adds up the pill flags of the finished file rather than counting characters in BASE, so the
    // stored count is held against the cells stored with it.
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++)
            pills += file[cell_offset(x, y) + 1];
    }
    // The count is stored low byte first. It needs two bytes because the grid has 391 cells: 300
    // pills would be stored as 44 and 1.
    EXPECT_EQ(file[1589] | (file[1590] << 8), pills);
}

// One wall cell, after the changes to BASE, and the sides on which it joins a neighbouring wall.
// The bits add up: a wall with neighbours to the right and below is 2 + 4 = 6.
struct PIECE_CASE {
    const char *what;
    std::vector<CELL_CHANGE> changes;
    int x, y;
    int piece;  // bits: 1 wall above, 2 right, 4 below, 8 left
};

class WallPieces : public ::testing::TestWithParam<PIECE_CASE> {};

TEST_P(WallPieces, FollowTheNeighbouringWalls)
{
    const PIECE_CASE &c = GetParam();
    std::vector<uint8_t> file;
    std::string errors;
    ASSERT_TRUE(compile_level_text(join(with_cells(c.changes)), "maze.txt", file, errors)) << errors;
    // The file stores the piece plus one, since picture 0 means floor. An isolated block, piece 0,
    // is stored as 1 and a full crossing, piece 15, as 16.
    EXPECT_EQ(file[cell_offset(c.x, c.y)], c.piece + 1) << c.what;
    // Pill pictures start at 1 as well, so a wall and a pill can hold the same number. The pill
    // flag has to be 0 for the cell to be a wall.
    EXPECT_EQ(file[cell_offset(c.x, c.y) + 1], 0) << c.what;
}

// Each case is worked out from BASE. For the left border at (0, 4), the cell above is wall, the
// one to the right is a pill and the one below is the open end of row 5, which leaves only bit 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallPieces,
    ::testing::Values(
        PIECE_CASE{"top-left corner: the walls across the wrap do not count", {}, 0, 0, 2 | 4},
        PIECE_CASE{"bottom-right corner", {}, 22, 16, 1 | 8},
        PIECE_CASE{"top border above a pill", {}, 1, 0, 2 | 8},
        PIECE_CASE{"left border above a tunnel", {}, 0, 4, 1},
        PIECE_CASE{"end of a bar", {}, 2, 2, 2},
        PIECE_CASE{"middle of a bar", {}, 3, 2, 2 | 8},
        PIECE_CASE{"isolated block", {{5, 9, '#'}}, 5, 9, 0},
        PIECE_CASE{"crossing", {{3, 1, '#'}, {3, 3, '#'}}, 3, 2, 1 | 2 | 4 | 8}));

// ---------------------------------------------------------------- broken mazes

struct BROKEN_CASE {
    const char *what;
    std::vector<std::string> lines;
    // Starts with line and column, both counted from 1, as in "12:12: unknown cell character 'x'".
    std::string message;  // expected among the messages, without the file name
};

std::vector<std::string> replace_line(int line, const std::string &text)
{
    std::vector<std::string> lines = BASE;
    lines[line - 1] = text;
    return lines;
}

std::vector<std::string> append(std::vector<std::string> lines, const std::string &text)
{
    lines.push_back(text);
    return lines;
}

std::vector<std::string> without_line(int line)
{
    std::vector<std::string> lines = BASE;
    lines.erase(lines.begin() + line - 1);
    return lines;
}

// Turns pills and power pills into floor, so every cell stays as open as it was and the missing
// pills are the only problem. Only the maze rows are walked, since the header's keys contain the
// letter 'o' too.
std::vector<std::string> without_pills()
{
    std::vector<std::string> lines = BASE;
    for (int y = 0; y < MAPY; y++) {
        for (char &c : lines[8 + y]) {
            if (c == '.' || c == 'o')
                c = '_';
        }
    }
    return lines;
}

class BrokenMazes : public ::testing::TestWithParam<BROKEN_CASE> {};

TEST_P(BrokenMazes, AreRefusedWithTheirPlace)
{
    const BROKEN_CASE &c = GetParam();
    std::vector<uint8_t> file;
    std::string errors;
    EXPECT_FALSE(compile_level_text(join(c.lines), "maze.txt", file, errors)) << c.what;
    // A refused maze must leave no bytes behind, so a caller cannot write out half a file.
    EXPECT_TRUE(file.empty()) << c.what;
    // The closing newline makes the search match the message to its very end. Other messages may
    // stand before or after it.
    EXPECT_NE(errors.find("maze.txt:" + c.message + "\n"), std::string::npos)
        << c.what << "\nexpected: maze.txt:" << c.message << "\ngot:\n"
        << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenMazes,
    ::testing::Values(
        BROKEN_CASE{"unknown cell", with_cells({{7, 3, 'x'}}), "12:12: unknown cell character 'x'"},
        BROKEN_CASE{"short row", replace_line(18, " 9  #....................#"),
                    "18:5: row 9 has 22 cells, a row has 23"},
        BROKEN_CASE{"missing row", without_line(25), "24:1: row 16 is missing"},
        BROKEN_CASE{"row out of range", append(BASE, "17  #######################"),
                    "26:1: row number must be 0 to 16"},
        BROKEN_CASE{"two starts", with_cells({{3, 9, 'C'}}), "18:8: Chompa's start is given twice"},
        BROKEN_CASE{"missing spawn", with_cells({{12, 4, '_'}}), "25:1: ghost 3 spawn is missing"},
        BROKEN_CASE{"one teleport", with_cells({{15, 5, '_'}}),
                    "14:10: teleport cell (5, 5) has no partner: teleports come in pairs"},
        BROKEN_CASE{"three teleports", with_cells({{1, 13, 'T'}}), "22:6: more than two teleport cells"},
        BROKEN_CASE{"open edge with a walled partner", with_cells({{0, 3, '.'}}),
                    "12:5: open edge cell (0, 3) has a wall across the wrap at (22, 3)"},
        BROKEN_CASE{"walled-in pill", with_cells({{2, 11, '#'}, {4, 11, '#'}}),
                    "20:8: pill (3, 11) cannot be reached from Chompa's start"},
        BROKEN_CASE{"walled-in power pill", with_cells({{1, 14, '#'}, {2, 15, '#'}}),
                    "24:6: power pill (1, 15) cannot be reached from Chompa's start"},
        // Chompa cannot turn up or down in the first or last column, so a pocket that opens only
        // from the tunnel above it stays out of reach even though ghosts can enter it.
        BROKEN_CASE{"pocket behind an edge turn", replace_line(15, " 6  .####.###.###.###.####."),
                    "15:5: pill (0, 6) cannot be reached from Chompa's start"},
        // Chompa sets off along its row and never turns in the edge columns: a start there keeps it
        // in the wrap strip's row, whatever the maze around it.
        BROKEN_CASE{"start in the first column", with_cells({{11, 7, '.'}, {0, 5, 'C'}}),
                    "14:5: Chompa's start (0, 5) is in the edge column, where Chompa can never turn off its "
                    "row: put it in columns 1 to 21"},
        BROKEN_CASE{"start in the last column", with_cells({{11, 7, '.'}, {22, 5, 'C'}}),
                    "14:27: Chompa's start (22, 5) is in the edge column, where Chompa can never turn off its "
                    "row: put it in columns 1 to 21"},
        BROKEN_CASE{"walled-in start", with_cells({{10, 7, '#'}, {12, 7, '#'}}),
                    "16:16: Chompa's start (11, 7) is walled in: Chompa cannot move from it"},
        BROKEN_CASE{"walled-in spawn", with_cells({{9, 4, '#'}, {11, 4, '#'}, {10, 3, '#'}, {10, 5, '#'}}),
                    "13:15: ghost 2 spawn is not connected to Chompa's start"},
        BROKEN_CASE{"pickup on a wall", append(with_cells({{11, 1, '.'}}), "pickup 0 0"),
                    "26:1: pickup cell is on a wall"},
        BROKEN_CASE{"start on a wall", append(with_cells({{11, 7, '.'}}), "start 22 16"),
                    "26:1: Chompa's start is on a wall"},
        BROKEN_CASE{"teleport on the pickup",
                    append(append(with_cells({{5, 5, '_'}, {15, 5, '_'}}), "teleport1 11 1"), "teleport2 5 5"),
                    "26:1: teleport cell is the pickup cell, where it would never teleport"},
        BROKEN_CASE{"no pills", without_pills(), "25:1: the maze holds no pill"},
        BROKEN_CASE{"background too high", replace_line(2, "background  20"),
                    "2:13: background value must be 0 to 19"},
        BROKEN_CASE{"power pill picture as pill", replace_line(3, "pill        25"),
                    "3:13: pill value must be 1 to 24"},
        BROKEN_CASE{"pill picture as power pill", replace_line(4, "power_pill  3"),
                    "4:13: power_pill value must be 25 to 40"},
        BROKEN_CASE{"line set too high", replace_line(1, "line_set    100"),
                    "1:13: line_set value must be 0 to 99"},
        BROKEN_CASE{"validated neither yes nor no", replace_line(5, "validated   maybe"),
                    "5:13: validated must be yes or no"},
        BROKEN_CASE{"unknown key", append(BASE, "colour 3"), "26:1: unknown key \"colour\""},
        BROKEN_CASE{"missing key", without_line(1), "24:1: the key line_set is missing"},
        BROKEN_CASE{"key twice", append(BASE, "pill 6"), "26:1: pill is given twice"},
        BROKEN_CASE{"coordinate outside", append(with_cells({{11, 1, '.'}}), "pickup 23 1"),
                    "26:8: pickup column must be 0 to 22"}));

// The pills key is optional, as BASE compiles without it, but when it is given it must agree with
// the grid.
TEST(CompileLevelText, ChecksAStatedPillCount)
{
    const LEVEL lv = parse_ok(join(BASE));
    std::vector<uint8_t> file;
    std::string errors;
    EXPECT_TRUE(compile_level_text(join(append(BASE, "pills " + std::to_string(lv.pills))), "maze.txt", file,
                                   errors))
        << errors;
    // Emptied so that the message found below can only come from the second call.
    errors.clear();
    EXPECT_FALSE(compile_level_text(join(append(BASE, "pills 7")), "maze.txt", file, errors));
    EXPECT_NE(errors.find("maze.txt:26:1: pills says 7 but the maze holds " + std::to_string(lv.pills)),
              std::string::npos)
        << errors;
}

// Two bad cells on different rows: (7, 3) is reported at 12:12 and (9, 9) at 18:14. Reading has to
// go on after the first mistake for both to appear.
TEST(CompileLevelText, ReportsEveryProblem)
{
    std::vector<uint8_t> file;
    std::string errors;
    EXPECT_FALSE(compile_level_text(join(with_cells({{7, 3, 'x'}, {9, 9, 'y'}})), "maze.txt", file, errors));
    EXPECT_NE(errors.find("maze.txt:12:12:"), std::string::npos) << errors;
    EXPECT_NE(errors.find("maze.txt:18:14:"), std::string::npos) << errors;
}

TEST(CompileLevelText, AcceptsPositionsGivenAsKeys)
{
    // Removes the drawn start, ghost 1 and both teleports, so that the keys below are the only
    // source of these positions. Cell (11, 7) becomes a pill and stays one under the start.
    std::vector<std::string> lines = with_cells({{11, 7, '.'}, {8, 4, '_'}, {5, 5, '_'}, {15, 5, '_'}});
    lines.push_back("start 11 7");  // on a pill
    lines.push_back("ghost1 8 4");
    lines.push_back("teleport1 15 5");  // the file keeps this order
    lines.push_back("teleport2 5 5");
    std::vector<uint8_t> file;
    std::string errors;
    ASSERT_TRUE(compile_level_text(join(lines), "maze.txt", file, errors)) << errors;
    EXPECT_EQ(file[8], 11);
    EXPECT_EQ(file[9], 7);
    EXPECT_EQ(file[10], 8);
    // The column of teleport1. Drawn teleports are stored in reading order, which would put the
    // one at column 5 first, but the numbered keys decide the order here.
    EXPECT_EQ(file[20], 15);
    EXPECT_EQ(file[22], 5);
    // The start given as a key must not take away the pill drawn in its cell. A drawn C could not
    // show both.
    EXPECT_EQ(file[cell_offset(11, 7) + 1], 1);
}

// ---------------------------------------------------------------- judging a maze

// The problems of a maze as a level editor lists them: each names the cells to highlight and the
// marker it is about, and one problem that has a cause leaves out its consequences.
TEST(MazeProblems, NameTheirCellsAndMarkers)
{
    // The three lists run in parallel: entry i of texts, cells and marks describes problem i. A
    // problem about the maze as a whole has an empty list of cells.
    struct CASE {
        const char *what;
        std::vector<std::string> lines;
        std::vector<std::string> texts;                // every problem, in order
        std::vector<std::vector<MAP>> cells;           // the cells of each
        std::vector<MAZE_MARK> marks;
    };
    const CASE cases[] = {
        {"a playable maze", BASE, {}, {}, {}},
        {"open edge with a walled partner", with_cells({{0, 3, '_'}}),
         {"open edge cell (0, 3) has a wall across the wrap at (22, 3)"},
         {{{0, 3}, {22, 3}}},
         {MARK_NONE}},
        {"no pill", without_pills(), {"the maze holds no pill"}, {{}}, {MARK_NONE}},
        {"walled-in start: its pills are not listed again", with_cells({{10, 7, '#'}, {12, 7, '#'}}),
         {"Chompa's start (11, 7) is walled in: Chompa cannot move from it",
          "ghost 1 spawn is not connected to Chompa's start", "ghost 2 spawn is not connected to Chompa's start",
          "ghost 3 spawn is not connected to Chompa's start", "ghost 4 spawn is not connected to Chompa's start"},
         {{{11, 7}}, {{8, 4}, {11, 7}}, {{10, 4}, {11, 7}}, {{12, 4}, {11, 7}}, {{14, 4}, {11, 7}}},
         {MARK_START, MARK_GHOST, MARK_GHOST, MARK_GHOST, MARK_GHOST}},
        {"a pill out of reach", with_cells({{2, 11, '#'}, {4, 11, '#'}}),
         {"pill (3, 11) cannot be reached from Chompa's start"},
         {{{3, 11}}},
         {MARK_NONE}},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        // These mazes parse although most of them are unplayable: judging is a separate step that
        // works on the finished LEVEL.
        const std::vector<MAZE_PROBLEM> problems = maze_problems(parse_ok(join(c.lines)));
        // Has to stop the case on a mismatch, since the loop below uses i to index the expected
        // lists as well.
        ASSERT_EQ(problems.size(), c.texts.size());
        for (size_t i = 0; i < problems.size(); i++) {
            EXPECT_EQ(problems[i].text, c.texts[i]);
            EXPECT_EQ(problems[i].mark, c.marks[i]) << problems[i].text;
            // The order of the cells is checked too: a cut-off ghost names its spawn first and
            // Chompa's start second.
            ASSERT_EQ(problems[i].cells.size(), c.cells[i].size()) << problems[i].text;
            for (size_t k = 0; k < c.cells[i].size(); k++) {
                EXPECT_EQ(problems[i].cells[k].x, c.cells[i][k].x) << problems[i].text;
                EXPECT_EQ(problems[i].cells[k].y, c.cells[i][k].y) << problems[i].text;
            }
        }
    }
}

TEST(MazeProblems, TellWhichGhostOrTeleportTheyConcern)
{
    LEVEL lv = parse_ok(join(BASE));
    // Changes the parsed LEVEL directly, so the judge is tested without text lines or columns. The
    // second teleport moves onto the pickup at (11, 1).
    lv.teleport[1] = lv.pickup;
    lv.ghost[2] = {0, 0};  // a wall
    const std::vector<MAZE_PROBLEM> problems = maze_problems(lv);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].text, "ghost 3 spawn is on a wall");
    EXPECT_EQ(problems[0].mark, MARK_GHOST);
    // The index counts from 0 while the text counts from 1, so "ghost 3" is entry 2 of lv.ghost.
    // For teleports the text gives no number, and the index is the only way to tell which of the
    // two is meant.
    EXPECT_EQ(problems[0].index, 2);
    EXPECT_EQ(problems[1].text, "teleport cell is the pickup cell, where it would never teleport");
    EXPECT_EQ(problems[1].mark, MARK_TELEPORT);
    EXPECT_EQ(problems[1].index, 1);
}

// ---------------------------------------------------------------- decompiling

TEST(DecompileLevel, RoundTripGivesTheSameMaze)
{
    const std::vector<std::vector<std::string>> mazes = {
        BASE,
        with_cells({{5, 5, '_'}, {15, 5, '_'}}),  // no teleports
        append(with_cells({{11, 7, '.'}}), "start 11 7"),  // start on a pill
    };
    for (const auto &maze : mazes) {
        std::vector<uint8_t> file, again;
        std::string text, errors;
        ASSERT_TRUE(compile_level_text(join(maze), "maze.txt", file, errors)) << errors;
        ASSERT_TRUE(decompile_level(file, "maze.vnt", text, errors)) << errors;
        expect_same_maze(parse_ok(join(maze)), parse_ok(text));
        ASSERT_TRUE(compile_level_text(text, "again.txt", again, errors)) << errors << text;
        EXPECT_EQ(file, again);
    }
}

TEST(DecompileLevel, ReadsVersion2Files)
{
    std::vector<uint8_t> v3, v2;
    std::string text, errors;
    ASSERT_TRUE(compile_level_text(join(BASE), "maze.txt", v3, errors)) << errors;
    // version 2: no teleports, three bytes a cell
    v2.assign(v3.begin(), v3.begin() + 20);
    // The first 20 bytes, up to and including the pickup, are laid out alike in both versions, so
    // only the version number changes. The background then moves from byte 24 to byte 20, where
    // version 3 has its teleports.
    v2[5] = 2;
    v2.push_back(v3[24]);
    // Keeps the first three of each cell's four bytes. Cell 1, for example, is copied from bytes
    // 29 to 31, and byte 32 is dropped.
    for (int cell = 0; cell < MAPX * MAPY; cell++)
        v2.insert(v2.end(), v3.begin() + 25 + cell * 4, v3.begin() + 25 + cell * 4 + 3);
    // The pill count is the last two bytes in both versions. In all that makes 20 + 1 + 391 * 3 +
    // 2 = 1196 bytes.
    v2.insert(v2.end(), v3.end() - 2, v3.end());
    ASSERT_EQ(v2.size(), (size_t)LEVEL_FILE_SIZE_OLD);

    ASSERT_TRUE(decompile_level(v2, "old.vnt", text, errors)) << errors;
    EXPECT_NE(text.find("version 2"), std::string::npos);
    const LEVEL old_maze = parse_ok(text);
    LEVEL expected = parse_ok(join(BASE));
    // Version 2 has no room for teleports, so both must come back as absent and the cells where
    // they stood as plain floor. The map is indexed row first: map[5][15] is cell (15, 5).
    expected.teleport[0] = expected.teleport[1] = {NO_TELEPORT, NO_TELEPORT};
    expected.map[5][5] = expected.map[5][15] = TILE{0, false, false, false};
    expect_same_maze(old_maze, expected);
}

TEST(DecompileLevel, RefusesWhatTheGameRefuses)
{
    std::vector<uint8_t> file;
    std::string text, errors;
    ASSERT_TRUE(compile_level_text(join(BASE), "maze.txt", file, errors)) << errors;
    // Cuts the file inside the grid but leaves the header whole, so the version can still be read
    // and the message can name the length a version 3 file should have.
    file.resize(1500);
    EXPECT_FALSE(decompile_level(file, "cut.vnt", text, errors));
    EXPECT_NE(errors.find("cut.vnt: the file is 1500 bytes long, a version 3 level file is 1591"),
              std::string::npos)
        << errors;
    errors.clear();
    // Byte 5 holds a valid version number, but the five letters before it are not the "Kelpo" of a
    // level file. The data is far too short as well, yet the message must say that it is no level
    // file.
    const std::vector<uint8_t> not_level = {'H', 'e', 'l', 'l', 'o', 3, 0};
    EXPECT_FALSE(decompile_level(not_level, "other.vnt", text, errors));
    EXPECT_NE(errors.find("other.vnt: not a level file"), std::string::npos) << errors;
}

// ---------------------------------------------------------------- validating files

TEST(ValidateLevelFile, AcceptsACompiledMaze)
{
    std::vector<uint8_t> file;
    std::string errors;
    ASSERT_TRUE(compile_level_text(join(BASE), "maze.txt", file, errors)) << errors;
    EXPECT_TRUE(validate_level_file(file, "maze.vnt", errors)) << errors;
}

TEST(ValidateLevelFile, RefusesAWrongPillCount)
{
    std::vector<uint8_t> file;
    std::string errors;
    ASSERT_TRUE(compile_level_text(join(BASE), "maze.txt", file, errors)) << errors;
    // The true count has to be read before the two bytes are overwritten, because the expected
    // message names both numbers.
    const int pills = file[1589] | (file[1590] << 8);
    file[1589] = 3;
    file[1590] = 0;
    EXPECT_FALSE(validate_level_file(file, "maze.vnt", errors));
    EXPECT_NE(errors.find("maze.vnt:7:1: the file stores 3 pills but its maze holds " + std::to_string(pills)),
              std::string::npos)
        << errors;
}

TEST(ValidateLevelFile, JudgesTheMazeOfTheFile)
{
    std::vector<uint8_t> file;
    std::string errors;
    ASSERT_TRUE(compile_level_text(join(BASE), "maze.txt", file, errors)) << errors;
    // Picture 0 turns the wall into floor. The cell's pill flag was 0 already, so the stored count
    // still agrees with the grid and the complaint is about the edge.
    file[cell_offset(22, 3)] = 0;  // open the right edge of row 3; its partner stays a wall
    EXPECT_FALSE(validate_level_file(file, "maze.vnt", errors));
    EXPECT_NE(errors.find("open edge cell (22, 3) has a wall across the wrap at (0, 3)"), std::string::npos)
        << errors;
}

// ---------------------------------------------------------------- the stock mazes

TEST(StockMazes, CompileAndComeBackUnchanged)
{
    const char *source = getenv("VANTOR_SOURCE_DIR");
    // Must stop the test here: building a std::string from a null pointer below would be undefined
    // behaviour.
    ASSERT_NE(source, nullptr) << "VANTOR_SOURCE_DIR is not set";
    std::vector<std::string> names;
    // Pads the number to three digits, giving level001 to level040. With the four bonus mazes that
    // makes 44 files.
    for (int n = 1; n <= 40; n++)
        names.push_back("level" + std::string(n < 10 ? "00" : "0") + std::to_string(n));
    for (int n = 1; n <= 4; n++)
        names.push_back("bonus00" + std::to_string(n));
    for (const std::string &name : names) {
        std::ifstream in(std::string(source) + "/pack/levels/" + name + ".txt");
        ASSERT_TRUE(in) << name;
        std::stringstream text;
        text << in.rdbuf();
        std::vector<uint8_t> file, again;
        std::string back, errors;
        ASSERT_TRUE(compile_level_text(text.str(), name + ".txt", file, errors)) << errors;
        // Byte 6 is the validated mark, which comes from the text's own "validated yes" line.
        EXPECT_EQ(file[6], 1) << name << " is not marked validated";
        ASSERT_TRUE(decompile_level(file, name + ".vnt", back, errors)) << errors;
        ASSERT_TRUE(compile_level_text(back, name + ".back", again, errors)) << errors;
        // The texts may differ, for instance in spacing, but the files compiled from them may not.
        EXPECT_EQ(file, again) << name;
    }
}

}  // namespace
