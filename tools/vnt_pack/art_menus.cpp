// Menu pictures: the backgrounds, every image button (three frames stacked: up, over, down) and
// the pictures of the Hall of Fame.
#include <cmath>
#include <initializer_list>
#include <utility>

#include "art.h"

namespace {

constexpr int W = 800, H = 600;

void starfield(cairo_t *cr, uint64_t seed)
{
    cairo_rectangle(cr, 0, 0, W, H);
    fill_vgrad(cr, 0, H, {0.02, 0.03, 0.09}, {0.07, 0.09, 0.22});
    Rng rng(seed);
    for (int i = 0; i < 140; i++) {
        double x = rng.range(0, W), y = rng.range(0, H), r = rng.range(0.4, 1.2);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.85, 0.9, 1, rng.range(0.2, 0.7));
        cairo_fill(cr);
    }
}

void maze_frame(cairo_t *cr, double x, double y, double w, double h, RGB c)
{
    rounded_rect(cr, x, y, w, h, 18);
    set(cr, c, 0.3);
    cairo_set_line_width(cr, 10);
    cairo_stroke_preserve(cr);
    set(cr, c);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    set(cr, lighter(c, 0.6));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// One button frame: state 0 up, 1 over (highlighted), 2 down (pressed).
void button_frame(cairo_t *cr, double w, double h, int state, const std::string &label, double size)
{
    const double press = state == 2 ? 1.5 : 0;
    const double r = h * 0.38;
    // Shadow under the button; a pressed button sits lower, over its shadow.
    if (state != 2) {
        rounded_rect(cr, 4, 4, w - 6, h - 6, r);
        set(cr, pal::BLACK, 0.5);
        cairo_fill(cr);
    }
    RGB top, bottom, rim, ink_top, ink_bottom;
    switch (state) {
    case 0:
        top = {0.16, 0.24, 0.62}; bottom = {0.05, 0.08, 0.26}; rim = pal::BLUE;
        ink_top = pal::WHITE; ink_bottom = {0.75, 0.82, 1.0};
        break;
    case 1:
        top = {0.28, 0.45, 0.95}; bottom = {0.08, 0.16, 0.50}; rim = pal::CYAN;
        ink_top = {1.0, 0.98, 0.7}; ink_bottom = pal::YELLOW;
        break;
    default:
        top = {0.06, 0.10, 0.32}; bottom = {0.18, 0.30, 0.75}; rim = pal::YELLOW;
        ink_top = pal::YELLOW; ink_bottom = pal::ORANGE;
        break;
    }
    rounded_rect(cr, 1 + press, 1 + press, w - 6, h - 6, r);
    fill_vgrad(cr, 1 + press, h - 5 + press, top, bottom, true);
    set(cr, rim);
    cairo_set_line_width(cr, state == 1 ? 2.5 : 2);
    cairo_stroke(cr);
    // A glassy highlight on the upper half, where the light comes from.
    if (state != 2) {
        rounded_rect(cr, 5, 4, w - 14, (h - 6) * 0.42, r * 0.7);
        cairo_set_source_rgba(cr, 1, 1, 1, state == 1 ? 0.16 : 0.10);
        cairo_fill(cr);
    }
    if (!label.empty()) {
        set_font(cr, Face::ROUND_BOLD, size);
        cairo_font_extents_t fe;
        cairo_font_extents(cr, &fe);
        double baseline = (h - 6) / 2.0 + 1 + press + (fe.ascent - fe.descent) / 2.0 - 1;
        fancy_text(cr, (w - 6) / 2.0 + 1 + press, baseline, label, CENTRE, ink_top, ink_bottom, size,
                   1.2, {0.02, 0.03, 0.12});
    }
}

std::vector<unsigned char> button(int w, int h, const std::string &label, double size)
{
    Canvas c(w, 3 * h);
    for (int s = 0; s < 3; s++) {
        cairo_save(c.cr);
        cairo_translate(c.cr, 0, s * h);
        cairo_rectangle(c.cr, 0, 0, w, h);
        cairo_clip(c.cr);
        button_frame(c.cr, w, h, s, label, size);
        cairo_restore(c.cr);
    }
    return c.png();
}

// The options switch: an empty socket, a lit socket when pointed at, and a green light when on.
std::vector<unsigned char> switch_button()
{
    const int s = 24;
    Canvas c(s, 3 * s);
    cairo_t *cr = c.cr;
    for (int st = 0; st < 3; st++) {
        double y = st * s;
        rounded_rect(cr, 1.5, y + 1.5, 21, 21, 6);
        fill_vgrad(cr, y, y + s, {0.03, 0.04, 0.12}, {0.12, 0.16, 0.36}, true);
        set(cr, st == 1 ? pal::CYAN : pal::BLUE);
        cairo_set_line_width(cr, st == 1 ? 2.2 : 1.8);
        cairo_stroke(cr);
        if (st == 2) {
            glow(cr, 12, y + 12, 12, pal::GREEN, 0.55);
            gloss_ball(cr, 12, y + 12, 6.5, pal::GREEN);
            specular(cr, 12, y + 12, 6.5, 0.8);
        } else if (st == 1) {
            cairo_arc(cr, 12, y + 12, 5, 0, 2 * M_PI);
            set(cr, pal::CYAN, 0.35);
            cairo_fill(cr);
        }
    }
    return c.png();
}

std::vector<unsigned char> arrow_button(bool right)
{
    const int s = 24;
    Canvas c(s, 3 * s);
    cairo_t *cr = c.cr;
    for (int st = 0; st < 3; st++) {
        double y = st * s, p = st == 2 ? 1 : 0;
        rounded_rect(cr, 1.5 + p, y + 1.5 + p, 20, 20, 6);
        RGB top = st == 1 ? RGB{0.28, 0.45, 0.95} : st == 2 ? RGB{0.06, 0.10, 0.32} : RGB{0.16, 0.24, 0.62};
        RGB bottom = st == 2 ? RGB{0.18, 0.30, 0.75} : RGB{0.05, 0.08, 0.30};
        fill_vgrad(cr, y, y + s, top, bottom, true);
        set(cr, st == 1 ? pal::CYAN : st == 2 ? pal::YELLOW : pal::BLUE);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        double cx = 12 + p, cy = y + 12 + p, d = right ? 1 : -1;
        cairo_move_to(cr, cx + 5 * d, cy);
        cairo_line_to(cr, cx - 4 * d, cy - 6);
        cairo_line_to(cr, cx - 4 * d, cy + 6);
        cairo_close_path(cr);
        set(cr, st == 0 ? pal::WHITE : pal::YELLOW);
        cairo_fill(cr);
    }
    return c.png();
}

std::vector<unsigned char> menu_background()
{
    Canvas c(W, H);
    cairo_t *cr = c.cr;
    starfield(cr, 401);
    // The buttons stand in a lit column in the middle (x 272 to 528).
    cairo_rectangle(cr, 246, 0, 308, H);
    cairo_pattern_t *p = cairo_pattern_create_linear(246, 0, 554, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.2, 0.35, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.2, 0.35, 1, 0.16);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.2, 0.35, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    maze_frame(cr, 236, 28, 328, 548, pal::BLUE);
    // The name runs up the left side, its shadow falling down-right like every other shadow.
    set_font(cr, Face::ROUND_BOLD, 92);
    double name_w = text_width(cr, "VANTOR");
    for (int pass = 0; pass < 2; pass++) {
        cairo_save(cr);
        cairo_translate(cr, 150 + (pass == 0 ? 7 : 0), 300 + name_w / 2 + (pass == 0 ? 7 : 0));
        cairo_rotate(cr, -M_PI / 2);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_text_path(cr, "VANTOR");
        cairo_restore(cr);
        if (pass == 0) {
            set(cr, pal::BLACK, 0.55);
            cairo_fill(cr);
        } else {
            set(cr, {0.15, 0.05, 0});
            cairo_set_line_width(cr, 8);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
            cairo_pattern_t *p = cairo_pattern_create_linear(80, 0, 150, 0);
            cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.95, 0.55);
            cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.5, 0.05);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
    }
    // On the right Chompa heads down a trail of pills; the ghosts watch from beside it.
    for (int k = 0; k < 10; k++) {
        double y = 200 + k * 36;
        bool power = k == 9;
        glow(cr, 625, y, power ? 18 : 9, power ? pal::MAGENTA : pal::YELLOW, 0.45);
        gloss_ball(cr, 625, y, power ? 8 : 4.5, power ? pal::MAGENTA : lighter(pal::YELLOW, 0.3));
    }
    cairo_save(cr);
    cairo_translate(cr, 625, 120);
    cairo_rotate(cr, M_PI / 2);
    cairo_scale(cr, 2.0, 2.0);
    cairo_translate(cr, -25, -25);
    draw_chompa(cr, 30);
    cairo_restore(cr);
    for (int g = 0; g < 4; g++) {
        cairo_save(cr);
        cairo_translate(cr, 682 + (g % 2) * 22, 205 + g * 92);
        cairo_scale(cr, 1.35, 1.35);
        draw_ghost(cr, GHOST_COLOURS[g], 1, g);
        cairo_restore(cr);
    }
    return c.png();
}

