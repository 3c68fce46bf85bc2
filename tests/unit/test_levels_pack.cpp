// The stock and bonus levels as the game reads them from the built pack: every one loads, every
// pill can be eaten, and together they keep the promises made to players.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_physfs.h>
#include <physfs.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "level_text.h"
#include "vnt_level_file.h"
#include "vnt_main.h"
#include "vnt_media.h"

namespace {

// The number is padded with zeros to three digits, so "level" and 7 give "level007.vnt", the
// spelling used in the pack.
std::string level_name(const char *kind, int n)
{
    char name[32];
    snprintf(name, sizeof name, "%s%03d.vnt", kind, n);
    return name;
}

// A pill cell keeps its picture number in tile, so a non-zero tile is a wall only when is_pill is
// false.
bool open_cell(const LEVEL &lv, int x, int y)
{
    return lv.map[y][x].tile == 0 || lv.map[y][x].is_pill;
}

// Neighbours wrap round the edges: left of column 0 is column MAPX - 1. MAPX is added before the
// subtraction because % keeps the sign of a negative operand, and the index would then fall
// outside the map.
int open_neighbours(const LEVEL &lv, int x, int y)
{
    return open_cell(lv, (x + 1) % MAPX, y) + open_cell(lv, (x + MAPX - 1) % MAPX, y) +
           open_cell(lv, x, (y + 1) % MAPY) + open_cell(lv, x, (y + MAPY - 1) % MAPY);
}

bool has_teleports(const LEVEL &lv)
{
    return lv.teleport[0].x != NO_TELEPORT;
}

// The levels are loaded once for the suite and shared by the tests through the static accessors.
// names()[i] belongs to levels()[i], so the two vectors must grow together.
class LevelsPack : public ::testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        // A failed ASSERT only leaves this function. loaded() then keeps its false, and SetUp
        // stops any test that still runs.
        ASSERT_TRUE(al_init());
        const char *run_dir = getenv("VANTOR_RUN_DIR");
        ASSERT_NE(run_dir, nullptr) << "VANTOR_RUN_DIR is not set";
        const std::string pak = std::string(run_dir) + "/Vantor.pak";
        ASSERT_NE(PHYSFS_init(nullptr), 0);
        ASSERT_NE(PHYSFS_mount(pak.c_str(), nullptr, 1), 0) << "cannot mount " << pak;
        // The mount has to come first: from here on load_map's "Levels/" paths are opened through
        // PhysFS.
        al_set_physfs_file_interface();
        // Stock levels take indexes 0 to 39 and bonus levels 40 to 43.
        // StockLevelsVaryAndGrowHarder relies on this order.
        for (int n = 1; n <= 40; n++)
            names().push_back(level_name("level", n));
        for (int n = 1; n <= 4; n++)
            names().push_back(level_name("bonus", n));
        bool all = true;
        for (const std::string &name : names()) {
            LEVEL lv{};
            // load_map stands left of && so that it still runs after an earlier failure, and its
            // console lines cover each bad level.
            all = load_map(&lv, name.c_str(), false) && all;
            levels().push_back(lv);
        }
        loaded() = all;
    }

    static void TearDownTestSuite()
    {
        // Allegro has to let go of the PhysFS interface before PhysFS is shut down.
        al_set_standard_file_interface();
        PHYSFS_deinit();
    }

    static std::vector<std::string> &names()
    {
        static std::vector<std::string> v;
        return v;
    }
    static std::vector<LEVEL> &levels()
    {
        static std::vector<LEVEL> v;
        return v;
    }
    // set only when the pack was mounted and every level loaded
    static bool &loaded()
    {
        static bool all = false;
        return all;
    }

    // A fatal failure here skips the test body, so the tests can index levels() without checking
    // its size.
    void SetUp() override { ASSERT_TRUE(loaded()) << "not every level loads from the pack"; }
};

TEST_F(LevelsPack, HoldsExactlyTheStockAndBonusLevels)
{
    std::set<std::string> found;
    // PhysFS owns the null-terminated list, which goes back through PHYSFS_freeList. Its order
    // does not matter, as the names go into a set.
    char **list = PHYSFS_enumerateFiles("Levels");
    ASSERT_NE(list, nullptr);
    for (char **f = list; *f; f++) {
        const std::string name = *f;
        // The size test comes first because size() - 4 is unsigned and would wrap for a shorter
        // name.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".vnt") == 0)
            found.insert(name);
    }
    PHYSFS_freeList(list);
    EXPECT_EQ(found, std::set<std::string>(names().begin(), names().end()));
}

