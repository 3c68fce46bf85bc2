// The frame loop: the one reader of the event queue while a level is played. Timer ticks become
// Chompa steps, ghost steps and frames; keys become directions, run mode, the in-game menu,
// screenshots and the test-mode keys.
#include "vnt_loop.h"

#include <allegro5/allegro_audio.h>
#include <cstdio>

#include "a5_error.h"
#include "vnt_banner.h"
#include "vnt_callout.h"
#include "vnt_captions.h"
#include "vnt_collision.h"
#include "vnt_config.h"
#include "vnt_controls.h"
#include "vnt_death.h"
#include "vnt_display.h"
#include "vnt_draw.h"
#include "vnt_game_menu.h"
#include "vnt_init.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_notice.h"
#include "vnt_options.h"
#include "vnt_pad_input.h"
#include "vnt_pump.h"
#include "vnt_pause.h"
#include "vnt_pills.h"
#include "vnt_play.h"
#include "vnt_sound.h"
#include "vnt_sound_cues.h"
#include "vnt_tools.h"

namespace {

// Test-mode letters that choose the next tool put out on the pickup cell: the tool table's cheat keys.
struct FORCE_KEY {
    int keycode;
    TOOLS kind;
};
constexpr int cheat_keys()
{
    int n = 0;
    for (const TOOL_ROW &r : TOOL_TABLE)
        n += r.cheat != 0;
    return n;
}
struct FORCE_KEYS {
    FORCE_KEY key[cheat_keys()];
};
constexpr FORCE_KEYS make_force_keys()
{
    FORCE_KEYS f{};
    int n = 0;
    for (const TOOL_ROW &r : TOOL_TABLE)
        if (r.cheat)
            f.key[n++] = {ALLEGRO_KEY_A + (r.cheat - 'A'), r.kind};
    return f;
}
constexpr FORCE_KEYS force_key_table = make_force_keys();
constexpr const FORCE_KEY (&force_keys)[cheat_keys()] = force_key_table.key;
static_assert(sizeof force_keys / sizeof force_keys[0] == 11);

// The test-mode keys and the commands they give.
struct TEST_KEY {
    int keycode;
    PLAY_COMMAND command;
};
const TEST_KEY test_keys[] = {
    {ALLEGRO_KEY_F1, COMMAND_FRIGHTEN},   // F1
    {ALLEGRO_KEY_F2, COMMAND_FAST_ON},    // F2
    {ALLEGRO_KEY_F3, COMMAND_FAST_OFF},   // F3
    {ALLEGRO_KEY_F5, COMMAND_ENERGY},     // F5
    {ALLEGRO_KEY_F9, COMMAND_GOD_ON},     // F9
    {ALLEGRO_KEY_F10, COMMAND_GOD_OFF},   // F10
    {ALLEGRO_KEY_F11, COMMAND_LIVES},     // F11
    {ALLEGRO_KEY_PGUP, COMMAND_END_LEVEL},  // PGUP
};
static_assert(sizeof test_keys / sizeof test_keys[0] == 8);

bool tick_sounding;  // the tool-time tick sound was started and not yet stopped

// The level shown for a while after a volume key: which one, until when (in seconds of al_get_time).
const double METER_TIME = 1.5;
// How long the focus may be away before play pauses: a hand-over and back takes far less.
const double FOCUS_GRACE = 0.5;
bool meter_music;
double meter_until;
bool meter_shown;  // the last frame drawn carries the meter

// + and - (either row) step the sound volume by a tenth, with Shift the music's; the level is
// shown and stored in the settings file as the options screen would.
int volume_step(int keycode)
{
    switch (keycode) {
    case ALLEGRO_KEY_EQUALS:  // the key with + on it
    case ALLEGRO_KEY_PAD_PLUS:
        return 1;
    case ALLEGRO_KEY_MINUS:
    case ALLEGRO_KEY_PAD_MINUS:
        return -1;
    default:
        return 0;
    }
}

void change_volume(bool music, int step)
{
    float &volume = music ? setting.music_volume : setting.sound_volume;
    int tenths = volume_tenths(volume) + step;
    tenths = tenths < 0 ? 0 : tenths > 10 ? 10 : tenths;
    volume = (float)(tenths / 10.0);
    if (!music) {
        // sounds already looping go on at their old level: they start again at the new one
        stop_background_sound();
        if (sample_id_on)
            al_stop_sample(&sample_id);
        sample_id_on = false;
        tick_sounding = false;
    }
    meter_music = music;
    meter_until = al_get_time() + METER_TIME;
    if (!config_file_left_alone() && !store_settings(&setting, STORE_VOLUMES)) {
        std::printf("The settings could not be written: the volume is kept until the game ends.\n");
        tell_player("THE VOLUME COULD NOT BE SAVED");
    }
}

// The in-game menu pauses everything; leaving the game from it ends every player's game.
void in_game_menu(int cplayer)
{
    if (trying_level) {
        // a try of the editor's maze ends at once: it has no game to save or leave
        game_over = done = true;
        return;
    }
    stop_game_timers();
    menu_over_play(cplayer);
    start_game_timers();
    frame_invalidate();  // the menu was drawn over the play screen
}

// The keys that only work in test mode ("testbed" in the settings): each gives the rules a command.
void test_key(int keycode, int cplayer)
{
    for (const TEST_KEY &t : test_keys)
        if (t.keycode == keycode) {
            give_command(cplayer, t.command);
            return;
        }
    for (const FORCE_KEY &f : force_keys)
        if (f.keycode == keycode)
            give_command(cplayer, COMMAND_FORCE_TOOL, f.kind);
}

// The sounds of a step, and the keys let go when the rules let them go.
void step_cues()
{
    if (cues.release_keys)
        for (bool &k : pressed_key)
            k = false;
    play_sound_cues();
}
const bool step_cues_hooked = (play_step_cues = step_cues, true);

}  // namespace

