// Which level file a player gets: stock levels from the pack, validated custom levels from disk
// when the player allows them, bonus levels, and the wrap to level 1 past the last usable number.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_physfs.h>
#include <physfs.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

#include "level_text.h"
#include "vnt_catalogue.h"
#include "vnt_main.h"
#include "vnt_media.h"

namespace fs = std::filesystem;

namespace {

// The case table below is written for this number: 40 is the last stock level there and 41 the
// first number past it.
const int STOCK_LEVELS = 40;
const int BONUS_LEVELS = 4;
// Every file tells where it came from: its background picture and its start cell.
const uint8_t STOCK = 1, CUSTOM = 2, BONUS_FILE = 3;

// A small open maze with one pill; start cell (number % 23, number / 23) names the file.
std::vector<uint8_t> level_file(uint8_t origin, int number, bool validated)
{
    // Zeroed first, so every cell starts as open floor and only the fields set below differ from
    // zero.
    LEVEL lv = {};
    std::snprintf(lv.map_id, sizeof lv.map_id, "%s", MAP_ID);
    lv.map_ver = MAP_VER;
    lv.validated = validated;
    lv.line_set = 0;
    // With 23 columns, number 41 becomes column 18, row 1; loaded() turns it back with 18 + 1 * 23
    // = 41.
    lv.player = {(uint8_t)(number % MAPX), (uint8_t)(number / MAPX)};
    for (int g = 0; g < 4; g++)
        lv.ghost[g] = {(uint8_t)(10 + g), 8};
    lv.pickup = {11, 10};
    lv.teleport[0] = lv.teleport[1] = {NO_TELEPORT, NO_TELEPORT};
    lv.background = origin;
    // Row 12, column 5. The count on the next line has to agree with the pills placed here.
    lv.map[12][5] = {1, true, false, false};
    lv.pills = 1;
    return write_level_bytes(lv);
}

void write_file(const fs::path &path, const std::vector<uint8_t> &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write((const char *)bytes.data(), (std::streamsize)bytes.size());
}

// The pack folder is built once and shared by the tests, while the custom files are replaced by
// the tests that need them. A test that changes the pack must therefore put it back before it
// ends.
struct CatalogueTest : ::testing::Test {
    static fs::path root, old_folder;

    // The pack is a folder mounted the way the game mounts "Vantor.pak": PhysFS reads both alike.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(al_init());
        old_folder = fs::current_path();
        // A writable array, not a pointer to a literal, because mkdtemp writes the name it chose
        // over the X's.
        char name[] = "/tmp/vantor-catalogue.XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root = name;
        fs::create_directories(root / "pack" / "Levels");
        fs::create_directories(root / "work" / "Custom");
        for (int n = 1; n <= STOCK_LEVELS; n++) {
            char file[32];
            std::snprintf(file, sizeof file, "level%03d.vnt", n);
            write_file(root / "pack" / "Levels" / file, level_file(STOCK, n, true));
        }
        for (int n = 1; n <= BONUS_LEVELS; n++) {
            char file[32];
            std::snprintf(file, sizeof file, "bonus%03d.vnt", n);
            write_file(root / "pack" / "Levels" / file, level_file(BONUS_FILE, n, true));
        }
        // Custom files are named relative to the working folder. Without this step custom_files()
        // would delete and create a "Custom" folder wherever the tests were started.
        fs::current_path(root / "work");
        ASSERT_TRUE(PHYSFS_init(nullptr));
        ASSERT_TRUE(PHYSFS_mount((root / "pack").c_str(), "/", 1));
        // From here on Allegro opens files through PhysFS; write_file() uses a standard stream and
        // still writes to disk.
        al_set_physfs_file_interface();
    }

    static void TearDownTestSuite()
    {
        // Undoes the setup in reverse: Allegro stops using PhysFS before PhysFS is shut down, and
        // the working folder is left before the tree that holds it is removed.
        al_set_standard_file_interface();
        PHYSFS_deinit();
        fs::current_path(old_folder);
        fs::remove_all(root);
    }

    // Puts exactly the custom files of `numbers` (validated or not) into "Custom".
    void custom_files(std::set<int> validated, std::set<int> unvalidated = {})
    {
        fs::remove_all("Custom");
        fs::create_directory("Custom");
        // Validated files are written first, so a number given in both sets ends up unvalidated:
        // the second pass overwrites the same file name.
        for (bool v : {true, false})
            for (int n : v ? validated : unvalidated) {
                char file[32];
                std::snprintf(file, sizeof file, "Custom/level%03d.vnt", n);
                write_file(file, level_file(CUSTOM, n, v));
            }
    }

    void SetUp() override
    {
        // Brings the players back to level 1 without a wrap, and the next line points level at
        // player 0 again after a test that moved it.
        init_player();
        level = &player[0].level;
        game_loaded = false;
    }
};

fs::path CatalogueTest::root;
fs::path CatalogueTest::old_folder;

struct Loaded {
    uint8_t origin;
    int number;
};

// Reads through the global level pointer, so that must point at the player whose file was chosen.
Loaded loaded() { return {level->background, level->player.x + level->player.y * MAPX}; }

struct Case {
    const char *name;
    std::set<int> validated, unvalidated;  // custom files on disk
    bool user_levels;
    int clevel;
    Loaded want;
    bool wrap;      // the player went past the last level
};

