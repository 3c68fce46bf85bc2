// The saved game: its exact layout, identical saves, loading back, and files that are refused.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "vnt_game_menu.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "leftovers.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Bytes are taken unformatted, so whitespace and zeros survive. A file that cannot be opened gives
// an empty vector, which is why the layout test asserts the size before it indexes.
Bytes read_file(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path &p, const Bytes &b)
{
    std::ofstream out(p, std::ios::binary);
    out.write((const char *)b.data(), (std::streamsize)b.size());
}

// Reads four bytes, lowest first: 0xF3, 0x01, 0, 0 gives 499. The top byte is cast before its
// shift because a value of 128 or more would not fit a signed int. The caller must make sure that
// off + 3 is inside the vector.
uint32_t at32(const Bytes &b, size_t off)
{
    return b[off] | b[off + 1] << 8 | b[off + 2] << 16 | (uint32_t)b[off + 3] << 24;
}

// Cells start after six 4-byte numbers, the wrap byte and the 4-byte energy: 24 + 1 + 4 = 29. They
// run row by row, three bytes each, so with 23 columns cell (3, 4) starts at 29 + 3 * 95 = 314.
// The 391 cells end at 1202, where the pill count follows.
size_t cell_offset(int x, int y)
{
    return 29 + 3 * (size_t)(y * MAPX + x);
}

// A maze with walls round the edge, pills inside, a few eaten and two power pills.
void make_player(PLAYER &p)
{
    p = PLAYER{};
    p.lives = 4;
    p.oldlives = 3;
    p.clevel = 7;
    p.oldlevel = 6;
    p.pvalue = 6000;
    p.extra = 1 | 4 | 16;
    p.wrap = true;
    p.energy = 0x1F3;  // 499: its bytes differ, so a shifted field would show
    p.score = 12345;
    int pills = 0;
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            TILE &t = p.level.map[y][x];
            t = TILE{};
            if (x == 0 || y == 0 || x == MAPX - 1 || y == MAPY - 1) {
                // Border pieces cycle through 1 to 16, the whole range the decoder accepts for
                // walls, so neighbouring cells differ and a misplaced one shows.
                t.tile = (uint8_t)(1 + (x + y) % 16);
            } else if ((x + y) % 5 != 0) {
                // Inner cells whose x + y divides by 5 stay empty, as if eaten. Both power pill
                // corners escape that: 1 + 1 = 2 and 21 + 15 = 36.
                t.is_pill = true;
                t.is_powerpill = (x == 1 && y == 1) || (x == 21 && y == 15);
                t.tile = t.is_powerpill ? 25 : (uint8_t)(1 + x % 24);
                // Counted along with the flags, because loading is expected to give back the same
                // number of pills as the maze holds.
                pills++;
            }
        }
    }
    p.level.pills = (uint16_t)pills;
}

// Gives each test an empty working folder, since the saved game is written under a relative name,
// and resets the global players that would otherwise carry over from the test before.
class SavedGame : public ::testing::Test {
protected:
    fs::path old_dir, dir;

    static void SetUpTestSuite() { ASSERT_TRUE(al_init()); }

    void SetUp() override
    {
        old_dir = fs::current_path();
        char tmpl[] = "/tmp/vantor_save_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fs::current_path(dir);
        al_set_standard_file_interface();
        for (PLAYER &p : player)
            p = PLAYER{};
        level = &player[0].level;
    }
    void TearDown() override
    {
        // A test may have pointed level at another player's maze; the next one must not inherit
        // that.
        level = &player[0].level;
        // The folder is left before it is deleted, so the process never stands in a directory that
        // is gone.
        fs::current_path(old_dir);
        fs::remove_all(dir);
    }
};

