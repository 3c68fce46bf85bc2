// Level files: load_map from the pack and from the Custom folder, with every file made here as bytes.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_physfs.h>
#include <physfs.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "level_text.h"
#include "vnt_level_file.h"
#include "vnt_main.h"
#include "vnt_media.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- level files as bytes

struct FILE_SPEC {
    // The five letters are written with no terminator or length, so the version byte sits at
    // offset 5 as long as the id stays five letters long.
    std::string id = "Kelpo";
    uint8_t version = 3;
    uint8_t validated = 1;
    uint8_t line_set = 2;
    uint8_t player[2] = {11, 9};
    // Four ghosts as x, y pairs: ghost i stands at ghost[2 * i], ghost[2 * i + 1], so the last one
    // is at (13, 7).
    uint8_t ghost[8] = {9, 7, 10, 7, 12, 7, 13, 7};
    uint8_t pickup[2] = {11, 11};
    // Two x, y pairs, (1, 5) and (21, 5). Only a version above 2 writes them, and all four bytes
    // at 99 mean a level without teleports.
    uint8_t teleport[4] = {1, 5, 21, 5};
    uint8_t background = 7;
    // Row by row, so cell (x, y) is at y * MAPX + x. The maze is 23 by 17, which makes 391 cells.
    std::array<std::array<uint8_t, 4>, MAPX * MAPY> cells{};  // tile, pill, power pill, protected
    // The count as stored in the file, kept apart from the cells so that a test can make the two
    // disagree.
    uint16_t pills = 0;
};

// A maze with a walled border, a pill on every third cell inside, power pills in the corners,
// one protected cell and a stored count that matches.
FILE_SPEC spec_with_maze()
{
    FILE_SPEC s;
    int pills = 0;
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            auto &c = s.cells[y * MAPX + x];
            if (x == 0 || y == 0 || x == MAPX - 1 || y == MAPY - 1) {
                // The border pictures run from 1 to 16, the highest a cell without a pill may
                // have.
                c = {(uint8_t)(1 + (x + y) % 16), 0, 0, 0};
            } else if ((x == 1 || x == MAPX - 2) && (y == 1 || y == MAPY - 2)) {
                // The corners are tested before the every-third rule because (21, 15) meets both:
                // 36 divides by 3, and it must be a power pill counted once.
                c = {30, 1, 1, 0};
                pills++;
            } else if ((x + y) % 3 == 0) {
                // Seven cells in each of the 15 inner rows fit this rule, 105 in all. One of them
                // is the corner (21, 15), and the other three corners bring the count to 108.
                c = {(uint8_t)(1 + (x * y) % 24), 1, 0, 0};
                pills++;
            }
        }
    }
    // Cell (4, 3) is plain floor, as 4 + 3 does not divide by 3, so only its protected flag sets
    // it apart from an empty cell.
    s.cells[3 * MAPX + 4][3] = 1;
    s.pills = (uint16_t)pills;
    return s;
}

// Writes the fields in file order. Version 3 takes 25 header bytes, 391 cells of 4 and the 2-byte
// count, 1591 in all; older versions take 21, 391 cells of 3 and 2, which is 1196.
std::vector<uint8_t> level_bytes(const FILE_SPEC &s)
{
    std::vector<uint8_t> b(s.id.begin(), s.id.end());
    b.push_back(s.version);
    b.push_back(s.validated);
    b.push_back(s.line_set);
    b.insert(b.end(), s.player, s.player + 2);
    b.insert(b.end(), s.ghost, s.ghost + 8);
    b.insert(b.end(), s.pickup, s.pickup + 2);
    // The same test decides the teleports here and the fourth byte of each cell below. A version 4
    // spec therefore gets the long layout, and its version byte is the only thing wrong with it.
    if (s.version > 2)
        b.insert(b.end(), s.teleport, s.teleport + 4);
    b.push_back(s.background);
    for (const auto &c : s.cells)
        b.insert(b.end(), c.begin(), c.begin() + (s.version > 2 ? 4 : 3));
    // Low byte first: 108 pills become 6C 00.
    b.push_back((uint8_t)(s.pills & 0xff));
    b.push_back((uint8_t)(s.pills >> 8));
    return b;
}

