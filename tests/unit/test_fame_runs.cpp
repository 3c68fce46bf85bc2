// The runs the Hall of Fame keeps: one per entry under a name of its own, shared by a game's
// entries, gone with the entry that leaves the table; replays the game cannot play are refused
// with one line; a folder the run cannot be written to keeps the score.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "vnt_course.h"
#include "vnt_fame.h"
#include "vnt_fame_runs.h"
#include "vnt_hiscore.h"
#include "vnt_keep_replay.h"
#include "vnt_main.h"
#include "vnt_replay.h"
#include "vnt_replay_file.h"
#include "vnt_watch.h"

namespace fs = std::filesystem;

namespace {

const int TABLE = 1;

class FameRuns : public ::testing::Test {
protected:
    fs::path old_dir, dir;
    static void SetUpTestSuite() { ASSERT_TRUE(al_init()); }
    void SetUp() override
    {
        old_dir = fs::current_path();
        char tmpl[] = "/tmp/vantor_fame_runs_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fs::current_path(dir);
        al_set_standard_file_interface();
        ASSERT_FALSE(init_hiscore());
        keep_fame_runs();
    }
    void TearDown() override
    {
        shutdown_hiscore();
        fs::current_path(old_dir);
        fs::remove_all(dir);
    }

    // A game is over: its replay is kept, and each of `scores` (one per player) enters the table
    // under its name, as the Hall of Fame does once the name is typed. The places, -1 for none.
    std::vector<int> game(uint64_t seed, const std::vector<std::pair<uint32_t, const char *>> &scores,
                          std::vector<bool> *kept = nullptr)
    {
        begin_game((int)scores.size(), seed);
        start_recording(seed, (int)scores.size(), nullptr, 0, VANTOR_VERSION);
        keep_replay();
        TABLE_RUNS before;
        table_runs(TABLE, before);
        std::vector<FAME_RESULT> results;
        for (size_t i = 0; i < scores.size(); i++)
            results.push_back({scores[i].first, 3, (int)i + 1});
        FAME_MARK marks[FAME_PLAYERS];
        enter_results(TABLE, results.data(), (int)results.size(), "JAN 02, 2027", marks);
        std::vector<int> places;
        for (size_t i = 0; i < scores.size(); i++) {
            places.push_back(marks[i].place);
            if (marks[i].place < 0)
                continue;
            al_ustr_assign_cstr(hiscore_entry(TABLE, marks[i].place)->name, scores[i].second);
        }
        // the names typed, as the Hall of Fame does: the runs are kept, the ones pushed out go
        for (size_t i = 0; i < scores.size(); i++) {
            if (marks[i].place < 0)
                continue;
            const bool ok = keep_entry_run(TABLE, marks[i].place);
            if (kept)
                kept->push_back(ok);
        }
        drop_runs_gone(TABLE, before);
        return places;
    }

    std::string run_of(const char *name)
    {
        for (int i = 0; i < NUM_SCORES; i++) {
            const HISCORES *e = hiscore_entry(TABLE, i);
            if (e->name && std::strcmp(al_cstr(e->name), name) == 0) {
                char file[RUN_NAME_SIZE];
                entry_run_name(TABLE, *e, file);
                return file;
            }
        }
        return "";
    }