TEST_F(SavedGame, LayoutIs1204PackedBytes)
{
    make_player(player[0]);
    ASSERT_TRUE(save_game(0));
    const Bytes b = read_file("Vantor.sav");
    ASSERT_EQ(b.size(), 1204u);
    EXPECT_EQ(at32(b, 0), 4u);     // lives
    EXPECT_EQ(at32(b, 4), 3u);     // oldlives
    EXPECT_EQ(at32(b, 8), 7u);     // clevel
    EXPECT_EQ(at32(b, 12), 6u);    // oldlevel
    EXPECT_EQ(at32(b, 16), 6000u); // pvalue
    EXPECT_EQ(at32(b, 20), 21u);   // extra
    EXPECT_EQ(b[24], 1);           // wrap
    EXPECT_EQ(at32(b, 25), 499u);  // energy, right after wrap
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            const TILE &t = player[0].level.map[y][x];
            const size_t o = cell_offset(x, y);
            ASSERT_EQ(b[o], t.tile) << x << "," << y;
            ASSERT_EQ(b[o + 1], t.is_pill ? 1 : 0) << x << "," << y;
            ASSERT_EQ(b[o + 2], t.is_powerpill ? 1 : 0) << x << "," << y;
        }
    }
    EXPECT_EQ(b[1202] | b[1203] << 8, player[0].level.pills);
    EXPECT_EQ(leftovers("Vantor.sav"), "");
}

TEST_F(SavedGame, SavingTwiceWritesTheSameFile)
{
    make_player(player[0]);
    ASSERT_TRUE(save_game(0));
    const Bytes first = read_file("Vantor.sav");
    ASSERT_TRUE(save_game(0));
    EXPECT_EQ(read_file("Vantor.sav"), first);
}

TEST_F(SavedGame, ThirdPlayersGameLoadsForPlayerOneWithoutTheScore)
{
    make_player(player[2]);
    // Moved together with the player number passed to save_game, so that the current maze and the
    // saved player belong together.
    level = &player[2].level;
    ASSERT_TRUE(save_game(2));
    const PLAYER saved = player[2];

    player[0] = PLAYER{};
    // Differs from the saved player's 12345 and from 0, so a score that was loaded or cleared
    // would both show.
    player[0].score = 777;
    ASSERT_TRUE(load_game(0));
    const PLAYER &p = player[0];
    EXPECT_EQ(p.lives, saved.lives);
    EXPECT_EQ(p.oldlives, saved.oldlives);
    EXPECT_EQ(p.clevel, saved.clevel);
    EXPECT_EQ(p.oldlevel, saved.oldlevel);
    EXPECT_EQ(p.pvalue, saved.pvalue);
    EXPECT_EQ(p.extra, saved.extra);
    EXPECT_EQ(p.wrap, saved.wrap);
    EXPECT_EQ(p.energy, saved.energy);
    EXPECT_EQ(p.score, 777u);  // the score is not part of a saved game
    EXPECT_EQ(p.level.pills, saved.level.pills);
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++) {
            ASSERT_EQ(p.level.map[y][x].tile, saved.level.map[y][x].tile);
            ASSERT_EQ(p.level.map[y][x].is_pill, saved.level.map[y][x].is_pill);
            ASSERT_EQ(p.level.map[y][x].is_powerpill, saved.level.map[y][x].is_powerpill);
        }
}

TEST_F(SavedGame, AnyNonZeroFlagByteIsTrue)
{
    make_player(player[0]);
    uint8_t bytes[SAVE_FILE_SIZE];
    encode_savegame(&player[0], &player[0].level, bytes);
    bytes[cell_offset(3, 4) + 1] = 2;    // is_pill
    bytes[cell_offset(3, 4) + 2] = 200;  // is_powerpill
    bytes[24] = 7;                       // wrap
    write_file("Vantor.sav", Bytes(bytes, bytes + sizeof bytes));
    // Emptied first, so the flags checked below can come only from the file.
    player[0] = PLAYER{};
    ASSERT_TRUE(load_game(0));
    EXPECT_TRUE(player[0].level.map[4][3].is_pill);
    EXPECT_TRUE(player[0].level.map[4][3].is_powerpill);
    EXPECT_TRUE(player[0].wrap);
}

