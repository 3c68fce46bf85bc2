// The death sequence: Chompa's death frames, the Game Over picture and the pause after them.
#include "vnt_death.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include "a5_error.h"
#include "vnt_banner.h"
#include "vnt_collision.h"
#include "vnt_draw.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_sound.h"

OUTCOME player_dies(int cplayer)
{
    PLAYER &p = player[cplayer];

    ALLEGRO_BITMAP *game_over_pic = al_load_bitmap("Graphics/Game_Over.png");
    if (!game_over_pic) {
        a5_error(AT, game_display, "Failed to Game_Over.png");
        return OUTCOME_BROKEN;
    }
    const int w = al_get_bitmap_width(game_over_pic);
    const int h = al_get_bitmap_height(game_over_pic);

    if (setting.sound_on && al_is_audio_installed())
        al_stop_samples();  // the background loops and anything still sounding
    cues.sounds = 0;        // and the sounds this step asked for before Chompa was caught

    end_life_effects();

    // a frame that cannot be drawn ends the sequence at once, as it ends the frame loop
    // The window's close button ends the sequence at the picture it is pressed on: the life is
    // lost, and the window closes without waiting for the rest.
    play_sound(sfx_death, setting.pan);
    bool closed = false;
    for (int frame = 4; frame <= 24 && !closed; frame++) {
        chompa.cur_img = frame;
        if (!update_screen(cplayer)) {
            al_destroy_bitmap(game_over_pic);
            return OUTCOME_BROKEN;
        }
        al_flip_display();
        closed = rest_unless_closed(0.08);
    }

    take_life(cplayer);
    if (closed) {
        al_destroy_bitmap(game_over_pic);
        return OUTCOME_CLOSED;
    }

    // the last life: the Game Over picture unrolls downward over the maze, a row per tenth second
    if (p.lives == 0) {
        play_sound(sfx_laugh, 0.0f);
        for (int n = 50; n <= h; n++) {
            if (!update_screen(cplayer)) {
                al_destroy_bitmap(game_over_pic);
                return OUTCOME_BROKEN;
            }
            al_draw_bitmap_region(game_over_pic, 0, 0, w, n, WIDTH / 2 - w / 2, HEIGHT / 2 - h / 2, 0);
            al_flip_display();
            if (rest_unless_closed(0.1)) {
                al_destroy_bitmap(game_over_pic);
                return OUTCOME_CLOSED;
            }
        }
    }
    // the keys pressed during the sequence are dropped, but not the window's close button
    closed = rest_unless_closed(2.0);
    al_destroy_bitmap(game_over_pic);
    if (closed || (event_queue && drop_input()))
        return OUTCOME_CLOSED;

    chompa_to_start(cplayer);
    return OUTCOME_GO_ON;
}
