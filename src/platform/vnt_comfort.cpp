/*
 * Carries two on/off switches between SETTING and their own section of the settings file; one
 * table of key names and member pointers drives the clearing, the lookup and the writing, so a row
 * added there reaches all three.
 */
#include "vnt_comfort.h"

#include <cstdio>
#include <cstring>

const char *const COMFORT_SECTION = "accessibility";

namespace {

struct COMFORT_KEY {
    const char *name;
    bool SETTING::*field;
};

const COMFORT_KEY KEYS[] = {
    {"reduced_flashing", &SETTING::calm_flashing},
    {"ghost_marks", &SETTING::ghost_marks},
};

}  // namespace

void read_comfort(const ALLEGRO_CONFIG *config, SETTING *s)
{
    // Cleared first, so an absent key or a refused value leaves its switch off.
    for (const COMFORT_KEY &k : KEYS)
        s->*k.field = false;
    ALLEGRO_CONFIG_ENTRY *it = nullptr;
    for (const char *name = al_get_first_config_entry(config, COMFORT_SECTION, &it); name;
         name = al_get_next_config_entry(&it)) {
        const char *value = al_get_config_value(config, COMFORT_SECTION, name);
        if (!value)
            continue;  // a comment line
        const COMFORT_KEY *key = nullptr;
        for (const COMFORT_KEY &k : KEYS)
            if (std::strcmp(k.name, name) == 0)
                key = &k;
        if (!key) {
            std::printf("Vantor.ini: [%s] has no \"%s\": ignored.\n", COMFORT_SECTION, name);
            continue;
        }
        // The whole text must match, so "01" and "yes" are refused.
        if (std::strcmp(value, "0") != 0 && std::strcmp(value, "1") != 0) {
            std::printf("Vantor.ini: [%s] %s=%s is neither 0 nor 1: ignored.\n", COMFORT_SECTION, name, value);
            continue;
        }
        s->*key->field = value[0] == '1';
    }
}

void put_comfort(ALLEGRO_CONFIG *config, const SETTING *s)
{
    bool any = false;
    for (const COMFORT_KEY &k : KEYS)
        any = any || s->*k.field;
    if (!any)
        return;
    // One switch on writes both: ghost_marks alone gives reduced_flashing=0 and ghost_marks=1.
    for (const COMFORT_KEY &k : KEYS)
        al_set_config_value(config, COMFORT_SECTION, k.name, s->*k.field ? "1" : "0");
}
