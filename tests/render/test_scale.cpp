// The logical screen on real displays of several shapes: scale, offsets, transform, clipping,
// black bars, and the mapping of display pixels (the mouse) back to logical ones.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <cmath>

#include "a5_scale_screen.h"

namespace {

struct Shape {
    int w, h;            // display size
    float scale;         // expected uniform scale
    int offset_x, offset_y;
    int clip_w, clip_h;  // the logical screen in display pixels
    float tx, ty;        // where the transform puts logical (0, 0): the unrounded offsets
};

// Display sizes and what fitting 800 x 600 onto them must give.
const Shape shapes[] = {
    {800, 600, 1.0f, 0, 0, 800, 600, 0, 0},          // identity: no bars
    {1920, 1080, 1.8f, 240, 0, 1440, 1080, 240, 0},  // wide: bars left and right
    {1600, 1280, 2.0f, 0, 40, 1600, 1200, 0, 40},    // tall: bars above and below
    {1600, 1200, 2.0f, 0, 0, 1600, 1200, 0, 0},      // same aspect, other size: no bars
    {1024, 768, 1.28f, 0, 0, 1024, 768, 0, 0},
    // 1.2f lies a hair above 1.2, so the single-precision offset is 159.99997, truncated to 159
    {1280, 720, 1.2f, 159, 0, 960, 720, 160, 0},
};

ALLEGRO_COLOR pixel(ALLEGRO_BITMAP *b, int x, int y) { return al_get_pixel(b, x, y); }

bool is_colour(ALLEGRO_COLOR c, unsigned char r, unsigned char g, unsigned char b)
{
    unsigned char cr, cg, cb;
    al_unmap_rgb(c, &cr, &cg, &cb);
    return cr == r && cg == g && cb == b;
}

struct ScaleTest : ::testing::TestWithParam<Shape> {
    ALLEGRO_DISPLAY *display = nullptr;

    static void SetUpTestSuite() { ASSERT_TRUE(al_init()); }

    void SetUp() override
    {
        const Shape &s = GetParam();
        al_set_new_display_flags(ALLEGRO_WINDOWED);
        al_set_new_display_option(ALLEGRO_SINGLE_BUFFER, 1, ALLEGRO_REQUIRE);
        display = al_create_display(s.w, s.h);
        ASSERT_NE(display, nullptr);
        ASSERT_EQ(al_get_display_width(display), s.w);
        ASSERT_EQ(al_get_display_height(display), s.h);
        // Whatever was on the display before must not survive in the bars.
        al_clear_to_color(al_map_rgb(200, 50, 50));
        al_flip_display();
        a5_scale_screen(800, 600, s.w, s.h);
    }