// Custom levels extend the stock ones only as an unbroken run: with 041 and 043 on disk, asking
// for 42 wraps to 1, so 43 is not reached. After a wrap level 1 is chosen by the usual rule, which
// is why a validated custom 001 is taken there in place of the stock file.
const Case cases[] = {
    {"stock level", {}, {}, true, 7, {STOCK, 7}, false},
    {"last stock level", {}, {}, true, 40, {STOCK, 40}, false},
    {"past the last stock level", {}, {}, true, 41, {STOCK, 1}, true},
    {"custom 041 continues the stock levels", {41, 42}, {}, true, 41, {CUSTOM, 41}, false},
    {"custom 042 follows", {41, 42}, {}, true, 42, {CUSTOM, 42}, false},
    {"past the last custom level", {41, 42}, {}, true, 43, {STOCK, 1}, true},
    {"custom levels not allowed", {41, 42}, {}, false, 41, {STOCK, 1}, true},
    {"validated custom level replaces stock", {5}, {}, true, 5, {CUSTOM, 5}, false},
    {"custom replacement not allowed", {5}, {}, false, 5, {STOCK, 5}, false},
    {"unvalidated custom level passed over", {}, {5}, true, 5, {STOCK, 5}, false},
    {"unvalidated custom past the stock levels", {41}, {42}, true, 42, {STOCK, 1}, true},
    {"gap at 042: 043 is never played", {41, 43}, {}, true, 42, {STOCK, 1}, true},
    {"after the wrap a custom level 001 is used", {1}, {}, true, 41, {CUSTOM, 1}, true},
    {"after the wrap an unvalidated 001 is passed over", {}, {1}, true, 41, {STOCK, 1}, true},
};

TEST_F(CatalogueTest, LevelFileChoice)
{
    for (const Case &c : cases) {
        custom_files(c.validated, c.unvalidated);
        setting.user_levels = c.user_levels;
        // Clears the wrap mark left by the case before. It also resets the level number, so the
        // number of this case has to be set after it.
        init_player();
        player[0].clevel = c.clevel;
        *level = LEVEL{};

        choose_level_file(0);

        // The level was blanked before the call, so a choice that loaded nothing cannot pass on
        // what the previous case left behind.
        Loaded got = loaded();
        EXPECT_EQ(got.origin, c.want.origin) << c.name << " (1 stock, 2 custom)";
        EXPECT_EQ(got.number, c.want.number) << c.name;
        EXPECT_EQ(player[0].wrap, c.wrap) << c.name;
        // A wrap also resets the player's level number to 1; otherwise the number stays as it was
        // asked for.
        EXPECT_EQ(player[0].clevel, c.wrap ? 1 : c.clevel) << c.name;
    }
}

TEST_F(CatalogueTest, TheOtherPlayersAndThePackInterfaceAreLeftAlone)
{
    custom_files({41});
    setting.user_levels = true;
    player[2].clevel = 41;
    level = &player[2].level;
    // The pack is read through PhysFS but custom level 41 lies on disk, so the interface is noted
    // here to show that it is the same after the call.
    const ALLEGRO_FILE_INTERFACE *pack = al_get_new_file_interface();

    choose_level_file(2);

    EXPECT_EQ(loaded().origin, CUSTOM);
    EXPECT_EQ(loaded().number, 41);
    EXPECT_EQ(player[0].clevel, 1);
    EXPECT_FALSE(player[0].wrap);
    EXPECT_EQ(al_get_new_file_interface(), pack) << "the pack must be the file interface again";
}

TEST_F(CatalogueTest, BonusLevelsComeFromThePackWhateverTheNumber)
{
    // The custom numbers overlap both the bonus numbers 1 to 3 and the player's own level 2, so a
    // choice made by either number among the custom files would show as CUSTOM.
    custom_files({1, 2, 3});
    setting.user_levels = true;
    for (int n = 1; n <= BONUS_LEVELS; n++) {
        player[0].clevel = 2;
        player[0].bonus_level = n;
        choose_level_file(0);
        EXPECT_EQ(loaded().origin, BONUS_FILE) << "bonus level " << n;
        EXPECT_EQ(loaded().number, n);
        EXPECT_EQ(player[0].clevel, 2) << "a bonus level does not change the level number";
        EXPECT_FALSE(player[0].wrap);
    }
}

TEST_F(CatalogueTest, AMissingBonusLevelIsAFailureThatEndsTheGame)
{
    // Bonus level 5, one more than the pack holds.
    player[0].bonus_level = BONUS_LEVELS + 1;
    EXPECT_FALSE(choose_level_file(0));
}

TEST_F(CatalogueTest, NoUsableLevelOneIsAFailureThatEndsTheGame)
{
    // A pack whose level 1 is gone: moved away for this test only.
    fs::path one = root / "pack" / "Levels" / "level001.vnt";
    // The new place is outside the mounted folder, so PhysFS no longer finds the file.
    fs::rename(one, root / "level001.away");
    // Leaves an unvalidated custom 001 as the sole level 1. Asking for 41 wraps to 1, where that
    // file is passed over and no stock file is left.
    custom_files({}, {1});
    setting.user_levels = true;
    player[0].clevel = 41;
    // EXPECT and not ASSERT, so that a failure still reaches the rename below; the other tests
    // share this pack and need its level 1.
    EXPECT_FALSE(choose_level_file(0));
    fs::rename(root / "level001.away", one);
}

}  // namespace
