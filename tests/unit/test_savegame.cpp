// The saved game: its exact layout, identical saves, loading back, and files that are refused.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "vnt_game_menu.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_random.h"
#include "leftovers.h"
#include "level_text.h"
#include "saved_maze.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Takes the file's raw bytes. A file that can't be opened gives an empty vector and no error, so a
// missing saved game shows up as a failed size or content comparison in the test that reads it.
Bytes read_file(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The folder must exist already: a failed open isn't reported
// here, which is why the tests create Levels and Custom first.
void write_file(const fs::path &p, const Bytes &b)
{
    std::ofstream out(p, std::ios::binary);
    out.write((const char *)b.data(), (std::streamsize)b.size());
}

// Reads four bytes, low byte first, so the result doesn't depend on the machine's byte order.
// There is no bounds check: callers compare the file's size before they index into it.
uint32_t at32(const Bytes &b, size_t off)
{
    // The top byte is widened to unsigned before the shift, because 0x80 or more moved into bit 31
    // wouldn't fit a signed int.
    return b[off] | b[off + 1] << 8 | b[off + 2] << 16 | (uint32_t)b[off + 3] << 24;
}

// Offset of a maze cell in the first format that old_bytes writes: 29 bytes of player fields come
// first (six 32-bit values, the wrap byte, the energy), then three bytes a cell, row by row. With
// rows of 23 cells, cell (5, 6) sits at 29 + 3 * (6 * 23 + 5) = 458.
size_t cell_offset(int x, int y)
{
    return 29 + 3 * (size_t)(y * MAPX + x);
}

// A maze with walls round the edge, pills inside, a few eaten and two power pills.
void make_player(PLAYER &p)
{
    // Starts from zeroes so that nothing of an earlier game is left in fields that aren't set
    // below.
    p = PLAYER{};
    p.lives = 4;
    p.oldlives = 3;
    p.clevel = 7;
    p.oldlevel = 6;
    p.pvalue = 6000;
    // Three separate bits, together 21, which is the number the layout test looks for.
    p.extra = 1 | 4 | 16;
    p.wrap = true;
    p.energy = 0x1F3;  // 499: its bytes differ, so a shifted field would show
    p.score = 98700;
    // Kept equal to the score, since a loaded game comes back with both at the saved score.
    p.oldscore = 98700;
    p.extra_time = true;
    // Every byte differs, so swapped words or bytes would be noticed in the file.
    p.run = 0x1122334455667788u;
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            TILE &t = p.level.map[y][x];
            t = TILE{};
            // Leaves floor on diagonals and pills elsewhere. Later tests depend on this pattern:
            // (5, 5) has sum 10 and is floor, while (5, 6) with sum 11 and (8, 8) with sum 16 are
            // pills.
            if ((x + y) % 5 != 0) {
                t.is_pill = true;
                t.is_powerpill = (x == 1 && y == 1) || (x == 21 && y == 15);
                // Ordinary pills get pictures 1 to 23 depending on their column, so 25 marks the
                // two power pills alone. Cell (1, 1) holding 25 is also what lets expect_refused
                // notice a maze that was copied in.
                t.tile = t.is_powerpill ? 25 : (uint8_t)(1 + x % 24);
            }
        }
    }
    make_playable(p.level);
    p.level.line_set = 3;
    p.level.background = 5;
}

// The bytes of a saved game of the first format, as the game wrote it before it saved the score.
Bytes old_bytes(const PLAYER &p)
{
    Bytes b;
    // Appends a value low byte first, the order at32 reads. Signed fields are cast to unsigned by
    // the callers, so -1 becomes four 0xFF bytes.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; i++)
            b.push_back((uint8_t)(v >> (8 * i)));
    };
    put32((uint32_t)p.lives);
    put32((uint32_t)p.oldlives);
    put32((uint32_t)p.clevel);
    put32((uint32_t)p.oldlevel);
    put32(p.pvalue);
    put32((uint32_t)p.extra);
    b.push_back(p.wrap ? 1 : 0);
    put32((uint32_t)p.energy);
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            const TILE &t = p.level.map[y][x];
            b.push_back(t.tile);
            b.push_back(t.is_pill ? 1 : 0);
            b.push_back(t.is_powerpill ? 1 : 0);
        }
    }
    // The count is copied from the level and not recounted, so a test that changes the cells has
    // to update it itself if the two are to agree.
    b.push_back((uint8_t)(p.level.pills & 0xFF));
    b.push_back((uint8_t)(p.level.pills >> 8));
    return b;
}

