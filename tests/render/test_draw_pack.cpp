// A play frame drawn with the game's own pictures and fonts from the built pack, on a stock level:
// the status bar's pictures land where they belong, and the frame is saved for a look.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_physfs.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <gtest/gtest.h>
#include <physfs.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "vnt_clock.h"
#include "vnt_display.h"
#include "vnt_draw.h"
#include "vnt_level_file.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_map.h"

namespace {

class DrawPack : public ::testing::Test {
protected:
    static bool ready;

    static void SetUpTestSuite()
    {
        const char *run = std::getenv("VANTOR_RUN_DIR");
        const std::string pak = std::string(run ? run : ".") + "/Vantor.pak";
        if (!al_filename_exists(pak.c_str()))
            return;
        ASSERT_TRUE(al_init());
        al_init_image_addon();
        al_init_primitives_addon();
        al_init_font_addon();
        al_init_ttf_addon();
        ASSERT_TRUE(PHYSFS_init(nullptr));
        ASSERT_TRUE(PHYSFS_mount(pak.c_str(), "/", 1));
        al_set_physfs_file_interface();
        event_queue = al_create_event_queue();
        setting.fullscreen = 0;
        setting.vsync = 0;
        setting.opengl = false;
        init_display(false);
        redraw_timer = al_create_timer(1.0 / REDRAW_TIMER);
        ready = true;
    }

    void SetUp() override
    {
        if (!ready)
            GTEST_SKIP() << "no built pack in VANTOR_RUN_DIR";
        setting.shadows = true;
        setting.sound_on = false;
        init_player();
        init_variables();
        init_chompa();
        init_ghosts();
        level = &player[0].level;
        ASSERT_TRUE(load_map(level, "level001.vnt", false));
        init_pickups(level);
        init_tools(level);
        // the level start of the game: Chompa and the ghosts on their cells
        chompa.map = level->player;
        chompa.x = level->player.x * TILE_SIZE + 16;
        chompa.y = level->player.y * TILE_SIZE + 16;
        for (int g = 0; g < 4; g++) {
            ghost[g].spawn = ghost[g].map = level->ghost[g];
            ghost[g].x = level->ghost[g].x * TILE_SIZE;
            ghost[g].y = level->ghost[g].y * TILE_SIZE;
            ghost[g].eyes = g % 4;
        }
        chompa.dead = false;
    }

    static ALLEGRO_BITMAP *grab(ALLEGRO_BITMAP *b)
    {
        const int flags = al_get_new_bitmap_flags();
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        ALLEGRO_BITMAP *copy = al_clone_bitmap(b);
        al_set_new_bitmap_flags(flags);
        return copy;
    }
    static bool same(ALLEGRO_COLOR a, ALLEGRO_COLOR b)
    {
        unsigned char r1, g1, b1, r2, g2, b2;
        al_unmap_rgb(a, &r1, &g1, &b1);
        al_unmap_rgb(b, &r2, &g2, &b2);
        return std::abs(r1 - r2) <= 3 && std::abs(g1 - g2) <= 3 && std::abs(b1 - b2) <= 3;
    }
    // The colour of an opaque pixel near the middle of a picture, and where it is.
    static bool opaque_middle(ALLEGRO_BITMAP *b, int &x, int &y, ALLEGRO_COLOR &c)
    {
        ALLEGRO_BITMAP *m = grab(b);
        const int w = al_get_bitmap_width(m), h = al_get_bitmap_height(m);
        for (int r = 0; r < w / 2; r++)
            for (int dy = -r; dy <= r; dy++)
                for (int dx = -r; dx <= r; dx++) {
                    unsigned char cr, cg, cb, ca;
                    al_unmap_rgba(al_get_pixel(m, w / 2 + dx, h / 2 + dy), &cr, &cg, &cb, &ca);
                    if (ca == 255) {
                        x = w / 2 + dx;
                        y = h / 2 + dy;
                        c = al_get_pixel(m, x, y);
                        al_destroy_bitmap(m);
                        return true;
                    }
                }
        al_destroy_bitmap(m);
        return false;
    }
};

bool DrawPack::ready;

TEST_F(DrawPack, StockLevelFrameWithTheGamesPictures)
{
    player[0].lives = 2;
    player[0].extra = 21;
    player[0].energy = 250;
    player[0].score = 123456;
    hiscore = 250000;
    draw_map(0);
    ASSERT_TRUE(update_screen(0));
    ALLEGRO_BITMAP *s = grab(al_get_backbuffer(game_display));
    const char *dir = std::getenv("VANTOR_RENDER_OUT");
    al_set_standard_file_interface();
    al_save_bitmap((std::string(dir ? dir : ".") + "/draw_pack.png").c_str(), s);
    al_set_physfs_file_interface();

    int x, y;
    ALLEGRO_COLOR c;
    ASSERT_TRUE(opaque_middle(heart[1], x, y, c));
    EXPECT_TRUE(same(c, al_get_pixel(s, 64 + x, 575 + y)));
    EXPECT_TRUE(same(c, al_get_pixel(s, 92 + x, 575 + y)));
    ASSERT_TRUE(opaque_middle(heart[0], x, y, c));
    for (int i = 2; i < 5; i++)
        EXPECT_TRUE(same(c, al_get_pixel(s, 64 + 28 * i + x, 575 + y))) << "slot " << i;
    // the maze picture is the frame's ground: the middle of every wall cell away from the actors
    // shows at +32
    ALLEGRO_BITMAP *maze = grab(levelmap);
    int walls = 0;
    for (int cy = 0; cy < MAPY; cy++)
        for (int cx = 0; cx < MAPX; cx++) {
            const TILE &t = level->map[cy][cx];
            const int px = cx * 32 + 16, py = cy * 32 + 16;
            bool near_actor = std::abs(px - chompa.x) < 48 && std::abs(py - chompa.y) < 48;
            for (const GHOST &g : ghost)
                near_actor |= std::abs(px - g.x - 16) < 48 && std::abs(py - g.y - 16) < 48;
            if (t.is_pill || t.tile == 0 || near_actor)
                continue;
            walls++;
            EXPECT_TRUE(same(al_get_pixel(maze, px, py), al_get_pixel(s, 32 + px, 32 + py)))
                << "wall cell (" << cx << ", " << cy << ")";
        }
    EXPECT_GT(walls, 20);
    EXPECT_TRUE(same(al_map_rgb(0, 0, 0), al_get_pixel(s, 16, 300)));
    al_destroy_bitmap(maze);
    al_destroy_bitmap(s);
}

}  // namespace