TEST_F(LevelsPack, EveryPillCanBeEatenAndEveryGhostReachesChompa)
{
    for (size_t i = 0; i < levels().size(); i++) {
        LEVEL &lv = levels()[i];
        const std::string &name = names()[i];
        EXPECT_TRUE(lv.validated) << name;
        EXPECT_EQ(lv.pills, count_grid_pills(lv)) << name;
        // This must hold before the paths are measured from the start cell; a failure ends the
        // test for the remaining levels too.
        ASSERT_TRUE(open_cell(lv, lv.player.x, lv.player.y)) << name;
        int path[MAPY][MAPX];
        get_path(path, &lv, lv.player);
        for (int y = 0; y < MAPY; y++) {
            for (int x = 0; x < MAPX; x++) {
                if (lv.map[y][x].is_pill) {
                    EXPECT_GE(path[y][x], 0) << name << ": pill (" << x << ", " << y << ")";
                }
            }
        }
        for (int g = 0; g < 4; g++) {
            EXPECT_GE(path[lv.ghost[g].y][lv.ghost[g].x], 0) << name << ": ghost " << g + 1;
        }
        EXPECT_GE(path[lv.pickup.y][lv.pickup.x], 0) << name << ": pickup";
        // Without teleports the coordinates hold NO_TELEPORT, which must not be used as an index
        // into path.
        if (has_teleports(lv)) {
            for (const MAP &t : lv.teleport) {
                EXPECT_GE(path[t.y][t.x], 0) << name << ": teleport";
            }
        }
    }
}

TEST_F(LevelsPack, LevelsHaveLoopsPowerPillsAndGhostsApart)
{
    for (size_t i = 0; i < levels().size(); i++) {
        LEVEL &lv = levels()[i];
        const std::string &name = names()[i];
        int power = 0;
        for (int y = 0; y < MAPY; y++) {
            for (int x = 0; x < MAPX; x++) {
                if (!open_cell(lv, x, y))
                    continue;
                power += lv.map[y][x].is_powerpill;
                // Since neighbours wrap, a tunnel mouth on the edge counts the cell on the
                // opposite side and is no dead end.
                EXPECT_GE(open_neighbours(lv, x, y), 2) << name << ": dead end at (" << x << ", " << y << ")";
            }
        }
        EXPECT_GE(power, 4) << name;
        int path[MAPY][MAPX];
        get_path(path, &lv, lv.player);
        for (int g = 0; g < 4; g++) {
            // A minimum of 8 also fails a ghost with a negative path value, one that cannot be
            // reached.
            EXPECT_GE(path[lv.ghost[g].y][lv.ghost[g].x], 8) << name << ": ghost " << g + 1 << " starts too close";
        }
    }
}

TEST_F(LevelsPack, StockLevelsVaryAndGrowHarder)
{
    int side_tunnels = 0, end_tunnels = 0, teleports = 0;
    std::set<int> line_sets, backgrounds;
    std::vector<int> junctions;
    for (int n = 0; n < 40; n++) {
        const LEVEL &lv = levels()[n];
        bool side = false, end = false;
        for (int y = 0; y < MAPY; y++)
            side = side || open_cell(lv, 0, y);
        for (int x = 0; x < MAPX; x++)
            end = end || open_cell(lv, x, 0);
        side_tunnels += side;
        end_tunnels += end;
        teleports += has_teleports(lv);
        line_sets.insert(lv.line_set);
        backgrounds.insert(lv.background);
        int j = 0;
        for (int y = 0; y < MAPY; y++) {
            // A corridor or a corner has two open neighbours, so three or more means a real choice
            // of way.
            for (int x = 0; x < MAPX; x++)
                j += open_cell(lv, x, y) && open_neighbours(lv, x, y) >= 3;
        }
        junctions.push_back(j);
        if (n > 0) {
            // Gives the picture of the first ordinary pill in row order, or 0 when the level has
            // none.
            auto picture = [](const LEVEL &l) {
                for (int y = 0; y < MAPY; y++) {
                    for (int x = 0; x < MAPX; x++) {
                        if (l.map[y][x].is_pill && !l.map[y][x].is_powerpill)
                            return (int)l.map[y][x].tile;
                    }
                }
                return 0;
            };
            EXPECT_NE(picture(lv), picture(levels()[n - 1])) << names()[n] << " keeps the pills of the level before";
        }
    }
    EXPECT_GE(side_tunnels, 15);
    EXPECT_GE(end_tunnels, 5);
    EXPECT_GE(teleports, 8);
    for (int s = 0; s < 12; s++) {
        EXPECT_TRUE(line_sets.count(s)) << "line set " << s << " unused";
    }
    EXPECT_GE(backgrounds.size(), 12u);
    // fewer ways out in the last ten than in the first ten
    int first = 0, last = 0;
    // Index 30 + n runs from 30 to 39, which is levels 31 to 40. Only the two sums are compared,
    // so a single late level may still have many junctions.
    for (int n = 0; n < 10; n++) {
        first += junctions[n];
        last += junctions[30 + n];
    }
    EXPECT_GT(first, last);
}

}  // namespace