// Where the fields of the current format sit, as the header of vnt_savegame.h describes it.
const size_t PLAYER_BODY = 6 + 8, MAZE_BODY = PLAYER_BODY + SAVE_PLAYER_SIZE + 8,
             RANDOM_BODY = MAZE_BODY + LEVEL_FILE_SIZE + 8;
// The rules' generator of the games saved here: its bytes differ, so a shifted word would show.
const RANDOM_SOURCE SAVED_RANDOM = {0x0123456789ABCDEFull};

// Gives each test a temporary working folder of its own and known values in the game's globals.
// The saved game is opened by a relative name, so changing the folder is what keeps a test away
// from a real saved game.
class SavedGame : public ::testing::Test {
protected:
    fs::path old_dir, dir;

    // Runs once before the first test of the suite; the file interface chosen in SetUp belongs to
    // the library started here.
    static void SetUpTestSuite() { ASSERT_TRUE(al_init()); }

    void SetUp() override
    {
        // Remembered before anything can fail, because TearDown goes back there even when SetUp
        // stops at an assertion.
        old_dir = fs::current_path();
        // Must be a writable array: mkdtemp replaces the six X characters in place with the name
        // it made.
        char tmpl[] = "/tmp/vantor_save_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fs::current_path(dir);
        // File access through the library then goes to the disk, where read_file and write_file
        // look too.
        al_set_standard_file_interface();
        for (PLAYER &p : player)
            p = PLAYER{};
        // These globals outlive a test, so each one is set again here; otherwise the result could
        // depend on which test ran before.
        level = &player[0].level;
        highest_level = 40;
        max_linesets = 12;
        setting.user_levels = false;
        // The generator that save_game puts into the file. The one a load hands back,
        // saved_random, starts at 0, so the two can't be confused.
        rules_random = SAVED_RANDOM;
        saved_random = RANDOM_SOURCE{};
    }
    void TearDown() override
    {
        highest_level = 0;
        level = &player[0].level;
        // Leaves the temporary folder before deleting it, so the process doesn't stand in a folder
        // that is gone.
        fs::current_path(old_dir);
        fs::remove_all(dir);
    }
};

// Checks the file against literal offsets and numbers instead of decoding it, so a mistake made
// alike in writing and reading would still be seen.
TEST_F(SavedGame, LayoutIsAVersionedListOfSections)
{
    make_player(player[0]);
    ASSERT_TRUE(save_game(0));
    const Bytes b = read_file("Vantor.sav");
    // Stops the test if the size is off, since the reads below index without a check of their own.
    ASSERT_EQ(b.size(), RANDOM_BODY + SAVE_RANDOM_SIZE);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "VSAV");
    EXPECT_EQ(b[4] | b[5] << 8, SAVE_VERSION);
    EXPECT_EQ(std::string(b.begin() + 6, b.begin() + 10), "PLYR");
    EXPECT_EQ(at32(b, 10), (uint32_t)SAVE_PLAYER_SIZE);
    const size_t o = PLAYER_BODY;
    EXPECT_EQ(at32(b, o + 0), 4u);       // lives
    EXPECT_EQ(at32(b, o + 4), 3u);       // oldlives
    EXPECT_EQ(at32(b, o + 8), 7u);       // clevel
    EXPECT_EQ(at32(b, o + 12), 6u);      // oldlevel
    EXPECT_EQ(at32(b, o + 16), 6000u);   // pvalue
    EXPECT_EQ(at32(b, o + 20), 21u);     // extra
    EXPECT_EQ(b[o + 24], 1);             // wrap
    // Offset 25 isn't a multiple of four: the fields are packed without padding, and wrap takes a
    // single byte.
    EXPECT_EQ(at32(b, o + 25), 499u);    // energy, right after wrap
    EXPECT_EQ(at32(b, o + 29), 98700u);  // score
    EXPECT_EQ(b[o + 33], 1);             // extra time
    EXPECT_EQ(at32(b, o + 34), 0x55667788u);  // the game, low word first
    EXPECT_EQ(at32(b, o + 38), 0x11223344u);
    EXPECT_EQ(std::string(b.begin() + MAZE_BODY - 8, b.begin() + MAZE_BODY - 4), "MAZE");
    EXPECT_EQ(at32(b, MAZE_BODY - 4), (uint32_t)LEVEL_FILE_SIZE);
    // The maze section is byte for byte a level file. The 8 taken off the end are the next
    // section's name and length.
    EXPECT_EQ(Bytes(b.begin() + MAZE_BODY, b.begin() + RANDOM_BODY - 8), write_level_bytes(player[0].level));
    EXPECT_EQ(std::string(b.begin() + RANDOM_BODY - 8, b.begin() + RANDOM_BODY - 4), "RAND");
    EXPECT_EQ(at32(b, RANDOM_BODY - 4), (uint32_t)SAVE_RANDOM_SIZE);
    EXPECT_EQ(at32(b, RANDOM_BODY), 0x89ABCDEFu);  // the rules' generator, low word first
    EXPECT_EQ(at32(b, RANDOM_BODY + 4), 0x01234567u);
    EXPECT_EQ(leftovers("Vantor.sav"), "");
}