    int fame_files()
    {
        int n = 0;
        if (fs::exists("Replays"))
            for (const auto &f : fs::directory_iterator("Replays"))
                n += f.path().filename().string().rfind("fame", 0) == 0;
        return n;
    }
};

TEST_F(FameRuns, AnEntryPushedOutByFiveBetterGamesTakesItsRunAlong)
{
    const char *first[] = {"A1", "A2", "A3", "A4", "A5"};
    for (int i = 0; i < 5; i++)
        game(100 + i, {{(uint32_t)(1000 - 100 * i), first[i]}});
    ASSERT_EQ(fame_files(), 5);
    const std::string best_of_first = run_of("A1");
    ASSERT_TRUE(fs::exists(best_of_first));

    const char *better[] = {"B1", "B2", "B3", "B4", "B5"};
    for (int i = 0; i < 5; i++) {
        EXPECT_TRUE(fs::exists(best_of_first)) << "after " << i << " better games";
        game(200 + i, {{(uint32_t)(5000 + 100 * i), better[i]}});
        EXPECT_EQ(fame_files(), 5) << "the folder holds the runs the table shows, after game " << i;
    }
    EXPECT_FALSE(fs::exists(best_of_first));
    EXPECT_EQ(run_of("A1"), "");
    for (const char *name : better) {
        const std::string run = run_of(name);
        ASSERT_NE(run, "") << name;
        std::string why;
        REPLAY r;
        EXPECT_TRUE(read_replay(run.c_str(), r, why)) << name << ": " << why;
    }
    // the runs are the games': each its own seed
    REPLAY r;
    std::string why;
    ASSERT_TRUE(read_replay(run_of("B3").c_str(), r, why));
    EXPECT_EQ(r.seed, 202u);
}

TEST_F(FameRuns, TheEntriesOfOneGameShareOneRunAndKeepItApart)
{
    game(7, {{500, "P1"}, {700, "P2"}});
    const std::string a = run_of("P1"), b = run_of("P2");
    ASSERT_NE(a, b);
    struct stat sa, sb;
    ASSERT_EQ(stat(a.c_str(), &sa), 0);
    ASSERT_EQ(stat(b.c_str(), &sb), 0);
    EXPECT_EQ(sa.st_ino, sb.st_ino) << "one file for both entries";
    // five better games push both out one after the other: the first gone leaves the second's run
    for (int i = 0; i < 4; i++)
        game(20 + i, {{(uint32_t)(900 + i), "C"}});
    EXPECT_EQ(run_of("P1"), "");
    EXPECT_FALSE(fs::exists(a));
    ASSERT_TRUE(fs::exists(b));
    REPLAY r;
    std::string why;
    ASSERT_TRUE(read_replay(b.c_str(), r, why)) << why;
    EXPECT_EQ(r.players, 2);
}

TEST_F(FameRuns, ARunThatCannotBeKeptLeavesTheScore)
{
    // where the folder should be stands a file: nothing can be written under it
    std::ofstream("Replays") << "in the way";
    std::vector<bool> kept;
    const std::vector<int> places = game(9, {{800, "D"}}, &kept);
    ASSERT_EQ(places[0], 0);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_FALSE(kept[0]);
    EXPECT_EQ(get_hiscore(TABLE, 0), 800u);
    EXPECT_TRUE(save_hiscore_table(TABLE));
}

std::vector<uint8_t> bytes_of(const std::string &name)
{
    std::ifstream in(name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void put(const std::string &name, const std::vector<uint8_t> &b)
{
    std::ofstream(name, std::ios::binary).write((const char *)b.data(), (std::streamsize)b.size());
}

TEST_F(FameRuns, RunsThisGameCannotPlayAreRefusedWithOneLine)
{
    game(11, {{300, "E"}});
    const std::string run = run_of("E");
    const std::vector<uint8_t> whole = bytes_of(run);
    ASSERT_GT(whole.size(), 60u);

    REPLAY other;
    std::string why;
    ASSERT_TRUE(read_replay(run.c_str(), other, why)) << why;
    std::snprintf(other.game_version, sizeof other.game_version, "0.9.1");
    put("older.vrp", encode_replay(other));
    put("cut.vrp", std::vector<uint8_t>(whole.begin(), whole.begin() + whole.size() / 2));
    std::vector<uint8_t> flipped = whole;
    flipped[30] ^= 0x40;
    put("damaged.vrp", flipped);
    put("empty.vrp", {});
    fs::create_directory("folder.vrp");

    struct CASE {
        const char *file;
        const char *says;
    };
    const CASE cases[] = {
        {"missing.vrp", "no replay"},
        {"cut.vrp", ""},
        {"damaged.vrp", ""},
        {"empty.vrp", ""},
        {"older.vrp", "0.9.1"},
        {"folder.vrp", "not a replay"},
    };
    for (const CASE &c : cases) {
        REPLAY r;
        std::string line;
        EXPECT_FALSE(read_replay(c.file, r, line)) << c.file;
        EXPECT_FALSE(line.empty()) << c.file;
        EXPECT_EQ(line.find('\n'), std::string::npos) << c.file << ": " << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << c.file << ": " << line;
    }
    // the entry itself still plays
    REPLAY r;
    EXPECT_TRUE(read_replay(run.c_str(), r, why)) << why;
}

}  // namespace
