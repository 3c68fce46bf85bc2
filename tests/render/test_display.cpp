// The display and the pictures from the built pack: the mode fallback, where each sprite frame is
// cut from its sheet, the line-set count, and a clean release and rebuild.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_physfs.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <physfs.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "a5_scale_screen.h"
#include "vnt_display.h"
#include "vnt_main.h"
#include "vnt_media.h"

namespace fs = std::filesystem;

namespace {

// Shared ground for the display tests. The suite starts Allegro once, moves into a temporary
// working folder and mounts the pack, so file calls go to PhysFS unless a test switches them. Each
// test opens the display with init_display and must end with shutdown_display, because the
// bitmaps, fonts and settings are globals that outlive the test.
struct DisplayTest : ::testing::Test {
    static fs::path folder, old_folder;

    static void SetUpTestSuite()
    {
        ASSERT_TRUE(al_init());
        al_init_image_addon();
        al_init_primitives_addon();
        al_init_font_addon();
        al_init_ttf_addon();
        const char *run = std::getenv("VANTOR_RUN_DIR");
        ASSERT_NE(run, nullptr);
        // The run folder should be an absolute path: the pack is looked up here from the old
        // working folder but mounted after the move to the temporary one.
        fs::path pack = fs::path(run) / "Vantor.pak";
        ASSERT_TRUE(fs::exists(pack)) << "build the pack first";

        // An empty working folder: no custom line sets.
        old_folder = fs::current_path();
        // mkdtemp writes the finished name over the X's, so this has to be a writable array and
        // not a string literal.
        char name[] = "/tmp/vantor-display.XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        fs::current_path(folder);

        ASSERT_TRUE(PHYSFS_init(nullptr));
        ASSERT_TRUE(PHYSFS_mount(pack.c_str(), "/", 1));
        al_set_physfs_file_interface();
        // The queue has to exist before a test calls init_display, which registers the display's
        // events with it.
        event_queue = al_create_event_queue();
    }

    static void TearDownTestSuite()
    {
        al_destroy_event_queue(event_queue);
        event_queue = nullptr;
        // File calls go back to the disk before PhysFS closes, and the process leaves the
        // temporary folder before it is deleted.
        al_set_standard_file_interface();
        PHYSFS_deinit();
        fs::current_path(old_folder);
        fs::remove_all(folder);
    }