    void TearDown() override
    {
        if (display)
            al_destroy_display(display);
    }
};

TEST_P(ScaleTest, GlobalsTransformAndClipping)
{
    const Shape &s = GetParam();
    EXPECT_FLOAT_EQ(scale_x, s.scale);
    EXPECT_FLOAT_EQ(scale_y, s.scale);
    EXPECT_EQ(offset_x, s.offset_x);
    EXPECT_EQ(offset_y, s.offset_y);

    // Logical (0, 0) lands on the offsets, logical (800, 600) on the far corner of the area.
    const ALLEGRO_TRANSFORM *t = al_get_current_transform();
    float x = 0, y = 0;
    al_transform_coordinates(t, &x, &y);
    EXPECT_NEAR(x, s.tx, 0.01f);
    EXPECT_NEAR(y, s.ty, 0.01f);
    x = 800, y = 600;
    al_transform_coordinates(t, &x, &y);
    EXPECT_NEAR(x, s.tx + 800 * s.scale, 0.01f);
    EXPECT_NEAR(y, s.ty + 600 * s.scale, 0.01f);

    int cx, cy, cw, ch;
    al_get_clipping_rectangle(&cx, &cy, &cw, &ch);
    EXPECT_EQ(cx, s.offset_x);
    EXPECT_EQ(cy, s.offset_y);
    EXPECT_EQ(cw, s.clip_w);
    EXPECT_EQ(ch, s.clip_h);
}

TEST_P(ScaleTest, BarsStayBlackWhenTheWholeScreenIsCleared)
{
    const Shape &s = GetParam();
    ALLEGRO_BITMAP *back = al_get_backbuffer(display);
    al_clear_to_color(al_map_rgb(255, 255, 255));
    al_flip_display();

    // Inside the logical area: white at its corners.
    EXPECT_TRUE(is_colour(pixel(back, s.offset_x, s.offset_y), 255, 255, 255));
    EXPECT_TRUE(is_colour(pixel(back, s.offset_x + s.clip_w - 1, s.offset_y + s.clip_h - 1), 255, 255, 255));
    // Outside it: black, at the display's corners and just beside the area.
    if (s.offset_x > 0) {
        EXPECT_TRUE(is_colour(pixel(back, 0, 0), 0, 0, 0));
        EXPECT_TRUE(is_colour(pixel(back, s.offset_x - 1, s.h / 2), 0, 0, 0));
        EXPECT_TRUE(is_colour(pixel(back, s.offset_x + s.clip_w, s.h / 2), 0, 0, 0));
        EXPECT_TRUE(is_colour(pixel(back, s.w - 1, s.h - 1), 0, 0, 0));
    }
    if (s.offset_y > 0) {
        EXPECT_TRUE(is_colour(pixel(back, 0, 0), 0, 0, 0));
        EXPECT_TRUE(is_colour(pixel(back, s.w / 2, s.offset_y - 1), 0, 0, 0));
        EXPECT_TRUE(is_colour(pixel(back, s.w / 2, s.offset_y + s.clip_h), 0, 0, 0));
        EXPECT_TRUE(is_colour(pixel(back, s.w - 1, s.h - 1), 0, 0, 0));
    }
    if (s.offset_x == 0 && s.offset_y == 0) {
        EXPECT_TRUE(is_colour(pixel(back, 0, 0), 255, 255, 255));
        EXPECT_TRUE(is_colour(pixel(back, s.w - 1, s.h - 1), 255, 255, 255));
    }
}

TEST_P(ScaleTest, DisplayPixelsMapBackToTheLogicalPixelDrawnThere)
{
    const Shape &s = GetParam();
    ALLEGRO_BITMAP *back = al_get_backbuffer(display);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    // A logical 10 x 10 block at (420, 295): its middle shows up where the mapping says.
    {
        ALLEGRO_BITMAP *block = al_create_bitmap(10, 10);
        ASSERT_NE(block, nullptr);
        al_set_target_bitmap(block);
        al_clear_to_color(al_map_rgb(0, 255, 0));
        al_set_target_backbuffer(display);
        al_draw_bitmap(block, 420, 295, 0);
        al_destroy_bitmap(block);
    }
    al_flip_display();
    int px = (int)std::lround(s.offset_x + 425 * s.scale);
    int py = (int)std::lround(s.offset_y + 300 * s.scale);
    EXPECT_TRUE(is_colour(pixel(back, px, py), 0, 255, 0));
    // The mapping of a display pixel to a logical one, as the mouse uses it, lands in the block.
    int lx = (int)((px - offset_x) / scale_x), ly = (int)((py - offset_y) / scale_y);
    EXPECT_GE(lx, 424);
    EXPECT_LE(lx, 425);
    EXPECT_GE(ly, 299);
    EXPECT_LE(ly, 300);
}

INSTANTIATE_TEST_SUITE_P(Displays, ScaleTest, ::testing::ValuesIn(shapes),
                         [](const ::testing::TestParamInfo<Shape> &info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

TEST(ScaleMouse, ClickOnAWideDisplayLandsOnTheLogicalPixel)
{
    ASSERT_TRUE(al_init());
    al_set_new_display_flags(ALLEGRO_WINDOWED);
    ALLEGRO_DISPLAY *display = al_create_display(1920, 1080);
    ASSERT_NE(display, nullptr);
    a5_scale_screen(800, 600, 1920, 1080);
    EXPECT_EQ((int)((1000 - offset_x) / scale_x), 422);
    EXPECT_EQ((int)((540 - offset_y) / scale_y), 300);
    al_destroy_display(display);
}

}  // namespace