// ASSERT_TRUE needs a function that returns void, and it leaves only this function: the calling
// test runs on with the failure recorded.
void write_file(const std::string &path, const std::vector<uint8_t> &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), (std::streamsize)bytes.size());
    ASSERT_TRUE(out.good()) << path;
}

// The console lines with the source line numbers taken out.
std::string console(const std::function<void()> &run)
{
    // Captures cannot be nested, so the code passed in must not call console itself. It returns
    // nothing; callers get the result of load_map out through a captured variable.
    testing::internal::CaptureStdout();
    run();
    // Pushes out what stdio still holds before the captured text is read.
    fflush(stdout);
    // The expected texts can then say vnt_main(N) and stay right when code moves inside the
    // loader's source.
    return std::regex_replace(testing::internal::GetCapturedStdout(), std::regex("vnt_main\\(\\d+\\)"),
                              "vnt_main(N)");
}

// Fills the record with a pattern that no test expects in a field, so that a field the loader
// leaves out shows up instead of passing as a lucky zero.
LEVEL filled_record()
{
    LEVEL lv;
    memset(&lv, 0xAB, sizeof lv);
    return lv;
}

// Compares raw bytes, padding included, so it only suits a record and its own earlier copy, not
// two records that were filled in separately.
bool same_record(const LEVEL &a, const LEVEL &b)
{
    return memcmp(&a, &b, sizeof(LEVEL)) == 0;
}

// Stops at the first wrong cell, so a shifted grid gives one failure and not hundreds. For
// versions up to 2 each is_protected must be false, even at (4, 3), where the spec sets the flag
// but the file has no byte for it.
void expect_grid(const LEVEL &lv, const FILE_SPEC &s)
{
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            const auto &c = s.cells[y * MAPX + x];
            const TILE &t = lv.map[y][x];
            ASSERT_TRUE(t.tile == c[0] && t.is_pill == (c[1] != 0) && t.is_powerpill == (c[2] != 0) &&
                        t.is_protected == (s.version > 2 && c[3] != 0))
                << "cell (" << x << ", " << y << ")";
        }
    }
}

// ---------------------------------------------------------------- fixture

// Every test runs in a fresh working folder holding "Levels" and "Custom"; with the standard file
// interface selected, "Levels/" is read from that folder as the pack's would be.
class LoadMap : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(al_init()); }

    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/vnt_map_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // Taken before the working folder changes, since TearDown has to return there.
        old_dir = fs::current_path();
        fs::create_directories(dir / "Levels");
        fs::create_directories(dir / "Custom");
        // load_map opens "Levels/..." and "Custom/..." as relative paths, so the working folder
        // decides which files it finds.
        fs::current_path(dir);
        al_set_standard_file_interface();
        // While game_loaded is set, load_map keeps the maze already in the record. It is a global,
        // so it is cleared before and after each test.
        game_loaded = false;
        saved_max_linesets = max_linesets;
    }

    void TearDown() override
    {
        // A test that stops at a failed ASSERT may leave the PhysFS interface selected; the next
        // test must not inherit it.
        al_set_standard_file_interface();
        game_loaded = false;
        max_linesets = saved_max_linesets;
        // Leave the folder before deleting it, or the process would stand in one that no longer
        // exists and the next SetUp could not read its current path.
        fs::current_path(old_dir);
        fs::remove_all(dir);
    }

    // Builds a full path from dir, and replaces a file of the same name, which lets a test write
    // one level several times.
    void put(const std::string &path, const std::vector<uint8_t> &bytes) { write_file((dir / path).string(), bytes); }

    fs::path dir, old_dir;
    int saved_max_linesets = 100;
};

// ---------------------------------------------------------------- good files

