// The options screen's workings: volume steps as shown and saved, Defaults, Save's answer about the
// display, and Exit putting every setting and the music back.
#define ALLEGRO_UNSTABLE  // al_lock_sample_id: to see whether the music plays, and how loud
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_options.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a missing Vantor.ini makes the find
// checks fail instead of throwing.
std::string read_file(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The known starting point that the tests change and compare against. Fields not named here stay
// zero or false, among them opengl, suicide, frequency and cheat_mode. It is windowed (fullscreen
// 0) while Defaults gives 1, so choosing Defaults and then Save counts as a display change.
SETTING start_settings()
{
    SETTING s{};
    s.vsync = 2;
    s.fullscreen = 0;
    s.shadows = true;
    s.sound_on = true;
    s.music_on = true;
    s.sound_volume = 0.7f;
    s.music_volume = 0.5f;
    s.difficulty = 1;
    s.user_levels = true;
    return s;
}

// Gives each test its own empty directory, because Vantor.ini is read and written by a relative
// name. The global setting is shared by the whole program, so it is refilled before each test and
// cleared after it.
class OptionsScreen : public ::testing::Test {
protected:
    fs::path old_dir, dir;
    OPTIONS_SCREEN o{};

    static void SetUpTestSuite() { ASSERT_TRUE(al_init()); }

    void SetUp() override
    {
        old_dir = fs::current_path();
        char tmpl[] = "/tmp/vantor_options_XXXXXX";
        // mkdtemp overwrites the X's in place, so the name has to be a writable array. If it
        // fails, SetUp stops here, before the current directory changes.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fs::current_path(dir);
        al_set_standard_file_interface();
        // The order matters: options_begin takes the global setting as it stands as the state Exit
        // returns to and Save compares with, so a test that alters setting beforehand calls it
        // again.
        setting = start_settings();
        o = OPTIONS_SCREEN{};
        options_begin(&o);
    }
    void TearDown() override
    {
        setting = SETTING{};
        // Step out of the temporary directory before deleting it, or the next test would start in
        // a directory that no longer exists.
        fs::current_path(old_dir);
        fs::remove_all(dir);
    }
};

TEST_F(OptionsScreen, VolumeStepsShowAndSaveWholeTenths)
{
    options_action(&o, B_LSOUND);
    EXPECT_FLOAT_EQ(setting.sound_volume, 0.59999996f);
    EXPECT_EQ(volume_tenths(setting.sound_volume), 5);  // not 6: the steps drift below the tenths
    options_action(&o, B_SAVE);
    EXPECT_TRUE(o.done);
    EXPECT_EQ(o.options_shutdown, 0);
    // The newlines on both sides make the search match a whole line, so a longer key or a value
    // such as 50 would not pass.
    const std::string file = read_file("Vantor.ini");
    EXPECT_NE(file.find("\nsound_volume=5\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\nmusic_volume=5\n"), std::string::npos) << file;
}

TEST_F(OptionsScreen, VolumesStayBetweenZeroAndOne)
{
    struct Walk {
        int button;
        float start;
        std::vector<int> shown;
    };
    // Each list holds the tenths shown after successive presses. Going down from 1.0f, the second
    // step lands just under 0.8 and shows 7, so 8 never appears. Going up from 0, ten additions of
    // 0.1f come to about 1.0000001, which would break the upper limit if the value were not
    // capped; the eleventh press checks that it stays there.
    const Walk walks[] = {
        {B_LSOUND, 1.0f, {9, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0}},
        {B_RSOUND, 0.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}},
        {B_RSOUND, 1.0f, {10, 10}},
        {B_LMUSIC, 1.0f, {9, 7, 6, 5, 4, 3, 2, 1, 0, 0}},
        {B_RMUSIC, 0.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}},
    };
    for (const Walk &w : walks) {
        const bool music = w.button == B_LMUSIC || w.button == B_RMUSIC;
        (music ? setting.music_volume : setting.sound_volume) = w.start;
        int step = 0;
        for (int want : w.shown) {
            options_action(&o, w.button);
            const float v = music ? setting.music_volume : setting.sound_volume;
            EXPECT_EQ(volume_tenths(v), want) << "button " << w.button << " from " << w.start << ", step " << step;
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
            step++;
        }
    }
}

