// Help and credits: one picture per page, each shown until a key or click; Escape leaves.
#include "vnt_help.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <cstdio>

#include "a5_error.h"
#include "help_layout.h"
#include "vnt_banner.h"
#include "vnt_display.h"
#include "vnt_main.h"
#include "vnt_media.h"

namespace {

// The keys of `control`, both when it has two: "Left Ctrl, Right Ctrl".
std::string keys_of_control(const KEY_MAP &k, int control)
{
    std::string text = key_name(k.keys[control][0]);
    if (k.keys[control][1])
        text += ", " + key_name(k.keys[control][1]);
    return text;
}

// Names in one line, parted by spaces; names that share a first word say it once: "Pad 8 4 2 6".
std::string name_row(const std::vector<std::string> &names)
{
    if (names.empty())
        return "";
    const size_t space = names[0].find(' ');
    bool shared = space != std::string::npos;
    for (const std::string &n : names)
        shared = shared && n.compare(0, space + 1, names[0], 0, space + 1) == 0;
    std::string text = shared ? names[0].substr(0, space) : "";
    for (const std::string &n : names)
        text += (text.empty() ? "" : "  ") + (shared ? n.substr(space + 1) : n);
    return text;
}

// The help pages' own texts: the keys in yellow boxes, what they do in white, and the lines on
// the other pages in the colours of the page around them.
struct HELP_FONTS {
    ALLEGRO_FONT *keys = nullptr, *what = nullptr, *run = nullptr, *gun = nullptr;
};

ALLEGRO_FONT *page_font(int size)
{
    // the pages' own face; the game's font when it cannot be had
    ALLEGRO_FONT *f = al_load_ttf_font("Fonts/verdanab.ttf", -size, 0);
    return f ? f : font_verdana;
}

void release(HELP_FONTS &f)
{
    for (ALLEGRO_FONT *font : {f.keys, f.what, f.run, f.gun})
        if (font && font != font_verdana)
            al_destroy_font(font);
    f = HELP_FONTS{};
}

// Text with its baseline at y, as the pages' own texts stand.
void baseline_text(ALLEGRO_FONT *font, ALLEGRO_COLOR colour, float x, float y, int align, const std::string &text)
{
    al_draw_text(font, colour, x, y - al_get_font_ascent(font), align, text.c_str());
}

const int ROW_TOP = HELP_PANEL_TOP + 14;  // the first key box
const int ROW_STEP = 36;
const int KEY_BOX_LEFT = 80, KEY_BOX_RIGHT = 300, KEY_BOX_HEIGHT = 28;
const int WHAT_X = 314;

void draw_keys_page(const HELP_FONTS &f)
{
    const ALLEGRO_COLOR yellow = al_map_rgb_f(1.0f, 0.83f, 0.18f), white = al_map_rgb_f(1, 1, 1);
    const ALLEGRO_COLOR box = al_map_rgb_f(0.14f, 0.21f, 0.52f), rim = al_map_rgb_f(0.25f, 0.47f, 1.0f);
    const std::vector<HELP_ROW> rows = help_key_rows(controls);
    float y = ROW_TOP;
    for (const HELP_ROW &r : rows) {
        al_draw_filled_rounded_rectangle(KEY_BOX_LEFT, y, KEY_BOX_RIGHT, y + KEY_BOX_HEIGHT, 8, 8, box);
        al_draw_rounded_rectangle(KEY_BOX_LEFT, y, KEY_BOX_RIGHT, y + KEY_BOX_HEIGHT, 8, 8, rim, 1.5f);
        const float base = y + KEY_BOX_HEIGHT / 2 + al_get_font_ascent(f.keys) / 2 - 1;
        baseline_text(f.keys, yellow, (KEY_BOX_LEFT + KEY_BOX_RIGHT) / 2, base, ALLEGRO_ALIGN_CENTRE, r.keys);
        baseline_text(f.what, white, WHAT_X, base, ALLEGRO_ALIGN_LEFT, r.what);
        y += ROW_STEP;
    }
    const std::string note = help_own_keys_note(controls);
    if (!note.empty())
        baseline_text(f.what, al_map_rgb_f(0.24f, 0.9f, 1.0f), 400, y + 16, ALLEGRO_ALIGN_CENTRE, note);
}

// What the game writes into help page `n`.
void draw_page_keys(int n, const HELP_FONTS &f)
{
    if (n == HELP_KEYS_PAGE)
        draw_keys_page(f);
    else if (n == HELP_RUN_PAGE)
        baseline_text(f.run, al_map_rgb_f(0.24f, 0.9f, 1.0f), HELP_RUN_X, HELP_RUN_Y, ALLEGRO_ALIGN_LEFT,
                      help_run_line(controls));
    else if (n == HELP_GUN_PAGE)
        baseline_text(f.gun, al_map_rgb_f(1, 1, 1), HELP_GUN_X, HELP_GUN_Y, ALLEGRO_ALIGN_LEFT,
                      help_gun_line(controls));
}

// Shows pages 1..count of `pattern`; a missing page reports `failure` (as `func`) and ends the
// screen. `fonts`, when given, writes the player's keys into the pages that name them.
OUTCOME show_pages(const char *pattern, int count, const char *func, const char *failure,
                   const HELP_FONTS *fonts = nullptr)
{
    for (int n = 1; n <= count; n++) {
        char path[TEXT_BUFFER];
        std::snprintf(path, sizeof path, pattern, n);
        ALLEGRO_BITMAP *page = al_load_bitmap(path);
        if (!page) {
            a5_error(func, __LINE__, game_display, failure);
            return OUTCOME_GO_ON;
        }
        al_set_target_backbuffer(game_display);
        al_draw_bitmap(page, 0, 0, 0);
        if (fonts)
            draw_page_keys(n, *fonts);
        al_flip_display();
        al_destroy_bitmap(page);
        ALLEGRO_EVENT ended;
        const WAIT_END end = wait_for_keypress(0, &ended);
        if (end != WAIT_KEY)
            return wait_outcome(end);
        if (window_mode_key(ended))
            n--;  // Alt+Enter made the display anew: the same page again on it, not the next one
    }
    return OUTCOME_GO_ON;
}

}  // namespace