// Comparing whole files means nothing that changes between two saves, such as the time or a
// generator that moved on, may get into the file.
TEST_F(SavedGame, SavingTwiceWritesTheSameFile)
{
    make_player(player[0]);
    ASSERT_TRUE(save_game(0));
    const Bytes first = read_file("Vantor.sav");
    ASSERT_TRUE(save_game(0));
    EXPECT_EQ(read_file("Vantor.sav"), first);
}

// Compares a loaded game with the one that was saved. The mazes are compared in their encoded
// form, which covers cells, markers, line set and background without looking at padding in memory.
void expect_same_game(const PLAYER &p, const PLAYER &saved)
{
    EXPECT_EQ(p.lives, saved.lives);
    EXPECT_EQ(p.oldlives, saved.oldlives);
    EXPECT_EQ(p.clevel, saved.clevel);
    EXPECT_EQ(p.oldlevel, saved.oldlevel);
    EXPECT_EQ(p.pvalue, saved.pvalue);
    EXPECT_EQ(p.extra, saved.extra);
    EXPECT_EQ(p.wrap, saved.wrap);
    EXPECT_EQ(p.energy, saved.energy);
    EXPECT_EQ(p.extra_time, saved.extra_time);
    EXPECT_EQ(p.score, saved.score);
    // Compared with the saved score on purpose, not with the saved oldscore: the two have to start
    // level after a load.
    EXPECT_EQ(p.oldscore, saved.score);  // no points are counted twice at the first step
    EXPECT_EQ(p.run, saved.run);
    EXPECT_EQ(write_level_bytes(p.level), write_level_bytes(saved.level));  // the markers too
}

// The score is back, and so is the whole maze: the game goes on where it was left.
TEST_F(SavedGame, ThirdPlayersGameLoadsForPlayerOneWithItsScoreAndMaze)
{
    make_player(player[2]);
    // Keeps the global maze pointer on the player being saved, as SetUp does for player one.
    level = &player[2].level;
    ASSERT_TRUE(save_game(2));
    // A copy, so the expected values stay put whatever loading does to the players.
    const PLAYER saved = player[2];

    player[0] = PLAYER{};
    // A leftover score that loading has to overwrite.
    player[0].score = 777;
    ASSERT_TRUE(load_game(0));
    expect_same_game(player[0], saved);
}