TEST_F(LoadMap, ReadsEveryFieldOfAVersion3File)
{
    const FILE_SPEC s = spec_with_maze();
    put("Levels/level001.vnt", level_bytes(s));
    LEVEL lv = filled_record();
    bool ok = false;
    const std::string out = console([&] { ok = load_map(&lv, "level001.vnt", false); });
    ASSERT_TRUE(ok);
    EXPECT_EQ(out, "filepath = \"Levels/level001.vnt\"\n");
    EXPECT_STREQ(lv.map_id, "Kelpo");
    EXPECT_EQ(lv.map_ver, 3);
    EXPECT_TRUE(lv.validated);
    // The set survives as 2 only while max_linesets is above 2; otherwise the loader would turn it
    // into 0.
    EXPECT_EQ(lv.line_set, 2);
    EXPECT_EQ(lv.player.x, 11);
    EXPECT_EQ(lv.player.y, 9);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(lv.ghost[i].x, s.ghost[2 * i]);
        EXPECT_EQ(lv.ghost[i].y, s.ghost[2 * i + 1]);
    }
    EXPECT_EQ(lv.pickup.x, 11);
    EXPECT_EQ(lv.pickup.y, 11);
    EXPECT_EQ(lv.teleport[0].x, 1);
    EXPECT_EQ(lv.teleport[0].y, 5);
    EXPECT_EQ(lv.teleport[1].x, 21);
    EXPECT_EQ(lv.teleport[1].y, 5);
    EXPECT_EQ(lv.background, 7);
    expect_grid(lv, s);
    // The one protected cell of the maze, checked by name so that the grid comparison cannot pass
    // with the flag false everywhere.
    EXPECT_TRUE(lv.map[3][4].is_protected);
    EXPECT_EQ(lv.pills, s.pills);
}

// A stored count that disagrees with the maze would make a level that can never be finished (or
// one that ends with pills left): the pills are counted from the cells, in the pack and on disk.
TEST_F(LoadMap, CountsThePillsFromTheCells)
{
    FILE_SPEC s = spec_with_maze();
    const int on_cells = s.pills;
    // Makes sure that the stored counts 3 and 0 below really differ from the true one.
    ASSERT_GT(on_cells, 5);
    for (const char *where : {"Levels", "Custom"}) {
        // With 108 pills in the cells, the file claims 3, 0 and 148, and each load must still give
        // 108.
        for (int stored : {3, 0, on_cells + 40}) {
            s.pills = stored;
            put(std::string(where) + "/level001.vnt", level_bytes(s));
            LEVEL lv{};
            ASSERT_TRUE(load_map(&lv, "level001.vnt", std::string(where) == "Custom")) << where;
            EXPECT_EQ(lv.pills, on_cells) << where << ", stored " << stored;
        }
    }
}

TEST_F(LoadMap, ReadsAnyNonZeroBooleanAsTrue)
{
    FILE_SPEC s = spec_with_maze();
    s.validated = 7;
    // 2 and 200 have their lowest bit clear and none of the flags equals 1, so a loader that
    // compared with 1 or looked at one bit would fail here.
    s.cells[2 * MAPX + 2] = {5, 2, 9, 200};
    put("Levels/level001.vnt", level_bytes(s));
    LEVEL lv{};
    ASSERT_TRUE(load_map(&lv, "level001.vnt", false));
    EXPECT_TRUE(lv.validated);
    EXPECT_TRUE(lv.map[2][2].is_pill);
    EXPECT_TRUE(lv.map[2][2].is_powerpill);
    EXPECT_TRUE(lv.map[2][2].is_protected);
}

class OldVersions : public LoadMap, public ::testing::WithParamInterface<int> {};

TEST_P(OldVersions, HaveNoTeleportsAndNoProtectedCells)
{
    FILE_SPEC s = spec_with_maze();
    s.version = (uint8_t)GetParam();
    const std::vector<uint8_t> bytes = level_bytes(s);
    // 21 header bytes, 391 cells of 3 bytes and the 2-byte count. This checks the test's own
    // writer before the loader is judged by it.
    ASSERT_EQ(bytes.size(), 1196u);
    put("Levels/level002.vnt", bytes);
    LEVEL lv = filled_record();
    ASSERT_TRUE(load_map(&lv, "level002.vnt", false));
    EXPECT_EQ(lv.map_ver, GetParam());
    EXPECT_STREQ(lv.map_id, "Kelpo");
    // The file has no teleport bytes, so the loader must fill in 99 itself; the 0xAB pattern would
    // show if it left them alone.
    for (const MAP &t : lv.teleport) {
        EXPECT_EQ(t.x, 99);
        EXPECT_EQ(t.y, 99);
    }
    EXPECT_EQ(lv.background, 7);
    expect_grid(lv, s);  // every is_protected false
    EXPECT_EQ(lv.pills, s.pills);
}

INSTANTIATE_TEST_SUITE_P(Versions, OldVersions, ::testing::Values(0, 1, 2));

