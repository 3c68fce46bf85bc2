// The level banner and the prompt box as the player sees them: box, outline, shadow and text
// colours at their places over a known picture, checked on the back buffer and on the game's
// own screenshot; and screenshots themselves (name, real display size, the file interface).
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "a5_error.h"
#include "a5_scale_screen.h"
#include "a5_screenshot.h"
#include "vnt_banner.h"
#include "vnt_main.h"
#include "vnt_media.h"

namespace fs = std::filesystem;

namespace {

const int GREY = 100;  // the picture the boxes are drawn over

struct RGB {
    int r, g, b;
};

RGB rgb_at(ALLEGRO_BITMAP *b, int x, int y)
{
    unsigned char r, g, bl;
    al_unmap_rgb(al_get_pixel(b, x, y), &r, &g, &bl);
    return {r, g, bl};
}

::testing::AssertionResult near(ALLEGRO_BITMAP *b, int x, int y, RGB want, const char *what)
{
    RGB got = rgb_at(b, x, y);
    if (std::abs(got.r - want.r) <= 3 && std::abs(got.g - want.g) <= 3 && std::abs(got.b - want.b) <= 3)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " at (" << x << ", " << y << "): got " << got.r << ","
                                         << got.g << "," << got.b << ", want " << want.r << "," << want.g << ","
                                         << want.b;
}

// True if some pixel of the rectangle [x1, x2) x [y1, y2) satisfies `test`.
template <typename F> bool any_pixel(ALLEGRO_BITMAP *b, int x1, int y1, int x2, int y2, F test)
{
    for (int y = y1; y < y2; y++)
        for (int x = x1; x < x2; x++)
            if (test(rgb_at(b, x, y)))
                return true;
    return false;
}

bool is(RGB c, int r, int g, int b) { return c.r == r && c.g == g && c.b == b; }

// Colours the design gives, blended the game's way (premultiplied alpha) over the grey picture.
const int FILL_RG = GREY * 15 / 100;                    // box fill 0, 0, 0.1 at alpha 0.85
const RGB BOX_FILL = {FILL_RG, FILL_RG, 26 + FILL_RG};
const RGB OUTLINE = {64, 64, 255};                      // 0.25, 0.25, 1.0
const int SHADOW_RG = GREY * 6 / 10;                    // black at alpha 0.4
const RGB SHADOW_FILL = {SHADOW_RG, SHADOW_RG, SHADOW_RG};
const RGB SHADOW_OUTLINE = {GREY * 8 / 10, GREY * 8 / 10, GREY * 8 / 10};  // black at alpha 0.2
const int BOTH = SHADOW_RG * 15 / 100;                  // the box over its own shadow
const RGB BOX_OVER_SHADOW = {BOTH, BOTH, 26 + BOTH};
const RGB BACKGROUND = {GREY, GREY, GREY};

struct BannerTest : ::testing::Test {
    fs::path folder, old_folder;
    ALLEGRO_EVENT_SOURCE input;
    int th = 0;

    static void SetUpTestSuite()
    {
        ASSERT_TRUE(al_init());
        ASSERT_TRUE(al_init_image_addon());
        ASSERT_TRUE(al_init_primitives_addon());
        ASSERT_TRUE(al_init_font_addon());
    }

    void SetUp() override
    {
        old_folder = fs::current_path();
        char name[] = "/tmp/vantor-banner.XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        fs::current_path(folder);
        fs::create_directory("Screenshots");

        al_set_new_display_flags(ALLEGRO_WINDOWED);
        al_set_new_display_option(ALLEGRO_SINGLE_BUFFER, 1, ALLEGRO_REQUIRE);
        game_display = al_create_display(800, 600);
        ASSERT_NE(game_display, nullptr);
        al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
        a5_scale_screen(800, 600, 800, 600);
        // Any bitmap font does: the boxes are sized from the font's own measures.
        font_verdana_bmp = al_create_builtin_font();
        ASSERT_NE(font_verdana_bmp, nullptr);
        th = al_get_font_ascent(font_verdana_bmp);

        event_queue = al_create_event_queue();
        al_init_user_event_source(&input);
        al_register_event_source(event_queue, &input);

        al_clear_to_color(al_map_rgb(GREY, GREY, GREY));
    }

    void TearDown() override
    {
        al_destroy_event_queue(event_queue);
        event_queue = nullptr;
        al_destroy_user_event_source(&input);
        al_destroy_font(font_verdana_bmp);
        font_verdana_bmp = nullptr;
        al_destroy_display(game_display);
        game_display = nullptr;
        fs::current_path(old_folder);
        fs::remove_all(folder);
    }