// The maze comes from the saved game, never from a level file that may have changed since.
TEST_F(SavedGame, AGameLoadsIntoExactlyTheMazeItWasSavedIn)
{
    make_player(player[0]);
    ASSERT_TRUE(save_game(0));
    const PLAYER saved = player[0];
    fs::create_directories("Levels");
    fs::create_directories("Custom");
    // Differs from the saved maze in two ways, the player's start and a wall in place of the pill
    // at (8, 8), so taking either from a level file would fail the comparison.
    LEVEL other = saved.level;
    other.player = {5, 3};
    other.map[8][8] = TILE{3, false, false, false};
    write_file("Levels/level007.vnt", write_level_bytes(other));
    write_file("Custom/level007.vnt", write_level_bytes(other));
    setting.user_levels = true;
    // The first pass loads with both differing level files in place, the second with neither. The
    // second also needs the first to have left the saved game on disk. Removing files already gone
    // is no error.
    for (int i = 0; i < 2; i++) {
        player[0] = PLAYER{};
        ASSERT_EQ(read_saved_game(0), SAVED_GAME_READ);
        expect_same_game(player[0], saved);
        fs::remove("Custom/level007.vnt");
        fs::remove("Levels/level007.vnt");
    }
}

// A game saved before the score was saved still loads, with a score of 0, into its level's maze
// when the level file is still the one it was saved in; otherwise it is refused and left as it is.
TEST_F(SavedGame, AGameOfTheFirstFormatLoadsOnlyIntoItsOwnLevel)
{
    PLAYER fresh;
    make_player(fresh);
    // Differs from the 3 that make_player sets, so the check at the end shows which maze the line
    // set came from.
    fresh.level.line_set = 2;
    PLAYER eaten = fresh;
    // Eats the third row below the top one. Neither power pill lies in it, so only the pill flag
    // and picture need clearing.
    for (int x = 1; x < MAPX - 1; x++)
        eaten.level.map[3][x].is_pill = false, eaten.level.map[3][x].tile = 0;
    // Recounted because old_bytes writes this number as it stands.
    eaten.level.pills = (uint16_t)count_grid_pills(eaten.level);
    const Bytes file = old_bytes(eaten);
    // Ties the handwritten format to the size the game goes by.
    ASSERT_EQ(file.size(), (size_t)SAVE_FILE_SIZE_OLD);

    struct CASE {
        const char *what;
        std::function<void(LEVEL &)> level_file;  // null: no level file
        bool custom;                              // the level file is a custom one
        SAVED_GAME result;
    };
    // The first two cases differ only in the folder the level is in. The changed ones alter one
    // cell each: (8, 8) turns from pill to wall, and (5, 6) from pill to floor while the save
    // still has a pill there.
    const CASE cases[] = {
        {"the stock level", [](LEVEL &) {}, false, SAVED_GAME_READ},
        {"the custom level", [](LEVEL &) {}, true, SAVED_GAME_READ},
        {"a wall moved", [](LEVEL &lv) { lv.map[8][8] = TILE{3, false, false, false}; }, false,
         SAVED_GAME_LEVEL_CHANGED},
        {"a pill where the level has floor", [](LEVEL &lv) { lv.map[6][5] = TILE{}; }, true,
         SAVED_GAME_LEVEL_CHANGED},
        {"no level file", nullptr, false, SAVED_GAME_LEVEL_GONE},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears both folders so that a level file from the case before can't be found in this
        // one.
        fs::remove_all("Levels");
        fs::remove_all("Custom");
        fs::create_directories("Levels");
        fs::create_directories("Custom");
        setting.user_levels = c.custom;
        LEVEL lv = fresh.level;
        lv.validated = true;
        lv.player = {11, 13};  // the level's own markers, not the ones of the game that made the file
        // An empty function counts as false, so the case without a level leaves both folders
        // empty.
        if (c.level_file) {
            c.level_file(lv);
            write_file(c.custom ? "Custom/level007.vnt" : "Levels/level007.vnt", write_level_bytes(lv));
        }
        write_file("Vantor.sav", file);
        player[0] = PLAYER{};
        player[0].score = 777;
        ASSERT_EQ(read_saved_game(0), c.result);
        // Checked before the refused cases are skipped, so it holds for each result in the table.
        EXPECT_EQ(read_file("Vantor.sav"), file) << "the saved game stays for the level to come back";
        if (c.result != SAVED_GAME_READ)
            continue;
        const PLAYER &p = player[0];
        EXPECT_EQ(p.score, 0u);
        EXPECT_EQ(p.clevel, 7);
        EXPECT_EQ(p.lives, 4);
        EXPECT_EQ(p.level.player.x, 11);
        EXPECT_EQ(p.level.player.y, 13);
        EXPECT_EQ(p.level.line_set, 2);
        EXPECT_EQ(p.level.pills, eaten.level.pills);
        // The maze in play is the eaten one: the level file must not bring the third row's pills
        // back.
        EXPECT_EQ(memcmp(p.level.map, eaten.level.map, sizeof p.level.map), 0);
    }
}