TEST_F(LoadMap, IgnoresBytesAfterTheMaze)
{
    FILE_SPEC s = spec_with_maze();
    s.version = 2;
    std::vector<uint8_t> bytes = level_bytes(s);
    // 1700 is more than even a version 3 file needs, so this also shows that the version byte, not
    // the file's length, picks the layout.
    bytes.resize(1700, 0xEE);
    put("Levels/level001.vnt", bytes);
    LEVEL lv{};
    ASSERT_TRUE(load_map(&lv, "level001.vnt", false));
    EXPECT_EQ(lv.pills, s.pills);
}

// ---------------------------------------------------------------- refused files

struct REFUSED_CASE {
    const char *what;
    // A function, so the bytes are made when the case runs and not while the cases are being
    // registered.
    std::function<std::vector<uint8_t>()> bytes;
    std::string said;  // the console lines after the file's path
};

std::string wrong_id(const std::string &id)
{
    return "vnt_main(N): Invalid map type or version.\nMap id was \"" + id + "\", expected \"Kelpo\".\n";
}

std::string wrong_version(int version)
{
    return "vnt_main(N): Invalid map type or version.\nMap version was " + std::to_string(version) +
           ", expected 0 to 3.\n";
}

// The path is part of the text, so this only fits a test that loads level003.vnt from the pack.
std::string too_short(size_t size, int version, size_t needed)
{
    return "vnt_main(N): \"Levels/level003.vnt\" is not a usable level: the file is " + std::to_string(size) +
           " bytes long, a version " + std::to_string(version) + " level file is " + std::to_string(needed) + ".\n";
}

class RefusedHeaders : public LoadMap, public ::testing::WithParamInterface<REFUSED_CASE> {};

TEST_P(RefusedHeaders, LeaveTheRecordAndSayWhatWasRead)
{
    const REFUSED_CASE &c = GetParam();
    put("Levels/level003.vnt", c.bytes());
    LEVEL lv = filled_record();
    const LEVEL before = lv;
    bool ok = true;
    const std::string out = console([&] { ok = load_map(&lv, "level003.vnt", false); });
    EXPECT_FALSE(ok) << c.what;
    EXPECT_TRUE(same_record(lv, before)) << c.what;
    // The whole output is compared, so an additional line fails as well as a wrong one.
    EXPECT_EQ(out, "filepath = \"Levels/level003.vnt\"\n" + c.said) << c.what;
}

// The id must have five letters, or everything after it shifts and another check than the intended
// one may answer.
std::vector<uint8_t> with_header(const char *id, uint8_t version)
{
    FILE_SPEC s = spec_with_maze();
    s.id = id;
    s.version = version;
    return level_bytes(s);
}

// The size should be below the full length: resize would pad a longer one with zeros.
std::vector<uint8_t> cut(uint8_t version, size_t size)
{
    FILE_SPEC s = spec_with_maze();
    s.version = version;
    std::vector<uint8_t> b = level_bytes(s);
    b.resize(size);
    return b;
}

std::vector<uint8_t> version3_header_old_length()
{
    FILE_SPEC s = spec_with_maze();
    s.version = 2;
    std::vector<uint8_t> b = level_bytes(s);
    // Offset 5 is the version byte, right after the id. The file stays 1196 bytes long but now
    // claims a layout that needs 1591.
    b[5] = 3;
    return b;
}

// The cases fix the order of the checks: id, then version, then length. An empty file and a
// four-byte one are therefore reported by the id that was read, and a six-byte file, which holds
// both id and version, is the shortest here to be told its length.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedHeaders,
    ::testing::Values(REFUSED_CASE{"version 4", [] { return with_header("Kelpo", 4); }, wrong_version(4)},
                      REFUSED_CASE{"version 255", [] { return with_header("Kelpo", 255); }, wrong_version(255)},
                      REFUSED_CASE{"other id", [] { return with_header("Kelpa", 3); }, wrong_id("Kelpa")},
                      REFUSED_CASE{"id in capitals", [] { return with_header("KELPO", 1); }, wrong_id("KELPO")},
                      REFUSED_CASE{"empty file", [] { return std::vector<uint8_t>{}; }, wrong_id("")},
                      REFUSED_CASE{"four bytes", [] { return cut(3, 4); }, wrong_id("Kelp")},
                      REFUSED_CASE{"header only", [] { return cut(3, 6); }, too_short(6, 3, 1591)},
                      REFUSED_CASE{"version 2 one byte short", [] { return cut(2, 1195); }, too_short(1195, 2, 1196)},
                      REFUSED_CASE{"version 3 one byte short", [] { return cut(3, 1590); }, too_short(1590, 3, 1591)},
                      REFUSED_CASE{"version 3 header on a version 2 body", version3_header_old_length,
                                   too_short(1196, 3, 1591)}));