double focus_lost_at;
bool trying_level;

void show_death(int cplayer)
{
    const OUTCOME outcome = player_dies(cplayer);
    if (outcome != OUTCOME_GO_ON)
        end_play(outcome);
}

void apply_cues()
{
    play_step_cues = step_cues;
    settle_cues();
}

void follow_tick_sound()
{
    if (tool_in_force() != OFF) {
        if (setting.sound_on && !tick_sounding) {
            sample_id_on = sfx_type && al_is_audio_installed() &&
                           al_play_sample(sfx_type, 0.5f * setting.sound_volume, 0.0f, 1.0f, ALLEGRO_PLAYMODE_LOOP,
                                          &sample_id);
            tick_sounding = true;
        }
    } else if (tick_sounding) {
        if (sample_id_on)
            al_stop_sample(&sample_id);
        sample_id_on = false;
        tick_sounding = false;
    }
}

void redraw_tick(int cplayer)
{
    redraw_rules(cplayer, game_clock());
    follow_tick_sound();
    apply_cues();
}
namespace {

bool meter_on() { return meter_until > 0.0 && al_get_time() < meter_until; }

void draw_meter()
{
    draw_level_meter(meter_music ? "MUSIC" : "SOUND",
                     volume_tenths(meter_music ? setting.music_volume : setting.sound_volume));
}

}  // namespace

void draw_tick(int cplayer, bool always)
{
    const bool meter = meter_on() || notice_on();
    if (!meter && meter_shown) {
        meter_until = 0.0;
        always = true;  // the meter goes
    }
    if (always || meter || frame_changed(cplayer)) {
        if (!update_screen(cplayer)) {
            end_play(OUTCOME_BROKEN);
            return;
        }
        if (meter_on())
            draw_meter();
        draw_notice();
        meter_shown = meter;
        al_flip_display();
        frames++;
    }
    fps = frames / (al_get_time() - start_time);
}

void show_banner(int cplayer)
{
    const PLAYER &p = player[cplayer];
    if (!update_screen(cplayer)) {
        end_play(OUTCOME_BROKEN);
        return;
    }
    if (p.bonus_level == 0)
        level_message(p.clevel, cplayer + 1, false);
    else
        level_message(p.bonus_level, cplayer + 1, true);
    draw_banner_extras(cplayer);
    al_flip_display();
}

void banner_key(int keycode, int cplayer)
{
    // right, or any other key, keeps the level-start heading
    const int way = direction_of(keycode, cplayer);
    if (way >= 0 && way <= 2)
        give_command(cplayer, COMMAND_HEADING, way);
}

