// The player's files when they are not what the game wrote: settings and tables that hung the
// reader or cannot be read, damaged saved games kept aside, a run's energy debt and pill counts
// in saved games, dates in any language, two copies of the game in one folder, and the texts the
// game shows about broken files.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "level_text.h"
#include "vnt_config.h"
#include "vnt_file.h"
#include "vnt_game_menu.h"
#include "vnt_hiscore.h"
#include "vnt_init.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "leftovers.h"
#include "saved_maze.h"

namespace fs = std::filesystem;

namespace {

const char *const FIRST_RUN_FILE =
    "[settings]\nvsync=2\nfullscreen=1\nshadows=1\nfrequency=0\nsound_on=1\nmusic_on=1\nsound_volume=7\n"
    "music_volume=5\nopengl=0\ntestbed=0\ndifficulty=1\nuser_levels=1\nsuicide=0\n";

std::string read_file(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const fs::path &p, const std::string &bytes)
{
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Runs `body` in a child process that ends after `seconds` at the latest, as the user nobody when
// the test runs as root (root reads any file whatever its permissions). The child's answer is its
// exit status; a child that had to be stopped answers -1.
int in_child(const std::function<int()> &body, bool unprivileged = false, unsigned seconds = 20)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        alarm(seconds);
        if (unprivileged && getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(100);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PlayerFiles : public ::testing::Test {
protected:
    fs::path old_dir, dir;

    static void SetUpTestSuite() { ASSERT_TRUE(al_init()); }

    void SetUp() override
    {
        old_dir = fs::current_path();
        char tmpl[] = "/tmp/vantor_player_files_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        chmod(tmpl, 0777);  // the user nobody works here too
        fs::current_path(dir);
        al_set_standard_file_interface();
        for (PLAYER &p : player)
            p = PLAYER{};
        level = &player[0].level;
        highest_level = 40;
    }
    void TearDown() override
    {
        fs::current_path(old_dir);
        fs::remove_all(dir);
    }
};

// ---------------------------------------------------------------- settings

struct BAD_SETTINGS {
    const char *what;
    std::function<void()> make;
    fs::file_type aside;  // what "Vantor.ini.damaged" is afterwards
};

// Files that once kept the game from ever starting (the settings reader looped for good, or the
// game waited on a pipe or read a device without end): each is put aside whole and the game
// starts on the defaults, which it writes as a first run does.
TEST_F(PlayerFiles, SettingsThatHungTheGameAreKeptAsideAndTheGameStarts)
{
    const BAD_SETTINGS cases[] = {
        {"seven bytes", [] { write_file("Vantor.ini", "[\xf4\xb4\xa2\x9b\nv"); }, fs::file_type::regular},
        {"section name above U+10FFFF", [] { write_file("Vantor.ini", "[\xf4\x90\x80\x80]\nvsync=0\n"); },
         fs::file_type::regular},
        {"two keys sharing such a prefix",
         [] { write_file("Vantor.ini", "[settings]\nk\xf4\x90\x80\x80" "a=1\nk\xf4\x90\x80\x80" "b=2\n"); },
         fs::file_type::regular},
        {"4 MB of random bytes",
         [] {
             std::mt19937 random(4);
             std::string junk(4 << 20, '\0');
             for (char &c : junk)
                 c = (char)random();
             write_file("Vantor.ini", junk);
         },
         fs::file_type::regular},
        {"a pipe", [] { ASSERT_EQ(mkfifo("Vantor.ini", 0644), 0); }, fs::file_type::fifo},
        {"a link to /dev/zero", [] { fs::create_symlink("/dev/zero", "Vantor.ini"); }, fs::file_type::symlink},
    };
    for (const BAD_SETTINGS &c : cases) {
        c.make();
        const int answer = in_child([] {
            SETTING s{};
            s.difficulty = 2;
            if (!load_config(&s))
                return 1;
            return s.difficulty == 1 && s.fullscreen == 1 && s.vsync == 2 ? 0 : 2;
        });
        EXPECT_EQ(answer, 0) << c.what << (answer == -1 ? ": the game never got past its settings" : "");
        EXPECT_EQ(fs::symlink_status("Vantor.ini.damaged").type(), c.aside) << c.what;
        EXPECT_EQ(read_file("Vantor.ini"), FIRST_RUN_FILE) << c.what;
        fs::remove("Vantor.ini");
        fs::remove("Vantor.ini.damaged");
    }
}

// An empty settings file is a file without keys: the defaults, and the file stays as it is.
TEST_F(PlayerFiles, AnEmptySettingsFileGivesTheDefaults)
{
    write_file("Vantor.ini", "");
    const int answer = in_child([] {
        SETTING s{};
        s.difficulty = 2;
        return load_config(&s) && s.difficulty == 1 && s.fullscreen == 1 ? 0 : 1;
    });
    EXPECT_EQ(answer, 0) << (answer == -1 ? "the game never got past its settings" : "");
    EXPECT_TRUE(fs::exists("Vantor.ini"));
    EXPECT_EQ(read_file("Vantor.ini"), "");
    EXPECT_FALSE(fs::exists("Vantor.ini.damaged"));
}

// A settings file that exists but cannot be read is not a first run: it is left exactly as it is.
TEST_F(PlayerFiles, UnreadableSettingsAreLeftAlone)
{
    write_file("Vantor.ini", "[settings]\ndifficulty=2\n");
    chmod("Vantor.ini", 0);
    const int answer = in_child(
        [] {
            SETTING s{};
            if (!load_config(&s))
                return 1;
            return s.difficulty == 1 && !config_file_left_alone() ? 3 : s.difficulty == 1 ? 0 : 2;
        },
        true);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(fs::status("Vantor.ini").permissions(), fs::perms::none);
    chmod("Vantor.ini", 0644);
    EXPECT_EQ(read_file("Vantor.ini"), "[settings]\ndifficulty=2\n");
    EXPECT_FALSE(fs::exists("Vantor.ini.damaged"));
    EXPECT_EQ(leftovers("Vantor.ini"), "");
}

// ---------------------------------------------------------------- high-score tables

// A table that cannot be read keeps its file; a damaged one is kept aside before the defaults
// take its place; a pipe in a table's place holds nothing up.
TEST_F(PlayerFiles, HighScoreFilesThatCannotBeReadAreNotWrittenOver)
{
    ASSERT_FALSE(init_hiscore());
    ALLEGRO_USTR *name = al_ustr_new("Ana");
    for (int d = 0; d < DIFFICULTY; d++)
        enter_hiscore(d, 91000, 7, name, "MAR 07, 2018");
    al_ustr_free(name);
    shutdown_hiscore();
    const std::string played = read_file("Vantor.hi0");
    ASSERT_EQ(played.size(), 167u);

    chmod("Vantor.hi0", 0);
    write_file("Vantor.hi1", played.substr(0, 40));  // cut inside the second name
    fs::remove("Vantor.hi2");
    ASSERT_EQ(mkfifo("Vantor.hi2", 0644), 0);
    const int answer = in_child(
        [] {
            if (init_hiscore())
                return 1;
            const bool defaults = get_hiscore(0, 0) == 0 && get_hiscore(1, 0) == 0 && get_hiscore(2, 0) == 0;
            shutdown_hiscore();
            return defaults ? 0 : 2;
        },
        true);
    EXPECT_EQ(answer, 0) << (answer == -1 ? "start-up never got past the tables" : "");
    chmod("Vantor.hi0", 0644);
    EXPECT_EQ(read_file("Vantor.hi0"), played) << "the unreadable table was written over";
    EXPECT_FALSE(fs::exists("Vantor.hi0.damaged"));
    EXPECT_EQ(read_file("Vantor.hi1.damaged"), played.substr(0, 40));
    EXPECT_EQ(read_file("Vantor.hi1").size(), 169u);  // a table of defaults
    EXPECT_TRUE(fs::is_fifo("Vantor.hi2.damaged"));
    EXPECT_EQ(read_file("Vantor.hi2").size(), 169u);
}

// The month of an entry is English whatever the language of the desktop.
TEST_F(PlayerFiles, DatesAreWrittenTheSameInEveryLanguage)
{
    const fs::path locales = dir / "locales";
    fs::create_directory(locales);
    const std::string make = "localedef -i de_DE -f UTF-8 " + (locales / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0)
        GTEST_SKIP() << "no German locale can be made here";
    setenv("LOCPATH", locales.c_str(), 1);
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        unsetenv("LOCPATH");
        GTEST_SKIP() << "the German locale does not load";
    }
    struct tm december {};
    december.tm_year = 2026 - 1900;
    december.tm_mon = 11;
    december.tm_mday = 5;
    december.tm_hour = 12;
    const time_t when = mktime(&december);
    char german[32], text[TIME_LEN];
    std::strftime(german, sizeof german, "%b", &december);
    make_timestr(text, sizeof text, when);
    std::setlocale(LC_ALL, before.c_str());
    unsetenv("LOCPATH");
    EXPECT_STREQ(german, "Dez");  // the locale is really German
    EXPECT_STREQ(text, "DEC 05, 2026");
}

// ---------------------------------------------------------------- saved games

std::vector<uint8_t> saved_game_bytes(const std::function<void(PLAYER &)> &change = nullptr)
{
    PLAYER p{};
    p.lives = 3;
    p.oldlives = 3;
    p.clevel = 4;
    p.oldlevel = 4;
    p.pvalue = 1000;
    int pills = 0;
    for (int x = 1; x < MAPX - 1; x++) {
        p.level.map[1][x].tile = 1;
        p.level.map[1][x].is_pill = true;
        pills++;
    }
    p.level.pills = (uint16_t)pills;
    make_playable(p.level);
    if (change)
        change(p);
    return encode_savegame(&p, &p.level, rules_random);
}

// A game on level 3 with two lives left, in a maze that can be finished.
void ready_to_save(PLAYER &p)
{
    const std::vector<uint8_t> bytes = saved_game_bytes([](PLAYER &q) {
        q.lives = 2;
        q.clevel = 3;
    });
    std::string why;
    ASSERT_TRUE(decode_savegame(bytes.data(), bytes.size(), &p, why)) << why;
}

// A damaged saved game is said to be damaged and kept for the player under another name; the next
// save does not write over it. One that cannot be read stays as it is.
TEST_F(PlayerFiles, DamagedSavedGamesAreKeptAside)
{
    EXPECT_EQ(read_saved_game(0), SAVED_GAME_MISSING);

    const std::string junk(1000, 'x');
    write_file("Vantor.sav", junk);
    EXPECT_EQ(read_saved_game(0), SAVED_GAME_DAMAGED);
    EXPECT_FALSE(fs::exists("Vantor.sav"));
    EXPECT_EQ(read_file("Vantor.sav.damaged"), junk);
    ready_to_save(player[0]);
    ASSERT_TRUE(save_game(0));
    EXPECT_EQ(read_file("Vantor.sav.damaged"), junk);
    EXPECT_EQ(read_saved_game(1), SAVED_GAME_READ);
    EXPECT_EQ(player[1].clevel, 3);

    const std::string good = read_file("Vantor.sav");
    chmod("Vantor.sav", 0);
    EXPECT_EQ(in_child([] { return read_saved_game(0) == SAVED_GAME_UNREADABLE ? 0 : 1; }, true), 0);
    chmod("Vantor.sav", 0644);
    EXPECT_EQ(read_file("Vantor.sav"), good);
    EXPECT_EQ(read_file("Vantor.sav.damaged"), junk);

    // a second and a third damaged saved game keep the first
    const std::string junk2(1204, 'y'), junk3 = "z";
    write_file("Vantor.sav", junk2);
    EXPECT_EQ(read_saved_game(0), SAVED_GAME_DAMAGED);
    write_file("Vantor.sav", junk3);
    testing::internal::CaptureStdout();
    EXPECT_EQ(read_saved_game(0), SAVED_GAME_DAMAGED);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("The damaged saved game is kept as \"Vantor.sav.damaged-3\".\n"), std::string::npos) << out;
    EXPECT_EQ(read_file("Vantor.sav.damaged"), junk);
    EXPECT_EQ(read_file("Vantor.sav.damaged-2"), junk2);
    EXPECT_EQ(read_file("Vantor.sav.damaged-3"), junk3);
    EXPECT_FALSE(fs::exists("Vantor.sav"));
}

// A settings file or saved game that the player made unreadable (mode 000) is left alone by the
// reader, and the next write still succeeds: the new file has the normal mode, not the old one's.
TEST_F(PlayerFiles, ANewFileHasTheNormalModeWhateverTheOldOnesWas)
{
    const int status = in_child(
        [] {
            umask(022);
            write_file("Vantor.sav", "locked");
            chmod("Vantor.sav", 0);
            ready_to_save(player[0]);
            if (!save_game(0))
                return 1;
            if ((fs::status("Vantor.sav").permissions() & fs::perms::all) !=
                (fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read))
                return 2;
            return read_saved_game(0) == SAVED_GAME_READ ? 0 : 3;
        },
        true);
    EXPECT_EQ(status, 0) << "1: the save failed, 2: the new file's mode, 3: it cannot be read back";
}

// What the game itself can write loads: a run's energy debt is forgiven, and the pills left are
// counted from the cells, so the level can be finished.
TEST_F(PlayerFiles, SavedGamesLoadAsTheGameWroteThem)
{
    struct CASE {
        const char *what;
        std::function<void(PLAYER &)> change;
        int energy, pills;
    };
    const CASE cases[] = {
        {"run mode left energy at -2", [](PLAYER &p) { p.energy = -2; }, 0, 21},
        {"energy 120", [](PLAYER &p) { p.energy = 120; }, 120, 21},
        {"count 0, 21 pills on the cells", [](PLAYER &p) { p.level.pills = 0; }, 0, 21},
        {"count 300, 21 pills on the cells", [](PLAYER &p) { p.level.pills = 300; }, 0, 21},
    };
    for (const CASE &c : cases) {
        const std::vector<uint8_t> bytes = saved_game_bytes(c.change);
        PLAYER p{};
        std::string why;
        ASSERT_TRUE(decode_savegame(bytes.data(), bytes.size(), &p, why)) << c.what << ": " << why;
        EXPECT_EQ(p.energy, c.energy) << c.what;
        EXPECT_EQ(p.level.pills, c.pills) << c.what;
    }
    // a count of 5 where no pill is left on the cells: a level that would never end
    const std::vector<uint8_t> none = saved_game_bytes([](PLAYER &p) {
        for (int x = 0; x < MAPX; x++)
            p.level.map[1][x] = TILE{(uint8_t)(x == 0 || x == MAPX - 1 ? 1 : 0), false, false, false};
        p.level.pills = 5;
    });
    PLAYER p{};
    std::string why;
    EXPECT_FALSE(decode_savegame(none.data(), none.size(), &p, why));
    EXPECT_NE(why.find("no pill"), std::string::npos) << why;
}

// The file holds one player on a normal level; anything else is refused before it is written.
TEST_F(PlayerFiles, SaveIsRefusedWhereTheFileCannotHoldTheGame)
{
    PLAYER p{};
    p.lives = 3;
    EXPECT_EQ(save_refusal(1, p), nullptr);
    for (int players : {2, 3, 4})
        EXPECT_STREQ(save_refusal(players, p), "SAVING IS FOR ONE-PLAYER GAMES") << players;
    p.bonus_level = 2;
    EXPECT_STREQ(save_refusal(1, p), "A BONUS LEVEL CANNOT BE SAVED");
}

// ---------------------------------------------------------------- two copies of the game

// Each write has a temporary file of its own: two writes of one file under way at once do not mix,
// and the new file has the normal permissions, not those of the old.
TEST_F(PlayerFiles, WritesUnderWayAtOnceHaveFilesOfTheirOwn)
{
    write_file("Vantor.ini", "old\n");
    chmod("Vantor.ini", 0600);
    const mode_t mask = umask(027);
    ALLEGRO_FILE *a = begin_replace("Vantor.ini");
    ALLEGRO_FILE *b = begin_replace("Vantor.ini");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    al_fputs(a, "from A, ");
    al_fputs(b, "from B\n");
    al_fputs(a, "whole\n");
    const std::string pending = leftovers("Vantor.ini");
    EXPECT_NE(pending.find(' '), std::string::npos) << "one temporary file for two writes: " << pending;
    ASSERT_TRUE(finish_replace(b, "Vantor.ini"));
    EXPECT_EQ(read_file("Vantor.ini"), "from B\n");
    ASSERT_TRUE(finish_replace(a, "Vantor.ini"));
    EXPECT_EQ(read_file("Vantor.ini"), "from A, whole\n");
    EXPECT_EQ(leftovers("Vantor.ini"), "");
    umask(mask);
    EXPECT_EQ(fs::status("Vantor.ini").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// What a killed write left behind is removed at the next start, and nothing else is.
TEST_F(PlayerFiles, HalfWrittenFilesOfAKilledGameAreRemoved)
{
    // a write under way leaves a file of that very form
    ALLEGRO_FILE *cut = begin_replace("Vantor.ini");
    ASSERT_NE(cut, nullptr);
    al_fclose(cut);
    const std::string left = leftovers("Vantor.ini");
    ASSERT_EQ(left.rfind("Vantor.ini.new-", 0), 0u) << left;
    for (const char *file : {"Vantor.ini", "Vantor.ini.new-Ab12Cd", "Vantor.ini.damaged", "Vantor.ini.backup",
                             "Vantor.ini.Ab12Cd", "Vantor.ini.new-x", "Vantor.ininew-Ab12Cd", "Vantor.sav.new-Zz9900"})
        write_file(file, "x");
    EXPECT_EQ(remove_stale_replacements("Vantor.ini"), 2);
    EXPECT_FALSE(fs::exists("Vantor.ini.new-Ab12Cd"));
    EXPECT_FALSE(fs::exists(left));
    for (const char *kept : {"Vantor.ini", "Vantor.ini.damaged", "Vantor.ini.backup", "Vantor.ini.Ab12Cd",
                             "Vantor.ini.new-x", "Vantor.ininew-Ab12Cd", "Vantor.sav.new-Zz9900"})
        EXPECT_TRUE(fs::exists(kept)) << kept;
}

// The game folder is held by one copy of the game at a time, for as long as it runs.
TEST_F(PlayerFiles, OneCopyOfTheGameHoldsTheFolder)
{
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    std::fflush(stdout);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        char c = lock_folder(".") == FOLDER_LOCK_HELD ? 'y' : 'n';
        if (write(ready[1], &c, 1) != 1 || read(release[0], &c, 1) != 1)
            _exit(1);
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_EQ(in_child([] { return lock_folder(".") == FOLDER_LOCK_TAKEN ? 0 : 1; }), 0);
    ASSERT_EQ(write(release[1], "x", 1), 1);
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_EQ(in_child([] { return lock_folder(".") == FOLDER_LOCK_HELD ? 0 : 1; }), 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        close(fd);
}

// ---------------------------------------------------------------- texts about broken files

TEST_F(PlayerFiles, ThePackBoxSaysWhatIsWrongWithThePack)
{
    EXPECT_NE(pack_problem("Vantor.pak").find("\"Vantor.pak\" is missing"), std::string::npos);
    write_file("Vantor.pak", "not a pack\n");
    EXPECT_NE(pack_problem("Vantor.pak").find("\"Vantor.pak\" is damaged"), std::string::npos);
    chmod("Vantor.pak", 0);
    EXPECT_EQ(in_child(
                  [] { return pack_problem("Vantor.pak").find("\"Vantor.pak\" cannot be read") != std::string::npos ? 0 : 1; },
                  true),
              0);
}

TEST(LevelTool, ControlBytesOfABrokenFileAreEscaped)
{
    const struct {
        std::string in, out;
    } cases[] = {
        {"level.txt:3:1: unknown key 'a\x1b[2Jb'\n", "level.txt:3:1: unknown key 'a\\x1b[2Jb'\n"},
        {std::string("x\0y\r\x7f\tz\n", 8), "x\\x00y\\x0d\\x7f\tz\n"},
        {"caf\xc3\xa9 stays\n", "caf\xc3\xa9 stays\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(escape_control_bytes(c.in), c.out);
}

}  // namespace