// A game whose level number lies past the last level is no game that can be finished.
TEST_F(SavedGame, ALevelNumberPastTheLastLevelIsRefused)
{
    make_player(player[0]);
    highest_level = 40;
    ASSERT_TRUE(save_game(0));
    const Bytes file = read_file("Vantor.sav");
    for (int last : {6, 7}) {
        highest_level = last;
        player[1] = PLAYER{};
        EXPECT_EQ(read_saved_game(1), last < 7 ? SAVED_GAME_LEVEL_GONE : SAVED_GAME_READ) << last;
        EXPECT_EQ(player[1].clevel, last < 7 ? 0 : 7) << last;
        EXPECT_EQ(read_file("Vantor.sav"), file);
    }
}

// One change to an otherwise good file: the bytes written over it from the given offset. The
// file's length stays the same.
struct DAMAGE {
    const char *what;
    size_t offset;
    std::vector<uint8_t> bytes;
};

// Works on a copy, so the cases don't add up. Offset and bytes must lie inside the base, as the
// copy isn't checked.
Bytes damaged(const Bytes &base, const DAMAGE &d)
{
    Bytes b = base;
    std::memcpy(b.data() + d.offset, d.bytes.data(), d.bytes.size());
    return b;
}

// Decodes into a player marked with 42 lives and an empty maze. If either changed, the decoder
// wrote before it had finished checking. A reason must be given as well.
void expect_refused(const Bytes &b, const std::string &what)
{
    PLAYER p{};
    p.lives = 42;
    std::string why;
    EXPECT_FALSE(decode_savegame(b.data(), b.size(), &p, why)) << what;
    EXPECT_FALSE(why.empty()) << what;
    EXPECT_EQ(p.lives, 42) << what;  // nothing was taken over
    EXPECT_EQ(p.level.map[1][1].tile, 0) << what;
}

// Only asks whether the file is accepted; the values that arrive aren't compared.
void expect_taken(const Bytes &b, const std::string &what)
{
    PLAYER p{};
    std::string why;
    EXPECT_TRUE(decode_savegame(b.data(), b.size(), &p, why)) << what << ": " << why;
}