void play_key_down(int keycode, int cplayer)
{
    switch (control_of_key(controls, cplayer, keycode)) {
    case CONTROL_UP:
    case CONTROL_DOWN:
    case CONTROL_LEFT:
    case CONTROL_RIGHT:
    {
        PLAY_INPUT input = play_input;
        input.direction = direction_of(keycode, cplayer);
        give_input(cplayer, input);
        break;
    }
    case CONTROL_RUN:
        run_key(true, cplayer);
        break;
    case CONTROL_MENU:
        in_game_menu(cplayer);
        break;
    case CONTROL_PAUSE:
        pause_play(PAUSE_KEY, cplayer);
        break;
    case CONTROL_SCREENSHOT:  // the event pump takes it (play_screenshot draws its picture)
        break;
    case CONTROL_FIRE:  // fire is held, not pressed: every step while it is held fires
        fire_key(true, cplayer);
        break;
    default:
        if (volume_step(keycode) != 0) {
            change_volume(pressed_key[ALLEGRO_KEY_LSHIFT] || pressed_key[ALLEGRO_KEY_RSHIFT], volume_step(keycode));
            hold_clock();  // nor the time the settings took to write
        }
        else if (setting.cheat_mode)
            test_key(keycode, cplayer);
        break;
    }
    if (keycode > 0 && keycode < ALLEGRO_KEY_MAX)
        pressed_key[keycode] = true;
}

void play_key_up(int keycode, int cplayer)
{
    if (key_does(controls, cplayer, CONTROL_RUN, keycode))
        run_key(false, cplayer);
    if (keycode > 0 && keycode < ALLEGRO_KEY_MAX)
        pressed_key[keycode] = false;
    if (key_does(controls, cplayer, CONTROL_FIRE, keycode))
        fire_key(control_held(CONTROL_FIRE, cplayer), cplayer);
}

// The player's pad went away: whatever it held (a way, the run) is let go, and play waits for the
// player under the pause.
void pad_gone(int cplayer)
{
    let_go_every_key(cplayer);
    pause_play(PAUSE_PAD, cplayer);
}

void play_event(const ALLEGRO_EVENT &ev, int cplayer)
{
    if (play_outcome != OUTCOME_GO_ON)
        return;  // the program ends: nothing more is played
    if ((done || chompa.dead) && (ev.type == ALLEGRO_EVENT_KEY_DOWN || ev.type == ALLEGRO_EVENT_KEY_UP)) {
        // play is over: a key still queued behind the step that ended it reaches no rule, so that
        // the game and its replay see the same input
        const int key = ev.keyboard.keycode;
        if (key > 0 && key < ALLEGRO_KEY_MAX)
            pressed_key[key] = ev.type == ALLEGRO_EVENT_KEY_DOWN;
        return;
    }
    switch (ev.type) {
    case ALLEGRO_EVENT_DISPLAY_CLOSE:  // the event pump ends play as a closed window
        return;
    case ALLEGRO_EVENT_KEY_DOWN:
        play_key_down(ev.keyboard.keycode, cplayer);
        return;
    case ALLEGRO_EVENT_KEY_UP:
        play_key_up(ev.keyboard.keycode, cplayer);
        return;
    case ALLEGRO_EVENT_TIMER:
        if (ev.timer.source == redraw_timer) {
            play_step_cues = step_cues;
            if (!drive_clock(cplayer)) {
                // a long gap in real time (the game was stopped, the machine slept) is not played
                // at once: play waits for the player, as when the window loses the focus
                if (!done && !chompa.dead)
                    pause_play(PAUSE_FOCUS, cplayer);
                return;
            }
            follow_tick_sound();
        }
        return;
    case ALLEGRO_EVENT_DISPLAY_SWITCH_OUT:
        // the keys go with the focus: what is let go elsewhere is never told to the game
        let_go_every_key(cplayer);
        // the loop pauses unless the focus comes straight back
        if (focus_lost_at == 0.0)
            focus_lost_at = al_get_time();
        frame_invalidate();
        return;
    case ALLEGRO_EVENT_DISPLAY_SWITCH_IN:
        focus_lost_at = 0.0;
        frame_invalidate();
        return;
    case ALLEGRO_EVENT_DISPLAY_EXPOSE:
    case ALLEGRO_EVENT_DISPLAY_RESIZE:
        frame_invalidate();
        return;
    default:
        if (ev.type == PAD_GONE_EVENT)
            pad_gone(cplayer);
        return;
    }
}

void play_screenshot(int cplayer)
{
    draw_to_read(cplayer);
    if (meter_on())
        draw_meter();  // the picture as the player sees it
    draw_notice();
}

