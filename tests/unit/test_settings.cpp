// The settings file: notations, first run, untouched hand-edited files, saving and range guards.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "vnt_config.h"
#include "vnt_controls.h"
#include "vnt_file.h"
#include "leftovers.h"

namespace fs = std::filesystem;

namespace {

const char *const FIRST_RUN_FILE =
    "[settings]\n"
    "vsync=2\n"
    "fullscreen=1\n"
    "shadows=1\n"
    "frequency=0\n"
    "sound_on=1\n"
    "music_on=1\n"
    "sound_volume=7\n"
    "music_volume=5\n"
    "opengl=0\n"
    "testbed=0\n"
    "difficulty=1\n"
    "user_levels=1\n"
    "suicide=0\n";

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

// Every test runs in a fresh, empty working folder.
class SettingsFile : public ::testing::Test {
protected:
    fs::path old_dir, dir;

    static void SetUpTestSuite() { ASSERT_TRUE(al_init()); }

    void SetUp() override
    {
        old_dir = fs::current_path();
        char tmpl[] = "/tmp/vantor_settings_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fs::current_path(dir);
        al_set_standard_file_interface();
    }
    void TearDown() override
    {
        fs::current_path(old_dir);
        fs::remove_all(dir);
    }
};

TEST_F(SettingsFile, FirstRunWritesEveryDefaultInOrder)
{
    SETTING s{};
    ASSERT_TRUE(load_config(&s));
    EXPECT_EQ(read_file("Vantor.ini"), FIRST_RUN_FILE);
    EXPECT_EQ(leftovers("Vantor.ini"), "");
    EXPECT_EQ(s.vsync, 2);
    EXPECT_EQ(s.fullscreen, 1);
    EXPECT_TRUE(s.shadows);
    EXPECT_EQ(s.frequency, 0);
    EXPECT_TRUE(s.sound_on);
    EXPECT_TRUE(s.music_on);
    EXPECT_FLOAT_EQ(s.sound_volume, 0.7f);
    EXPECT_FLOAT_EQ(s.music_volume, 0.5f);
    EXPECT_FALSE(s.opengl);
    EXPECT_FALSE(s.cheat_mode);
    EXPECT_EQ(s.difficulty, 1);
    EXPECT_TRUE(s.user_levels);
    EXPECT_EQ(s.suicide, 0);
}

TEST_F(SettingsFile, FileWithOneKeyIsReadButNeverRewritten)
{
    for (const char *text : {"[settings]\ndifficulty=2\n", "difficulty=2\n", "[settings]\ndifficulty=2"}) {
        write_file("Vantor.ini", text);
        SETTING s{};
        ASSERT_TRUE(load_config(&s));
        EXPECT_EQ(s.difficulty, 2) << text;
        EXPECT_EQ(s.fullscreen, 1) << text;
        EXPECT_FLOAT_EQ(s.sound_volume, 0.7f) << text;
        EXPECT_TRUE(s.music_on) << text;
        EXPECT_EQ(read_file("Vantor.ini"), text);
    }
}

struct NotationCase {
    const char *line;
    int vsync, frequency, fullscreen, difficulty, suicide;
    float sound_volume, music_volume;
    bool music_on;
};

class Notations : public SettingsFile, public ::testing::WithParamInterface<NotationCase> {};

TEST_P(Notations, ValuesAreReadInAutomaticBaseAndKeptUsable)
{
    const NotationCase c = GetParam();
    write_file("Vantor.ini", std::string("[settings]\n") + c.line + "\n");
    SETTING s{};
    ASSERT_TRUE(load_config(&s));
    EXPECT_EQ(s.vsync, c.vsync);
    EXPECT_EQ(s.frequency, c.frequency);
    EXPECT_EQ(s.fullscreen, c.fullscreen);
    EXPECT_EQ(s.difficulty, c.difficulty);
    EXPECT_EQ(s.suicide, c.suicide);
    EXPECT_FLOAT_EQ(s.sound_volume, c.sound_volume);
    EXPECT_FLOAT_EQ(s.music_volume, c.music_volume);
    EXPECT_EQ(s.music_on, c.music_on);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Notations,
    ::testing::Values(
        //            line                    vsync freq full diff sui  sound  music music_on
        NotationCase{"sound_volume=0x0A",       2,   0,   1,   1,  0,  1.0f,  0.5f, true},
        NotationCase{"frequency=075",           2,  61,   1,   1,  0,  0.7f,  0.5f, true},
        NotationCase{"music_on=yes",            2,   0,   1,   1,  0,  0.7f,  0.5f, false},
        NotationCase{"vsync=1abc",              1,   0,   1,   1,  0,  0.7f,  0.5f, true},
        NotationCase{"fullscreen=3",            2,   0,   3,   1,  0,  0.7f,  0.5f, true},
        NotationCase{"difficulty=7",            2,   0,   1,   2,  0,  0.7f,  0.5f, true},
        NotationCase{"difficulty=-1",           2,   0,   1,   0,  0,  0.7f,  0.5f, true},
        NotationCase{"difficulty=99999999999",  2,   0,   1,   2,  0,  0.7f,  0.5f, true},
        NotationCase{"suicide=5",               2,   0,   1,   1,  1,  0.7f,  0.5f, true},
        NotationCase{"suicide=-2",              2,   0,   1,   1,  0,  0.7f,  0.5f, true},
        NotationCase{"sound_volume=-3",         2,   0,   1,   1,  0,  0.0f,  0.5f, true},
        NotationCase{"music_volume=250",        2,   0,   1,   1,  0,  0.7f,  1.0f, true}));

TEST_F(SettingsFile, OptionWritesTheValueBackInDecimal)
{
    ALLEGRO_CONFIG *config = al_create_config();
    al_set_config_value(config, "settings", "frequency", "0x3C");
    EXPECT_EQ(option(config, "frequency", 5), 60);
    EXPECT_STREQ(al_get_config_value(config, "settings", "frequency"), "60");
    EXPECT_EQ(option(config, "missing", -4), -4);
    EXPECT_STREQ(al_get_config_value(config, "settings", "missing"), "-4");
    al_destroy_config(config);
}

TEST_F(SettingsFile, SaveWritesTheRecordWholeOverAHandEditedFile)
{
    write_file("Vantor.ini", "# my notes\n[settings]\nvsync=0x1\nextra=5\n");
    SETTING s{};
    s.vsync = 0;
    s.fullscreen = 2;
    s.shadows = false;
    s.frequency = 75;
    s.sound_on = false;
    s.music_on = true;
    s.sound_volume = 0.3f;
    s.music_volume = 0.7f - 0.1f;  // a step down on the options screen: 0.59999996
    s.opengl = true;
    s.cheat_mode = true;
    s.difficulty = 0;
    s.user_levels = false;
    s.suicide = 1;
    ASSERT_TRUE(save_config(&s));
    EXPECT_EQ(read_file("Vantor.ini"),
              "[settings]\nvsync=0\nfullscreen=2\nshadows=0\nfrequency=75\nsound_on=0\nmusic_on=1\n"
              "sound_volume=3\nmusic_volume=5\nopengl=1\ntestbed=1\ndifficulty=0\nuser_levels=0\n"
              "suicide=1\n");
    EXPECT_EQ(leftovers("Vantor.ini"), "");
}

TEST_F(SettingsFile, EveryTenthSurvivesSavingAndReading)
{
    for (int tenths = 0; tenths <= 10; tenths++) {
        write_file("Vantor.ini", "[settings]\nsound_volume=" + std::to_string(tenths) + "\nmusic_volume=" +
                                     std::to_string(10 - tenths) + "\n");
        SETTING s{};
        ASSERT_TRUE(load_config(&s));
        ASSERT_TRUE(save_config(&s));
        const std::string text = read_file("Vantor.ini");
        EXPECT_NE(text.find("\nsound_volume=" + std::to_string(tenths) + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\nmusic_volume=" + std::to_string(10 - tenths) + "\n"), std::string::npos) << text;
    }
}

TEST_F(SettingsFile, CallersFileInterfaceIsRestored)
{
    // Stands in for the pack's interface: a distinct table of the same functions.
    static ALLEGRO_FILE_INTERFACE pack_like;
    pack_like = *al_get_new_file_interface();
    al_set_new_file_interface(&pack_like);
    SETTING s{};
    ASSERT_TRUE(load_config(&s));   // first run: reads and writes
    EXPECT_EQ(al_get_new_file_interface(), &pack_like);
    ASSERT_TRUE(load_config(&s));   // file present: reads only
    EXPECT_EQ(al_get_new_file_interface(), &pack_like);
    ASSERT_TRUE(save_config(&s));
    EXPECT_EQ(al_get_new_file_interface(), &pack_like);
    al_set_standard_file_interface();
}

// A replacement that cannot be completed leaves the old file exactly as it was.
TEST_F(SettingsFile, FailedReplacementKeepsTheOldFile)
{
    write_file("Vantor.ini", FIRST_RUN_FILE);

    // cut short: the new file is abandoned half written
    ALLEGRO_FILE *f = begin_replace("Vantor.ini");
    ASSERT_NE(f, nullptr);
    al_fputs(f, "[settings]\nvsy");
    abandon_replace(f, "Vantor.ini");
    EXPECT_EQ(read_file("Vantor.ini"), FIRST_RUN_FILE);
    EXPECT_EQ(leftovers("Vantor.ini"), "");

    // the new file cannot even be created: its folder is not there
    EXPECT_EQ(begin_replace("Gone/Vantor.ini"), nullptr);
    EXPECT_EQ(read_file("Vantor.ini"), FIRST_RUN_FILE);

    // the rename fails: the target is a folder that is not empty
    fs::create_directory("Busy");
    write_file("Busy/inside", "x");
    f = begin_replace("Busy");
    ASSERT_NE(f, nullptr);
    al_fputs(f, "data");
    EXPECT_FALSE(finish_replace(f, "Busy"));
    EXPECT_TRUE(fs::is_directory("Busy"));
    EXPECT_EQ(leftovers("Busy"), "");
}

}  // namespace

// The accessibility switches live in a section of their own: with both off the file is exactly
// what it always was; with one on the section follows the untouched [settings] section.
TEST_F(SettingsFile, AccessibilitySwitchesLiveInTheirOwnSection)
{
    SETTING s{};
    ASSERT_TRUE(load_config(&s));
    EXPECT_FALSE(s.calm_flashing);
    EXPECT_FALSE(s.ghost_marks);
    ASSERT_TRUE(write_settings(&s));
    EXPECT_EQ(read_file("Vantor.ini"), FIRST_RUN_FILE);

    s.calm_flashing = true;
    ASSERT_TRUE(write_settings(&s));
    EXPECT_EQ(read_file("Vantor.ini"),
              std::string(FIRST_RUN_FILE) + "[accessibility]\nreduced_flashing=1\nghost_marks=0\n");
    SETTING back{};
    ASSERT_TRUE(load_config(&back));
    EXPECT_TRUE(back.calm_flashing);
    EXPECT_FALSE(back.ghost_marks);
    EXPECT_EQ(back.vsync, 2);
    EXPECT_EQ(back.sound_volume, 0.7f);
}

// Unknown keys and values other than 0 and 1 in the section are ignored, each with a line on
// standard output, and the good entries beside them still count; the file is left as it is.
TEST_F(SettingsFile, BrokenAccessibilityEntriesAreIgnoredAloud)
{
    const std::string text = std::string(FIRST_RUN_FILE) +
                              "[accessibility]\nblinking=0\nreduced_flashing=yes\nghost_marks=1\n";
    write_file("Vantor.ini", text);
    SETTING s{};
    testing::internal::CaptureStdout();
    ASSERT_TRUE(load_config(&s));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(s.calm_flashing);
    EXPECT_TRUE(s.ghost_marks);
    EXPECT_NE(out.find("blinking"), std::string::npos) << out;
    EXPECT_NE(out.find("reduced_flashing=yes"), std::string::npos) << out;
    EXPECT_EQ(read_file("Vantor.ini"), text);
}

// The players' keys live in a section of their own: with the default keys the file is exactly what
// it always was; changed keys follow the untouched [settings] section and are read back.
TEST_F(SettingsFile, ControlsLiveInTheirOwnSection)
{
    SETTING s{};
    ASSERT_TRUE(load_config(&s));
    EXPECT_TRUE(controls == default_controls());
    ASSERT_TRUE(write_settings(&s));
    EXPECT_EQ(read_file("Vantor.ini"), FIRST_RUN_FILE);

    ASSERT_EQ(assign_key(&controls, SHARED_KEYS, CONTROL_FIRE, 0, ALLEGRO_KEY_ENTER).result, KEY_ASSIGNED);
    ASSERT_EQ(assign_key(&controls, 1, CONTROL_LEFT, 0, ALLEGRO_KEY_J).result, KEY_ASSIGNED);
    const CONTROLS changed = controls;
    ASSERT_TRUE(write_settings(&s));
    EXPECT_EQ(read_file("Vantor.ini"), std::string(FIRST_RUN_FILE) + "[controls]\nfire=Enter\np2.left=J, Pad 4\n");
    controls = default_controls();
    SETTING back{};
    ASSERT_TRUE(load_config(&back));
    EXPECT_TRUE(controls == changed);
    EXPECT_EQ(back.vsync, 2);
    EXPECT_EQ(back.difficulty, 1);
    controls = default_controls();
}

// Broken entries are ignored, each with a line on standard output; the good ones beside them still
// count, [settings] is read as ever, and the file is left as it is.
TEST_F(SettingsFile, BrokenControlsEntriesAreIgnoredAloud)
{
    const std::string text = std::string(FIRST_RUN_FILE) +
                             "[controls]\njump=J\nfire=300\nrun=banana\np2.fire=K\nmenu=W\n";
    write_file("Vantor.ini", text);
    SETTING s{};
    testing::internal::CaptureStdout();
    ASSERT_TRUE(load_config(&s));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Vantor.ini: [controls] jump=J: no such control: ignored.\n"
                   "Vantor.ini: [controls] fire=300: \"300\" is not a key code (1 to 226): ignored.\n"
                   "Vantor.ini: [controls] run=banana: \"banana\" is not a key: ignored.\n"
                   "Vantor.ini: [controls] menu=W: W is already up's key: ignored.\n");
    CONTROLS want = default_controls();
    ASSERT_EQ(assign_key(&want, 1, CONTROL_FIRE, 0, ALLEGRO_KEY_K).result, KEY_ASSIGNED);
    EXPECT_TRUE(controls == want);
    EXPECT_EQ(s.sound_volume, 0.7f);
    EXPECT_EQ(read_file("Vantor.ini"), text);
    controls = default_controls();
}
