// The title sequence with the built pack: the intro picture rests unscaled, the title picture
// carries the version text, and the fade leaves the screen nearly black. The player is a thread
// that presses F12 until a screenshot lands and then a key to go on.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_physfs.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>
#include <physfs.h>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "vnt_display.h"
#include "vnt_intro.h"
#include "vnt_main.h"
#include "vnt_media.h"

namespace fs = std::filesystem;

namespace {

struct RGB {
    int r, g, b;
    bool operator==(const RGB &o) const { return r == o.r && g == o.g && b == o.b; }
};

RGB rgb_at(ALLEGRO_BITMAP *b, int x, int y)
{
    unsigned char r, g, bl;
    al_unmap_rgb(al_get_pixel(b, x, y), &r, &g, &bl);
    return {r, g, bl};
}

// Counts the pixels on a 10-pixel grid of the band [y1, y2) where the two pictures differ.
int differences(ALLEGRO_BITMAP *a, ALLEGRO_BITMAP *b, int y1, int y2)
{
    int n = 0;
    for (int y = y1; y < y2; y += 10)
        for (int x = 0; x < 800; x += 10)
            if (!(rgb_at(a, x, y) == rgb_at(b, x, y)))
                n++;
    return n;
}

TEST(Intro, IntroRestsThenTitleWithVersionThenFade)
{
    ASSERT_TRUE(al_init());
    al_init_image_addon();
    al_init_primitives_addon();
    al_init_font_addon();
    al_init_ttf_addon();
    ASSERT_TRUE(al_install_audio());  // the crickets are loaded even when sound is off
    ASSERT_TRUE(al_init_acodec_addon());
    const char *run = std::getenv("VANTOR_RUN_DIR");
    ASSERT_NE(run, nullptr);
    fs::path pack = fs::path(run) / "Vantor.pak";
    ASSERT_TRUE(fs::exists(pack)) << "build the pack first";

    fs::path old_folder = fs::current_path();
    char name[] = "/tmp/vantor-intro.XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    fs::path folder = name;
    fs::current_path(folder);
    fs::create_directory("Screenshots");

    ASSERT_TRUE(PHYSFS_init(nullptr));
    ASSERT_TRUE(PHYSFS_mount(pack.c_str(), "/", 1));
    al_set_physfs_file_interface();
    event_queue = al_create_event_queue();
    ALLEGRO_EVENT_SOURCE input;
    al_init_user_event_source(&input);
    al_register_event_source(event_queue, &input);
    setting.fullscreen = 0;
    setting.sound_on = false;
    setting.music_on = false;
    init_display(false);
    ASSERT_NE(game_display, nullptr);
    ALLEGRO_TIMER *timer = al_create_timer(1.0 / 500);  // the redraw timer measures the waits
    al_register_event_source(event_queue, al_get_timer_event_source(timer));
    al_start_timer(timer);

    std::atomic<bool> finished{false};
    std::thread player([&] {
        auto key_up = [&](int keycode) {
            ALLEGRO_EVENT e = {};
            e.type = ALLEGRO_EVENT_KEY_UP;
            e.keyboard.type = ALLEGRO_EVENT_KEY_UP;
            e.keyboard.keycode = keycode;
            al_emit_user_event(&input, &e, nullptr);
        };
        // Each picture: F12 until its screenshot lands, kept under its own name, then a key.
        for (const char *keep : {"intro.png", "title.png"}) {
            while (!finished) {
                fs::path shot;
                for (const auto &entry : fs::directory_iterator("Screenshots"))
                    shot = entry.path();
                if (!shot.empty()) {
                    al_rest(0.2);  // let the writer finish
                    fs::rename(shot, keep);
                    break;
                }
                key_up(ALLEGRO_KEY_F12);
                al_rest(0.1);
            }
            key_up(ALLEGRO_KEY_SPACE);
        }
    });
    intro();
    finished = true;
    player.join();

    // The fade ends on a frame at alpha 0.05: the title is barely visible.
    ALLEGRO_BITMAP *back = al_get_backbuffer(game_display);
    int brightest = 0;
    for (int y = 0; y < 600; y += 7)
        for (int x = 0; x < 800; x += 7) {
            RGB c = rgb_at(back, x, y);
            brightest = std::max({brightest, c.r, c.g, c.b});
        }
    EXPECT_LE(brightest, 14);

    al_set_standard_file_interface();
    ALLEGRO_BITMAP *intro_shot = al_load_bitmap((folder / "intro.png").c_str());
    ALLEGRO_BITMAP *title_shot = al_load_bitmap((folder / "title.png").c_str());
    al_set_physfs_file_interface();
    ALLEGRO_BITMAP *intro_picture = al_load_bitmap("Graphics/Intro.png");
    ALLEGRO_BITMAP *title_picture = al_load_bitmap("Graphics/Title.png");
    ASSERT_NE(intro_shot, nullptr) << "no screenshot while the intro picture rested";
    ASSERT_NE(title_shot, nullptr) << "no screenshot while the title waited";
    ASSERT_NE(intro_picture, nullptr);
    ASSERT_NE(title_picture, nullptr);

    EXPECT_EQ(differences(intro_shot, intro_picture, 0, 600), 0) << "the intro rests unscaled at (0, 0)";
    // The title is the pack's picture down to the hint line "PRESS ANY KEY" in yellow at y 486, and
    // the version text is drawn into it at y 536.
    EXPECT_EQ(differences(title_shot, title_picture, 0, 480), 0);
    int yellow = 0;
    for (int y = 480; y < 530; y++)
        for (int x = 250; x < 550; x++) {
            const RGB c = rgb_at(title_shot, x, y);
            yellow += c.r > 200 && c.g > 170 && c.b < 60;
        }
    EXPECT_GT(yellow, 200) << "no \"PRESS ANY KEY\" under the title";
    int h = al_get_font_line_height(font_verdana_bmp);
    int tw = al_get_text_width(font_verdana_bmp, VERSION);
    int white = 0, white_in_picture = 0;
    for (int y = 536; y < 536 + h; y++)
        for (int x = 400 - tw / 2; x < 400 + tw / 2; x++) {
            white += rgb_at(title_shot, x, y) == RGB{255, 255, 255};
            white_in_picture += rgb_at(title_picture, x, y) == RGB{255, 255, 255};
        }
    EXPECT_GT(white, white_in_picture + 20) << "no version text under the title";

    al_destroy_bitmap(intro_shot);
    al_destroy_bitmap(title_shot);
    al_destroy_bitmap(intro_picture);
    al_destroy_bitmap(title_picture);
    al_destroy_timer(timer);
    shutdown_display();
    al_destroy_event_queue(event_queue);
    event_queue = nullptr;
    al_destroy_user_event_source(&input);
    al_set_standard_file_interface();
    PHYSFS_deinit();
    fs::current_path(old_folder);
    fs::remove_all(folder);
}

}  // namespace