struct RANGE_CASE {
    const char *what;
    // Edits a good spec, so that the one changed value alone decides the result.
    std::function<void(FILE_SPEC &)> change;
    bool accepted;
};

class ValueRanges : public LoadMap, public ::testing::WithParamInterface<RANGE_CASE> {};

// Values the drawing or the rules would index with must fit what they index.
TEST_P(ValueRanges, RefuseWhatTheGameCannotShow)
{
    const RANGE_CASE &c = GetParam();
    FILE_SPEC s = spec_with_maze();
    c.change(s);
    put("Levels/level004.vnt", level_bytes(s));
    LEVEL lv = filled_record();
    const LEVEL before = lv;
    // Starts as the opposite of the expected answer, so the check passes only if the call really
    // set it.
    bool ok = !c.accepted;
    const std::string out = console([&] { ok = load_map(&lv, "level004.vnt", false); });
    EXPECT_EQ(ok, c.accepted) << c.what;
    if (c.accepted) {
        EXPECT_EQ(out, "filepath = \"Levels/level004.vnt\"\n") << c.what;
    } else {
        EXPECT_TRUE(same_record(lv, before)) << c.what;
        // rfind with position 0 matches only at the very start. The reason after the colon is left
        // open here and printed if the check fails.
        EXPECT_EQ(out.rfind("filepath = \"Levels/level004.vnt\"\n"
                            "vnt_main(N): \"Levels/level004.vnt\" is not a usable level: ",
                            0),
                  0u)
            << c.what << "\n" << out;
    }
}

// The cases sit on either side of each limit: columns 0 to 22, rows 0 to 16, backgrounds up to 19,
// pictures up to 16 without a pill and 1 to 40 with one. Teleports are either all 99 or all inside
// the maze. Cell 30 is (7, 1), plain floor in the good maze, so a case can turn it into a pill.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueRanges,
    ::testing::Values(
        RANGE_CASE{"start column 23", [](FILE_SPEC &s) { s.player[0] = 23; }, false},
        RANGE_CASE{"start row 17", [](FILE_SPEC &s) { s.player[1] = 17; }, false},
        RANGE_CASE{"start in the last open cell", [](FILE_SPEC &s) { s.player[0] = 21, s.player[1] = 15; }, true},
        RANGE_CASE{"ghost 4 row 200", [](FILE_SPEC &s) { s.ghost[7] = 200; }, false},
        RANGE_CASE{"pickup at the no-teleport value", [](FILE_SPEC &s) { s.pickup[0] = s.pickup[1] = 99; }, false},
        RANGE_CASE{"no teleports", [](FILE_SPEC &s) { memset(s.teleport, 99, 4); }, true},
        RANGE_CASE{"teleport column 99 only", [](FILE_SPEC &s) { s.teleport[0] = 99; }, false},
        RANGE_CASE{"teleport outside", [](FILE_SPEC &s) { s.teleport[2] = 23; }, false},
        RANGE_CASE{"one teleport", [](FILE_SPEC &s) { s.teleport[2] = s.teleport[3] = 99; }, false},
        RANGE_CASE{"background 19", [](FILE_SPEC &s) { s.background = 19; }, true},
        RANGE_CASE{"background 20", [](FILE_SPEC &s) { s.background = 20; }, false},
        RANGE_CASE{"wall tile 16", [](FILE_SPEC &s) { s.cells[0] = {16, 0, 0, 0}; }, true},
        RANGE_CASE{"wall tile 17", [](FILE_SPEC &s) { s.cells[0] = {17, 0, 0, 0}; }, false},
        RANGE_CASE{"pill picture 40", [](FILE_SPEC &s) { s.cells[30] = {40, 1, 0, 0}; }, true},
        RANGE_CASE{"pill picture 41", [](FILE_SPEC &s) { s.cells[30] = {41, 1, 0, 0}; }, false},
        RANGE_CASE{"pill picture 0", [](FILE_SPEC &s) { s.cells[30] = {0, 1, 1, 0}; }, false},
        RANGE_CASE{"power flag on a floor cell", [](FILE_SPEC &s) { s.cells[30] = {0, 0, 1, 0}; }, true}));

