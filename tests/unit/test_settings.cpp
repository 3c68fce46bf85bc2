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
#include "vnt_window.h"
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

// The window's size lives in a section of its own, written only when it is not 800 x 600: with
// the default size the file is exactly what it always was.
TEST_F(SettingsFile, WindowSizeLivesInItsOwnSection)
{
    SETTING s{};
    ASSERT_TRUE(load_config(&s));
    EXPECT_EQ(s.window_w, 800);
    EXPECT_EQ(s.window_h, 600);
    ASSERT_TRUE(write_settings(&s));
    EXPECT_EQ(read_file("Vantor.ini"), FIRST_RUN_FILE);

    s.window_w = 1024;
    s.window_h = 700;
    ASSERT_TRUE(write_settings(&s));
    EXPECT_EQ(read_file("Vantor.ini"), std::string(FIRST_RUN_FILE) + "[window]\nwidth=1024\nheight=700\n");
    SETTING back{};
    ASSERT_TRUE(load_config(&back));
    EXPECT_EQ(back.window_w, 1024);
    EXPECT_EQ(back.window_h, 700);
    EXPECT_EQ(back.fullscreen, 1);
    EXPECT_EQ(back.music_volume, 0.5f);
}

// Broken window entries give the default size (a size too large for the screen is cut down only
// when the window is made), each problem said on standard output; the file and every setting of
// [settings] stay as they were.
TEST_F(SettingsFile, BrokenWindowEntriesGiveTheDefaultSizeAloud)
{
    struct CASE {
        const char *section;
        int w, h;
        const char *said;  // a part of the line on standard output, or "" for none
    } cases[] = {
        {"width=1024\nheight=700\n", 1024, 700, ""},
        {"width=0\nheight=0\n", 800, 600, "0 x 0 is too small"},
        {"width=100000\nheight=100000\n", 100000, 100000, ""},
        {"width=abc\nheight=600\n", 800, 600, "width=abc is not a number"},
        {"width=-640\nheight=480\n", 800, 600, "width=-640 is not a number"},
        {"width=1e3\nheight=480\n", 800, 600, "width=1e3 is not a number"},
        {"width=99999999999\nheight=480\n", 800, 600, "width=99999999999 is not a number"},
        {"width=1024\n", 800, 600, "does not give both"},
        {"size=3\nwidth=1024\nheight=700\n", 1024, 700, "has no \"size\""},
    };
    for (const CASE &c : cases) {
        const std::string text = std::string(FIRST_RUN_FILE) + "[window]\n" + c.section;
        write_file("Vantor.ini", text);
        SETTING s{};
        testing::internal::CaptureStdout();
        ASSERT_TRUE(load_config(&s));
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(s.window_w, c.w) << c.section;
        EXPECT_EQ(s.window_h, c.h) << c.section;
        if (*c.said)
            EXPECT_NE(out.find(c.said), std::string::npos) << c.section << out;
        else
            EXPECT_EQ(out, "") << c.section;
        EXPECT_EQ(s.fullscreen, 1) << c.section;
        EXPECT_EQ(s.sound_volume, 0.7f) << c.section;
        EXPECT_EQ(s.suicide, 0) << c.section;
        EXPECT_EQ(read_file("Vantor.ini"), text) << c.section;
    }
}

// A stored size is cut down to the screen and kept from falling below the least window.
TEST(WindowSize, FitsTheScreen)
{
    struct CASE {
        int w, h, max_w, max_h, fit_w, fit_h;
        bool changed;
    } cases[] = {
        {1000, 700, 1280, 720, 1000, 700, false},
        {100000, 100000, 1280, 720, 1280, 720, true},
        {1920, 600, 1280, 720, 1280, 600, true},
        {100, 100, 1280, 720, 320, 240, true},
        {4000, 3000, 0, 0, 4000, 3000, false},  // a screen of unknown size limits nothing
    };
    for (const CASE &c : cases) {
        int w = c.w, h = c.h;
        EXPECT_EQ(fit_window(w, h, c.max_w, c.max_h), c.changed) << c.w << " x " << c.h;
        EXPECT_EQ(w, c.fit_w) << c.w << " x " << c.h;
        EXPECT_EQ(h, c.fit_h) << c.w << " x " << c.h;
    }
}

// What the player changes outside the options screen (the display mode, the volumes in play, the
// window's size) is written into the file as it stands: the other lines, a comment and a key the
// game does not know stay, and a setting changed only for the session (the test-mode fast mode)
// is not written. A missing file is written whole.
TEST_F(SettingsFile, StoredPartsChangeOnlyTheirLines)
{
    const std::string hand = "# my settings\n[settings]\nfullscreen=2\nsound_volume=7\nmusic_volume=5\n"
                             "suicide=0\nfavourite=3\n";
    write_file("Vantor.ini", hand);
    SETTING s{};
    ASSERT_TRUE(load_config(&s));
    s.fullscreen = 0;
    s.sound_volume = 0.3f;
    s.music_volume = 1.0f;
    s.suicide = 1;
    s.window_w = 900;
    s.window_h = 650;
    ASSERT_TRUE(store_settings(&s, STORE_DISPLAY_MODE));
    EXPECT_EQ(read_file("Vantor.ini"), "# my settings\n[settings]\nfullscreen=0\nsound_volume=7\nmusic_volume=5\n"
                                       "suicide=0\nfavourite=3\n");
    ASSERT_TRUE(store_settings(&s, STORE_VOLUMES | STORE_WINDOW));
    EXPECT_EQ(read_file("Vantor.ini"), "# my settings\n[settings]\nfullscreen=0\nsound_volume=3\nmusic_volume=10\n"
                                       "suicide=0\nfavourite=3\n[window]\nwidth=900\nheight=650\n");
    s.window_w = 800;
    s.window_h = 600;
    ASSERT_TRUE(store_settings(&s, STORE_WINDOW));
    EXPECT_EQ(read_file("Vantor.ini").find("[window]"), std::string::npos);

    fs::remove("Vantor.ini");
    s.suicide = 0;
    ASSERT_TRUE(store_settings(&s, STORE_VOLUMES));
    SETTING back{};
    ASSERT_TRUE(load_config(&back));
    EXPECT_EQ(back.sound_volume, 0.3f);
    EXPECT_EQ(back.fullscreen, 0);
    EXPECT_EQ(back.vsync, 2);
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
    // a pad's name may hold what the file's own text is made of
    ASSERT_EQ(assign_pad_button(&controls, "#1 [Retro] Pad = 12", CONTROL_RUN, 6).result, KEY_ASSIGNED);
    const CONTROLS changed = controls;
    ASSERT_TRUE(write_settings(&s));
    EXPECT_EQ(read_file("Vantor.ini"), std::string(FIRST_RUN_FILE) + "[controls]\nfire=Enter\np2.left=J, Pad 4\n" +
                                           "pad1=#1 [Retro] Pad = 12\npad1.run=Button 6\n");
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
