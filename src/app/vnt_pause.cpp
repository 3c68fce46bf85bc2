#include "vnt_pause.h"

#include <allegro5/allegro.h>
#include <string>

#include "a5_screenshot.h"
#include "vnt_controls.h"
#include "vnt_banner.h"
#include "vnt_display.h"
#include "vnt_draw.h"
#include "vnt_init.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_pad_input.h"
#include "vnt_play.h"
#include "vnt_play_control.h"
#include "vnt_sound.h"

namespace {

const double COUNT_STEP = 0.5;  // seconds that each of 3, 2 and 1 shows

// The play picture as it stood, dimmed, with the word of the moment over it.
void show(int cplayer, int count)
{
    if (!update_screen(cplayer))
        shut_down_and_exit(1);
    const char digit[2] = {(char)('0' + count), '\0'};
    // the player's own keys: the pause key plays on, the menu key opens the menu
    const std::string hint = control_caption(controls, cplayer, CONTROL_PAUSE) + "  TO PLAY ON      " +
                             control_caption(controls, cplayer, CONTROL_MENU) + "  MENU";
    draw_pause(count > 0 ? digit : "PAUSED", count > 0 ? nullptr : hint.c_str());
    al_flip_display();
}

}  // namespace

bool pause_key(int keycode)
{
    return keycode == ALLEGRO_KEY_P || keycode == ALLEGRO_KEY_PAUSE;
}

void pause_play(PAUSE_REASON why, int cplayer)
{
    (void)why;  // every reason pauses alike; the player goes on with the pause key or the menu
    stop_game_timers();
    hold_sounds(true);
    int count = 0;  // 0 while paused, then 3, 2, 1 before play goes on
    double next = 0.0;
    bool shown = false;
    for (;;) {
        if (!shown) {
            show(cplayer, count);
            shown = true;
        }
        ALLEGRO_EVENT ev;
        if (count > 0) {
            const double left = next - al_get_time();
            if (left <= 0.0 || !al_wait_for_event_timed(event_queue, &ev, (float)left)) {
                if (--count == 0)
                    break;
                next += COUNT_STEP;
                shown = false;
                continue;
            }
        } else {
            al_wait_for_event(event_queue, &ev);
        }
        pad_event_as_key(&ev, PAD_AS_PLAY_KEYS, cplayer);  // Start on the pad plays on too
        if (follow_resize(ev)) {
            shown = false;
            continue;
        }
        if (window_mode_key(ev)) {
            if (!switch_window_mode())
                shut_down_and_exit(1);
            display_made_again(cplayer);
            shown = false;
            continue;
        }
        switch (ev.type) {
        case ALLEGRO_EVENT_DISPLAY_CLOSE:
            shut_down_and_exit(0);
        case ALLEGRO_EVENT_DISPLAY_EXPOSE:
        case ALLEGRO_EVENT_DISPLAY_SWITCH_IN:
        case ALLEGRO_EVENT_DISPLAY_FOUND:
            shown = false;
            break;
        case ALLEGRO_EVENT_DISPLAY_SWITCH_OUT:
            let_go_every_key(cplayer);  // what is let go elsewhere is never told to the game
            if (count > 0) {  // the count is for a player at the keys
                count = 0;
                shown = false;
            }
            break;
        case ALLEGRO_EVENT_KEY_DOWN: {
            const int key = ev.keyboard.keycode;
            if (key_does(controls, cplayer, CONTROL_PAUSE, key)) {
                count = count > 0 ? 0 : 3;
                next = al_get_time() + COUNT_STEP;
                shown = false;
            } else if (key_does(controls, cplayer, CONTROL_MENU, key)) {
                hold_sounds(false);  // the menu has sounds of its own; the game's were stopped
                const bool left = menu_over_play(cplayer);
                if (left || done) {
                    start_game_timers();
                    frame_invalidate();
                    return;
                }
                hold_sounds(true);
                count = 3;
                next = al_get_time() + COUNT_STEP;
                shown = false;
            } else if (key_does(controls, cplayer, CONTROL_SCREENSHOT, key)) {
                show(cplayer, count);
                a5_screenshot("Screenshots/Vantor");
            } else if (direction_of(key, cplayer) >= 0) {
                PLAY_INPUT input = play_input;
                input.direction = direction_of(key, cplayer);
                give_input(cplayer, input);
            }
            if (key > 0 && key < ALLEGRO_KEY_MAX)
                pressed_key[key] = true;
            break;
        }
        case ALLEGRO_EVENT_KEY_UP: {
            // what the keys let go of counts when play goes on (keys_as_they_are)
            const int key = ev.keyboard.keycode;
            if (key > 0 && key < ALLEGRO_KEY_MAX)
                pressed_key[key] = false;
            break;
        }
        default:
            break;  // the timers' ticks from before the pause: no game time passes now
        }
    }
    hold_sounds(false);
    keys_as_they_are(cplayer);
    start_game_timers();
    frame_invalidate();
}