// The look the options screen and its Controls page share: a starfield, the title, one panel for
// the rows (y 72 to 462) with faint separators at `separators` and group names on the right at
// `groups` (baseline, text), and a panel for the buttons at y 540.
std::vector<unsigned char> settings_screen(int stars, const char *title, std::initializer_list<double> separators,
                                           std::initializer_list<std::pair<double, const char *>> groups)
{
    Canvas c(W, H);
    cairo_t *cr = c.cr;
    starfield(cr, stars);
    set_font(cr, Face::ROUND_BOLD, 46);
    fancy_text(cr, 400, 58, title, CENTRE, {1.0, 0.95, 0.55}, {1.0, 0.55, 0.08}, 46, 2.5, {0.12, 0.04, 0});
    rounded_rect(cr, 96, 80, 620, 390, 16);
    set(cr, pal::BLACK, 0.4);
    cairo_fill(cr);
    rounded_rect(cr, 88, 72, 620, 390, 16);
    fill_vgrad(cr, 72, 462, {0.07, 0.09, 0.24}, {0.03, 0.04, 0.12}, true);
    set(cr, pal::BLUE);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    set(cr, pal::BLUE, 0.35);
    cairo_set_line_width(cr, 1);
    for (double y : separators) {
        cairo_move_to(cr, 110, y);
        cairo_line_to(cr, 686, y);
    }
    cairo_stroke(cr);
    set_font(cr, Face::SANS_BOLD, 12, true);
    set(cr, pal::CYAN, 0.8);
    for (const auto &[y, name] : groups)
        text(cr, 690, y, name, RIGHT);
    rounded_rect(cr, 70, 528, 660, 64, 16);
    set(cr, pal::NAVY, 0.6);
    cairo_fill_preserve(cr);
    set(cr, pal::BLUE, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c.png();
}

// The settings rows run from y 84 to 458, grouped by faint separators.
std::vector<unsigned char> options_background()
{
    return settings_screen(402, "OPTIONS", {124.5, 224.5, 324.5, 374.5, 424.5},
                           {{100, "Display"}, {150, "Sound"}, {200, "Music"}, {350, "Difficulty"}});
}

// The Controls page: rows for whose keys are shown and for the nine controls (tops at y 134 + 36 i,
// 28 high), parted into steering, play and game keys.
std::vector<unsigned char> controls_background()
{
    return settings_screen(403, "CONTROLS", {124.5, 274.5, 346.5},
                           {{100, "Player"}, {152, "Steer"}, {296, "Play"}, {368, "Game"}});
}

std::vector<unsigned char> trophy()
{
    // Drawn behind the score table, so it stays dim and leaves the text readable.
    Canvas c(460, 460);
    cairo_t *cr = c.cr;
    cairo_push_group(cr);
    RGB g = pal::GOLD;
    // Cup.
    cairo_move_to(cr, 90, 40);
    cairo_line_to(cr, 370, 40);
    cairo_curve_to(cr, 370, 200, 310, 280, 230, 290);
    cairo_curve_to(cr, 150, 280, 90, 200, 90, 40);
    cairo_close_path(cr);
    cairo_pattern_t *p = cairo_pattern_create_linear(90, 0, 370, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.95, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0.35, g.r, g.g, g.b);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.45, 0.28, 0.02);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Handles.
    for (int s : {-1, 1}) {
        double x = s < 0 ? 92 : 368;
        cairo_move_to(cr, x, 70);
        cairo_curve_to(cr, x + s * 80, 60, x + s * 85, 170, x + s * 20, 190);
        set(cr, darker(g, 0.15));
        cairo_set_line_width(cr, 16);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Stem and base.
    cairo_rectangle(cr, 212, 285, 36, 70);
    set(cr, darker(g, 0.2));
    cairo_fill(cr);
    rounded_rect(cr, 140, 350, 180, 30, 8);
    rounded_rect(cr, 120, 378, 220, 42, 8);
    fill_vgrad(cr, 350, 420, g, darker(g, 0.45));
    star_path(cr, 230, 140, 50, 20, 5, 0);
    set(cr, pal::WHITE, 0.55);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.38);
    return c.png();
}

