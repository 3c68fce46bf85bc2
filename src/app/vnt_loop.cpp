// The frame loop: the one reader of the event queue while a level is played. Timer ticks become
// Chompa steps, ghost steps and frames; keys become directions, run mode, the in-game menu,
// screenshots and the test-mode keys.
#include "vnt_loop.h"

#include <allegro5/allegro_audio.h>
#include <cstdio>

#include "a5_error.h"
#include "a5_screenshot.h"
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

// Fast mode doubles both paces and halves the fright and the tool time; not saved to the settings.
void set_fast_mode(int suicide)
{
    setting.suicide = suicide;
    const int pace = TIMER_SPEED * (suicide + 1);
    chompa.ts = pace;
    apply_chompa_rate();
    ghost[0].ts = pace;
    al_set_timer_speed(ghost_timer, 1.0 / pace);
    tool.use_time = TOOL_USE_TIME >> suicide;
    for (GHOST &g : ghost)
        g.stime = 375 >> suicide;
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

// The keys that only work in test mode ("testbed" in the settings).
void test_key(int keycode, int cplayer)
{
    PLAYER &p = player[cplayer];
    switch (keycode) {
    case ALLEGRO_KEY_F1:  // frighten every ghost
        for (GHOST &g : ghost)
            if (!g.dead) {
                g.scared = true;
                g.stimer = 0;
            }
        ghostscore = 500;
        return;
    case ALLEGRO_KEY_F2:
        if (setting.suicide == 0)
            set_fast_mode(1);
        return;
    case ALLEGRO_KEY_F3:
        if (setting.suicide != 0)
            set_fast_mode(0);
        return;
    case ALLEGRO_KEY_F5:
        p.energy = MAX_ENERGY;
        return;
    case ALLEGRO_KEY_F9:
        p.god_mode = true;
        return;
    case ALLEGRO_KEY_F10:
        p.god_mode = false;
        return;
    case ALLEGRO_KEY_F11:
        p.lives = MAX_LIVES;
        return;
    case ALLEGRO_KEY_PGUP:  // end the level at once
        level->pills = 0;
        skip_level = true;
        done = true;
        return;
    default:
        for (const FORCE_KEY &f : force_keys)
            if (f.keycode == keycode)
                tool.force = f.kind;
        return;
    }
}

}  // namespace

double focus_lost_at;
bool trying_level;

void (*death_sequence)(int cplayer) = lose_life;

void show_death(int cplayer)
{
    end_unless_going_on(player_dies(cplayer));
}

void apply_cues()
{
    if (cues.caught) {
        cues.caught = false;
        death_sequence(cues.caught_player);
    }
    if (cues.level_over) {
        cues.level_over = false;
        done = true;
    }
    if (cues.chompa_pace > 0 && chompa_timer)
        al_set_timer_speed(chompa_timer, 1.0 / cues.chompa_pace);
    if (cues.ghost_pace > 0 && ghost_timer)
        al_set_timer_speed(ghost_timer, 1.0 / cues.ghost_pace);
    cues.chompa_pace = cues.ghost_pace = 0;
    if (cues.release_keys)
        for (bool &k : pressed_key)
            k = false;
    cues.release_keys = false;
    play_sound_cues();
}

void redraw_tick(int cplayer)
{
    const int64_t now = game_clock();
    // items appear and expire, and tool effects end when their time is up
    if (!chompa.dead && player[cplayer].bonus_level == 0) {
        const ITEM_SOUND sound = update_items(cplayer, now);
        cue_sound(sound.sound, sound.pan);
    }

    // the freeze is over once the last ghost has thawed
    if (tool_inuse[FREEZE]) {
        bool frozen = false;
        for (const GHOST &g : ghost)
            frozen |= g.frozen;
        if (!frozen)
            tool_inuse[FREEZE] = false;
    }

    // labels rise and fade only while Chompa lives
    if (!chompa.dead)
        for (int i = 0; i < MAX_POINTS; i++)
            advance_label(i, now);

    // the tick sound runs while a tool's time bar is shown; once it has stopped, normal speeds return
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
    } else {
        restore_speed();
    }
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
        if (!update_screen(cplayer))
            shut_down_and_exit(1);
        if (meter_on())
            draw_meter();
        draw_notice();
        meter_shown = meter;
        al_flip_display();
        frames++;
    }
    fps = frames / (al_get_time() - start_time);
}

int loop_way_out()
{
    if (game_over)
        return LOOP_ABANDON;
    return chompa.dead ? LOOP_DEAD : LOOP_DONE;
}

void show_banner(int cplayer)
{
    const PLAYER &p = player[cplayer];
    if (!update_screen(cplayer))
        shut_down_and_exit(1);
    if (p.bonus_level == 0)
        level_message(p.clevel, cplayer + 1, false);
    else
        level_message(p.bonus_level, cplayer + 1, true);
    draw_banner_extras(cplayer);
    al_flip_display();
}

void banner_key(int keycode, int cplayer)
{
    switch (direction_of(keycode, cplayer)) {
    case 2:  // left
        chompa.dx = -1;
        chompa.dy = 0;
        chompa.flip = 1;
        break;
    case 1:  // down
        chompa.dy = 1;
        chompa.dx = 0;
        chompa.rot = 1.57f;
        break;
    case 0:  // up
        chompa.dy = -1;
        chompa.dx = 0;
        chompa.rot = -1.57f;
        break;
    default:  // right, or any other key: the level-start heading
        break;
    }
}

