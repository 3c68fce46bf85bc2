// The help pages name the keys of the key map: the controls page's rows, the run key on the first
// page and the fire key under the gun.
#include <gtest/gtest.h>

#include <string>

#include "vnt_controls.h"
#include "vnt_help.h"

namespace {

// The keys of the row that says `what` begins with `start`, or "" when there is no such row.
std::string keys_for(const std::vector<HELP_ROW> &rows, const std::string &start)
{
    for (const HELP_ROW &r : rows)
        if (r.what.compare(0, start.size(), start) == 0)
            return r.keys;
    return "";
}

}  // namespace

TEST(HelpKeys, TheControlsPageNamesTheKeyMap)
{
    CONTROLS remapped = default_controls();
    ASSERT_EQ(assign_key(&remapped, SHARED_KEYS, CONTROL_RUN, 0, KC_LSHIFT).result, KEY_ASSIGNED);
    ASSERT_TRUE(clear_key(&remapped, SHARED_KEYS, CONTROL_RUN, 1));
    ASSERT_EQ(assign_key(&remapped, SHARED_KEYS, CONTROL_FIRE, 0, KC_ENTER).result, KEY_ASSIGNED);
    ASSERT_EQ(assign_key(&remapped, SHARED_KEYS, CONTROL_PAUSE, 1, KC_TAB).result, KEY_ASSIGNED);
    ASSERT_EQ(assign_key(&remapped, SHARED_KEYS, CONTROL_UP, 0, KC_A + ('I' - 'A')).result, KEY_ASSIGNED);
    for (int way : {CONTROL_UP, CONTROL_DOWN, CONTROL_LEFT, CONTROL_RIGHT})
        ASSERT_TRUE(clear_key(&remapped, SHARED_KEYS, way, 1));
    CONTROLS own = default_controls();
    ASSERT_EQ(assign_key(&own, 1, CONTROL_FIRE, 0, KC_A + ('K' - 'A')).result, KEY_ASSIGNED);
    ASSERT_EQ(assign_key(&own, 3, CONTROL_RUN, 0, KC_RSHIFT).result, KEY_ASSIGNED);

    const struct {
        const char *name;
        const CONTROLS &c;
        const char *steer, *steer_too, *run, *fire, *pause, *menu, *run_line, *gun_line, *note;
    } cases[] = {
        {"defaults", default_controls(), "W  A  S  D", "Pad  8  4  2  6", "Left Ctrl, Right Ctrl", "Space",
         "P, Pause", "Escape", "Hold Left Ctrl to outrun the ghosts, but watch your energy!",
         "hold Space to fire bullets", ""},
        {"remapped", remapped, "I  A  S  D", "", "Left Shift", "Enter", "P, Tab", "Escape",
         "Hold Left Shift to outrun the ghosts, but watch your energy!", "hold Enter to fire bullets", ""},
        {"own keys", own, "W  A  S  D", "Pad  8  4  2  6", "Left Ctrl, Right Ctrl", "Space", "P, Pause", "Escape",
         "Hold Left Ctrl to outrun the ghosts, but watch your energy!", "hold Space to fire bullets",
         "Players 2 and 4 have keys of their own: Options, Controls."},
    };
    for (const auto &k : cases) {
        const std::vector<HELP_ROW> rows = help_key_rows(k.c);
        EXPECT_EQ(rows.front().keys, "Arrow keys") << k.name;
        EXPECT_EQ(rows[1].keys, k.steer) << k.name;
        // the second keys of the ways have a row only when there are any
        EXPECT_EQ(rows[2].what == "steer, too" ? rows[2].keys : "", k.steer_too) << k.name;
        EXPECT_EQ(keys_for(rows, "hold: run"), k.run) << k.name;
        EXPECT_EQ(keys_for(rows, "hold: fire"), k.fire) << k.name;
        EXPECT_EQ(keys_for(rows, "pause"), k.pause) << k.name;
        EXPECT_EQ(keys_for(rows, "game menu"), k.menu) << k.name;
        EXPECT_EQ(keys_for(rows, "screenshot"), "F12") << k.name;
        // the keys no key map changes are there too
        EXPECT_EQ(keys_for(rows, "sound volume"), "+   -") << k.name;
        EXPECT_EQ(keys_for(rows, "a window or the full screen"), "Alt+Enter") << k.name;
        EXPECT_EQ(help_run_line(k.c), k.run_line) << k.name;
        EXPECT_EQ(help_gun_line(k.c), k.gun_line) << k.name;
        EXPECT_EQ(help_own_keys_note(k.c), k.note) << k.name;
    }
}
