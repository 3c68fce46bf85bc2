// A play screen made of plain test pictures: every picture is a block of one known colour, so a
// drawn frame can be checked pixel by pixel. The display is set up the way the game sets up its
// own (800 x 600, linear magnification, premultiplied alpha).
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "vnt_clock.h"
#include "vnt_random.h"
#include "vnt_draw.h"
#include "vnt_loop.h"
#include "vnt_main.h"
#include "vnt_media.h"

namespace drawtest {

// ---------------------------------------------------------------- colours of the test pictures
struct RGB {
    int r, g, b;
};
inline bool operator==(RGB a, RGB b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
inline std::ostream &operator<<(std::ostream &o, RGB c) { return o << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

const RGB FLOOR = {200, 200, 200};
const RGB FLOOR_SHADOWED = {100, 100, 100};  // the floor under a shadow of alpha 127 or 0.5
const RGB BLACK = {0, 0, 0};
const RGB TELEPORT = {0, 0, 255};
const RGB PILL = {250, 250, 0};
const RGB POWER_PILL = {250, 120, 0};
const RGB BLUE_DIAMOND_C = {40, 90, 250};
const RGB PINK_DIAMOND_C = {250, 90, 200};
const RGB HEART_RED = {230, 20, 20};
const RGB HEART_BLUE = {20, 20, 230};
const RGB CHOMPA_C = {255, 200, 0};
const RGB HEM_EDGE = {0, 255, 255};  // row 49 of every ghost frame
const RGB ROW44 = {255, 0, 255};     // row 44 of every ghost frame: must never show
const RGB ICE = {180, 230, 255};
const RGB SHIELD_C = {120, 255, 120};

inline RGB wall_colour(int piece) { return {40 + 12 * piece, 60, 160}; }
inline RGB ghost_colour(int g, int frame) { return {30 + 50 * frame, 100 + 30 * g, 0}; }
inline RGB blue_ghost_colour(int j) { return {0, 0, 150 + 20 * j}; }
inline RGB eyes_colour(int j) { return {255, 255, 200 - 20 * j}; }
inline RGB tool_colour(int k) { return {10 + 9 * k, 250 - 9 * k, 128}; }  // tool_bitmap[k]
inline RGB digit_green(int glyph) { return {0, 40 + 20 * glyph, 0}; }    // glyph 0 space, 1..10 digits

const int DIGIT_W = 8;  // every glyph of the test digital font is 8 x 10
const int DIGIT_H = 10;

inline ALLEGRO_COLOR col(RGB c) { return al_map_rgb(c.r, c.g, c.b); }

// A transparent w x h picture with a block of colour c over [x0, x1) x [y0, y1).
inline ALLEGRO_BITMAP *block(int w, int h, RGB c, int x0, int y0, int x1, int y1)
{
    ALLEGRO_BITMAP *b = al_create_bitmap(w, h);
    al_set_target_bitmap(b);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_draw_filled_rectangle(x0, y0, x1, y1, col(c));
    return b;
}
inline ALLEGRO_BITMAP *solid(int w, int h, RGB c) { return block(w, h, c, 0, 0, w, h); }

// A ghost frame: its colour, row 44 in magenta and row 49 in cyan, so that the rows the body
// and hem come from can be told apart.
inline ALLEGRO_BITMAP *ghost_frame(RGB c)
{
    ALLEGRO_BITMAP *b = solid(SPRITE_SIZE, SPRITE_SIZE, c);
    al_draw_filled_rectangle(0, 44, 50, 45, col(ROW44));
    al_draw_filled_rectangle(0, 49, 50, 50, col(HEM_EDGE));
    return b;
}

// The digits-only font: space then 0..9, each glyph a block of its own green.
inline ALLEGRO_FONT *digital_font()
{
    const int n = 11;
    ALLEGRO_BITMAP *sheet = al_create_bitmap(1 + n * (DIGIT_W + 1), DIGIT_H + 2);
    al_set_target_bitmap(sheet);
    al_clear_to_color(al_map_rgb(255, 255, 0));
    for (int i = 0; i < n; i++) {
        const int x = 1 + i * (DIGIT_W + 1);
        al_draw_filled_rectangle(x, 1, x + DIGIT_W, 1 + DIGIT_H, col(digit_green(i)));
    }
    int ranges[] = {32, 32, 48, 57};
    ALLEGRO_FONT *f = al_grab_font_from_bitmap(sheet, 2, ranges);
    al_destroy_bitmap(sheet);
    return f;
}

// ---------------------------------------------------------------- the fixture
class DrawTest : public ::testing::Test {
protected:
    static ALLEGRO_DISPLAY *display;

    static void SetUpTestSuite()
    {
        ASSERT_TRUE(al_init());
        ASSERT_TRUE(al_init_image_addon());
        ASSERT_TRUE(al_init_primitives_addon());
        ASSERT_TRUE(al_init_font_addon());
        al_set_new_bitmap_flags(ALLEGRO_MAG_LINEAR);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
        al_set_new_display_option(ALLEGRO_SINGLE_BUFFER, 1, ALLEGRO_SUGGEST);
        al_set_new_display_flags(ALLEGRO_WINDOWED);
        display = al_create_display(WIDTH, HEIGHT);
        ASSERT_NE(display, nullptr) << "no display: run under Xvfb";
        game_display = display;
        make_pictures();
        redraw_timer = al_create_timer(1.0 / REDRAW_TIMER);
    }

    static void make_pictures()
    {
        for (ALLEGRO_BITMAP *&b : background)
            b = solid(TILE_SIZE, TILE_SIZE, FLOOR);
        for (int r = 0; r < 5; r++)
            for (int j = 0; j < 8; j++)  // pill 1 is a pill, pill 2 a power pill; all 16 x 16 in the cell's middle
                pills[r][j] = block(TILE_SIZE, TILE_SIZE, r == 0 && j == 1 ? POWER_PILL : PILL, 8, 8, 24, 24);
        for (int k = 0; k < 16; k++)
            lines[0][k] = solid(TILE_SIZE, TILE_SIZE, wall_colour(k));
        max_linesets = 1;
        ghost_spawn = solid(TILE_SIZE, TILE_SIZE, {255, 255, 255});
        pickup_spawn = solid(TILE_SIZE, TILE_SIZE, {255, 255, 255});
        teleport = solid(TILE_SIZE, TILE_SIZE, TELEPORT);
        levelmap = al_create_bitmap(MAZE_W, MAZE_H);
        for (int g = 0; g < 4; g++)
            for (int f = 0; f < 5; f++)
                ghost_bitmap[g][f] = ghost_frame(ghost_colour(g, f));
        for (int j = 0; j < 4; j++) {
            blue_ghost[j] = ghost_frame(blue_ghost_colour(j));
            ghost_eyes[j] = block(SPRITE_SIZE, SPRITE_SIZE, eyes_colour(j), 10, 10, 40, 40);
        }
        for (int k = 0; k < MAX_TOOLS; k++)
            tool_bitmap[k] = solid(SPRITE_SIZE, SPRITE_SIZE, tool_colour(k));
        al_destroy_bitmap(tool_bitmap[BLUE_DIAMOND - 1]);
        al_destroy_bitmap(tool_bitmap[PINK_DIAMOND - 1]);
        tool_bitmap[BLUE_DIAMOND - 1] = block(SPRITE_SIZE, SPRITE_SIZE, BLUE_DIAMOND_C, 10, 10, 40, 40);
        tool_bitmap[PINK_DIAMOND - 1] = block(SPRITE_SIZE, SPRITE_SIZE, PINK_DIAMOND_C, 10, 10, 40, 40);
        for (ALLEGRO_BITMAP *&b : pickup_bitmap)
            b = solid(SPRITE_SIZE, SPRITE_SIZE, {90, 40, 10});
        for (ALLEGRO_BITMAP *&b : chompa_bitmap)
            b = block(SPRITE_SIZE, SPRITE_SIZE, CHOMPA_C, 15, 15, 35, 35);
        bullet_bitmap = solid(15, 15, {255, 255, 255});
        shield = block(75, 75, SHIELD_C, 0, 0, 75, 6);  // a bar along its top edge
        ice_cube = solid(70, 70, ICE);
        heart[0] = solid(20, 20, HEART_BLUE);
        heart[1] = solid(20, 20, HEART_RED);
        ALLEGRO_FONT *builtin = al_create_builtin_font();
        font_fatfont_grn = font_fatfont_red = font_verdana_bmp = font_radio_space_bold = font_verdana = builtin;
        font_digital = digital_font();
        al_set_target_backbuffer(display);
    }

    // A fresh game state: an open maze of floor with no pills, Chompa and the ghosts far apart,
    // no tools, the clock at 0.
    void SetUp() override
    {
        seed_random(rules_random, 1);
        setting.shadows = true;
        setting.cheat_mode = false;
        setting.sound_on = false;
        setting.music_on = false;
        setting.suicide = 0;
        game_time.now = (int64_t)(0) * REDRAW_UNITS;
        init_player();
        init_variables();
        init_chompa();
        init_ghosts();
        player[0].lives = 3;
        level = &player[0].level;
        std::memset(level, 0, sizeof *level);
        level->teleport[0] = level->teleport[1] = {NO_TELEPORT, NO_TELEPORT};
        level->pickup = {11, 8};
        level->player = {11, 12};
        init_pickups(level);
        init_tools(level);
        pickup.cntr = tool.cntr = 0;
        const MAP spawns[4] = {{1, 1}, {21, 1}, {1, 15}, {21, 15}};
        for (int g = 0; g < 4; g++) {
            level->ghost[g] = ghost[g].spawn = ghost[g].map = spawns[g];
            ghost[g].x = spawns[g].x * TILE_SIZE;
            ghost[g].y = spawns[g].y * TILE_SIZE;
            ghost[g].eyes = 0;
        }
        chompa.dead = false;
        chompa.map = level->player;
        chompa.x = level->player.x * TILE_SIZE + 16;
        chompa.y = level->player.y * TILE_SIZE + 16;
        bullet.state = INACTIVE;
        hiscore = 0;
        fps = 0;
    }

    // One redraw tick as the frame loop takes it: the tick's rules, then the frame drawn.
    static void tick_frame(int cplayer = 0)
    {
        redraw_tick(cplayer);
        ASSERT_TRUE(update_screen(cplayer));
    }

    // Two frames with no tool: the tool-time bar of an earlier test is forgotten.
    void settle(int cplayer = 0)
    {
        tool_inuse[FREEZE] = false;
        for (int i = 0; i < 2; i++)
            tick_frame(cplayer);
    }

    // ---------------------------------------------------------------- reading pixels back
    // A copy of `source` in memory, to read pixels from.
    static ALLEGRO_BITMAP *grab(ALLEGRO_BITMAP *source)
    {
        const int flags = al_get_new_bitmap_flags();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        ALLEGRO_BITMAP *copy = al_clone_bitmap(source);
        al_set_new_bitmap_flags(flags);
        return copy;
    }

    struct Picture {
        ALLEGRO_BITMAP *bitmap;
        explicit Picture(ALLEGRO_BITMAP *source) : bitmap(grab(source)) {}
        ~Picture() { al_destroy_bitmap(bitmap); }
        Picture(const Picture &) = delete;
        RGB at(int x, int y) const
        {
            unsigned char r, g, b;
            al_unmap_rgb(al_get_pixel(bitmap, x, y), &r, &g, &b);
            return {r, g, b};
        }
        void save(const char *name) const
        {
            const char *dir = std::getenv("VANTOR_RENDER_OUT");
            std::string path = std::string(dir ? dir : ".") + "/" + name;
            al_save_bitmap(path.c_str(), bitmap);
        }
    };

    static Picture maze() { return Picture(levelmap); }
    static Picture screen() { return Picture(al_get_backbuffer(display)); }
};

inline ALLEGRO_DISPLAY *DrawTest::display;

// Colour equality within a step of rounding.
inline ::testing::AssertionResult near(RGB want, RGB got)
{
    if (std::abs(want.r - got.r) <= 2 && std::abs(want.g - got.g) <= 2 && std::abs(want.b - got.b) <= 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "want " << want << ", got " << got;
}

}  // namespace drawtest
