#include "vnt_intro.h"

#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

#include "a5_error.h"
#include "vnt_banner.h"
#include "vnt_captions.h"
#include "vnt_idle.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_sound.h"

static const char *NOTICE = "Free software: play it, share it, change it";  // under the version
static const int STEP = 16;             // pixels per frame of the unfolding and the rise
static const double FRAME_PAUSE = 0.015; // seconds between frames of every animation
static const float FADE_STEP = 0.05f;   // alpha lost per frame of the fade-out

OUTCOME intro()
{
    ALLEGRO_SAMPLE *crickets = al_load_sample("Sound/Crickets.ogg");
    if (!crickets) {
        a5_error(AT, game_display, "Failed to load Crickets.ogg");
        return OUTCOME_BROKEN;
    }
    ALLEGRO_BITMAP *intro_picture = al_load_bitmap("Graphics/Intro.png");
    if (!intro_picture) {
        a5_error(AT, game_display, "Failed to load Intro.png");
        al_destroy_sample(crickets);
        return OUTCOME_BROKEN;
    }
    ALLEGRO_BITMAP *title = al_load_bitmap("Graphics/Title.png");
    if (!title) {
        a5_error(AT, game_display, "Failed to load Title.png");
        al_destroy_bitmap(intro_picture);
        al_destroy_sample(crickets);
        return OUTCOME_BROKEN;
    }
    int iw = al_get_bitmap_width(intro_picture), ih = al_get_bitmap_height(intro_picture);
    int tw = al_get_bitmap_width(title), th = al_get_bitmap_height(title);

    // The texts become part of the title picture, so every later frame shows them.
    al_set_target_bitmap(title);
    al_draw_text(font_verdana_bmp, al_map_rgb(255, 255, 255), 400, 536, ALLEGRO_ALIGN_CENTRE, VERSION);
    al_draw_text(font_verdana, al_map_rgb(255, 255, 255), 400, 568, ALLEGRO_ALIGN_CENTRE, NOTICE);
    al_set_target_backbuffer(game_display);

    loop_sound(crickets, nullptr);

    // The intro unfolds from the right edge over the loading screen.
    for (int x = WIDTH; x >= 0; x -= STEP) {
        al_draw_scaled_bitmap(intro_picture, 0, 0, iw, ih, x, 0, WIDTH - x, HEIGHT, 0);
        al_flip_display();
        al_rest(FRAME_PAUSE);
    }
    al_draw_bitmap(intro_picture, 0, 0, 0);
    al_flip_display();
    OUTCOME outcome = wait_outcome(wait_for_keypress(5.0));

    if (setting.sound_on || setting.music_on)
        al_stop_samples();

    // The title rises from the bottom edge and squeezes the intro upwards.
    for (int y = HEIGHT; y > 0 && outcome == OUTCOME_GO_ON; y -= STEP) {
        al_draw_scaled_bitmap(intro_picture, 0, 0, iw, ih, 0, 0, WIDTH, y, 0);
        al_draw_scaled_bitmap(title, 0, 0, tw, th, 0, y, WIDTH, HEIGHT - y, 0);
        al_flip_display();
        al_rest(FRAME_PAUSE);
    }
    if (outcome == OUTCOME_GO_ON) {
        al_draw_bitmap(title, 0, 0, 0);
        draw_title_hint();
        al_flip_display();
        play_music(music_main, &music_id);
    }

    // the title waits for the player, and shows the demo now and then while it waits
    while (outcome == OUTCOME_GO_ON) {
        const WAIT_END end = idle_wait();
        outcome = wait_outcome(end);
        if (end != WAIT_TIMED_OUT)
            break;
        outcome = idle_show();
        if (outcome != OUTCOME_GO_ON)
            break;
        al_draw_bitmap(title, 0, 0, 0);
        draw_title_hint();
        al_flip_display();
    }

    for (float alpha = 1.0f; alpha >= 0.0f && outcome == OUTCOME_GO_ON; alpha -= FADE_STEP) {
        al_clear_to_color(al_map_rgb(0, 0, 0));
        al_draw_tinted_bitmap(title, al_map_rgba_f(alpha, alpha, alpha, alpha), 0, 0, 0);
        al_flip_display();
        al_rest(FRAME_PAUSE);
    }

    al_destroy_bitmap(title);
    al_destroy_bitmap(intro_picture);
    al_destroy_sample(crickets);
    return outcome;
}