// The game refuses a maze the level tool refuses, in the tool's own words, which name the cell.
TEST_F(LoadMap, RefusesWhatTheLevelToolRefuses)
{
    // Each change leaves the values in range and breaks a rule about the maze as a whole. For
    // example, opening (0, 5) alone fails because a step off the left edge comes out at (22, 5),
    // still a wall.
    struct {
        const char *what;
        std::function<void(FILE_SPEC &)> change;
        const char *message;  // empty: accepted
    } cases[] = {
        {"row open at column 0, wall at column 22", [](FILE_SPEC &s) { s.cells[5 * MAPX + 0] = {0, 0, 0, 0}; },
         "open edge cell (0, 5) has a wall across the wrap at (22, 5)"},
        {"column open at row 16, wall at row 0", [](FILE_SPEC &s) { s.cells[16 * MAPX + 7] = {3, 1, 0, 0}; },
         "open edge cell (7, 16) has a wall across the wrap at (7, 0)"},
        {"a tunnel open at both ends",
         [](FILE_SPEC &s) { s.cells[5 * MAPX + 0] = s.cells[5 * MAPX + 22] = {0, 0, 0, 0}; }, ""},
        {"one teleport cell", [](FILE_SPEC &s) { s.teleport[0] = s.teleport[1] = 99; },
         "teleport cell (21, 5) has no partner: teleports come in pairs"},
        // levels that load but could never be finished
        {"no pill",
         [](FILE_SPEC &s) {
             // Power pills carry the pill flag too, so they go as well, while walls have it clear
             // and stay.
             for (auto &c : s.cells)
                 if (c[1])
                     c = {0, 0, 0, 0};
             // Keeps the stored count in step, so the empty maze is the only thing to object to.
             s.pills = 0;
         },
         "the maze holds no pill"},
        {"start in the tunnel at column 0",
         [](FILE_SPEC &s) {
             // Both ends are opened so that the wrap rule is met and the start cell is the only
             // fault left.
             s.cells[5 * MAPX + 0] = s.cells[5 * MAPX + 22] = {0, 0, 0, 0};
             s.player[0] = 0, s.player[1] = 5;
         },
         "Chompa's start (0, 5) is in the edge column, where Chompa can never turn off its row: put it in "
         "columns 1 to 21"},
        {"walled-in start",
         [](FILE_SPEC &s) {
             // Walls on the four neighbours of (11, 9); the start itself stays open. No pill can
             // be reached then either, but the message expected is the one about the start.
             s.cells[9 * MAPX + 10] = s.cells[9 * MAPX + 12] = s.cells[8 * MAPX + 11] =
                 s.cells[10 * MAPX + 11] = {1, 0, 0, 0};
         },
         "Chompa's start (11, 9) is walled in: Chompa cannot move from it"},
        {"a power pill walled into its corner",
         [](FILE_SPEC &s) { s.cells[1 * MAPX + 2] = s.cells[2 * MAPX + 1] = {1, 0, 0, 0}; },
         "power pill (1, 1) cannot be reached from Chompa's start"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FILE_SPEC s = spec_with_maze();
        c.change(s);
        const std::vector<uint8_t> bytes = level_bytes(s);
        put("Levels/level008.vnt", bytes);
        LEVEL lv = filled_record();
        const LEVEL before = lv;
        bool ok = false;
        const std::string out = console([&] { ok = load_map(&lv, "level008.vnt", false); });
        std::string tool_says;
        // The tool gets the very bytes the game has just read, so a difference in the answers
        // comes from the rules and not from the file.
        const bool tool_ok = validate_level_file(bytes, "level008.vnt", tool_says);
        const std::string message = c.message;
        if (message.empty()) {
            EXPECT_TRUE(ok) << out;
            // For an accepted maze the tool only has to be silent about the wrap; its overall
            // verdict is not checked.
            EXPECT_EQ(tool_says.find("across the wrap"), std::string::npos) << tool_says;
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_FALSE(tool_ok);
        EXPECT_TRUE(same_record(lv, before));
        // The game must give this reason alone, up to the full stop and line end, while the tool's
        // text only has to contain it.
        EXPECT_NE(out.find("is not a usable level: " + message + ".\n"), std::string::npos) << out;
        EXPECT_NE(tool_says.find(message), std::string::npos) << tool_says;
    }
}

TEST_F(LoadMap, RefusesAValueInAVersion2File)
{
    FILE_SPEC s = spec_with_maze();
    s.version = 2;
    // The last cell, (22, 16), holds a wall picture far above 16. As the record must come back
    // unchanged, the loader has to check the maze to its end before it stores anything in the
    // caller's record.
    s.cells[MAPX * MAPY - 1] = {200, 0, 0, 0};
    put("Levels/level005.vnt", level_bytes(s));
    LEVEL lv = filled_record();
    const LEVEL before = lv;
    EXPECT_FALSE(load_map(&lv, "level005.vnt", false));
    EXPECT_TRUE(same_record(lv, before));
}

// ---------------------------------------------------------------- line sets

struct LINE_SET_CASE {
    int in_file;
    // The number of sets, put into max_linesets. Sets count from 0, so with 12 available 11 is
    // kept and 12 becomes 0.
    int available;
    int loaded;
};

class LineSets : public LoadMap, public ::testing::WithParamInterface<LINE_SET_CASE> {};

TEST_P(LineSets, UnavailableOnesBecomeTheFirst)
{
    const LINE_SET_CASE &c = GetParam();
    max_linesets = c.available;
    FILE_SPEC s = spec_with_maze();
    s.line_set = (uint8_t)c.in_file;
    put("Levels/level006.vnt", level_bytes(s));
    LEVEL lv{};
    ASSERT_TRUE(load_map(&lv, "level006.vnt", false));
    EXPECT_EQ(lv.line_set, c.loaded);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineSets,
                         ::testing::Values(LINE_SET_CASE{200, 100, 0}, LINE_SET_CASE{200, 12, 0},
                                           LINE_SET_CASE{12, 12, 0}, LINE_SET_CASE{11, 12, 11},
                                           LINE_SET_CASE{99, 100, 99}, LINE_SET_CASE{100, 100, 0}));

// ---------------------------------------------------------------- resuming a saved game

TEST_F(LoadMap, ResumedGameKeepsItsMazeAndTakesOnlyTheHeader)
{
    // the saved maze: the file's with all but five pills eaten
    FILE_SPEC s = spec_with_maze();
    put("Levels/level007.vnt", level_bytes(s));
    LEVEL lv{};
    // Loaded with game_loaded still false, because only then does the maze come from the file.
    ASSERT_TRUE(load_map(&lv, "level007.vnt", false));
    int left = 0;
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            TILE &t = lv.map[y][x];
            // The count goes up only on pill cells, as && stops early on the others. The first
            // five in row order stay, (1, 1), (2, 1), (5, 1), (8, 1) and (11, 1), and the rest
            // become bare floor.
            if (t.is_pill && ++left > 5)
                t = TILE{0, false, false, false};
        }
    }
    lv.pills = 5;
    const LEVEL before = lv;
    // The file now differs from the record in three header values, so each one shows whether it
    // was read again.
    s.line_set = 9;
    s.background = 3;
    s.player[0] = 4;
    put("Levels/level007.vnt", level_bytes(s));

    // Set only after the first load. From here load_map must take the header from the file and
    // leave map and pills as they are.
    game_loaded = true;
    ASSERT_TRUE(load_map(&lv, "level007.vnt", false));
    EXPECT_EQ(lv.line_set, 9);
    EXPECT_EQ(lv.background, 3);
    EXPECT_EQ(lv.player.x, 4);
    EXPECT_EQ(lv.teleport[1].x, 21);
    EXPECT_EQ(memcmp(lv.map, before.map, sizeof lv.map), 0);
    // Still the five that are left, neither the 108 stored in the file nor a new count of its
    // cells.
    EXPECT_EQ(lv.pills, 5);
}