TEST_F(SavedGame, FilesOfTheFirstFormatTheGameCannotPlayAreRefusedUntouched)
{
    PLAYER good;
    make_player(good);
    const Bytes base = old_bytes(good);
    // The offsets follow old_bytes: 0 lives, 4 oldlives, 8 clevel, 12 oldlevel, 16 pvalue, 20
    // extra, 24 wrap, 25 energy, 1202 pill count. Values are low byte first, so {0x21, 0x4E} is
    // 0x4E21 = 20001 and {0x88, 0x01} is 392, one more than the maze has cells.
    const DAMAGE damages[] = {
        {"no lives", 0, {0, 0, 0, 0}},
        {"six lives", 0, {6, 0, 0, 0}},
        {"negative lives", 0, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"lives before 6", 4, {6, 0, 0, 0}},
        {"level 0", 8, {0, 0, 0, 0}},
        {"negative level", 8, {0xFB, 0xFF, 0xFF, 0xFF}},
        {"level before -1", 12, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"pickup value 0xFFFFFFFF", 16, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"pickup value 999", 16, {0xE7, 0x03, 0, 0}},
        {"pickup value 20001", 16, {0x21, 0x4E, 0, 0}},
        {"wrap flag 255", 24, {255}},
        {"wrap flag 2", 24, {2}},
        {"392 pills", 1202, {0x88, 0x01}},
        {"65535 pills", 1202, {0xFF, 0xFF}},
        {"pill without picture", cell_offset(5, 5), {0, 1, 0}},
        {"pill picture 41", cell_offset(5, 6), {41, 1, 1}},
        {"pill flag 2", cell_offset(5, 6), {3, 2, 0}},
        {"power pill flag 200", cell_offset(5, 6), {3, 1, 200}},
        {"wall piece 17", cell_offset(0, 0), {17, 0, 0}},
        {"energy -4, below a run step's debt", 25, {0xFC, 0xFF, 0xFF, 0xFF}},
        {"energy 501", 25, {0xF5, 0x01, 0, 0}},
        {"letter bits beyond EXTRA", 20, {32, 0, 0, 0}},
    };
    for (const DAMAGE &d : damages)
        expect_refused(damaged(base, d), d.what);
    // Empties the cells but leaves the pill count as it was, so the file differs from the good one
    // in its maze alone.
    PLAYER none = good;
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++)
            if (none.level.map[y][x].is_pill)
                none.level.map[y][x] = TILE{};
    expect_refused(old_bytes(none), "no pill left");
    // Nothing, a single byte, and one byte to either side of the right size, 1204. The reason has
    // to name the size found.
    for (size_t size : {size_t(0), size_t(1), size_t(1203), size_t(1205)}) {
        Bytes b = base;
        b.resize(size, 0);
        PLAYER p{};
        std::string why;
        EXPECT_FALSE(decode_savegame(b.data(), b.size(), &p, why)) << size << " bytes";
        EXPECT_NE(why.find(std::to_string(size)), std::string::npos) << why;
    }
    // the edges of the ranges are games the player can go on with
    const DAMAGE edges[] = {
        {"one life", 0, {1, 0, 0, 0}},     {"five lives", 0, {5, 0, 0, 0}},
        {"391 pills", 1202, {0x87, 0x01}}, {"energy 500", 25, {0xF4, 0x01, 0, 0}},
        {"all letters", 20, {31, 0, 0, 0}}, {"pill picture 40", cell_offset(5, 6), {40, 1, 1}},
        {"wall piece 16", cell_offset(0, 0), {16, 0, 0}}, {"pickup value 20000", 16, {0x20, 0x4E, 0, 0}},
        {"pickup value 1000", 16, {0xE8, 0x03, 0, 0}},   {"wrap flag 0", 24, {0}},
        {"energy -3, the most a run step leaves owing", 25, {0xFD, 0xFF, 0xFF, 0xFF}},
    };
    for (const DAMAGE &d : edges)
        expect_taken(damaged(base, d), d.what);
}