namespace {

// Play on the event pump: every event waiting is handled before the frame (no step is lost under
// load), and play stops once the level ended, Chompa was lost, or the program ends.
SCREEN_RESULT play_screen_event(void *data, ALLEGRO_EVENT &ev)
{
    play_event(ev, *(int *)data);
    return screen_result(play_outcome);
}

SCREEN_RESULT play_screen_tick(void *data)
{
    const int cplayer = *(int *)data;
    if (play_outcome != OUTCOME_GO_ON)
        return screen_result(play_outcome);
    // every tick's rules have run with its event; the frame is drawn only when it would show
    // something new
    if (redraw) {
        draw_tick(cplayer, false);
        redraw = false;
    }
    // A player who turned to another window finds the game waiting. The focus handed over and
    // back at once (as when a window is made anew and given the keys) is no turning away.
    if (focus_lost_at != 0.0 && al_get_time() - focus_lost_at >= FOCUS_GRACE && !done && !chompa.dead) {
        focus_lost_at = 0.0;
        pause_play(PAUSE_FOCUS, cplayer);
    }
    if (play_outcome != OUTCOME_GO_ON)
        return screen_result(play_outcome);
    return done || chompa.dead ? screen_done() : screen_go_on();
}

SCREEN_RESULT play_screen_changed(void *data, bool made_again, const ALLEGRO_EVENT &)
{
    if (made_again) {
        display_made_again(*(int *)data);
        hold_clock();  // the time the new display took is no play time
    } else {
        frame_invalidate();
    }
    return screen_go_on();
}

bool play_shot_key(void *data, int keycode)
{
    return key_does(controls, *(int *)data, CONTROL_SCREENSHOT, keycode);
}

}  // namespace

int frame_loop(int cplayer)
{
    // Escape on the banner opens the in-game menu, as in play; Resume comes back to the banner
    ALLEGRO_EVENT ended;
    for (;;) {
        stop_game_timers();
        // the player's menu key does what Escape does
        const WAIT_END end = wait_for_keypress(0.0, &ended);
        start_game_timers();
        if (wait_outcome(end) != OUTCOME_GO_ON) {
            end_play(wait_outcome(end));
            return LOOP_ABANDON;
        }
        const bool escape = end == WAIT_ESCAPE || (ended.type == ALLEGRO_EVENT_KEY_UP &&
                                                   key_does(controls, cplayer, CONTROL_MENU, ended.keyboard.keycode));
        if (window_mode_key(ended)) {
            // the banner again, on the display made anew
            display_made_again(cplayer);
            show_banner(cplayer);
            continue;
        }
        if (!escape)
            break;
        if (!update_screen(cplayer)) {
            end_play(OUTCOME_BROKEN);
            return LOOP_ABANDON;
        }
        in_game_menu(cplayer);
        if (play_outcome != OUTCOME_GO_ON || game_over)
            return LOOP_ABANDON;
        show_banner(cplayer);
    }
    banner_news[0] = '\0';  // said once, on the banner just left
    if (ended.type == ALLEGRO_EVENT_KEY_UP) {
        banner_key(ended.keyboard.keycode, cplayer);
        if (!update_screen(cplayer)) {
            end_play(OUTCOME_BROKEN);
            return LOOP_ABANDON;
        }
    }

    for (bool &k : pressed_key)
        k = false;
    keys_as_they_are(cplayer);  // no run is left over from an earlier attempt
    start_time = al_get_time();
    PLAY_INPUT start = play_input;  // the run and fire keys as they are held; no way wished yet
    start.direction = -1;
    begin_play(cplayer, start);
    focus_lost_at = 0.0;
    hold_clock();
    frame_invalidate();  // the banner, a menu or a death was drawn over the play screen

    int who = cplayer;
    SCREEN screen{};
    screen.data = &who;
    screen.event = play_screen_event;
    screen.tick = play_screen_tick;
    screen.draw = [](void *data) { play_screenshot(*(int *)data); };
    screen.display_changed = play_screen_changed;
    screen.screenshot_key = play_shot_key;
    screen.screenshot_taken = [](void *) { hold_clock(); };  // the time the picture took is no play time
    screen.shot_on_press = true;
    screen.pad_keys = PAD_AS_PLAY_KEYS;  // a pad reads as the player's keys
    screen.pad_player = cplayer;
    screen.wait = 0.1;
    screen.drain = true;
    const SCREEN_RESULT r = run_screen(screen);
    if (r.end == SCREEN_CLOSED || r.end == SCREEN_BROKEN) {
        end_play(screen_outcome(r));
        return LOOP_ABANDON;
    }
    // what follows a cleared level draws over the last play picture
    if (!chompa.dead)
        draw_to_read(cplayer);
    return loop_way_out();
}