std::vector<HELP_ROW> help_key_rows(const CONTROLS &c)
{
    const KEY_MAP k = keys_of(c, SHARED_KEYS);
    // the ways in the order of the keyboard's rows: up, left, down, right
    const int ways[4] = {CONTROL_UP, CONTROL_LEFT, CONTROL_DOWN, CONTROL_RIGHT};
    std::vector<std::string> first, second;
    for (int w : ways) {
        first.push_back(key_name(k.keys[w][0]));
        if (k.keys[w][1])
            second.push_back(key_name(k.keys[w][1]));
    }
    std::vector<HELP_ROW> rows = {
        {"Arrow keys", "steer Chompa; a turn pressed early waits for the gap"},
        {name_row(first), "steer, too"},
    };
    if (!second.empty())
        rows.push_back({name_row(second), "steer, too"});
    rows.push_back({keys_of_control(k, CONTROL_RUN), "hold: run 1.5 times as fast while energy lasts"});
    rows.push_back({keys_of_control(k, CONTROL_FIRE), "hold: fire while the gun is in force"});
    rows.push_back({keys_of_control(k, CONTROL_PAUSE), "pause; again to play on after a count"});
    rows.push_back({keys_of_control(k, CONTROL_MENU), "game menu: resume, save, exit"});
    rows.push_back({keys_of_control(k, CONTROL_SCREENSHOT), "screenshot into the Screenshots folder"});
    rows.push_back({"+   -", "sound volume in play; with Shift, the music's"});
    rows.push_back({"Alt+Enter", "a window or the full screen, anywhere"});
    rows.push_back({"Menus", "arrow keys and Enter, or the mouse"});
    return rows;
}

std::string help_own_keys_note(const CONTROLS &c)
{
    std::vector<int> own;
    for (int p = 0; p < CONTROL_PLAYERS; p++)
        for (int control = 0; control < NUM_CONTROLS; control++)
            if (c.own[p][control] && !(keys_of(c, p) == keys_of(c, SHARED_KEYS))) {
                own.push_back(p + 1);
                break;
            }
    if (own.empty())
        return "";
    std::string who = own.size() == 1 ? "Player " : "Players ";
    for (size_t i = 0; i < own.size(); i++)
        who += (i == 0 ? "" : i + 1 == own.size() ? " and " : ", ") + std::to_string(own[i]);
    return who + (own.size() == 1 ? " has" : " have") + " keys of their own: Options, Controls.";
}

std::string help_run_line(const CONTROLS &c)
{
    return "Hold " + key_name(keys_of(c, SHARED_KEYS).keys[CONTROL_RUN][0]) +
           " to outrun the ghosts, but watch your energy!";
}

std::string help_gun_line(const CONTROLS &c)
{
    return "hold " + key_name(keys_of(c, SHARED_KEYS).keys[CONTROL_FIRE][0]) + " to fire bullets";
}

OUTCOME help()
{
    HELP_FONTS fonts;
    fonts.keys = page_font(16);
    fonts.what = page_font(15);
    // the pages' own lines are drawn a size smaller than these sizes give
    fonts.run = page_font(18);
    fonts.gun = page_font(16);
    const OUTCOME outcome = show_pages("Graphics/Help/Help_%1d.png", HELP_SCREEN_COUNT, "help",
                                       "Failed to load Help screen.", &fonts);
    release(fonts);
    return outcome;
}

OUTCOME credits()
{
    return show_pages("Graphics/Credits/Credits_%1d.png", CREDITS_SCREEN_COUNT, "credits",
               "Failed to load Credits screen.");
}
