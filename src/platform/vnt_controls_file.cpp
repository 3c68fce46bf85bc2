/*
 * Carries the players' keys between the settings file's "controls" section and a CONTROLS record.
 * On reading, keep_first_controls must run on the freshly parsed configuration with the same bytes
 * it was parsed from, before read_controls_section, which sees only the configuration and can no
 * longer tell that a key was repeated. On writing, put_controls turns the record back into
 * entries. The checks at the top stop the build when a key code differs from Allegro's.
 */
#include "vnt_controls_file.h"

#include <cstdio>
#include <string>
#include <vector>

const char *const CONTROLS_SECTION = "controls";

// The key codes the game names must be the keyboard driver's.
namespace {
// Both sides become int, so constants of two different enumerations can be compared.
constexpr bool same(int a, int b)
{
    return a == b;
}
}  // namespace
static_assert(same(KEY_CODE_COUNT, ALLEGRO_KEY_MAX));
// Only the two ends of a run are compared; the codes between them are consecutive in Allegro.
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
    read_controls(c, entries, &complaints);
    for (const std::string &line : complaints)
        std::printf("Vantor.ini: [%s] %s: ignored.\n", CONTROLS_SECTION, line.c_str());
}

// The text between the first and the last character of `s` that is no blank, as Allegro trims.
static std::string trimmed(const std::string &s)
{
    const char *blanks = " \t\r\n\f\v";
    const size_t from = s.find_first_not_of(blanks);
    if (from == std::string::npos)
        return "";
    // For " a b " the first kept index is 1 and the last 3, so the length is 3 - 1 + 1 and "a b"
    // remains.
    return s.substr(from, s.find_last_not_of(blanks) - from + 1);
}

void keep_first_controls(ALLEGRO_CONFIG *config, const uint8_t *text, size_t n, std::vector<std::string> *complaints)
{
    // the lines as Allegro's reader splits them: "[section]", "# comment", "key = value"
    std::vector<std::pair<std::string, std::string>> seen;
    std::string section;
    size_t at = 0;
    while (at < n) {
        size_t end = at;
        while (end < n && text[end] != '\n')
            end++;
        const std::string line = trimmed(std::string((const char *)text + at, end - at));
        // A last line without a newline puts this past n, which ends the loop.
        at = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '[') {
            const size_t close = line.rfind(']');
            // "[controls]" has its bracket at 9, so 8 characters are taken from 1; without a
            // closing bracket the rest of the line is the name.
            section = line.substr(1, close == std::string::npos || close == 0 ? std::string::npos : close - 1);
            continue;
        }
        if (section != CONTROLS_SECTION)
            continue;
        const size_t eq = line.find('=');
        const std::string key = trimmed(line.substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : trimmed(line.substr(eq + 1));
        bool twice = false;
        for (const auto &[first_key, first_value] : seen) {
            if (first_key == key) {
                twice = true;
                // After x=1 and x=2 the configuration holds 2; this puts 1 back, even when no
                // complaints are wanted.
                al_set_config_value(config, CONTROLS_SECTION, key.c_str(), first_value.c_str());
                if (complaints)
                    complaints->push_back(key + "=" + value + ": " + key + " is given twice");
                break;
            }
        }
        if (!twice)
            seen.push_back({key, value});
    }
}

void put_controls(ALLEGRO_CONFIG *config, const CONTROLS *c)
{
    // Allegro creates the section with the first value set, so an empty list adds none.
    for (const CONTROL_ENTRY &e : control_entries(*c))
        al_set_config_value(config, CONTROLS_SECTION, e.name.c_str(), e.value.c_str());
}