void play_key_down(int keycode, int cplayer)
{
    switch (control_of_key(controls, cplayer, keycode)) {
    case CONTROL_UP:
    case CONTROL_DOWN:
    case CONTROL_LEFT:
    case CONTROL_RIGHT:
        play_input.direction = direction_of(keycode, cplayer);
        break;
    case CONTROL_RUN:
        run_key(true, cplayer);
        break;
    case CONTROL_MENU:
        in_game_menu(cplayer);
        break;
    case CONTROL_PAUSE:
        pause_play(PAUSE_KEY, cplayer);
        break;
    case CONTROL_SCREENSHOT:
        play_sound(sfx_camera, 0.0f);
        draw_to_read(cplayer);
        if (meter_on())
            draw_meter();  // the picture as the player sees it
        draw_notice();
        a5_screenshot("Screenshots/Vantor");
        break;
    case CONTROL_FIRE:  // fire is held, not pressed: the step looks at it
        break;
    default:
        if (volume_step(keycode) != 0)
            change_volume(pressed_key[ALLEGRO_KEY_LSHIFT] || pressed_key[ALLEGRO_KEY_RSHIFT], volume_step(keycode));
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
}

// The player's pad went away: whatever it held (a way, the run) is let go, and play waits for the
// player under the pause.
void pad_gone(int cplayer)
{
    let_go_every_key(cplayer);
    pause_play(PAUSE_PAD, cplayer);
}

void play_event(const ALLEGRO_EVENT &queued, int cplayer)
{
    ALLEGRO_EVENT ev = queued;
    pad_event_as_key(&ev, PAD_AS_PLAY_KEYS, cplayer);  // a pad reads as the player's keys
    if (follow_resize(ev)) {
        frame_invalidate();
        return;
    }
    if (window_mode_key(ev)) {
        stop_game_timers();
        if (!switch_window_mode())
            shut_down_and_exit(1);
        display_made_again(cplayer);
        start_game_timers();
        return;
    }
    switch (ev.type) {
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
        shut_down_and_exit(0);
    case ALLEGRO_EVENT_KEY_DOWN:
        play_key_down(ev.keyboard.keycode, cplayer);
        return;
    case ALLEGRO_EVENT_KEY_UP:
        play_key_up(ev.keyboard.keycode, cplayer);
        return;
    case ALLEGRO_EVENT_TIMER:
        if (ev.timer.source == chompa_timer) {
            play_input.fire = control_held(CONTROL_FIRE, cplayer);
            chompa_step(cplayer, play_input, game_clock());
        } else if (ev.timer.source == ghost_timer)
            ghost_step(cplayer, game_clock());
        else if (ev.timer.source == redraw_timer) {
            redraw_tick(cplayer);
            redraw = true;
        }
        apply_cues();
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

int frame_loop(int cplayer)
{
    // Escape on the banner opens the in-game menu, as in play; Resume comes back to the banner
    for (;;) {
        stop_game_timers();
        // the player's menu key does what Escape does
        const WAIT_END end = wait_for_keypress(0.0);
        end_unless_going_on(wait_outcome(end));
        const bool escape = end == WAIT_ESCAPE ||
                            (event.type == ALLEGRO_EVENT_KEY_UP &&
                             key_does(controls, cplayer, CONTROL_MENU, event.keyboard.keycode));
        start_game_timers();
        if (window_mode_key(event)) {
            // the banner again, on the display made anew
            display_made_again(cplayer);
            show_banner(cplayer);
            continue;
        }
        if (!escape)
            break;
        if (!update_screen(cplayer))
            shut_down_and_exit(1);
        in_game_menu(cplayer);
        if (game_over)
            return LOOP_ABANDON;
        show_banner(cplayer);
    }
    banner_news[0] = '\0';  // said once, on the banner just left
    if (event.type == ALLEGRO_EVENT_KEY_UP) {
        banner_key(event.keyboard.keycode, cplayer);
        if (!update_screen(cplayer))
            shut_down_and_exit(1);
    }

    for (bool &k : pressed_key)
        k = false;
    keys_as_they_are(cplayer);  // no run is left over from an earlier attempt
    start_time = al_get_time();
    pitch = 1.0f / level->pills;
    done = false;
    just_teleported = false;
    play_input.direction = -1;
    backplay = 0;
    focus_lost_at = 0.0;
    frame_invalidate();  // the banner, a menu or a death was drawn over the play screen

    while (!done && !chompa.dead) {
        // Sleep until something happens; every event already queued is handled before the next
        // frame, even after one of them has ended play, so no step is ever lost under load.
        if (!redraw && al_wait_for_event_timed(event_queue, &event, 0.1f))
            play_event(event, cplayer);
        while (al_get_next_event(event_queue, &event))
            play_event(event, cplayer);
        // every tick's rules have run with its event; the frame is drawn only when it would
        // show something new
        if (redraw) {
            draw_tick(cplayer, false);
            redraw = false;
        }
        // A player who turned to another window finds the game waiting. The focus handed over
        // and back at once (as when a window is made anew and given the keys) is no turning away.
        if (focus_lost_at != 0.0 && al_get_time() - focus_lost_at >= FOCUS_GRACE && !done && !chompa.dead) {
            focus_lost_at = 0.0;
            pause_play(PAUSE_FOCUS, cplayer);
        }
    }
    // what follows a cleared level draws over the last play picture
    if (!chompa.dead)
        draw_to_read(cplayer);
    return loop_way_out();
}
