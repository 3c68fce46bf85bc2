// The attract mode's demo: Chompa steered by the path search, and a demo that leaves no trace in
// the Hall of Fame files, the saved game or the settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

#include "vnt_clock.h"
#include "play_fixture.h"
#include "vnt_attract.h"
#include "vnt_demo.h"
#include "vnt_hiscore.h"
#include "vnt_loop.h"
#include "vnt_config.h"
#include "vnt_media.h"

namespace fs = std::filesystem;

namespace {

class Demo : public PlayTest {};

// Where the demo sends Chompa from the middle of an open row (cell 11 of row 8), with a pill
// somewhere on the row and at most one chasing ghost standing on it.
TEST_F(Demo, ChompaGoesForTheNearestPillNoGhostReachesFirst)
{
    const struct {
        const char *what;
        const char *row;  // row 8; '.' pill, 'G' a chasing ghost, ' ' floor
        int way;
    } cases[] = {
        {"a pill to the left", "      .                ", 2},
        {"a pill to the right", "                 .     ", 3},
        {"the nearer of two", "   .              .    ", 3},
        {"a ghost guards the near pill", "#  .          . G     #", 2},
        {"no pill at all", "                       ", -1},
    };
    for (const auto &c : cases) {
        std::vector<std::string> rows(MAPY, std::string(MAPX, '#'));
        rows[8] = c.row;
        for (char &ch : rows[8])
            if (ch == 'G')
                ch = ' ';
        use_level(make_level(rows));
        for (int i = 0; i < 4; i++)
            park_ghost(i);
        const size_t g = std::string(c.row).find('G');
        if (g != std::string::npos)
            place_ghost(0, (int)g, 8, 1, 0);
        EXPECT_EQ(demo_direction(level, {11, 8}), c.way) << c.what;
    }
}

// Down a side passage the way to a pill can lead away from it first: the demo follows the maze.
TEST_F(Demo, ChompaFollowsTheMazeRoundAWall)
{
    std::vector<std::string> rows(MAPY, std::string(MAPX, '#'));
    rows[8] = "#          #          #";
    rows[9] = "#          #          #";
    rows[10] = "#                    .#";
    use_level(make_level(rows));
    EXPECT_EQ(demo_direction(level, {10, 8}), 1) << "down, round the wall to the pill on the right";
}

std::string bytes_of(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A demo played to its end (Chompa eats pills, ghosts chase it, it is caught or its time runs out)
// changes neither the tables the game writes at its end, nor the saved game, nor the settings.
TEST_F(Demo, ADemoLeavesTheFilesOfThePlayerAsTheyWere)
{
    ASSERT_TRUE(al_init());  // the tables and the settings file are read and written through Allegro
    const fs::path old_dir = fs::current_path();
    char tmpl[] = "/tmp/vantor_demo_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    fs::current_path(tmpl);
    al_set_standard_file_interface();

    // a Hall of Fame with results in every table, a saved game and a settings file
    for (int dif = 0; dif < 3; dif++) {
        clear_hiscores(dif);
        ALLEGRO_USTR *name = al_ustr_new("Ana");
        enter_hiscore(dif, 5000u * (dif + 1), 3, name, "MAR 07, 2018");
        al_ustr_free(name);
        ASSERT_TRUE(save_hiscore_table(dif));
    }
    {
        std::ofstream("Vantor.sav", std::ios::binary) << std::string("a saved game\0\1\2", 15);
        std::ofstream("Vantor.ini", std::ios::binary)
            << "[settings]\nvsync=2\nfullscreen=0\nshadows=1\nfrequency=0\nsound_on=1\nmusic_on=1\n"
               "sound_volume=7\nmusic_volume=5\nopengl=0\ntestbed=0\ndifficulty=1\nuser_levels=1\nsuicide=0\n"
               "[accessibility]\nreduced_flashing=1\nghost_marks=1\n";
    }
    ASSERT_FALSE(init_hiscore());
    ASSERT_TRUE(load_config(&setting));
    redraw_timer = al_create_timer(1.0 / REDRAW_TIMER);
    std::map<std::string, std::string> before;
    for (const auto &e : fs::directory_iterator("."))
        before[e.path().filename()] = bytes_of(e.path());
    const SETTING setting_before = setting;
    player[0].score = 777;
    const uint32_t best_before = hiscore = 12345;

    // a ring of pills round a wall block, the ghosts on the far side
    std::vector<std::string> rows(MAPY, std::string(MAPX, '#'));
    rows[3] = "#.....................#";
    rows[9] = "#.....................#";
    for (int y = 4; y < 9; y++)
        rows[y] = "#.###################.#";
    rows[9][11] = ' ';
    DEMO_SAVE saved;
    demo_begin(saved);
    LEVEL lv = make_level(rows);
    lv.player = {11, 9};
    for (int i = 0; i < 4; i++)
        lv.ghost[i] = {(uint8_t)(9 + i), 3};
    player[0].level = lv;
    level = &player[0].level;
    set_clock(0);
    demo_place(0);
    EXPECT_FALSE(setting.sound_on) << "the demo is not heard";

    uint32_t eaten = 0;
    for (int step = 0; step < 3000 && !demo_over(); step++) {
        advance_clock(REDRAW_TIMER / TIMER_SPEED);
        game_time.now = (int64_t)(play_clock) * REDRAW_UNITS;  // the redraw tick reads the clock from the timer
        demo_chompa_step(play_clock);
        if (!demo_over())
            ghost_step(0, play_clock);
        redraw_tick(0);
        eaten = player[0].score;
    }
    EXPECT_GE(eaten, 1000u) << "the demo's Chompa ate no more than a few pills";
    demo_end(saved);

    EXPECT_EQ(player[0].score, 777u);
    EXPECT_EQ(hiscore, best_before);
    EXPECT_EQ(std::memcmp(&setting.vsync, &setting_before.vsync,
                          sizeof(SETTING) - offsetof(SETTING, vsync)), 0) << "a setting changed";
    // the game writes its tables when it ends: they come out as they went in
    al_destroy_timer(redraw_timer);
    redraw_timer = nullptr;
    shutdown_hiscore();
    std::map<std::string, std::string> after;
    for (const auto &e : fs::directory_iterator("."))
        after[e.path().filename()] = bytes_of(e.path());
    EXPECT_EQ(after.size(), before.size()) << "the demo left a file behind or took one away";
    for (const auto &[name, bytes] : before)
        EXPECT_EQ(after[name], bytes) << name << " changed";

    fs::current_path(old_dir);
    fs::remove_all(tmpl);
}

}  // namespace
