// The players' keys: the settings file's text for them (read back as written, broken entries left
// out with a reason), keys given on the Controls page (conflicts refused), and the keys of one
// player of a hot-seat game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vnt_controls.h"

namespace {

const int KC_W = KC_A + ('W' - 'A'), KC_S = KC_A + ('S' - 'A'), KC_I = KC_A + ('I' - 'A'),
          KC_K = KC_A + ('K' - 'A'), KC_Q = KC_A + ('Q' - 'A'), KC_P = KC_A + ('P' - 'A');

CONTROLS read(const std::vector<CONTROL_ENTRY> &entries, std::vector<std::string> *complaints = nullptr)
{
    CONTROLS c{};
    read_controls(&c, entries, complaints);
    return c;
}

TEST(Controls, KeyNamesAndCodesGoBothWays)
{
    for (int code = 1; code < KEY_CODE_COUNT; code++) {
        const std::string name = key_name(code);
        EXPECT_EQ(key_code(name), code) << name;
        EXPECT_EQ(key_code("Key " + std::to_string(code)), code);
        if (code >= 10) {
            EXPECT_EQ(key_code(std::to_string(code)), code);
        }
    }
    const struct {
        const char *text;
        int code;
    } cases[] = {
        {"W", KC_W},         {"w", KC_W},         {" pad 8 ", KC_PAD_0 + 8}, {"Left Ctrl", KC_LCTRL},
        {"F12", KC_F1 + 11}, {"Key 150", 150},    {"0", KC_0},                  {"227", 0},
        {"-5", 0},           {"Key 0", 0},        {"Ctrl", 0},               {"", 0},
        {"99999", 0},        {"W W", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(key_code(c.text), c.code) << '"' << c.text << '"';
}

TEST(Controls, AFileWithoutTheSectionGivesTheDefaults)
{
    std::vector<std::string> complaints;
    const CONTROLS c = read({}, &complaints);
    EXPECT_TRUE(c == default_controls());
    EXPECT_TRUE(complaints.empty());
    EXPECT_TRUE(control_entries(c).empty()) << "the default keys write no section";
    // the defaults: what play has always used
    const struct {
        int code, control;
    } keys[] = {
        {KC_W, CONTROL_UP},        {KC_UP, CONTROL_UP},        {KC_PAD_0 + 8, CONTROL_UP},
        {KC_S, CONTROL_DOWN},      {KC_DOWN, CONTROL_DOWN},    {KC_PAD_0 + 2, CONTROL_DOWN},
        {KC_A, CONTROL_LEFT},      {KC_LEFT, CONTROL_LEFT},    {KC_PAD_0 + 4, CONTROL_LEFT},
        {KC_A + 3, CONTROL_RIGHT}, {KC_RIGHT, CONTROL_RIGHT},  {KC_PAD_0 + 6, CONTROL_RIGHT},
        {KC_LCTRL, CONTROL_RUN},   {KC_RCTRL, CONTROL_RUN},    {KC_SPACE, CONTROL_FIRE},
        {KC_P, CONTROL_PAUSE},     {KC_PAUSE, CONTROL_PAUSE},  {KC_ESCAPE, CONTROL_MENU},
        {KC_F1 + 11, CONTROL_SCREENSHOT}, {KC_Q, -1},          {KC_ENTER, -1},
        {0, -1},                   {KEY_CODE_COUNT, -1},       {-3, -1},
    };
    for (int who = SHARED_KEYS; who < CONTROL_PLAYERS; who++)
        for (const auto &k : keys)
            EXPECT_EQ(control_of_key(c, who, k.code), k.control) << key_name(k.code) << " for " << who;
}

TEST(Controls, WrittenKeysReadBackTheSame)
{
    CONTROLS c = default_controls();
    ASSERT_EQ(assign_key(&c, SHARED_KEYS, CONTROL_FIRE, 0, KC_ENTER).result, KEY_ASSIGNED);
    ASSERT_EQ(assign_key(&c, SHARED_KEYS, CONTROL_FIRE, 1, 150).result, KEY_ASSIGNED);
    ASSERT_TRUE(clear_key(&c, SHARED_KEYS, CONTROL_UP, 0));  // W goes, Pad 8 stays
    ASSERT_EQ(assign_key(&c, 1, CONTROL_UP, 0, KC_I).result, KEY_ASSIGNED);
    ASSERT_EQ(assign_key(&c, 1, CONTROL_DOWN, 1, KC_K).result, KEY_ASSIGNED);
    ASSERT_EQ(assign_key(&c, 3, CONTROL_RUN, 0, KC_RSHIFT).result, KEY_ASSIGNED);

    const std::vector<CONTROL_ENTRY> entries = control_entries(c);
    std::vector<std::string> written;
    for (const CONTROL_ENTRY &e : entries)
        written.push_back(e.name + "=" + e.value);
    const std::vector<std::string> want = {"up=Pad 8", "fire=Enter, Key 150", "p2.up=I", "p2.down=S, K",
                                           "p4.run=Right Shift, Right Ctrl"};
    EXPECT_EQ(written, want);

    std::vector<std::string> complaints;
    const CONTROLS back = read(entries, &complaints);
    EXPECT_TRUE(complaints.empty()) << complaints.front();
    EXPECT_TRUE(back == c);
    for (int who = SHARED_KEYS; who < CONTROL_PLAYERS; who++)
        EXPECT_TRUE(keys_of(back, who) == keys_of(c, who)) << "player " << who;
}

TEST(Controls, BrokenEntriesAreLeftOutWithAReason)
{
    const struct {
        const char *name, *value, *why;
    } cases[] = {
        {"jump", "J", "no such control"},
        {"p5.fire", "J", "players are p1 to p4"},
        {"p0.fire", "J", "players are p1 to p4"},
        {"px.fire", "J", "players are p1 to p4"},
        {"fire", "Key 0", "\"Key 0\" is not a key code (1 to 226)"},
        {"fire", "00", "\"00\" is not a key code (1 to 226)"},
        {"fire", "227", "\"227\" is not a key code (1 to 226)"},
        {"fire", "100000", "\"100000\" is not a key code (1 to 226)"},
        {"fire", "Key 999", "\"Key 999\" is not a key code (1 to 226)"},
        {"fire", "banana", "\"banana\" is not a key"},
        {"fire", "-4", "\"-4\" is not a key"},
        {"fire", "", "a key is missing"},
        {"fire", "J,", "a key is missing"},
        {"fire", "J, K, L", "at most two keys"},
        {"fire", "J, J", "J is given twice"},
        {"fire", "Up", "the arrow keys always steer"},
        {"fire", "W", "W is already up's key"},
        {"p3.menu", "Left Ctrl", "Left Ctrl is already run's key"},
    };
    for (const auto &c : cases) {
        const std::string line = std::string(c.name) + "=" + c.value;
        std::vector<std::string> complaints;
        // a good entry beside the broken one is still taken
        const CONTROLS got = read({{"pause", "Q"}, {c.name, c.value}}, &complaints);
        ASSERT_EQ(complaints.size(), 1u) << line;
        EXPECT_EQ(complaints[0], line + ": " + c.why);
        CONTROLS want = default_controls();
        ASSERT_EQ(assign_key(&want, SHARED_KEYS, CONTROL_PAUSE, 0, KC_Q).result, KEY_ASSIGNED);
        ASSERT_TRUE(clear_key(&want, SHARED_KEYS, CONTROL_PAUSE, 1));
        EXPECT_TRUE(got == want) << line;
    }
}

TEST(Controls, TheSameControlTwiceKeepsTheFirst)
{
    std::vector<std::string> complaints;
    const CONTROLS c = read({{"fire", "J"}, {"FIRE", "K"}, {"p2.fire", "L"}, {"P2.Fire", "M"}}, &complaints);
    EXPECT_EQ(complaints, (std::vector<std::string>{"FIRE=K: fire is given twice", "P2.Fire=M: fire is given twice"}));
    EXPECT_EQ(keys_of(c, SHARED_KEYS).keys[CONTROL_FIRE][0], KC_A + ('J' - 'A'));
    EXPECT_EQ(keys_of(c, 1).keys[CONTROL_FIRE][0], KC_A + ('L' - 'A'));
}

// Keys are swapped in the file by giving both controls: the order of the entries does not matter,
// and when two given controls want one key the later control in the list loses it.
TEST(Controls, EntriesAreTakenTogether)
{
    for (bool reversed : {false, true}) {
        std::vector<CONTROL_ENTRY> entries = {{"fire", "W"}, {"up", "Space"}};
        if (reversed)
            std::swap(entries[0], entries[1]);
        std::vector<std::string> complaints;
        const CONTROLS c = read(entries, &complaints);
        EXPECT_TRUE(complaints.empty());
        EXPECT_EQ(control_of_key(c, SHARED_KEYS, KC_W), CONTROL_FIRE);
        EXPECT_EQ(control_of_key(c, SHARED_KEYS, KC_SPACE), CONTROL_UP);
        EXPECT_EQ(control_of_key(c, SHARED_KEYS, KC_UP), CONTROL_UP);
    }
    std::vector<std::string> complaints;
    const CONTROLS c = read({{"menu", "J"}, {"down", "J"}}, &complaints);
    EXPECT_EQ(complaints, std::vector<std::string>{"menu=J: J is already down's key"});
    EXPECT_EQ(control_of_key(c, SHARED_KEYS, KC_ESCAPE), CONTROL_MENU);
}

TEST(Controls, ConflictsAreRefusedOnThePage)
{
    CONTROLS c = default_controls();
    const CONTROLS before = c;
    const struct {
        int who, control, slot, code;
        ASSIGN_RESULT result;
        int holder, holder_who;
    } cases[] = {
        {SHARED_KEYS, CONTROL_FIRE, 0, KC_W, KEY_TAKEN, CONTROL_UP, SHARED_KEYS},
        {SHARED_KEYS, CONTROL_UP, 1, KC_W, KEY_TAKEN, CONTROL_UP, SHARED_KEYS},  // its own other key
        {2, CONTROL_MENU, 0, KC_LCTRL, KEY_TAKEN, CONTROL_RUN, SHARED_KEYS},
        {SHARED_KEYS, CONTROL_FIRE, 0, KC_LEFT, KEY_RESERVED, -1, SHARED_KEYS},
        {0, CONTROL_UP, 0, KC_UP, KEY_RESERVED, -1, 0},
        {SHARED_KEYS, CONTROL_FIRE, 0, 0, KEY_INVALID, -1, SHARED_KEYS},
        {SHARED_KEYS, CONTROL_FIRE, 0, KEY_CODE_COUNT, KEY_INVALID, -1, SHARED_KEYS},
        {SHARED_KEYS, CONTROL_FIRE, 2, KC_Q, KEY_INVALID, -1, SHARED_KEYS},
        {4, CONTROL_FIRE, 0, KC_Q, KEY_INVALID, -1, 4},
        {SHARED_KEYS, NUM_CONTROLS, 0, KC_Q, KEY_INVALID, -1, SHARED_KEYS},
    };
    for (const auto &k : cases) {
        const ASSIGNMENT a = assign_key(&c, k.who, k.control, k.slot, k.code);
        EXPECT_EQ(a.result, k.result) << key_name(k.code) << " to " << control_name(k.control);
        if (k.result == KEY_TAKEN) {
            EXPECT_EQ(a.control, k.holder) << key_name(k.code);
            EXPECT_EQ(a.who, k.holder_who) << key_name(k.code);
        }
        EXPECT_TRUE(c == before) << "a refused key changes nothing";
    }
    // the same key again where it is changes nothing and is no conflict
    EXPECT_EQ(assign_key(&c, SHARED_KEYS, CONTROL_UP, 0, KC_W).result, KEY_ASSIGNED);
    EXPECT_TRUE(c == before);
    // a control keeps one key at least
    EXPECT_FALSE(clear_key(&c, SHARED_KEYS, CONTROL_FIRE, 0));
    EXPECT_FALSE(clear_key(&c, SHARED_KEYS, CONTROL_FIRE, 1));
    EXPECT_TRUE(c == before);
    // a second key given where there is none becomes the first
    ASSERT_TRUE(clear_key(&c, SHARED_KEYS, CONTROL_RUN, 0));
    EXPECT_EQ(c.shared.keys[CONTROL_RUN][0], KC_RCTRL);
    EXPECT_EQ(c.shared.keys[CONTROL_RUN][1], 0);
    EXPECT_EQ(assign_key(&c, SHARED_KEYS, CONTROL_MENU, 1, KC_LCTRL).result, KEY_ASSIGNED);
    EXPECT_EQ(control_of_key(c, SHARED_KEYS, KC_LCTRL), CONTROL_MENU);
}

TEST(Controls, APlayersOwnKeysOverrideTheSharedOnes)
{
    CONTROLS c = default_controls();
    // player 2 fires with Enter; everybody else with Space
    ASSERT_EQ(assign_key(&c, 1, CONTROL_FIRE, 0, KC_ENTER).result, KEY_ASSIGNED);
    EXPECT_EQ(control_of_key(c, 1, KC_ENTER), CONTROL_FIRE);
    EXPECT_EQ(control_of_key(c, 1, KC_SPACE), -1);
    for (int who : {SHARED_KEYS, 0, 2, 3}) {
        EXPECT_EQ(control_of_key(c, who, KC_SPACE), CONTROL_FIRE) << who;
        EXPECT_EQ(control_of_key(c, who, KC_ENTER), -1) << who;
    }
    // a shared key that player 2 already uses otherwise is refused, and names player 2
    ASSIGNMENT a = assign_key(&c, SHARED_KEYS, CONTROL_PAUSE, 0, KC_ENTER);
    EXPECT_EQ(a.result, KEY_TAKEN);
    EXPECT_EQ(a.control, CONTROL_FIRE);
    EXPECT_EQ(a.who, 1);
    // a shared change of a control player 2 has of their own leaves player 2's alone
    ASSERT_EQ(assign_key(&c, SHARED_KEYS, CONTROL_FIRE, 0, KC_Q).result, KEY_ASSIGNED);
    EXPECT_EQ(control_of_key(c, 1, KC_Q), -1);
    EXPECT_EQ(control_of_key(c, 1, KC_ENTER), CONTROL_FIRE);
    EXPECT_EQ(control_of_key(c, 0, KC_Q), CONTROL_FIRE);
    // the shared keys follow for the controls that player 2 has not made their own
    ASSERT_EQ(assign_key(&c, SHARED_KEYS, CONTROL_UP, 0, KC_I).result, KEY_ASSIGNED);
    EXPECT_EQ(control_of_key(c, 1, KC_I), CONTROL_UP);
    // the file keeps it so
    const CONTROLS back = read(control_entries(c));
    for (int who = SHARED_KEYS; who < CONTROL_PLAYERS; who++)
        EXPECT_TRUE(keys_of(back, who) == keys_of(c, who)) << who;
    // a player's own key equal to the shared one is no longer their own
    ASSERT_EQ(assign_key(&c, 1, CONTROL_FIRE, 0, KC_Q).result, KEY_ASSIGNED);
    EXPECT_FALSE(c.own[1][CONTROL_FIRE]);
    // Reset on a player's keys: back to the shared ones; on the shared keys: back to the defaults
    ASSERT_EQ(assign_key(&c, 3, CONTROL_RUN, 0, KC_K).result, KEY_ASSIGNED);
    reset_keys(&c, 3);
    EXPECT_TRUE(keys_of(c, 3) == c.shared);
    ASSERT_EQ(assign_key(&c, 3, CONTROL_RUN, 0, KC_K).result, KEY_ASSIGNED);
    reset_keys(&c, SHARED_KEYS);
    EXPECT_TRUE(c == default_controls());
}

TEST(Controls, APlayersEntriesAreCheckedAgainstTheirOwnKeys)
{
    std::vector<std::string> complaints;
    // p2 takes S for fire but keeps S for down: refused; p3 moves down off S first: taken
    const CONTROLS c = read({{"p2.fire", "S"}, {"p3.down", "K"}, {"p3.fire", "S"}}, &complaints);
    EXPECT_EQ(complaints, std::vector<std::string>{"p2.fire=S: S is already down's key"});
    EXPECT_EQ(control_of_key(c, 1, KC_S), CONTROL_DOWN);
    EXPECT_EQ(control_of_key(c, 1, KC_SPACE), CONTROL_FIRE);
    EXPECT_EQ(control_of_key(c, 2, KC_S), CONTROL_FIRE);
    EXPECT_EQ(control_of_key(c, 2, KC_K), CONTROL_DOWN);
    EXPECT_EQ(control_of_key(c, 0, KC_S), CONTROL_DOWN);
}

// ---------------------------------------------------------------- game pads

// The pad buttons chosen on the Controls page are kept per pad name: another make numbers its
// buttons otherwise. A button does one control per pad; a control that has none chosen keeps the
// pad's usual button; a pad with none chosen is forgotten; the ninth pad makes room by forgetting
// the first; Reset forgets them all, a player's own Reset none.
TEST(Controls, PadButtonsAreKeptPerPadName)
{
    CONTROLS c = default_controls();
    const char *retro = "Retro Pad 12", *other = "Other Pad";
    const std::string too_long(PAD_NAME_SIZE, 'x');
    int b[NUM_CONTROLS];
    pad_buttons_of(c, retro, b);
    for (int a = 0; a < NUM_CONTROLS; a++)
        EXPECT_EQ(b[a], NO_BUTTON) << "a pad as it comes";

    const struct {
        const char *pad;
        int control, button;
        ASSIGN_RESULT result;
        int holder;
    } steps[] = {
        {retro, CONTROL_RUN, 6, KEY_ASSIGNED, CONTROL_RUN},
        {retro, CONTROL_FIRE, 1, KEY_ASSIGNED, CONTROL_FIRE},
        {retro, CONTROL_FIRE, 6, KEY_TAKEN, CONTROL_RUN},      // run has it on this pad
        {other, CONTROL_FIRE, 6, KEY_ASSIGNED, CONTROL_FIRE},  // not on that one
        {retro, CONTROL_RUN, 6, KEY_ASSIGNED, CONTROL_RUN},    // again: nothing changes
        {retro, CONTROL_UP, 12, KEY_ASSIGNED, CONTROL_UP},
        {retro, CONTROL_UP, PAD_BUTTON_COUNT, KEY_INVALID, -1},
        {retro, CONTROL_UP, -1, KEY_INVALID, -1},
        {retro, NUM_CONTROLS, 3, KEY_INVALID, -1},
        {"", CONTROL_UP, 3, KEY_INVALID, -1},
        {"  ", CONTROL_UP, 3, KEY_INVALID, -1},
        {too_long.c_str(), CONTROL_UP, 3, KEY_INVALID, -1},
    };
    for (const auto &s : steps) {
        const ASSIGNMENT a = assign_pad_button(&c, s.pad, s.control, s.button);
        EXPECT_EQ(a.result, s.result) << s.pad << " control " << s.control << " button " << s.button;
        EXPECT_EQ(a.control, s.holder) << s.pad << " control " << s.control << " button " << s.button;
    }
    EXPECT_EQ(c.pads, 2);
    pad_buttons_of(c, " Retro Pad 12 ", b);  // the name as the file keeps it
    EXPECT_EQ(b[CONTROL_RUN], 6);
    EXPECT_EQ(b[CONTROL_FIRE], 1);
    EXPECT_EQ(b[CONTROL_UP], 12);
    EXPECT_EQ(b[CONTROL_PAUSE], NO_BUTTON);
    pad_buttons_of(c, other, b);
    EXPECT_EQ(b[CONTROL_FIRE], 6);
    EXPECT_EQ(b[CONTROL_RUN], NO_BUTTON);

    EXPECT_FALSE(clear_pad_button(&c, other, CONTROL_RUN)) << "run has no button of its own there";
    EXPECT_TRUE(clear_pad_button(&c, other, CONTROL_FIRE));
    EXPECT_EQ(c.pads, 1) << "a pad with nothing chosen is forgotten";
    EXPECT_STREQ(c.pad[0].name, retro);
    EXPECT_TRUE(c.pad[1] == PAD_MAP{}) << "and leaves no trace";

    for (int i = 0; i < PAD_MAPS; i++)
        ASSERT_EQ(assign_pad_button(&c, ("Pad " + std::to_string(i)).c_str(), CONTROL_FIRE, 2).result, KEY_ASSIGNED);
    EXPECT_EQ(c.pads, PAD_MAPS);
    pad_buttons_of(c, retro, b);
    EXPECT_EQ(b[CONTROL_FIRE], NO_BUTTON) << "the first pad made room for the ninth";
    pad_buttons_of(c, "Pad 0", b);
    EXPECT_EQ(b[CONTROL_FIRE], 2);

    reset_keys(&c, 2);
    EXPECT_EQ(c.pads, PAD_MAPS) << "a player's Reset leaves the pads";
    reset_keys(&c, SHARED_KEYS);
    EXPECT_TRUE(c == default_controls());
}

// A pad's buttons in the settings file: its name, then one entry per button chosen; read back as
// written, whatever the name holds. Broken entries are left out with a reason; the pad's good
// entries stay.
TEST(Controls, PadEntriesReadBackTheSameAndBrokenOnesAreLeftOut)
{
    CONTROLS c = default_controls();
    ASSERT_EQ(assign_key(&c, SHARED_KEYS, CONTROL_FIRE, 0, KC_ENTER).result, KEY_ASSIGNED);
    ASSERT_EQ(assign_pad_button(&c, "Retro Pad 12", CONTROL_PAUSE, 9).result, KEY_ASSIGNED);
    ASSERT_EQ(assign_pad_button(&c, "Retro Pad 12", CONTROL_UP, 12).result, KEY_ASSIGNED);
    ASSERT_EQ(assign_pad_button(&c, "Odd = [Pad] #2, p2.fire", CONTROL_SCREENSHOT, 31).result, KEY_ASSIGNED);
    const std::vector<CONTROL_ENTRY> entries = control_entries(c);
    std::vector<std::string> written;
    for (const CONTROL_ENTRY &e : entries)
        written.push_back(e.name + "=" + e.value);
    const std::vector<std::string> want = {"fire=Enter",           "pad1=Retro Pad 12",
                                           "pad1.up=Button 12",    "pad1.pause=Button 9",
                                           "pad2=Odd = [Pad] #2, p2.fire", "pad2.screenshot=Button 31"};
    EXPECT_EQ(written, want);
    std::vector<std::string> complaints;
    EXPECT_TRUE(read(entries, &complaints) == c);
    EXPECT_TRUE(complaints.empty()) << complaints.front();

    const struct {
        const char *name, *value, *why;
    } cases[] = {
        {"pad1.jump", "Button 1", "no such control"},
        {"pad1.fire", "Button 32", "\"Button 32\" is not a button (Button 0 to Button 31)"},
        {"pad1.fire", "banana", "\"banana\" is not a button (Button 0 to Button 31)"},
        {"pad1.fire", "Button 9", "Button 9 is already pause's button"},
        {"pad1.pause", "Button 3", "pause is given twice"},
        {"pad1", "Another Pad", "the pad is named twice"},
        {"pad2.fire", "Button 3", "pad2 has no name"},
        {"pad100.fire", "Button 3", "pads are pad1 to pad99"},
    };
    for (const auto &k : cases) {
        const std::string line = std::string(k.name) + "=" + k.value;
        std::vector<std::string> got_complaints;
        const CONTROLS got = read({{"pad1", "Retro Pad 12"}, {"pad1.pause", "9"}, {k.name, k.value}}, &got_complaints);
        ASSERT_EQ(got_complaints.size(), 1u) << line;
        EXPECT_EQ(got_complaints[0], line + ": " + k.why);
        int b[NUM_CONTROLS];
        pad_buttons_of(got, "Retro Pad 12", b);
        EXPECT_EQ(got.pads, 1) << line;
        EXPECT_EQ(b[CONTROL_PAUSE], 9) << line;
        EXPECT_EQ(b[CONTROL_FIRE], NO_BUTTON) << line;
    }
    // the same pad under two numbers: the second is left out
    complaints.clear();
    const CONTROLS twice = read({{"pad1", "P"}, {"pad1.fire", "1"}, {"pad2", "P"}, {"pad2.run", "2"}}, &complaints);
    ASSERT_EQ(complaints.size(), 1u);
    EXPECT_EQ(complaints[0], "pad2.run=2: \"P\" is given twice");
    EXPECT_EQ(twice.pads, 1);
}

}  // namespace

// The hints name the player's first key of a control in capitals.
TEST(Controls, HintsNameThePlayersOwnKey)
{
    CONTROLS c = default_controls();
    ASSERT_EQ(assign_key(&c, 1, CONTROL_FIRE, 0, KC_ENTER).result, KEY_ASSIGNED);
    ASSERT_EQ(assign_key(&c, SHARED_KEYS, CONTROL_PAUSE, 0, KC_PAD_0 + 5).result, KEY_ASSIGNED);
    const struct {
        int who, control;
        const char *caption;
    } cases[] = {
        {SHARED_KEYS, CONTROL_FIRE, "SPACE"}, {0, CONTROL_FIRE, "SPACE"},      {1, CONTROL_FIRE, "ENTER"},
        {0, CONTROL_RUN, "LEFT CTRL"},        {1, CONTROL_PAUSE, "PAD 5"},     {2, CONTROL_MENU, "ESCAPE"},
        {3, CONTROL_UP, "W"},                 {0, CONTROL_SCREENSHOT, "F12"},
    };
    for (const auto &k : cases)
        EXPECT_EQ(control_caption(c, k.who, k.control), k.caption) << k.who << " " << control_name(k.control);
}
