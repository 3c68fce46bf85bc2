#include "vnt_pause.h"

#include <allegro5/allegro.h>
#include <string>

#include "vnt_controls.h"
#include "vnt_banner.h"
#include "vnt_display.h"
#include "vnt_draw.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_pump.h"
#include "vnt_play.h"
#include "vnt_play_control.h"
#include "vnt_sound.h"

namespace {

const double COUNT_STEP = 0.5;  // seconds that each of 3, 2 and 1 shows

// The play picture as it stood, dimmed, with the word of the moment over it.
void show(int cplayer, int count)
{
    if (!update_screen(cplayer)) {
        end_play(OUTCOME_BROKEN);
        return;
    }
    const char digit[2] = {(char)('0' + count), '\0'};
    // the player's own keys: the pause key plays on, the menu key opens the menu
    const std::string hint = control_caption(controls, cplayer, CONTROL_PAUSE) + "  TO PLAY ON      " +
                             control_caption(controls, cplayer, CONTROL_MENU) + "  MENU";
    draw_pause(count > 0 ? digit : "PAUSED", count > 0 ? nullptr : hint.c_str());
    al_flip_display();
}

// The pause on the event pump.
struct PAUSE {
    int cplayer;
    int count = 0;  // 0 while paused, then 3, 2, 1 before play goes on
    double next = 0.0;
    bool shown = false;
    bool left = false;  // the game was left from the in-game menu, or its level ended
};

SCREEN_RESULT pause_tick(void *data)
{
    PAUSE &p = *(PAUSE *)data;
    if (play_outcome != OUTCOME_GO_ON)
        return screen_result(play_outcome);
    if (p.left)
        return screen_done(1);
    if (p.count > 0 && p.next - al_get_time() <= 0.0) {
        if (--p.count == 0)
            return screen_done(0);
        p.next += COUNT_STEP;
        p.shown = false;
    }
    if (!p.shown) {
        show(p.cplayer, p.count);
        p.shown = true;
    }
    return play_outcome != OUTCOME_GO_ON ? screen_result(play_outcome) : screen_go_on();
}

// While the count runs, the wait for an event lasts until the next number at most.
double pause_wait(void *data)
{
    const PAUSE &p = *(PAUSE *)data;
    if (p.count == 0)
        return -1.0;
    const double left = p.next - al_get_time();
    return left > 0.0 ? left : 0.0;
}

SCREEN_RESULT pause_event(void *data, ALLEGRO_EVENT &ev)
{
    PAUSE &p = *(PAUSE *)data;
    const int cplayer = p.cplayer;
    switch (ev.type) {
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
        return screen_closed();
    case ALLEGRO_EVENT_DISPLAY_EXPOSE:
    case ALLEGRO_EVENT_DISPLAY_SWITCH_IN:
    case ALLEGRO_EVENT_DISPLAY_FOUND:
        p.shown = false;
        break;
    case ALLEGRO_EVENT_DISPLAY_SWITCH_OUT:
        let_go_every_key(cplayer);  // what is let go elsewhere is never told to the game
        if (p.count > 0) {  // the count is for a player at the keys
            p.count = 0;
            p.shown = false;
        }
        break;
    case ALLEGRO_EVENT_KEY_DOWN: {
        const int key = ev.keyboard.keycode;
        if (key_does(controls, cplayer, CONTROL_PAUSE, key)) {
            p.count = p.count > 0 ? 0 : 3;
            p.next = al_get_time() + COUNT_STEP;
            p.shown = false;
        } else if (key_does(controls, cplayer, CONTROL_MENU, key)) {
            hold_sounds(false);  // the menu has sounds of its own; the game's were stopped
            const bool left = menu_over_play(cplayer);
            if (left || done || play_outcome != OUTCOME_GO_ON) {
                p.left = true;
                return screen_go_on();  // the tick ends the pause
            }
            hold_sounds(true);
            p.count = 3;
            p.next = al_get_time() + COUNT_STEP;
            p.shown = false;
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
    return screen_go_on();
}

SCREEN_RESULT pause_changed(void *data, bool made_again, const ALLEGRO_EVENT &)
{
    PAUSE &p = *(PAUSE *)data;
    if (made_again)
        display_made_again(p.cplayer);
    p.shown = false;
    return screen_go_on();
}

bool pause_shot_key(void *data, int keycode)
{
    return key_does(controls, ((PAUSE *)data)->cplayer, CONTROL_SCREENSHOT, keycode);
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
    PAUSE p{cplayer};
    SCREEN screen{};
    screen.data = &p;
    screen.event = pause_event;
    screen.tick = pause_tick;
    screen.wait_left = pause_wait;
    screen.draw = [](void *data) { show(((PAUSE *)data)->cplayer, ((PAUSE *)data)->count); };
    screen.display_changed = pause_changed;
    screen.screenshot_key = pause_shot_key;
    screen.shot_on_press = true;
    screen.pad_keys = PAD_AS_PLAY_KEYS;  // Start on the pad plays on too
    screen.pad_player = cplayer;
    const SCREEN_RESULT r = run_screen(screen);
    if (r.end == SCREEN_CLOSED || r.end == SCREEN_BROKEN)
        end_play(screen_outcome(r));
    if (r.end != SCREEN_DONE || r.value == 1) {
        // the game was left, its level ended or the program ends: play goes on no more
        start_game_timers();
        frame_invalidate();
        return;
    }
    hold_sounds(false);
    keys_as_they_are(cplayer);
    start_game_timers();
    frame_invalidate();
}
