// What play and its pause share: the game clocks, the keys held, the direction keys, the in-game
// menu over play and the display made again.
#include "vnt_play_control.h"

#include <allegro5/allegro_audio.h>

#include "vnt_banner.h"
#include "vnt_controls.h"
#include "vnt_draw.h"
#include "vnt_game_menu.h"
#include "vnt_init.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_play.h"
#include "vnt_signals.h"

// Draws the present play picture into the back buffer for something that reads it there (the
// screenshot, the in-game menu's background): after skipped frames and flips the back buffer may
// hold an older picture. The next tick draws and shows the frame again.
void draw_to_read(int cplayer)
{
    if (!update_screen(cplayer))
        end_play(OUTCOME_BROKEN);
    frame_invalidate();
}

bool pressed_key[ALLEGRO_KEY_MAX];
OUTCOME play_outcome = OUTCOME_GO_ON;

void end_play(OUTCOME outcome)
{
    if (play_outcome == OUTCOME_GO_ON)
        play_outcome = outcome;
}

namespace {
double heartbeat_at;  // al_get_time() of the last heartbeat that moved the clock
double units_owed;    // fraction of a clock unit of real time not yet given to the clock
}  // namespace

int direction_of(int keycode, int cplayer)
{
    const int control = control_of_key(controls, cplayer, keycode);
    return control >= CONTROL_UP && control <= CONTROL_RIGHT ? control : -1;
}

bool control_held(int control, int cplayer)
{
    const KEY_MAP keys = keys_of(controls, cplayer);
    for (int k : keys.keys[control])
        if (k > 0 && k < ALLEGRO_KEY_MAX && pressed_key[k])
            return true;
    return false;
}

void let_go_every_key(int cplayer)
{
    for (bool &k : pressed_key)
        k = false;
    PLAY_INPUT input = play_input;
    input.run = input.fire = false;
    give_input(cplayer, input);
}

void keys_as_they_are(int cplayer)
{
    // The screens that stood over play took the releases; the keyboard knows which keys are still
    // down. A key let go while the focus was away was let go already (let_go_every_key).
    if (al_is_keyboard_installed()) {
        ALLEGRO_KEYBOARD_STATE keyboard;
        al_get_keyboard_state(&keyboard);
        for (int k = 1; k < ALLEGRO_KEY_MAX; k++)
            if (!al_key_down(&keyboard, k))
                pressed_key[k] = false;
    }
    PLAY_INPUT input = play_input;
    input.run = control_held(CONTROL_RUN, cplayer);
    input.fire = control_held(CONTROL_FIRE, cplayer);
    give_input(cplayer, input);
}

void stop_game_timers()
{
    if (redraw_timer)
        al_stop_timer(redraw_timer);
}

void start_game_timers()
{
    hold_clock();
    if (redraw_timer)
        al_start_timer(redraw_timer);
}

void hold_clock()
{
    heartbeat_at = al_get_time();
    units_owed = 0.0;
}

bool drive_clock(int cplayer, void (*mover)(int64_t now))
{
    const double now = al_get_time();
    const double gap = now - heartbeat_at;
    heartbeat_at = now;
    // a game stopped from outside and let go on again pauses: the stopped time is not played
    if (went_on_after_stop()) {
        units_owed = 0.0;
        return false;
    }
    // nor is a longer stall than a loaded machine makes (a laptop that slept, a debugger, a
    // virtual machine held): the player finds the game waiting, as after a stop
    if (gap * CLOCK_RATE > CLOCK_MAX_LEAP || gap < 0.0) {
        units_owed = 0.0;
        return false;
    }
    units_owed += gap * CLOCK_RATE;
    const int64_t units = (int64_t)units_owed;
    units_owed -= (double)units;
    advance_play(cplayer, game_time.now + units, mover);
    return true;
}

bool menu_over_play(int cplayer)
{
    if (setting.sound_on || setting.music_on) {
        if (al_is_audio_installed())
            al_stop_samples();
        backplay = 0;  // the right background loop starts again on the next ghost step
    }
    draw_to_read(cplayer);
    if (play_outcome != OUTCOME_GO_ON)
        return false;
    switch (pause_menu(cplayer)) {
    case GAME_MENU_RESUME:
        keys_as_they_are(cplayer);
        return false;
    case GAME_MENU_EXIT:
        break;
    case GAME_MENU_CLOSED:
        end_play(OUTCOME_CLOSED);
        return false;
    case GAME_MENU_BROKEN:
        end_play(OUTCOME_BROKEN);
        return false;
    }
    // keys pressed while the menu closed are dropped, but a close of the window is honoured
    if (event_queue && drop_input()) {
        end_play(OUTCOME_CLOSED);
        return false;
    }
    give_command(cplayer, COMMAND_LEAVE);
    return true;
}

void display_made_again(int cplayer)
{
    draw_map(cplayer);
    al_hide_mouse_cursor(game_display);
    frame_invalidate();
}

void run_key(bool down, int cplayer)
{
    PLAY_INPUT input = play_input;
    input.run = down;
    give_input(cplayer, input);
}

void fire_key(bool down, int cplayer)
{
    PLAY_INPUT input = play_input;
    input.fire = down;
    give_input(cplayer, input);
}

GAME_MENU_RESULT (*pause_menu)(int cplayer) = game_menu;