std::vector<unsigned char> hall_of_fame_title()
{
    Canvas c(600, 78);
    cairo_t *cr = c.cr;
    set_font(cr, Face::ROUND_BOLD, 56);
    glow(cr, 300, 40, 260, pal::GOLD, 0.25);
    fancy_text(cr, 300, 60, "HALL OF FAME", CENTRE, {1.0, 0.97, 0.6}, {1.0, 0.55, 0.05}, 56, 3, {0.15, 0.05, 0});
    return c.png();
}

std::vector<unsigned char> flare()
{
    // White rays the screen tints; it turns at the centre and is drawn twice, doubled in size.
    Canvas c(400, 400);
    cairo_t *cr = c.cr;
    cairo_push_group(cr);
    cairo_translate(cr, 200, 200);
    for (int k = 0; k < 12; k++) {
        cairo_rotate(cr, 2 * M_PI / 12);
        double spread = (k % 2) ? 0.10 : 0.17;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 200 * std::cos(spread), 200 * std::sin(spread));
        cairo_line_to(cr, 200 * std::cos(-spread), 200 * std::sin(-spread));
        cairo_close_path(cr);
    }
    set(cr, pal::WHITE);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_pattern_t *mask = cairo_pattern_create_radial(200, 200, 0, 200, 200, 200);
    // Soft enough that white table text stays readable over two crossing flares.
    cairo_pattern_add_color_stop_rgba(mask, 0, 0, 0, 0, 0.6);
    cairo_pattern_add_color_stop_rgba(mask, 0.5, 0, 0, 0, 0.3);
    cairo_pattern_add_color_stop_rgba(mask, 1, 0, 0, 0, 0);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
    return c.png();
}

} // namespace

