// Level preview pictures: found in the pack's "Levels" or in "Custom" beside the program, drawn
// centred over the screen (clipped when larger), held until a click; none found gives false.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_physfs.h>
#include <physfs.h>
#include <atomic>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "a5_scale_screen.h"
#include "vnt_catalogue.h"
#include "vnt_main.h"
#include "vnt_media.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own 800 x 600 window, event queue and temporary folder mounted as the pack,
// plus one picture in the program's Custom folder. SetUp writes both pictures while Allegro still
// uses ordinary disk files and only then switches it to PhysFS. TearDown has to switch it back,
// because the next SetUp saves pictures again. The tests call load_map_image, mostly through
// preview(), and then read pixels back from the window.
struct PreviewTest : ::testing::Test {
    fs::path folder, old_folder, program_custom;
    // True only when SetUp created the folder, so that TearDown leaves a Custom folder that was
    // already there.
    bool made_program_custom = false;
    ALLEGRO_EVENT_SOURCE input;

    // A picture of w x h: left half red, right half blue, saved as PNG at `path` on disk.
    static void save_picture(const fs::path &path, int w, int h)
    {
        ALLEGRO_BITMAP *b = al_create_bitmap(w, h);
        ALLEGRO_BITMAP *old = al_get_target_bitmap();
        al_set_target_bitmap(b);
        al_clear_to_color(al_map_rgb(0, 0, 255));
        // A sub-bitmap shares its parent's pixels, so clearing it paints only the left half of b:
        // columns 0 to 499 of a picture 1000 wide.
        ALLEGRO_BITMAP *left = al_create_sub_bitmap(b, 0, 0, w / 2, h);
        al_set_target_bitmap(left);
        al_clear_to_color(al_map_rgb(255, 0, 0));
        // The earlier target comes back before the bitmaps are destroyed, so later drawing does
        // not aim at one that is gone.
        al_set_target_bitmap(old);
        al_destroy_bitmap(left);
        ASSERT_TRUE(al_save_bitmap(path.c_str(), b));
        al_destroy_bitmap(b);
    }

    void SetUp() override
    {
        ASSERT_TRUE(al_init());
        ASSERT_TRUE(al_init_image_addon());
        old_folder = fs::current_path();
        char name[] = "/tmp/vantor-preview.XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        // The relative "pack/Levels" paths below resolve inside the temporary folder from here on.
        fs::current_path(folder);
        fs::create_directories("pack/Levels");

        al_set_new_display_flags(ALLEGRO_WINDOWED);
        game_display = al_create_display(800, 600);
        ASSERT_NE(game_display, nullptr);
        // Both sizes are equal, so the scale is 1 without offsets, and the tests can use logical
        // coordinates as display pixels.
        a5_scale_screen(800, 600, 800, 600);
        save_picture("pack/Levels/level003.png", 1000, 100);  // wider than the screen

        ALLEGRO_PATH *resources = al_get_standard_path(ALLEGRO_RESOURCES_PATH);
        program_custom = fs::path(al_path_cstr(resources, '/')) / "Custom";
        al_destroy_path(resources);
        if (!fs::exists(program_custom)) {
            fs::create_directory(program_custom);
            made_program_custom = true;
        }
        save_picture(program_custom / "level987.png", 200, 100);

        ASSERT_TRUE(PHYSFS_init(nullptr));
        ASSERT_TRUE(PHYSFS_mount((folder / "pack").c_str(), "/", 1));
        // The pack is mounted at the root, so its picture is now reached as Levels/level003.png,
        // without "pack" in front.
        al_set_physfs_file_interface();

        event_queue = al_create_event_queue();
        al_init_user_event_source(&input);
        al_register_event_source(event_queue, &input);
    }

    void TearDown() override
    {
        al_destroy_event_queue(event_queue);
        event_queue = nullptr;
        al_destroy_user_event_source(&input);
        al_set_standard_file_interface();
        PHYSFS_deinit();
        al_destroy_display(game_display);
        game_display = nullptr;
        fs::remove(program_custom / "level987.png");
        if (made_program_custom)
            fs::remove(program_custom);
        // The program steps out of the temporary folder first, so its current directory still
        // exists after the removal.
        fs::current_path(old_folder);
        fs::remove_all(folder);
    }

