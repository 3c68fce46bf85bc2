/*
 * Carries the window size between the configuration's "window" section and a SETTING, and clamps a
 * size to a screen. read_window stores the default first and replaces it only once width and
 * height have both passed every check, so a half-valid section never yields a mixed size.
 * put_window writes both keys or neither, which suits that rule.
 */
#include "vnt_window.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const char *const WINDOW_SECTION = "window";

namespace {

// The whole decimal number in `text`, or -1 for anything else (signs, spaces, fractions, words).
long whole_number(const char *text)
{
    // Nine digits at most, so 999999999 is the largest result and the later casts to int lose
    // nothing.
    if (!text || !*text || std::strlen(text) > 9)
        return -1;
    // strtol alone would take "800px" as 800 and accept a sign or leading spaces.
    for (const char *c = text; *c; c++)
        if (*c < '0' || *c > '9')
            return -1;
    errno = 0;
    const long n = std::strtol(text, nullptr, 10);
    return errno == 0 ? n : -1;
}

}  // namespace

void read_window(const ALLEGRO_CONFIG *config, SETTING *s)
{
    s->window_w = DEFAULT_WINDOW_W;
    s->window_h = DEFAULT_WINDOW_H;
    long w = -1, h = -1;
    bool any = false;
    ALLEGRO_CONFIG_ENTRY *it = nullptr;
    for (const char *name = al_get_first_config_entry(config, WINDOW_SECTION, &it); name;
         name = al_get_next_config_entry(&it)) {
        const char *value = al_get_config_value(config, WINDOW_SECTION, name);
        if (!value)
            continue;  // a comment line
        // Set before the name is checked, so a section with only unknown keys still gets the
        // message below.
        any = true;
        long *field = std::strcmp(name, "width") == 0 ? &w : std::strcmp(name, "height") == 0 ? &h : nullptr;
        if (!field) {
            std::printf("Vantor.ini: [%s] has no \"%s\": ignored.\n", WINDOW_SECTION, name);
            continue;
        }
        *field = whole_number(value);
        if (*field < 0)
            std::printf("Vantor.ini: [%s] %s=%s is not a number of pixels: ignored.\n", WINDOW_SECTION, name, value);
    }
    if (!any)
        return;
    // -1 means missing or rejected: width=1024 without a height drops the width too.
    if (w < 0 || h < 0) {
        std::printf("Vantor.ini: [%s] does not give both width and height: the window opens at %d x %d.\n",
                    WINDOW_SECTION, DEFAULT_WINDOW_W, DEFAULT_WINDOW_H);
        return;
    }
    if (w < MIN_WINDOW_W || h < MIN_WINDOW_H) {
        std::printf("Vantor.ini: [%s] %ld x %ld is too small a window: it opens at %d x %d.\n", WINDOW_SECTION, w, h,
                    DEFAULT_WINDOW_W, DEFAULT_WINDOW_H);
        return;
    }
    // a size larger than any screen is cut down to the screen when the window is made
    s->window_w = (int)w;
    s->window_h = (int)h;
}

void put_window(ALLEGRO_CONFIG *config, const SETTING *s)
{
    if ((s->window_w == DEFAULT_WINDOW_W && s->window_h == DEFAULT_WINDOW_H) || s->window_w < MIN_WINDOW_W ||
        s->window_h < MIN_WINDOW_H)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", s->window_w);
    al_set_config_value(config, WINDOW_SECTION, "width", text);
    std::snprintf(text, sizeof text, "%d", s->window_h);
    al_set_config_value(config, WINDOW_SECTION, "height", text);
}

bool fit_window(int &w, int &h, int max_w, int max_h)
{
    const int was_w = w, was_h = h;
    if (max_w > 0 && w > max_w)
        w = max_w;
    if (max_h > 0 && h > max_h)
        h = max_h;
    // The minimum comes last and wins: on a 300 x 200 screen, 800 x 600 ends as 320 x 240.
    if (w < MIN_WINDOW_W)
        w = MIN_WINDOW_W;
    if (h < MIN_WINDOW_H)
        h = MIN_WINDOW_H;
    // Compared with the starting size, so 320 cut to 300 and raised again counts as unchanged.
    return w != was_w || h != was_h;
}