void make_menus(PackFiles &pack)
{
    pack["Graphics/Menu_Background.png"] = menu_background();
    pack["Graphics/Options_Background.png"] = options_background();
    pack["Graphics/Controls_Background.png"] = controls_background();
    // Main menu and player count: 256 x 56 frames at x 272, in rows 60 (main) and 64 pixels apart.
    const char *big[][2] = {
        {"Play", "Play"}, {"Load", "Load Game"}, {"Hall_Of_Fame", "Hall of Fame"},
        {"Options", "Options"}, {"Help", "Help"}, {"Credits", "Credits"}, {"Website", "Read Me"},
        {"Level_Editor", "Level Editor"}, {"Quit", "Quit"}, {"1_Player", "1 Player"}, {"2_Player", "2 Players"},
        {"3_Player", "3 Players"}, {"4_Player", "4 Players"},
    };
    for (auto &b : big)
        pack[std::string("Graphics/Buttons/") + b[0] + ".png"] = button(256, 56, b[1], 26);
    // Game menu and options screen: 152 x 40 frames.
    const char *small[][2] = {{"Resume", "Resume"}, {"Save_Small", "Save"}, {"Exit", "Exit"}, {"Defaults", "Defaults"},
                              {"Controls", "Controls"}, {"Reset", "Reset"}, {"Back", "Back"}};
    for (auto &b : small)
        pack[std::string("Graphics/Buttons/") + b[0] + ".png"] = button(152, 40, b[1], 20);
    pack["Graphics/Buttons/Button.png"] = switch_button();
    pack["Graphics/Buttons/Left_Arrow.png"] = arrow_button(false);
    pack["Graphics/Buttons/Right_Arrow.png"] = arrow_button(true);
    pack["Graphics/Trophy.png"] = trophy();
    pack["Graphics/Hall_Of_Fame_Title.png"] = hall_of_fame_title();
    pack["Graphics/Flare.png"] = flare();
}
