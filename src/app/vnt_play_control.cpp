// What play and its pause share: the game clocks, the keys held, the direction keys, the in-game
// menu over play and the display made again.
#include "vnt_play_control.h"

#include <allegro5/allegro_audio.h>

#include "vnt_banner.h"
#include "vnt_draw.h"
#include "vnt_game_menu.h"
#include "vnt_init.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_play.h"

namespace {

// Direction keys: three equivalent keys per way, in the order of `direction` (up, down, left, right).
const int direction_keys[4][3] = {
    {ALLEGRO_KEY_W, ALLEGRO_KEY_UP, ALLEGRO_KEY_PAD_8},     // 0 up
    {ALLEGRO_KEY_S, ALLEGRO_KEY_DOWN, ALLEGRO_KEY_PAD_2},   // 1 down
    {ALLEGRO_KEY_A, ALLEGRO_KEY_LEFT, ALLEGRO_KEY_PAD_4},   // 2 left
    {ALLEGRO_KEY_D, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_PAD_6},  // 3 right
};

}  // namespace

void draw_to_read(int cplayer)
{
    if (!update_screen(cplayer))
        shut_down_and_exit(1);
    frame_invalidate();
}

bool pressed_key[ALLEGRO_KEY_MAX];

int direction_of(int keycode)
{
    for (int d = 0; d < 4; d++)
        for (int k : direction_keys[d])
            if (k == keycode)
                return d;
    return -1;
}

void stop_game_timers()
{
    al_stop_timer(chompa_timer);
    al_stop_timer(ghost_timer);
    al_stop_timer(redraw_timer);
}

void start_game_timers()
{
    al_start_timer(redraw_timer);
    al_start_timer(ghost_timer);
    al_start_timer(chompa_timer);
}

bool menu_over_play(int cplayer)
{
    if (setting.sound_on || setting.music_on) {
        if (al_is_audio_installed())
            al_stop_samples();
        backplay = 0;  // the right background loop starts again on the next ghost step
    }
    draw_to_read(cplayer);
    if (!pause_menu(cplayer))
        return false;
    // keys pressed while the menu closed are dropped, but a close of the window is honoured
    if (event_queue && drop_input())
        shut_down_and_exit(0);
    leave_game();
    return true;
}

void display_made_again(int cplayer)
{
    draw_map(cplayer);
    al_hide_mouse_cursor(game_display);
    frame_invalidate();
}

void apply_chompa_rate()
{
    if (chompa_timer)
        al_set_timer_speed(chompa_timer, 1.0 / chompa_rate());
}

bool (*pause_menu)(int cplayer) = game_menu;

void leave_game()
{
    // the lives go, and nothing else: the game is over, not the level, so nothing is paid for it
    for (PLAYER &p : player)
        p.lives = 0;
    done = true;
    game_over = true;
    chompa.dead = true;
}