// Defaults are the settings of a first run: the exclusive full screen they once asked for could
// shut the player out on a screen that cannot give it.
TEST_F(OptionsScreen, DefaultsAreThoseOfAFirstRun)
{
    setting.cheat_mode = true;
    setting.suicide = 1;
    setting.opengl = true;
    setting.frequency = 60;
    setting.difficulty = 2;
    setting.music_on = false;
    // Begun again so that the OpenGL renderer and window mode set up here are what Save compares
    // with.
    options_begin(&o);
    options_action(&o, B_DEFAULTS);
    EXPECT_EQ(setting.vsync, 2);
    EXPECT_EQ(setting.fullscreen, 1);
    EXPECT_TRUE(setting.shadows);
    EXPECT_EQ(setting.frequency, 0);
    EXPECT_TRUE(setting.sound_on);
    EXPECT_TRUE(setting.music_on);
    EXPECT_FLOAT_EQ(setting.sound_volume, 0.7f);
    EXPECT_FLOAT_EQ(setting.music_volume, 0.5f);
    EXPECT_FALSE(setting.opengl);
    EXPECT_FALSE(setting.cheat_mode);
    EXPECT_EQ(setting.difficulty, 1);
    EXPECT_TRUE(setting.user_levels);
    EXPECT_EQ(setting.suicide, 0);
    EXPECT_FALSE(o.done);
    options_action(&o, B_SAVE);
    EXPECT_EQ(o.options_shutdown, 1);  // window to full-screen window, OpenGL off
    const std::string saved = read_file("Vantor.ini");
    // the very file a first run writes
    fs::remove("Vantor.ini");
    SETTING first{};
    // With no Vantor.ini present, load_config has to succeed and write one itself. Comparing the
    // two files byte for byte also covers saved keys not checked one by one above.
    ASSERT_TRUE(load_config(&first));
    EXPECT_EQ(saved, read_file("Vantor.ini"));
}

// Every switch shows on or off whether or not it has the focus; Defaults turning a switch off shows
// it off.
TEST_F(OptionsScreen, SwitchesShowTheirSettingWithAndWithoutFocus)
{
    const int switches[] = {S_WINDOWED, S_FSWINDOW, S_FULLSCREEN, S_SOUND,     S_MUSIC,  S_SHADOWS,
                            S_OPENGL,   S_DIFFEASY, S_DIFFMED,    S_DIFFHARD, S_USERLEVELS, S_SUICIDE};
    for (int i : switches)
        o.buttons[i].is_switch = true;
    // Together with the starting settings this leaves some switches on and others off, so both
    // looks are checked under every focus.
    setting.opengl = true;
    setting.suicide = 1;
    setting.user_levels = false;
    for (int focus = 0; focus < NUM_OPTION_BUTTONS; focus++) {
        o.selection = focus;
        // This has to come before the state is forced to 1, since it sets the button states
        // itself. A focused switch that is on then carries state 1 instead of 2, and its frame
        // must still come out as 2, from the setting.
        options_update_looks(&o);
        if (focus != B_DEFAULTS)
            o.buttons[focus].state = 1;  // the keyboard's selection, or the mouse over it
        for (int i : switches) {
            SCOPED_TRACE(::testing::Message() << "switch " << i << ", focus on " << focus);
            const BUTTON_LOOK look = option_look(&o, i);
            EXPECT_EQ(look.frame, option_switch_on(&setting, i) ? 2 : 0);
            EXPECT_EQ(look.ring, i == focus);
        }
    }
    // Defaults, chosen with the keyboard: OpenGL and Suicide go off and must look off
    o.selection = B_DEFAULTS;
    options_action(&o, B_DEFAULTS);
    options_update_looks(&o);
    for (int i : {S_OPENGL, S_SUICIDE}) {
        EXPECT_EQ(o.buttons[i].state, 0) << "switch " << i;
        EXPECT_EQ(option_look(&o, i).frame, 0) << "switch " << i;
    }
    // User levels were turned off above; Defaults turns them on again, so this switch has to
    // change the other way.
    EXPECT_EQ(option_look(&o, S_USERLEVELS).frame, 2);
}