    ALLEGRO_BITMAP *back() { return al_get_backbuffer(game_display); }

    int width(const char *text) { return al_get_text_width(font_verdana_bmp, text); }

    void send_key_up(int keycode)
    {
        ALLEGRO_EVENT e = {};
        e.type = ALLEGRO_EVENT_KEY_UP;
        e.keyboard.type = ALLEGRO_EVENT_KEY_UP;
        e.keyboard.keycode = keycode;
        al_emit_user_event(&input, &e, nullptr);
    }

    // Shows the prompt box; while it waits, F12 is pressed until a screenshot lands, then a
    // letter ends the wait. Returns the screenshot's path.
    fs::path prompt_with_screenshot(const char *text)
    {
        std::atomic<bool> finished{false};
        fs::path shot;
        std::thread player([&] {
            while (!finished) {
                if (shot.empty()) {
                    for (const auto &entry : fs::directory_iterator("Screenshots"))
                        shot = entry.path();
                }
                send_key_up(shot.empty() ? ALLEGRO_KEY_F12 : ALLEGRO_KEY_A);
                al_rest(0.1);
            }
        });
        message(text);
        finished = true;
        player.join();
        return shot;
    }
};

TEST_F(BannerTest, LevelBannerWithShadow)
{
    setting.shadows = true;
    level_message(7, 2, false);
    al_flip_display();
    ALLEGRO_BITMAP *b = back();

    int tw = width("GET READY PLAYER 2");
    int left = 388 - tw / 2, right = 412 + tw / 2, top = 293 - th, bottom = 315 + 2 * th;
    int mid = (top + bottom) / 2;

    EXPECT_TRUE(near(b, left - 8, mid, BACKGROUND, "left of the box"));
    EXPECT_TRUE(near(b, left, mid, OUTLINE, "left outline"));
    EXPECT_TRUE(near(b, right, mid, OUTLINE, "right outline"));
    EXPECT_TRUE(near(b, 400, top, OUTLINE, "top outline"));
    EXPECT_TRUE(near(b, 400, top + 5, BOX_FILL, "box above the text"));
    EXPECT_TRUE(near(b, left + 6, mid, BOX_FILL, "box left of its shadow"));
    EXPECT_TRUE(near(b, left + 20, bottom - 5, BOX_OVER_SHADOW, "box over its shadow"));
    EXPECT_TRUE(near(b, right + 8, mid, SHADOW_FILL, "shadow right of the box"));
    EXPECT_TRUE(near(b, right + 13, mid, SHADOW_OUTLINE, "shadow outline 13 right"));
    EXPECT_TRUE(near(b, 400, bottom + 13, SHADOW_OUTLINE, "shadow outline 13 down"));
    EXPECT_TRUE(near(b, right + 18, mid, BACKGROUND, "right of the shadow"));

    auto gold = [](RGB c) { return c.r == 255 && c.g >= 214 && c.g <= 219 && c.b == 0; };  // the title
    auto white = [](RGB c) { return is(c, 255, 255, 255); };
    // line 1 gold, lines 2 and 3 white, each one font ascent high, stacked from 300 - th
    EXPECT_TRUE(any_pixel(b, left, 300 - th, right, 300, gold));
    EXPECT_FALSE(any_pixel(b, left, 300 - th, right, 300, white));
    EXPECT_TRUE(any_pixel(b, left, 300, right, 300 + th, white));
    EXPECT_FALSE(any_pixel(b, left, 300, right, 300 + th, gold));
    EXPECT_TRUE(any_pixel(b, left, 300 + th, right, 300 + 2 * th, white));
    // "LEVEL 7" is centred on 400: nothing red beyond its half width
    int lw = width("LEVEL 7");
    EXPECT_TRUE(any_pixel(b, 400 - lw / 2 - 1, 300 - th, 400 - lw / 2 + 8, 300, gold));
    EXPECT_FALSE(any_pixel(b, left, 300 - th, 400 - lw / 2 - 1, 300, gold));
    // the middle line's shadow, 10 right and 10 down, shows right of the line itself
    auto dark = [](RGB c) { return c.r < BOTH - 2; };
    EXPECT_TRUE(any_pixel(b, 400 + tw / 2 + 1, 310, 409 + tw / 2, 310 + th, dark));
}

// Relative luminance and contrast ratio as accessibility guidelines define them.
double luminance(RGB c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(RGB a, RGB b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Over the worst parts of a maze (a red ghost, a white pill, a bright floor) every line of the
// banner stands out from the box behind it by at least 4.5 : 1.
TEST_F(BannerTest, BannerTextsReadableOverAnyMaze)
{
    const RGB behind[] = {{255, 0, 0}, {255, 255, 255}, {255, 200, 0}, {0, 0, 255}};
    for (const RGB &under : behind) {
        SCOPED_TRACE(::testing::Message() << "over " << under.r << "," << under.g << "," << under.b);
        for (bool shadows : {true, false}) {
            setting.shadows = shadows;
            al_clear_to_color(al_map_rgb(under.r, under.g, under.b));
            level_message(12, 1, false);
            ALLEGRO_BITMAP *b = back();
            const int lw = width("LEVEL 12"), tw = width("GET READY PLAYER 1");
            // the box just left of each line, and the line's own brightest pixel
            struct {
                const char *what;
                int x0, x1, y;
            } lines[] = {{"LEVEL 12", 400 - lw / 2, 400 + lw / 2, 300 - th},
                         {"GET READY PLAYER 1", 400 - tw / 2, 400 + tw / 2, 300}};
            for (const auto &line : lines) {
                const RGB box = rgb_at(b, line.x0 - 3, line.y + th / 2);
                RGB text = box;
                double best = 0;
                for (int y = line.y; y < line.y + th; y++)
                    for (int x = line.x0; x < line.x1; x++) {
                        const double c = contrast(rgb_at(b, x, y), box);
                        if (c > best) {
                            best = c;
                            text = rgb_at(b, x, y);
                        }
                    }
                EXPECT_GE(best, 4.5) << line.what << ": text " << text.r << "," << text.g << "," << text.b
                                     << " on " << box.r << "," << box.g << "," << box.b;
            }
        }
    }
}

TEST_F(BannerTest, LevelBannerWithoutShadowOnABonusLevel)
{
    setting.shadows = false;
    level_message(7, 1, true);
    al_flip_display();
    ALLEGRO_BITMAP *b = back();

    int tw = width("GET READY PLAYER 1");
    int left = 388 - tw / 2, right = 412 + tw / 2, top = 293 - th, bottom = 315 + 2 * th;
    int mid = (top + bottom) / 2;

    EXPECT_TRUE(near(b, left, mid, OUTLINE, "left outline"));
    EXPECT_TRUE(near(b, left + 20, bottom - 5, BOX_FILL, "box without shadow"));
    EXPECT_TRUE(near(b, right + 8, mid, BACKGROUND, "no shadow right of the box"));
    EXPECT_TRUE(near(b, 400, bottom + 13, BACKGROUND, "no shadow below the box"));
    auto dark = [](RGB c) { return c.r < FILL_RG - 10; };
    EXPECT_FALSE(any_pixel(b, 400 + tw / 2 + 1, 310, 409 + tw / 2, 310 + th, dark));

    // "BONUS LEVEL!" is wider than "LEVEL 7" would be
    auto gold = [](RGB c) { return c.r == 255 && c.g >= 214 && c.g <= 219 && c.b == 0; };  // the title
    int bw = width("BONUS LEVEL!"), lw = width("LEVEL 7");
    EXPECT_TRUE(any_pixel(b, 400 - bw / 2, 300 - th, 400 - lw / 2 - 2, 300, gold));
    EXPECT_FALSE(any_pixel(b, left, 300 - th, 400 - bw / 2 - 1, 300, gold));
}

TEST_F(BannerTest, PromptBoxOnTheScreenshotTakenWhileItWaits)
{
    setting.shadows = false;  // the prompt has its shadow whatever this says
    const char *text = "Saved";
    fs::path shot = prompt_with_screenshot(text);
    ASSERT_FALSE(shot.empty()) << "F12 during the wait saved no screenshot";
    EXPECT_EQ(event.keyboard.keycode, ALLEGRO_KEY_A) << "F12 did not end the wait, a letter did";

    ALLEGRO_BITMAP *b = al_load_bitmap(shot.c_str());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(al_get_bitmap_width(b), 800);
    EXPECT_EQ(al_get_bitmap_height(b), 600);

    // The box is only 2 th + 14 high, so its ends are all corner: the checks keep to the middle
    // column and to the shadow's part below the box.
    int tw = width(text);
    int left = 388 - tw / 2, right = 412 + tw / 2, top = 293 - th, bottom = 307 + th;
    ASSERT_LT(width("(click / press key)"), 300) << "the test font must leave room around the hint";

    EXPECT_TRUE(near(b, 400, top, OUTLINE, "top outline"));
    EXPECT_TRUE(near(b, 400, bottom, OUTLINE, "bottom outline"));
    EXPECT_TRUE(near(b, 400, top + 4, BOX_FILL, "box above the message"));
    EXPECT_TRUE(near(b, right - 12, bottom + 7, SHADOW_FILL, "shadow below the box"));
    EXPECT_TRUE(near(b, 400, bottom + 13, SHADOW_OUTLINE, "shadow outline 13 down"));
    EXPECT_TRUE(near(b, 400, bottom + 18, BACKGROUND, "below the shadow"));

    auto green = [](RGB c) { return is(c, 0, 255, 0); };
    auto cyan = [](RGB c) { return c.r >= 126 && c.r <= 129 && c.g == 255 && c.b == 255; };
    EXPECT_TRUE(any_pixel(b, left, 300 - th, right, 300, green));
    EXPECT_TRUE(any_pixel(b, 300, 300, 500, 300 + th, cyan));
    // the hint is not measured: longer than the message, it sticks out of the box on both sides
    int hw = width("(click / press key)");
    EXPECT_TRUE(any_pixel(b, 400 - hw / 2, 300, left - 3, 300 + th, cyan));
    EXPECT_TRUE(any_pixel(b, right + 3, 300, 400 + hw / 2 + 1, 300 + th, cyan));
    // the hint's shadow lies 10 right and 13 down
    auto dark = [](RGB c) { return c.r < GREY / 2 + 5; };
    EXPECT_TRUE(any_pixel(b, 400 + hw / 2 + 1, 313, 410 + hw / 2, 313 + th, dark));
    al_destroy_bitmap(b);

    // the box stays on the single-buffered display after the wait
    EXPECT_TRUE(near(back(), 400, top, OUTLINE, "top outline after the wait"));
}

TEST_F(BannerTest, ScreenshotNameSizeAndFileInterface)
{
    // A display larger than the logical screen: the file holds every real pixel, bars included.
    al_destroy_display(game_display);
    game_display = al_create_display(1000, 700);
    ASSERT_NE(game_display, nullptr);
    a5_scale_screen(800, 600, 1000, 700);
    al_clear_to_color(al_map_rgb(255, 255, 255));
    al_flip_display();

    const ALLEGRO_FILE_INTERFACE *before = al_get_new_file_interface();
    ASSERT_TRUE(a5_screenshot("Screenshots/Vantor"));
    EXPECT_EQ(al_get_new_file_interface(), before) << "the file interface was not restored";

    int files = 0;
    for (const auto &entry : fs::directory_iterator("Screenshots")) {
        files++;
        std::string name = entry.path().filename().string();
        EXPECT_TRUE(std::regex_match(name, std::regex("Vantor_20[0-9]{6}_[0-2][0-9][0-5][0-9][0-6][0-9]\\.png")))
            << name;
        ALLEGRO_BITMAP *b = al_load_bitmap(entry.path().c_str());
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(al_get_bitmap_width(b), 1000);
        EXPECT_EQ(al_get_bitmap_height(b), 700);
        // 800 x 600 scaled by 7/6 is 933 wide: bars of 33 on each side
        EXPECT_TRUE(near(b, 10, 350, {0, 0, 0}, "left bar"));
        EXPECT_TRUE(near(b, 500, 350, {255, 255, 255}, "logical screen"));
        al_destroy_bitmap(b);
    }
    EXPECT_EQ(files, 1);

    // Pictures taken within one second keep a name each; none is written over.
    fs::remove_all("Screenshots");
    fs::create_directory("Screenshots");
    for (int i = 0; i < 3; i++)
        ASSERT_TRUE(a5_screenshot("Screenshots/Vantor"));
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator("Screenshots"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 3u) << "three screenshots kept fewer files";
    for (const std::string &name : names)
        EXPECT_TRUE(std::regex_match(name, std::regex("Vantor_[0-9]{8}_[0-9]{6}(_[23])?\\.png"))) << name;

    // No folder to write into: false, the player is told, and the game goes on.
    static std::string told;
    notice_player = [](const char *text) { told = text; };
    EXPECT_FALSE(a5_screenshot("NoSuchFolder/Vantor"));
    notice_player = nullptr;
    EXPECT_EQ(told, "THE SCREENSHOT COULD NOT BE SAVED");
    EXPECT_EQ(al_get_new_file_interface(), before);
}

}  // namespace
