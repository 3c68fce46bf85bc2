// Image buttons: frames cut from one picture, the hit test at the edges and through the screen
// scaling, the state changes of ordinary and switch buttons, drawing and release.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "a5_scale_screen.h"
#include "vnt_gui.h"

namespace fs = std::filesystem;

namespace {

// Tests the image buttons on a picture painted here and saved to a temporary directory, so that
// new_button reads a real file. Each test loads its own button from it, feeds check_button with
// made-up mouse states and looks at the state, the return value or the drawn pixels. The screen
// scale and offset are globals shared with the button code; they are reset before and after each
// test so that a scaled case does not leak into the next.
class Buttons : public ::testing::Test {
protected:
    static inline std::string picture;   // 40 x 100: frames 33 high, red, green, blue, one grey row
    static inline fs::path dir;

    static void SetUpTestSuite()
    {
        ASSERT_TRUE(al_init());
        ASSERT_TRUE(al_init_image_addon());
        // A writable array, because mkdtemp puts the final name in place of the X characters.
        char tmpl[] = "/tmp/vantor_gui_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        picture = (dir / "button.png").string();
        // Memory bitmaps need no display, so the whole suite can run without a window.
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        ALLEGRO_BITMAP *bmp = al_create_bitmap(40, 100);
        ASSERT_NE(bmp, nullptr);
        al_set_target_bitmap(bmp);
        const ALLEGRO_COLOR colours[] = {al_map_rgb(255, 0, 0), al_map_rgb(0, 255, 0), al_map_rgb(0, 0, 255)};
        // y / 33 picks the colour: rows 0 to 32 give 0, 33 to 65 give 1 and 66 to 98 give 2. Row
        // 99 would give 3, past the end of the array, so it is painted grey instead.
        for (int y = 0; y < 100; y++)
            for (int x = 0; x < 40; x++)
                al_put_pixel(x, y, y < 99 ? colours[y / 33] : al_map_rgb(128, 128, 128));
        ASSERT_TRUE(al_save_bitmap(picture.c_str(), bmp));
        // Taken off as target first, so that drawing never points at a destroyed bitmap.
        al_set_target_bitmap(nullptr);
        al_destroy_bitmap(bmp);
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }

    void SetUp() override
    {
        scale_x = scale_y = 1.0f;
        offset_x = offset_y = 0;
    }
    void TearDown() override
    {
        scale_x = scale_y = 1.0f;
        offset_x = offset_y = 0;
    }