TEST_F(OptionsScreen, SaveAsksForANewDisplayOnlyWhenModeOrRendererChanged)
{
    struct Case {
        const char *what;
        std::vector<int> presses;
        int result;
    };
    // The result depends on where the settings end, not on how many presses were made: full-screen
    // window and back to windowed goes 0, 1, 0 and needs no new display.
    const Case cases[] = {
        {"window to full-screen window", {S_FSWINDOW}, 1},
        {"there and back", {S_FSWINDOW, S_WINDOWED}, 0},
        {"renderer", {S_OPENGL}, 1},
        {"renderer twice", {S_OPENGL, S_OPENGL}, 0},
        {"difficulty only", {S_DIFFHARD}, 0},
        {"sound, shadows, levels, speed", {S_SOUND, S_SHADOWS, S_USERLEVELS, S_SUICIDE}, 0},
    };
    for (const Case &c : cases) {
        setting = start_settings();
        o = OPTIONS_SCREEN{};
        options_begin(&o);
        for (int b : c.presses)
            options_action(&o, b);
        options_action(&o, B_SAVE);
        EXPECT_EQ(o.options_shutdown, c.result) << c.what;
    }
    // The file left by the last case, where one press took suicide from 0 to 1.
    EXPECT_NE(read_file("Vantor.ini").find("\nsuicide=1\n"), std::string::npos);
    setting = start_settings();
    options_begin(&o);
    options_action(&o, S_DIFFEASY);
    EXPECT_EQ(setting.difficulty, 0);
    // The three difficulties act as one group: choosing easy lights it and puts out medium,
    // without a separate call to options_update_looks.
    EXPECT_EQ(o.buttons[S_DIFFEASY].state, 2);
    EXPECT_EQ(o.buttons[S_DIFFMED].state, 0);
    options_action(&o, B_SAVE);
    EXPECT_NE(read_file("Vantor.ini").find("\ndifficulty=0\n"), std::string::npos);
}

TEST_F(OptionsScreen, ExitPutsEverySettingBack)
{
    for (int b : {S_FULLSCREEN, S_SOUND, B_LSOUND, B_RMUSIC, S_SHADOWS, S_OPENGL, S_DIFFEASY, S_USERLEVELS,
                  S_SUICIDE, B_DEFAULTS, S_WINDOWED})
        options_action(&o, b);
    options_action(&o, B_EXIT);
    const SETTING want = start_settings();
    EXPECT_TRUE(o.done);
    EXPECT_EQ(o.options_shutdown, 0);
    EXPECT_EQ(setting.vsync, want.vsync);
    EXPECT_EQ(setting.fullscreen, want.fullscreen);
    EXPECT_EQ(setting.shadows, want.shadows);
    EXPECT_EQ(setting.sound_on, want.sound_on);
    EXPECT_EQ(setting.music_on, want.music_on);
    // Volumes are compared exactly, since stepping back down and up could leave a rounding error;
    // Exit has to bring back the very same values.
    EXPECT_EQ(setting.sound_volume, want.sound_volume);
    EXPECT_EQ(setting.music_volume, want.music_volume);
    EXPECT_EQ(setting.opengl, want.opengl);
    EXPECT_EQ(setting.difficulty, want.difficulty);
    EXPECT_EQ(setting.user_levels, want.user_levels);
    EXPECT_EQ(setting.suicide, want.suicide);
    EXPECT_FALSE(fs::exists("Vantor.ini"));  // nothing was saved
}

// The title music as the options screen leaves it: playing (at what gain) or silent.
class OptionsMusic : public OptionsScreen {
protected:
    ALLEGRO_SAMPLE *tune = nullptr;

    void SetUp() override
    {
        OptionsScreen::SetUp();
        // Audio stays installed for later tests, and voices are reserved only when it has just
        // been installed. TearDown still runs after a skip, which is why tune may be null there.
        if (!al_is_audio_installed() && (!al_install_audio() || !al_reserve_samples(4)))
            GTEST_SKIP() << "no audio device";
        // One second of silence: 44100 mono samples of two bytes each. The tests read the gain, so
        // nothing needs to be heard. The last argument hands the buffer to the sample, which frees
        // it when destroyed.
        tune = al_create_sample(al_calloc(44100, 2), 44100, 44100, ALLEGRO_AUDIO_DEPTH_INT16,
                                ALLEGRO_CHANNEL_CONF_1, true);
        ASSERT_NE(tune, nullptr);
        music_main = tune;
    }
    void TearDown() override
    {
        // Playback stops and the global pointer is cleared before the sample goes, so nothing is
        // left referring to freed memory.
        al_stop_samples();
        music_main = nullptr;
        if (tune)
            al_destroy_sample(tune);
        OptionsScreen::TearDown();
    }