    // Shows the preview while another thread clicks until the wait ends.
    bool preview(const char *filename, bool disk)
    {
        std::atomic<bool> finished{false};
        std::thread player([&] {
            // A single click could come before the wait has begun; one every 0.05 s ends the wait
            // whatever the timing. Clicks left over go away with the queue in TearDown.
            while (!finished) {
                ALLEGRO_EVENT e = {};
                e.type = ALLEGRO_EVENT_MOUSE_BUTTON_UP;
                e.mouse.type = ALLEGRO_EVENT_MOUSE_BUTTON_UP;
                al_emit_user_event(&input, &e, nullptr);
                al_rest(0.05);
            }
        });
        bool shown = load_map_image(nullptr, filename, disk);
        // Must be set before the join, or the clicking thread would never end.
        finished = true;
        player.join();
        return shown;
    }

    bool colour_at(int x, int y, unsigned char r, unsigned char g, unsigned char b)
    {
        // The match is exact, with no tolerance: the pictures are lossless PNG, drawn unscaled in
        // plain colours.
        unsigned char cr, cg, cb;
        al_unmap_rgb(al_get_pixel(al_get_backbuffer(game_display), x, y), &cr, &cg, &cb);
        return cr == r && cg == g && cb == b;
    }
};

TEST_F(PreviewTest, PackPictureIsDrawnCentredAndClipped)
{
    al_clear_to_color(al_map_rgb(0, 0, 0));
    const ALLEGRO_FILE_INTERFACE *pack = al_get_new_file_interface();
    EXPECT_TRUE(preview("level003.png", false));
    EXPECT_EQ(al_get_new_file_interface(), pack);
    // 1000 x 100 centred on (400, 300): x from -100, y from 250; its halves meet at x = 400
    EXPECT_TRUE(colour_at(0, 300, 255, 0, 0));
    // Screen x = 399 shows picture column 399 + 100 = 499, the last red one. The window shows
    // columns 100 to 899, so 100 are cut off on each side.
    EXPECT_TRUE(colour_at(399, 300, 255, 0, 0));
    EXPECT_TRUE(colour_at(400, 300, 0, 0, 255));
    EXPECT_TRUE(colour_at(799, 300, 0, 0, 255));
    EXPECT_TRUE(colour_at(400, 250, 0, 0, 255));
    // The picture covers rows 250 to 349, so the rows just above and below keep the black
    // background.
    EXPECT_TRUE(colour_at(400, 249, 0, 0, 0));
    EXPECT_TRUE(colour_at(400, 350, 0, 0, 0));
}

TEST_F(PreviewTest, DiskPictureComesFromCustomBesideTheProgram)
{
    al_clear_to_color(al_map_rgb(0, 0, 0));
    const ALLEGRO_FILE_INTERFACE *pack = al_get_new_file_interface();
    EXPECT_TRUE(preview("level987.png", true));
    EXPECT_EQ(al_get_new_file_interface(), pack) << "the pack must be the file interface again";
    // 200 x 100 centred: from (300, 250) to (500, 350)
    EXPECT_TRUE(colour_at(300, 250, 255, 0, 0));
    // The last pixel inside: 300 + 200 - 1 = 499 and 250 + 100 - 1 = 349.
    EXPECT_TRUE(colour_at(499, 349, 0, 0, 255));
    EXPECT_TRUE(colour_at(299, 300, 0, 0, 0));
    EXPECT_TRUE(colour_at(500, 300, 0, 0, 0));
}

TEST_F(PreviewTest, MissingPicturesGiveFalseAndLeaveTheScreen)
{
    // This green is in neither picture and is not black, so both a drawn picture and a cleared
    // screen would show up at the centre.
    al_clear_to_color(al_map_rgb(0, 90, 0));
    const ALLEGRO_FILE_INTERFACE *pack = al_get_new_file_interface();
    // the pack's picture is not looked for on disk, nor the disk's in the pack
    EXPECT_FALSE(load_map_image(nullptr, "level003.png", true));
    // No thread clicks during these direct calls, so a missing picture has to return without
    // waiting for input.
    EXPECT_FALSE(load_map_image(nullptr, "level987.png", false));
    EXPECT_FALSE(load_map_image(nullptr, "level004.png", false));
    EXPECT_EQ(al_get_new_file_interface(), pack);
    EXPECT_TRUE(colour_at(400, 300, 0, 90, 0));
}

}  // namespace