TEST_F(LoadMap, ResumedGameStillRefusesABrokenFile)
{
    LEVEL lv = filled_record();
    const LEVEL before = lv;
    // 1000 bytes hold the whole header but only part of the maze. A resumed game does not use the
    // file's maze, and yet the length is still checked.
    put("Levels/level007.vnt", cut(3, 1000));
    game_loaded = true;
    EXPECT_FALSE(load_map(&lv, "level007.vnt", false));
    EXPECT_TRUE(same_record(lv, before));
}

// ---------------------------------------------------------------- where files come from

TEST_F(LoadMap, ReadsCustomLevelsFromDisk)
{
    FILE_SPEC s = spec_with_maze();
    s.line_set = 5;
    put("Custom/level009.vnt", level_bytes(s));
    LEVEL lv{};
    bool ok = false;
    const std::string out = console([&] { ok = load_map(&lv, "level009.vnt", true); });
    ASSERT_TRUE(ok);
    EXPECT_EQ(out, "filepath = \"Custom/level009.vnt\"\n");
    EXPECT_EQ(lv.line_set, 5);
}

TEST_F(LoadMap, SaysWhereAMissingFileWasLookedFor)
{
    LEVEL lv = filled_record();
    const LEVEL before = lv;
    bool ok = true;
    std::string out = console([&] { ok = load_map(&lv, "level010.vnt", true); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(out, "filepath = \"Custom/level010.vnt\"\n"
                   "vnt_main(N): \"Custom/level010.vnt\" not found on disk.\n");
    out = console([&] { ok = load_map(&lv, "level010.vnt", false); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(out, "filepath = \"Levels/level010.vnt\"\n"
                   "vnt_main(N): \"Levels/level010.vnt\" not found on in pak.\n");
    // One comparison covers both failed loads, since nothing refills the record between them.
    EXPECT_TRUE(same_record(lv, before));
}

// In play the pack is the selected file interface; a custom level is read from disk and the
// pack's interface must be back afterwards, whatever happened to the file.
TEST_F(LoadMap, DiskLoadsGiveThePackBack)
{
    ASSERT_NE(PHYSFS_init(nullptr), 0);
    fs::create_directories(dir / "pack" / "Levels");
    FILE_SPEC in_pack = spec_with_maze(), on_disk = spec_with_maze();
    // Both sources hold a level001.vnt, and the line set, 1 in the pack and 8 on disk, tells which
    // one was read.
    in_pack.line_set = 1;
    on_disk.line_set = 8;
    put("pack/Levels/level001.vnt", level_bytes(in_pack));
    put("Custom/level001.vnt", level_bytes(on_disk));
    put("Custom/level002.vnt", with_header("Kelpo", 9));
    FILE_SPEC bad = spec_with_maze();
    bad.background = 99;
    put("Custom/level003.vnt", level_bytes(bad));
    // With no mount point given, the folder appears at the root of the PhysFS tree, so
    // "Levels/level001.vnt" is found in it under the same path as in play.
    ASSERT_NE(PHYSFS_mount((dir / "pack").c_str(), nullptr, 1), 0);
    al_set_physfs_file_interface();
    // Kept to compare by pointer after each load, which shows that this very interface is selected
    // again.
    const ALLEGRO_FILE_INTERFACE *pack = al_get_new_file_interface();

    LEVEL lv{};
    EXPECT_TRUE(load_map(&lv, "level001.vnt", false));
    EXPECT_EQ(lv.line_set, 1);
    EXPECT_EQ(al_get_new_file_interface(), pack);

    EXPECT_TRUE(load_map(&lv, "level001.vnt", true));
    EXPECT_EQ(lv.line_set, 8);
    EXPECT_EQ(al_get_new_file_interface(), pack) << "after a good file";

    // No level004.vnt was written, so this load fails when the file is opened; the two after it
    // fail later, at the version and at a value, and each way out must restore the pack.
    EXPECT_FALSE(load_map(&lv, "level004.vnt", true));
    EXPECT_EQ(al_get_new_file_interface(), pack) << "after a missing file";

    EXPECT_FALSE(load_map(&lv, "level002.vnt", true));
    EXPECT_EQ(al_get_new_file_interface(), pack) << "after a wrong header";

    EXPECT_FALSE(load_map(&lv, "level003.vnt", true));
    EXPECT_EQ(al_get_new_file_interface(), pack) << "after a bad value";

    // the disk file is not visible through the pack
    EXPECT_FALSE(load_map(&lv, "../Custom/level001.vnt", false));

    // The standard interface comes back before PhysFS shuts down, so that no later file is opened
    // through a library that has been closed.
    al_set_standard_file_interface();
    PHYSFS_deinit();
}

}  // namespace