TEST_F(SavedGame, FilesTheGameCannotPlayAreRefusedUntouched)
{
    PLAYER good;
    make_player(good);
    // Encoded in memory, without a file, since decoding alone is tested here.
    const Bytes base = encode_savegame(&good, &good.level, SAVED_RANDOM);
    const size_t o = PLAYER_BODY, m = MAZE_BODY;
    // In a level file 25 bytes precede the cells and a cell takes four: picture, pill flag, power
    // pill flag, protected flag. Cell (5, 6) is number 6 * 23 + 5 = 143, so it begins 25 + 572 =
    // 597 bytes into the maze section.
    const size_t cell = m + 25 + 4 * (6 * MAPX + 5);  // cell (5, 6), a pill
    // Offsets counted back from m hit the maze section's head: its name at m - 8 and its length at
    // m - 4. Version 1 is refused behind the tag because files of the first format carry no tag at
    // all.
    const DAMAGE damages[] = {
        {"another tag", 0, {'V', 'S', 'A', 'W'}},
        {"format version 3", 4, {3, 0}},
        {"format version 1", 4, {1, 0}},
        {"player section one byte short", 10, {SAVE_PLAYER_SIZE - 1, 0, 0, 0}},
        {"maze section running past the end", m - 4, {0xFF, 0xFF, 0, 0}},
        {"maze section named like the player's", m - 8, {'P', 'L', 'Y', 'R'}},
        {"no lives", o, {0, 0, 0, 0}},
        {"six lives", o, {6, 0, 0, 0}},
        {"level 0", o + 8, {0, 0, 0, 0}},
        {"level 1000", o + 8, {0xE8, 0x03, 0, 0}},
        {"pickup value 0xFFFFFFFF", o + 16, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"letter bits beyond EXTRA", o + 20, {32, 0, 0, 0}},
        {"wrap flag 255", o + 24, {255}},
        {"energy 501", o + 25, {0xF5, 0x01, 0, 0}},
        {"score past 2^31 - 1", o + 29, {0, 0, 0, 0x80}},
        {"extra-time flag 2", o + 33, {2}},
        {"maze of a version 2 level file", m + 5, {2}},
        {"maze not a level file", m, {'K', 'e', 'l', 'p', 'a'}},
        {"Chompa's start on a wall", m + 8, {0, 0}},
        {"Chompa's start in the first column", m + 8, {0, 9}},
        {"ghost 2 outside the maze", m + 12, {23, 7}},
        {"background 20", m + 24, {20}},
        {"pill flag 2", cell + 1, {2}},
        {"protected flag 9", cell + 3, {9}},
        {"pill picture 41", cell, {41}},
    };
    for (const DAMAGE &d : damages)
        expect_refused(damaged(base, d), d.what);

    // mazes the game could never finish
    PLAYER none = good;
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++)
            if (none.level.map[y][x].is_pill)
                none.level.map[y][x] = TILE{};
    expect_refused(encode_savegame(&none, &none.level, SAVED_RANDOM), "no pill left");
    PLAYER walled = good;
    // Closes (2, 1) and (1, 2), the two inner neighbours of the power pill at (1, 1). Its other
    // two neighbours are the maze's edge, so that pill can't be reached.
    walled.level.map[1][2] = walled.level.map[2][1] = TILE{4, false, false, false};
    expect_refused(encode_savegame(&walled, &walled.level, SAVED_RANDOM), "a power pill walled into its corner");

    // Cuts at different depths: nothing at all, inside the 6 bytes of tag and version, inside the
    // first section's head, which ends at 14, and one byte before the end of the last section.
    for (size_t size : {size_t(0), size_t(5), size_t(13), base.size() - 1}) {
        Bytes b = base;
        b.resize(size);
        expect_refused(b, std::to_string(size) + " bytes");
    }
    // Appends the player section with its head, so each section is whole by itself and only the
    // repetition is wrong.
    Bytes twice = base;
    twice.insert(twice.end(), base.begin() + 6, base.begin() + MAZE_BODY - 8);
    expect_refused(twice, "the player section twice");
    // Ends exactly where the maze section's head would begin: what is there is complete, but a
    // needed section is absent.
    expect_refused(Bytes(base.begin(), base.begin() + MAZE_BODY - 8), "no maze section");

    // Level 999 is accepted here although highest_level is 40: decoding checks the number's
    // general range, and read_saved_game compares it with the levels there are.
    const DAMAGE edges[] = {
        {"score 2^31 - 1", o + 29, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"pickup value 20000", o + 16, {0x20, 0x4E, 0, 0}},
        {"level 999", o + 8, {0xE7, 0x03, 0, 0}},
        {"energy -3, the most a run step leaves owing", o + 25, {0xFD, 0xFF, 0xFF, 0xFF}},
        {"line set 200, drawn with the first", m + 7, {200}},
    };
    for (const DAMAGE &d : edges)
        expect_taken(damaged(base, d), d.what);
    // a section of a later game is passed over
    Bytes later = base;
    // An unknown name, a length of 3 and three bytes of content. It goes between player and maze,
    // so the reader has to step over it by its length to find the maze.
    const uint8_t section[] = {'R', 'N', 'G', 'X', 3, 0, 0, 0, 1, 2, 3};
    later.insert(later.begin() + MAZE_BODY - 8, section, section + sizeof section);
    PLAYER p{};
    std::string why;
    ASSERT_TRUE(decode_savegame(later.data(), later.size(), &p, why)) << why;
    expect_same_game(p, good);
}

}  // namespace

