// Files the game writes, under faults: a disk that fills up in the middle of a write and a process
// killed while it saves. Whatever happens, the file that was there before stays whole.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "vnt_game_menu.h"
#include "vnt_hiscore.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "leftovers.h"
#include "saved_maze.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes read_file(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A player on level `clevel` whose maze has a pill wherever (x * y + clevel) is odd.
void make_player(PLAYER &p, int clevel)
{
    p = PLAYER{};
    p.lives = 1 + clevel % MAX_LIVES;
    p.oldlives = p.lives;
    p.clevel = clevel;
    p.oldlevel = clevel;
    p.pvalue = 1000;
    p.energy = 10 * clevel;
    int pills = 0;
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            TILE &t = p.level.map[y][x];
            t = TILE{};
            if ((x * y + clevel) % 2 == 1) {
                t.is_pill = true;
                t.tile = 1;
                pills++;
            }
        }
    }
    p.level.pills = (uint16_t)pills;
    make_playable(p.level);
}

// The largest file this process may write while it lives: writes beyond it fail as on a full disk.
class FileSizeLimit {
    rlimit old_{};

public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lim = old_;
        lim.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &lim), 0);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }
};

class FileFaults : public ::testing::Test {
protected:
    fs::path old_dir, dir;

    static void SetUpTestSuite()
    {
        ASSERT_TRUE(al_init());
        // a write past the size limit fails with an error instead of ending the process
        std::signal(SIGXFSZ, SIG_IGN);
    }

    void SetUp() override
    {
        old_dir = fs::current_path();
        char tmpl[] = "/tmp/vantor_faults_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fs::current_path(dir);
        al_set_standard_file_interface();
        for (PLAYER &p : player)
            p = PLAYER{};
        level = &player[0].level;
        highest_level = 40;
    }
    void TearDown() override
    {
        level = &player[0].level;
        fs::current_path(old_dir);
        fs::remove_all(dir);
    }
};

// The disk fills up after `limit` bytes of the new file, at each stage of the write: the save
// reports failure, the previous saved game is untouched and no half file is left beside it.
TEST_F(FileFaults, SavedGameSurvivesADiskThatFillsUp)
{
    make_player(player[0], 3);
    ASSERT_TRUE(save_game(0));
    const Bytes previous = read_file("Vantor.sav");
    ASSERT_GT(previous.size(), 1000u);

    make_player(player[0], 8);
    for (rlim_t limit : {(rlim_t)0, (rlim_t)1, (rlim_t)28, (rlim_t)600, (rlim_t)previous.size() - 1}) {
        bool saved;
        {
            FileSizeLimit full(limit);
            saved = save_game(0);
        }
        EXPECT_FALSE(saved) << "disk full after " << limit << " bytes";
        EXPECT_EQ(read_file("Vantor.sav"), previous) << "disk full after " << limit << " bytes";
        EXPECT_EQ(leftovers("Vantor.sav"), "") << "disk full after " << limit << " bytes";
    }

    // with room again the new game is saved and loads back
    ASSERT_TRUE(save_game(0));
    ASSERT_TRUE(load_game(1));
    EXPECT_EQ(player[1].clevel, 8);
    EXPECT_EQ(player[1].level.pills, player[0].level.pills);
}

// The three high-score files are written at shut-down; a disk that is full then keeps every old
// table as it was, and the tables are written whole at the next shut-down with room.
TEST_F(FileFaults, HighScoreFilesSurviveADiskThatFillsUp)
{
    ASSERT_FALSE(init_hiscore());
    shutdown_hiscore();
    Bytes before[DIFFICULTY];
    for (int d = 0; d < DIFFICULTY; d++) {
        before[d] = read_file("Vantor.hi" + std::to_string(d));
        ASSERT_EQ(before[d].size(), 169u);
    }

    ASSERT_FALSE(init_hiscore());
    ALLEGRO_USTR *name = al_ustr_new("Zoe");
    for (int d = 0; d < DIFFICULTY; d++)
        ASSERT_EQ(enter_hiscore(d, 4242 + d, 6, name, "MAR 07, 2018"), 0);
    {
        FileSizeLimit full(100);
        shutdown_hiscore();
    }
    for (int d = 0; d < DIFFICULTY; d++) {
        const std::string file = "Vantor.hi" + std::to_string(d);
        EXPECT_EQ(read_file(file), before[d]) << file;
        EXPECT_EQ(leftovers(file), "") << file;
    }

    ASSERT_FALSE(init_hiscore());
    for (int d = 0; d < DIFFICULTY; d++)
        ASSERT_EQ(enter_hiscore(d, 4242 + d, 6, name, "MAR 07, 2018"), 0);
    shutdown_hiscore();
    ASSERT_FALSE(init_hiscore());
    for (int d = 0; d < DIFFICULTY; d++) {
        EXPECT_EQ(get_hiscore(d, 0), 4242u + d);
        EXPECT_STREQ(al_cstr(hiscore_entry(d, 0)->name), "Zoe");
    }
    shutdown_hiscore();
    al_ustr_free(name);
}

// A process that saves two different games in turn, over and over, is killed at random moments;
// every time, "Vantor.sav" is one of the two games, whole.
TEST_F(FileFaults, KilledWhileSavingLeavesAWholeSavedGame)
{
    Bytes game[2];
    for (int i = 0; i < 2; i++) {
        make_player(player[0], 4 + i);
        ASSERT_TRUE(save_game(0));
        game[i] = read_file("Vantor.sav");
    }
    ASSERT_NE(game[0], game[1]);

    std::mt19937 random(1965);
    int kills = 0, seen[2] = {0, 0};
    for (int round = 0; round < 150; round++) {
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        std::fflush(stdout);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(progress[0]);
            for (int i = 0;; i++) {
                make_player(player[0], 4 + i % 2);
                if (save_game(0) && write(progress[1], "s", 1) != 1)
                    _exit(1);
            }
        }
        close(progress[1]);
        // let it finish a few saves, then kill it at some moment of the next one
        const int saves = 1 + (int)(random() % 4);
        char c;
        for (int i = 0; i < saves; i++)
            ASSERT_EQ(read(progress[0], &c, 1), 1);
        usleep(random() % 3000);
        kill(child, SIGKILL);
        close(progress[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            kills++;
        const Bytes now = read_file("Vantor.sav");
        const bool whole = now == game[0] || now == game[1];
        ASSERT_TRUE(whole) << "round " << round << ": " << now.size() << " bytes, neither saved game";
        seen[now == game[1]]++;
        // a half-written new file is the killed save's, under a name of its own, never read
        for (const auto &entry : fs::directory_iterator("."))
            if (entry.path().filename().string().rfind("Vantor.sav.", 0) == 0)
                fs::remove(entry.path());
    }
    EXPECT_EQ(kills, 150);
    // the kills left each of the two games in place at some time
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

}  // namespace
