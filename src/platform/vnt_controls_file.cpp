/*
 * Passes the players' keys between the settings file and CONTROLS as name and value texts, leaving
 * their meaning to read_controls and control_entries, and stops the build if a checked key code
 * differs from Allegro's.
 */
#include "vnt_controls_file.h"

#include <cstdio>
#include <string>
#include <vector>

const char *const CONTROLS_SECTION = "controls";

// The key codes the game names must be the keyboard driver's.
namespace {
constexpr bool same(int a, int b)
{
    return a == b;
}
}  // namespace
static_assert(same(KEY_CODE_COUNT, ALLEGRO_KEY_MAX));
// Only the ends of a run are compared: KC_A + 25 must be Z, which covers the letters between if
// both sides number them consecutively.
static_assert(same(KC_A, ALLEGRO_KEY_A) && same(KC_A + 25, ALLEGRO_KEY_Z));
static_assert(same(KC_0, ALLEGRO_KEY_0) && same(KC_0 + 9, ALLEGRO_KEY_9));
static_assert(same(KC_PAD_0, ALLEGRO_KEY_PAD_0) && same(KC_PAD_0 + 9, ALLEGRO_KEY_PAD_9));
static_assert(same(KC_F1, ALLEGRO_KEY_F1) && same(KC_F1 + 11, ALLEGRO_KEY_F12));
#define VANTOR_KEY_CHECK(name, code, text) static_assert(same(KC_##name, ALLEGRO_KEY_##name), text);
VANTOR_NAMED_KEYS(VANTOR_KEY_CHECK)
#undef VANTOR_KEY_CHECK

void read_controls_section(const ALLEGRO_CONFIG *config, CONTROLS *c)
{
    std::vector<CONTROL_ENTRY> entries;
    ALLEGRO_CONFIG_ENTRY *it = nullptr;
    for (const char *name = al_get_first_config_entry(config, CONTROLS_SECTION, &it); name;
         name = al_get_next_config_entry(&it)) {
        const char *value = al_get_config_value(config, CONTROLS_SECTION, name);
        if (value)  // not a comment line
            entries.push_back({name, value});
    }
    std::vector<std::string> complaints;
    // Called even with no entries, so an absent section still gives the defaults.
    read_controls(c, entries, &complaints);
    for (const std::string &line : complaints)
        std::printf("Vantor.ini: [%s] %s: ignored.\n", CONTROLS_SECTION, line.c_str());
}

void put_controls(ALLEGRO_CONFIG *config, const CONTROLS *c)
{
    // With no entries the loop never runs, and no section is created.
    for (const CONTROL_ENTRY &e : control_entries(*c))
        al_set_config_value(config, CONTROLS_SECTION, e.name.c_str(), e.value.c_str());
}