    void SetUp() override
    {
        // init_display writes to these settings too (it mends a bad fullscreen value), so they are
        // put back before each test.
        setting.vsync = 0;
        setting.fullscreen = 0;
        setting.frequency = 0;
        setting.opengl = false;
    }
};

fs::path DisplayTest::folder;
fs::path DisplayTest::old_folder;

// Counts the line sets by probing Line00, Line01 and so on up to the first gap; a set numbered
// after a gap is not counted. It looks inside the pack only while the PhysFS interface is current.
int pack_line_sets()
{
    int n = 0;
    char path[64];
    for (;; n++) {
        std::snprintf(path, sizeof path, "Graphics/Lines/Line%02d.png", n);
        if (!al_filename_exists(path))
            return n;
    }
}

// One expected cut. It holds the addresses of the global pointers, so the bitmap and its sheet are
// read when the row is checked; x and y are the frame's top left corner in the sheet.
struct Frame {
    const char *name;
    ALLEGRO_BITMAP *const *bitmap;
    ALLEGRO_BITMAP *const *sheet;
    int x, y;
};

TEST_F(DisplayTest, FramesAreCutFromTheirSheetsAtTheirPlaces)
{
    setting.fullscreen = 3;  // unknown mode: a window, and the setting is mended
    init_display(false);
    ASSERT_NE(game_display, nullptr);
    EXPECT_EQ(setting.fullscreen, 0);
    EXPECT_EQ(setting.w, 800);
    EXPECT_EQ(setting.h, 600);
    EXPECT_FLOAT_EQ(scale_x, 1.0f);

    // Places follow from 50-pixel steps, five frames to a row: Chompa frame 7 is row 1, column 2,
    // so (100, 50), and pickup 34 is row 6, column 4, so (200, 300). Ghosts take one row each.
    // Tool kinds count from 1, hence the - 1.
    const Frame frames[] = {
        {"Chompa frame 0", &chompa_bitmap[0], &chompa_sheet, 0, 0},
        {"Chompa frame 7", &chompa_bitmap[7], &chompa_sheet, 100, 50},
        {"Chompa frame 24", &chompa_bitmap[24], &chompa_sheet, 200, 200},
        {"ghost 2 frame 4", &ghost_bitmap[2][4], &ghost_sheet, 200, 100},
        {"ghost 3 frame 0", &ghost_bitmap[3][0], &ghost_sheet, 0, 150},
        {"eyes 3", &ghost_eyes[3], &blue_eyes_sheet, 150, 0},
        {"blue ghost 1", &blue_ghost[1], &blue_eyes_sheet, 50, 50},
        {"tool BLUE_DIAMOND", &tool_bitmap[BLUE_DIAMOND - 1], &tool_sheet, 150, 0},
        {"tool SKULL", &tool_bitmap[SKULL - 1], &tool_sheet, 200, 200},
        {"pickup 34", &pickup_bitmap[34], &pickup_sheet, 200, 300},
        {"pickup 6", &pickup_bitmap[6], &pickup_sheet, 50, 50},
    };
    for (const Frame &f : frames) {
        ASSERT_NE(*f.bitmap, nullptr) << f.name;
        // A frame is a sub-bitmap that shares its sheet's pixels, so its parent must be the sheet
        // itself.
        EXPECT_EQ(al_get_parent_bitmap(*f.bitmap), *f.sheet) << f.name;
        EXPECT_EQ(al_get_bitmap_x(*f.bitmap), f.x) << f.name;
        EXPECT_EQ(al_get_bitmap_y(*f.bitmap), f.y) << f.name;
        EXPECT_EQ(al_get_bitmap_width(*f.bitmap), SPRITE_SIZE) << f.name;
    }

    // Tiles are independent copies of 32 x 32.
    for (ALLEGRO_BITMAP *b : {background[0], background[19], pills[0][0], pills[4][7], lines[0][0], lines[0][15]}) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(al_get_parent_bitmap(b), nullptr);
        EXPECT_EQ(al_get_bitmap_width(b), TILE_SIZE);
        EXPECT_EQ(al_get_bitmap_height(b), TILE_SIZE);
    }
    int sets = pack_line_sets();
    EXPECT_EQ(max_linesets, sets);
    EXPECT_NE(lines[sets - 1][15], nullptr);
    EXPECT_NE(lines[0][SOLID_WALL_PIECE], nullptr);
    EXPECT_NE(lines[sets - 1][SOLID_WALL_PIECE], nullptr);
    if (sets < 100) {
        EXPECT_EQ(lines[sets][0], nullptr);
    }
    for (ALLEGRO_FONT *f : {font_amaze, font_verdana, font_verdana_bmp, font_radio_space_bold, font_fatfont_grn,
                            font_fatfont_red, font_digital})
        EXPECT_NE(f, nullptr);
    // 23 x 17 tiles of 32 pixels.
    EXPECT_EQ(al_get_bitmap_width(levelmap), 736);
    EXPECT_EQ(al_get_bitmap_height(levelmap), 544);
    // The digits font knows the digits and the space only.
    EXPECT_GT(al_get_text_width(font_digital, "0123456789"), 0);

    shutdown_display();
    EXPECT_EQ(game_display, nullptr);
    EXPECT_EQ(chompa_sheet, nullptr);
    EXPECT_EQ(chompa_bitmap[7], nullptr);
    EXPECT_EQ(ghost_bitmap[2][4], nullptr);
    EXPECT_EQ(tool_bitmap[3], nullptr);
    EXPECT_EQ(lines[0][0], nullptr);
    EXPECT_EQ(font_digital, nullptr);
    EXPECT_EQ(levelmap, nullptr);
    // a second release finds nothing left to release
    shutdown_display();