TEST_F(SavedGame, FilesTheGameCannotPlayAreRefusedUntouched)
{
    PLAYER good;
    make_player(good);
    uint8_t base[SAVE_FILE_SIZE];
    encode_savegame(&good, &good.level, base);

    // A patch laid over a good file at a byte offset. The copy is unchecked, so offset plus length
    // must stay within the 1204 bytes; the pill count at 1202 just fits with two.
    struct Damage {
        const char *what;
        size_t offset;
        std::vector<uint8_t> bytes;
    };
    const Damage damages[] = {
        {"no lives", 0, {0, 0, 0, 0}},
        {"six lives", 0, {6, 0, 0, 0}},
        {"negative lives", 0, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"level 0", 8, {0, 0, 0, 0}},
        {"negative level", 8, {0xFB, 0xFF, 0xFF, 0xFF}},
        {"392 pills", 1202, {0x88, 0x01}},
        {"65535 pills", 1202, {0xFF, 0xFF}},
        {"pill without picture", cell_offset(5, 5), {0, 1, 0}},
        {"pill picture 41", cell_offset(5, 6), {41, 1, 1}},
        {"wall piece 17", cell_offset(0, 0), {17, 0, 0}},
        {"energy -4, below a run step's debt", 25, {0xFC, 0xFF, 0xFF, 0xFF}},
        {"energy 501", 25, {0xF5, 0x01, 0, 0}},
        {"letter bits beyond EXTRA", 20, {32, 0, 0, 0}},
    };
    for (const Damage &d : damages) {
        // Each case starts from a fresh good copy, so a refusal can be due only to its own patch.
        // Negative numbers are two's complement, lowest byte first: 0xFC, 0xFF, 0xFF, 0xFF is -4.
        Bytes b(base, base + sizeof base);
        std::memcpy(b.data() + d.offset, d.bytes.data(), d.bytes.size());
        PLAYER p{};
        // The good file holds 4 lives and picture 25 in cell (1, 1), so 42 and 0 still standing
        // afterwards prove that decoding checks before it fills the player.
        p.lives = 42;
        std::string why;
        EXPECT_FALSE(decode_savegame(b.data(), b.size(), &p, why)) << d.what;
        EXPECT_FALSE(why.empty()) << d.what;
        EXPECT_EQ(p.lives, 42) << d.what;  // nothing was taken over
        EXPECT_EQ(p.level.map[1][1].tile, 0) << d.what;
    }
    // Empty, nearly empty, and one byte either side of 1204: a longer file is refused just like a
    // short one, and the reason must name the size found.
    for (size_t size : {size_t(0), size_t(1), size_t(1203), size_t(1205)}) {
        Bytes b(base, base + sizeof base);
        b.resize(size, 0);
        PLAYER p{};
        std::string why;
        EXPECT_FALSE(decode_savegame(b.data(), b.size(), &p, why)) << size << " bytes";
        EXPECT_NE(why.find(std::to_string(size)), std::string::npos) << why;
    }
    // the edges of the ranges are games the player can go on with
    const Damage edges[] = {
        {"one life", 0, {1, 0, 0, 0}},   {"five lives", 0, {5, 0, 0, 0}},
        {"391 pills", 1202, {0x87, 0x01}}, {"energy 500", 25, {0xF4, 0x01, 0, 0}},
        {"all letters", 20, {31, 0, 0, 0}}, {"pill picture 40", cell_offset(5, 6), {40, 1, 1}},
        {"wall piece 16", cell_offset(0, 0), {16, 0, 0}},
        {"energy -3, the most a run step leaves owing", 25, {0xFD, 0xFF, 0xFF, 0xFF}},
    };
    // These sit one step inside the refusals above: 5 lives against 6, 391 pills against 392,
    // energy 500 against 501 and -3 against -4, letters 31 (five bits) against 32 (the sixth). A
    // changed limit therefore fails in one table or the other.
    for (const Damage &d : edges) {
        Bytes b(base, base + sizeof base);
        std::memcpy(b.data() + d.offset, d.bytes.data(), d.bytes.size());
        PLAYER p{};
        std::string why;
        EXPECT_TRUE(decode_savegame(b.data(), b.size(), &p, why)) << d.what << ": " << why;
    }
}

}  // namespace