    // The gain of the playing music, or -1 when none plays.
    float music_gain()
    {
        // The lock yields null when the id no longer refers to a playing sample, and a lock that
        // was obtained must be released before returning.
        ALLEGRO_SAMPLE_INSTANCE *i = al_lock_sample_id(&music_id);
        float gain = -1.0f;
        if (i && al_get_sample_instance_playing(i))
            gain = al_get_sample_instance_gain(i);
        if (i)
            al_unlock_sample_id(&music_id);
        return gain;
    }
    // Looped, so the one-second tune cannot run out before its gain is read. The id goes into the
    // shared music_id, through which the screen and music_gain reach the same playback.
    void play_title() { ASSERT_TRUE(al_play_sample(music_main, setting.music_volume, 0, 1, ALLEGRO_PLAYMODE_LOOP, &music_id)); }
};

TEST_F(OptionsMusic, MusicTurnedOffComesBackOnExit)
{
    play_title();
    options_begin(&o);
    options_action(&o, S_MUSIC);
    EXPECT_FALSE(setting.music_on);
    EXPECT_EQ(music_gain(), -1.0f);
    options_action(&o, B_EXIT);
    EXPECT_TRUE(setting.music_on);
    EXPECT_FLOAT_EQ(music_gain(), 0.5f);
}

TEST_F(OptionsMusic, MusicTurnedOnStopsAgainOnExit)
{
    // Nothing is playing when the screen begins, so the switch has to start the tune itself, at
    // the saved volume of 0.5.
    setting.music_on = false;
    options_begin(&o);
    options_action(&o, S_MUSIC);
    EXPECT_FLOAT_EQ(music_gain(), 0.5f);
    options_action(&o, B_EXIT);
    EXPECT_FALSE(setting.music_on);
    EXPECT_EQ(music_gain(), -1.0f);
}

TEST_F(OptionsMusic, LouderMusicFallsBackToItsOldGainOnExit)
{
    play_title();
    options_begin(&o);
    options_action(&o, B_RMUSIC);
    options_action(&o, B_RMUSIC);
    // Two steps take 0.5 to 0.7, and the music already playing has to follow at once, before
    // anything is saved.
    EXPECT_FLOAT_EQ(music_gain(), 0.7f);
    options_action(&o, B_EXIT);
    EXPECT_FLOAT_EQ(music_gain(), 0.5f);
    EXPECT_FLOAT_EQ(setting.music_volume, 0.5f);
}

}  // namespace

// The focus goes as the buttons stand: Left and Right through each row and on to the next, round
// from Exit to Windowed; Up and Down to the nearest button of the row above or below, so that
// from Defaults, Save and Exit it goes up to the switches just above them, not back to the top.
TEST(OptionsFocus, TheFocusFollowsTheRowsOfTheScreen)
{
    struct {
        int from, dx, dy, to;
    } moves[] = {
        {B_EXIT, 1, 0, S_WINDOWED},       {S_WINDOWED, -1, 0, B_EXIT},      {B_DEFAULTS, 1, 0, B_SAVE},
        {B_SAVE, 1, 0, B_EXIT},           {S_SUICIDE, 1, 0, S_MARKS},        {S_MARKS, 1, 0, B_DEFAULTS},
        {S_SHADOWS, 1, 0, B_CONTROLS},    {B_CONTROLS, 1, 0, S_OPENGL},      {B_RSOUND, 1, 0, S_MUSIC},
        {B_DEFAULTS, 0, -1, S_SUICIDE},   {B_SAVE, 0, -1, S_MARKS},          {B_EXIT, 0, -1, S_MARKS},
        {S_SUICIDE, 0, 1, B_DEFAULTS},    {S_MARKS, 0, 1, B_SAVE},           {S_USERLEVELS, 0, 1, S_SUICIDE},
        {S_WINDOWED, 0, 1, S_SOUND},      {B_LSOUND, 0, 1, B_LMUSIC},        {S_DIFFHARD, 0, -1, S_OPENGL},
        {B_DEFAULTS, 0, 1, S_WINDOWED},   {S_FSWINDOW, 0, -1, B_SAVE},       {S_OPENGL, 0, -1, S_SHADOWS},
    };
    for (const auto &m : moves)
        EXPECT_EQ(option_focus_step(m.from, m.dx, m.dy), m.to)
            << "from " << m.from << " by (" << m.dx << ", " << m.dy << ")";

    // Right alone visits every button once before it comes back
    std::vector<int> seen(NUM_OPTION_BUTTONS, 0);
    int at = S_WINDOWED;
    for (int i = 0; i < NUM_OPTION_BUTTONS; i++) {
        seen[at]++;
        at = option_focus_step(at, 1, 0);
    }
    EXPECT_EQ(at, S_WINDOWED);
    for (int b = 0; b < NUM_OPTION_BUTTONS; b++)
        EXPECT_EQ(seen[b], 1) << "button " << b;
}