    // Builds a mouse state by hand in display pixels, before any scaling. Bit 0 of buttons is the
    // first mouse button.
    static ALLEGRO_MOUSE_STATE mouse(int x, int y, bool held)
    {
        ALLEGRO_MOUSE_STATE m{};
        m.x = x;
        m.y = y;
        m.buttons = held ? 1 : 0;
        return m;
    }
};

TEST_F(Buttons, PictureIsCutIntoThreeFramesOfFullWidth)
{
    BUTTON b;
    ASSERT_TRUE(new_button(&b, false, picture.c_str(), 272, 49));
    EXPECT_EQ(b.w, 40);
    EXPECT_EQ(b.h, 33);  // 100 / 3: the last row is never shown
    EXPECT_EQ(b.state, 0);
    EXPECT_EQ(b.old_state, 0);
    ASSERT_TRUE(b.up && b.over && b.down);
    // The frames are sub-bitmaps that share the pixels of b.bmp, so they are of use only as long
    // as that bitmap exists.
    EXPECT_EQ(al_get_parent_bitmap(b.over), b.bmp);
    EXPECT_EQ(al_get_bitmap_y(b.up), 0);
    EXPECT_EQ(al_get_bitmap_y(b.over), 33);
    EXPECT_EQ(al_get_bitmap_y(b.down), 66);
    destroy_button(&b);
    // The pointers are set to null on release, which leaves the second call with nothing to free.
    EXPECT_EQ(b.bmp, nullptr);
    EXPECT_EQ(b.up, nullptr);
    destroy_button(&b);  // twice is harmless
}

TEST_F(Buttons, MissingPictureLeavesAnEmptyButton)
{
    BUTTON b;
    // Addresses that must never be freed or drawn: new_button has to overwrite them even when the
    // picture cannot be loaded.
    b.bmp = b.up = b.over = b.down = reinterpret_cast<ALLEGRO_BITMAP *>(0x1);  // stale values
    EXPECT_FALSE(new_button(&b, true, (dir / "missing.png").c_str(), 10, 20));
    EXPECT_EQ(b.bmp, nullptr);
    EXPECT_EQ(b.up, nullptr);
    // Position and kind are filled in despite the failure; only the bitmaps are missing.
    EXPECT_EQ(b.x, 10);
    EXPECT_TRUE(b.is_switch);
    destroy_button(&b);
    destroy_button(&b);
}

// One pointer position under one screen scaling. The button always sits at the same place in game
// coordinates; only the pointer and the mapping change.
struct HitCase {
    const char *what;
    float scale;
    int off_x, off_y;
    int px, py;    // pointer in display pixels
    bool inside;
};

TEST_F(Buttons, HitTestCoversExactlyTheFrame)
{
    // button at (272, 49), 40 x 33: covers x 272..311, y 49..81
    const HitCase cases[] = {
        {"top-left corner", 1.0f, 0, 0, 272, 49, true},
        {"last column", 1.0f, 0, 0, 311, 60, true},
        {"first column after", 1.0f, 0, 0, 312, 60, false},
        {"column before", 1.0f, 0, 0, 271, 60, false},
        {"last row", 1.0f, 0, 0, 290, 81, true},
        {"first row after", 1.0f, 0, 0, 290, 82, false},
        {"row above", 1.0f, 0, 0, 290, 48, false},
        {"twice the size, 545 maps to 272", 2.0f, 0, 0, 545, 100, true},
        {"twice the size, 543 maps to 271", 2.0f, 0, 0, 543, 100, false},
        {"twice the size, 623 maps to 311", 2.0f, 0, 0, 623, 100, true},
        {"twice the size, 624 maps to 312", 2.0f, 0, 0, 624, 100, false},
        {"letterbox 1920x1080: 1000 maps to 422", 1.8f, 240, 0, 1000, 540, false},
        {"letterbox 1920x1080: 730 maps to 272", 1.8f, 240, 0, 730, 90, true},
        {"bars above and below", 2.0f, 0, 40, 600, 137, false},
        {"bars above and below, inside", 2.0f, 0, 40, 600, 138, true},
    };
    for (const HitCase &c : cases) {
        // A pointer is mapped by taking off the offset and dividing by the scale. With scale 1.8
        // and offset 240, 730 gives 490 / 1.8 = 272.2, just inside; with scale 2 and offset 40,
        // row 137 gives 48.5, just above the top row 49.
        scale_x = scale_y = c.scale;
        offset_x = c.off_x;
        offset_y = c.off_y;
        BUTTON b;
        ASSERT_TRUE(new_button(&b, false, picture.c_str(), 272, 49));
        ALLEGRO_MOUSE_STATE m = mouse(c.px, c.py, false);
        EXPECT_EQ(check_button(&b, &m), c.inside) << c.what;
        // The pointer is over the button but nothing is pressed, so a hit gives state 1 and not 2.
        EXPECT_EQ(b.state, c.inside ? 1 : 0) << c.what;
        destroy_button(&b);
    }
}

// One call of check_button. In the cases below the result is true when the pointer is inside or
// when the state changed, so leaving the button reports true once and staying away reports false.
struct Step {
    bool inside, held;
    int state;     // after the test
    bool result;
};

// The steps run one after another on the same button, each starting from the state the last one
// left.
struct TransitionCase {
    const char *what;
    bool is_switch;
    int start;
    std::vector<Step> steps;
};

TEST_F(Buttons, StatesFollowPointerAndButton)
{
    // State 0 is up, 1 is over and 2 is down. An ordinary button falls back to 0 when the pointer
    // leaves, while a switch that is on keeps 2. Each call with the button held over a switch
    // flips it, so two such calls in a row go 0, 2, 0.
    const TransitionCase cases[] = {
        {"ordinary: over, press, release, leave, away", false, 0,
         {{true, false, 1, true}, {true, true, 2, true}, {true, false, 1, true},
          {false, false, 0, true}, {false, false, 0, false}}},
        {"ordinary pressed, pointer leaves", false, 2, {{false, false, 0, true}, {false, false, 0, false}}},
        {"ordinary pressed outside stays up", false, 0, {{false, true, 0, false}}},
        {"switch on, pointer outside", true, 2, {{false, false, 2, false}, {false, true, 2, false}}},
        {"switch on, pointer over it", true, 2, {{true, false, 2, true}}},
        {"switch off, press flips on, press again flips off", true, 0,
         {{true, true, 2, true}, {true, true, 0, true}, {true, false, 1, true}}},
        {"switch off, pointer over and away", true, 0, {{true, false, 1, true}, {false, false, 0, true}}},
    };
    for (const TransitionCase &c : cases) {
        BUTTON b;
        ASSERT_TRUE(new_button(&b, c.is_switch, picture.c_str(), 100, 100));
        // Set directly, so that a case can begin with a pressed button or a switch that is already
        // on.
        b.state = c.start;
        int n = 0;
        for (const Step &s : c.steps) {
            const int before = b.state;
            // The button covers x 100 to 139 and y 100 to 132, so (120, 110) lies inside and (10,
            // 10) well outside.
            ALLEGRO_MOUSE_STATE m = mouse(s.inside ? 120 : 10, s.inside ? 110 : 10, s.held);
            EXPECT_EQ(check_button(&b, &m), s.result) << c.what << ", step " << n;
            EXPECT_EQ(b.state, s.state) << c.what << ", step " << n;
            // old_state takes the previous state on each call, changed or not, so a caller can
            // compare the two.
            EXPECT_EQ(b.old_state, before) << c.what << ", step " << n;
            n++;
        }
        destroy_button(&b);
    }
}

TEST_F(Buttons, DrawsTheFrameOfItsState)
{
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP *target = al_create_bitmap(200, 200);
    ASSERT_NE(target, nullptr);
    BUTTON b;
    ASSERT_TRUE(new_button(&b, false, picture.c_str(), 50, 60));
    // Indexed by state: the colour painted into the frame that this state has to show.
    const unsigned char want[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (int st = 0; st < 3; st++) {
        al_set_target_bitmap(target);
        al_clear_to_color(al_map_rgb(0, 0, 0));
        b.state = st;
        draw_button(&b);
        unsigned char r, g, bl;
        al_unmap_rgb(al_get_pixel(target, 50, 60), &r, &g, &bl);
        EXPECT_EQ(r, want[st][0]) << "state " << st;
        EXPECT_EQ(g, want[st][1]) << "state " << st;
        EXPECT_EQ(bl, want[st][2]) << "state " << st;
        // The frame starts at (50, 60) and is 40 x 33, so it ends at 50 + 39 = 89 and 60 + 32 =
        // 92.
        al_unmap_rgb(al_get_pixel(target, 89, 92), &r, &g, &bl);  // last pixel of the frame
        EXPECT_EQ(r, want[st][0]) << "state " << st;
        al_unmap_rgb(al_get_pixel(target, 50, 93), &r, &g, &bl);  // just below: untouched
        EXPECT_EQ(r + g + bl, 0) << "state " << st;
    }

    al_clear_to_color(al_map_rgb(0, 0, 0));
    // No frame belongs to state 3: draw_button reports it on standard output and leaves the target
    // black.
    b.state = 3;
    testing::internal::CaptureStdout();
    draw_button(&b);
    EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("vnt_gui(", 0), 0u);
    unsigned char r, g, bl;
    al_unmap_rgb(al_get_pixel(target, 50, 60), &r, &g, &bl);
    EXPECT_EQ(r + g + bl, 0);

    destroy_button(&b);
    al_set_target_bitmap(nullptr);
    al_destroy_bitmap(target);
}

}  // namespace