    // A display-mode change rebuilds everything.
    init_display(true);
    ASSERT_NE(game_display, nullptr);
    EXPECT_NE(chompa_bitmap[7], nullptr);
    EXPECT_EQ(max_linesets, sets);
    shutdown_display();
}

// Custom line sets of the older 16-piece width still load and leave the solid piece out (the
// maze then draws as it always did); a set as wide as 17 pieces brings its own solid piece.
TEST_F(DisplayTest, CustomLineSetsOfSixteenOrSeventeenPieces)
{
    init_display(false);
    ASSERT_NE(game_display, nullptr);
    fs::create_directories("Custom");
    struct Case {
        int n, width;
        bool solid;
    };
    // The solid piece is the 17th, pixels 512 to 543, and counts only when complete: 544 is just
    // enough, while 543 is one pixel short and gives 16 pieces.
    const Case cases[] = {{0, 512, false}, {1, 544, true}, {2, 700, true}, {3, 543, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        ALLEGRO_BITMAP *picture = al_create_bitmap(c.width, 32);
        al_set_target_bitmap(picture);
        // Each piece gets its own red, 10 times its index, so the pixel checks below can tell
        // which piece landed in a slot: 150 for piece 15, 160 for piece 16.
        for (int k = 0; k * 32 < c.width; k++)
            al_draw_filled_rectangle(32 * k, 0, 32 * k + 32, 32, al_map_rgb(10 * k, 200, 100));
        const std::string path = "Custom/Line0" + std::to_string(c.n) + ".png";
        // Saving and loading the custom set both need the disk, so the pack's interface returns
        // only after the load.
        al_set_standard_file_interface();
        ASSERT_TRUE(al_save_bitmap(path.c_str(), picture));
        al_destroy_bitmap(picture);
        ASSERT_EQ(load_custom_line_set(c.n), CUSTOM_LINE_SET_LOADED);
        al_set_physfs_file_interface();
        ASSERT_NE(lines[c.n][15], nullptr);
        unsigned char r, g, b;
        al_unmap_rgb(al_get_pixel(lines[c.n][15], 16, 16), &r, &g, &b);
        EXPECT_EQ(r, 150);
        if (!c.solid) {
            EXPECT_EQ(lines[c.n][SOLID_WALL_PIECE], nullptr) << "the stock set's solid piece was kept";
            continue;
        }
        ASSERT_NE(lines[c.n][SOLID_WALL_PIECE], nullptr);
        al_unmap_rgb(al_get_pixel(lines[c.n][SOLID_WALL_PIECE], 16, 16), &r, &g, &b);
        EXPECT_EQ(r, 160);
    }
    shutdown_display();
    // The working folder is shared by the suite, and the line-set count in the frames test holds
    // only without custom sets.
    fs::remove_all("Custom");
}

TEST_F(DisplayTest, TheDisplayIsSingleBufferedAndSendsItsEventsToTheGameQueue)
{
    init_display(false);
    ASSERT_NE(game_display, nullptr);
    EXPECT_EQ(al_get_display_option(game_display, ALLEGRO_SINGLE_BUFFER), 1);
    // What is drawn stays after a flip.
    al_clear_to_color(al_map_rgb(10, 200, 30));
    // With a double buffer the contents after a flip are undefined; the pixel is read back after
    // it to show that the picture was kept.
    al_flip_display();
    unsigned char r, g, b;
    al_unmap_rgb(al_get_pixel(al_get_backbuffer(game_display), 400, 300), &r, &g, &b);
    EXPECT_EQ(g, 200);
    EXPECT_TRUE(al_is_event_source_registered(event_queue, al_get_display_event_source(game_display)));
    shutdown_display();
}

}  // namespace