namespace {

// The rules' generator goes with the saved game: a file with it gives it back for the loaded game
// to draw on from; one without it (an older game's, or the first format) loads with none, so that
// the game starts from a fresh seed; a generator section of the wrong size, at 0 or given twice is
// a damaged file, refused with the reason and kept aside.
TEST_F(SavedGame, TheRulesGeneratorIsSavedWithTheGame)
{
    make_player(player[0]);
    ASSERT_TRUE(save_game(0));
    const Bytes with = read_file("Vantor.sav");
    ASSERT_EQ(with.size(), RANDOM_BODY + SAVE_RANDOM_SIZE);
    // Drops the generator's 8-byte head along with its content, leaving a file that ends cleanly
    // after the maze.
    const Bytes without(with.begin(), with.begin() + (RANDOM_BODY - 8));
    // Adds a generator section of any content to the file without one. The length in the head is
    // taken from the content, so the section is consistent in itself and only its size or value
    // can be refused. One byte holds that length, so the content must stay under 256 bytes.
    auto random_section = [&](std::vector<uint8_t> body) {
        Bytes b = without;
        const uint8_t head[] = {'R', 'A', 'N', 'D', (uint8_t)body.size(), 0, 0, 0};
        b.insert(b.end(), head, head + sizeof head);
        b.insert(b.end(), body.begin(), body.end());
        return b;
    };
    Bytes twice = with;
    twice.insert(twice.end(), with.begin() + (RANDOM_BODY - 8), with.end());

    struct CASE {
        const char *what;
        Bytes file;
        SAVED_GAME result;
        uint64_t state;      // the generator loaded (0: none, a fresh seed)
        const char *reason;  // of a damaged file
    };
    const CASE cases[] = {
        {"saved with the game", with, SAVED_GAME_READ, SAVED_RANDOM.state, nullptr},
        {"an older game's file, without it", without, SAVED_GAME_READ, 0, nullptr},
        {"the first format", old_bytes(player[0]), SAVED_GAME_READ, 0, nullptr},
        {"seven bytes", random_section({1, 2, 3, 4, 5, 6, 7}), SAVED_GAME_DAMAGED, 0,
         "the section RAND is 7 bytes long, not 8"},
        {"nine bytes", random_section({1, 2, 3, 4, 5, 6, 7, 8, 9}), SAVED_GAME_DAMAGED, 0,
         "the section RAND is 9 bytes long, not 8"},
        {"standing at 0", random_section({0, 0, 0, 0, 0, 0, 0, 0}), SAVED_GAME_DAMAGED, 0,
         "its rules' generator stands at 0, where no game's ever stands"},
        {"given twice", twice, SAVED_GAME_DAMAGED, 0, "the section RAND is given twice"},
    };
    fs::create_directories("Levels");
    // Needed by the first-format case, which gets its markers from this file; SetUp turned custom
    // levels off, so the stock folder is used.
    write_file("Levels/level007.vnt", write_level_bytes(player[0].level));  // the first format's level
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the copy set aside by an earlier case, so the one found below was made by this
        // one.
        fs::remove("Vantor.sav.damaged");
        write_file("Vantor.sav", c.file);
        player[1] = PLAYER{};
        // A marker that tells the outcomes apart: a load without a generator must put 0 here, and
        // a refused file must leave 0x77.
        saved_random = RANDOM_SOURCE{0x77};
        // The reason for a refusal is printed, not returned, so it has to be caught from standard
        // output.
        testing::internal::CaptureStdout();
        ASSERT_EQ(read_saved_game(1), c.result);
        const std::string out = testing::internal::GetCapturedStdout();
        if (c.result == SAVED_GAME_READ) {
            EXPECT_EQ(saved_random.state, c.state);
            EXPECT_EQ(player[1].clevel, 7);
            // A game that loads stays on disk unchanged.
            EXPECT_EQ(read_file("Vantor.sav"), c.file);
            continue;
        }
        EXPECT_NE(out.find(std::string("\"Vantor.sav\" is not a saved game that can be played: ") + c.reason + ".\n"),
                  std::string::npos) << out;
        // The damaged file is kept under the new name with its bytes intact.
        EXPECT_EQ(read_file("Vantor.sav.damaged"), c.file);
        EXPECT_EQ(player[1].clevel, 0) << "nothing was taken over";
        EXPECT_EQ(saved_random.state, 0x77u) << "nor the generator";
    }
}

}  // namespace
