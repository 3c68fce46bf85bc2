// Watching a replay on the play screen: the rules play the recording back (vnt_replay.h) at the
// pace of real time times the chosen speed, and the game draws and sounds what they do.
#include "vnt_watch.h"

#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "vnt_banner.h"
#include "vnt_collision.h"
#include "vnt_controls.h"
#include "vnt_display.h"
#include "vnt_draw.h"
#include "vnt_file.h"
#include "vnt_game_menu.h"
#include "vnt_init.h"
#include "vnt_level_file.h"
#include "vnt_loop.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_notice.h"
#include "vnt_play_control.h"
#include "vnt_pump.h"
#include "vnt_play.h"
#include "vnt_replay.h"
#include "vnt_sound.h"
#include "vnt_sound_cues.h"
#include "vnt_tools.h"
#include "vnt_attract.h"
#include "vnt_hiscore.h"

int64_t watch_pause_at = -1;

namespace {

const double BANNER_SECONDS = 1.5;  // a level's banner stands this long at x1
const double FOCUS_GRACE = 0.5;     // as in play: the focus handed over and back at once is no leaving
const double MAX_GAP = 0.25;        // real seconds a heartbeat may make up (a stall is not played at once)
const int MAX_SPEED = 8;

// Everything of the game that a replay's playback sets for itself.
struct KEPT {
    PLAYER players[4];
    LEVEL *level;
    uint32_t hiscore;
    int players_in_game;
    bool game_loaded, done, game_over;
    RANDOM_SOURCE saved_random;  // a loaded game's generator, for the game it begins
    SETTING setting;
    int pak_levels, custom_levels, highest, bonus_levels;
    void (*death)(int cplayer);
    bool (*load)(int cplayer);
    bool (*read_save)(const uint8_t *bytes, size_t size, std::string &why);
};

void keep(KEPT &k)
{
    for (int i = 0; i < 4; i++)
        k.players[i] = player[i];
    k.level = level;
    k.hiscore = hiscore;
    k.players_in_game = players_in_game;
    k.game_loaded = game_loaded;
    k.saved_random = saved_random;
    k.done = done;
    k.game_over = game_over;
    k.setting = setting;
    k.pak_levels = pak_level_count;
    k.custom_levels = custom_level_count;
    k.highest = highest_level;
    k.bonus_levels = bonus_level_count;
    k.death = death_sequence;
    k.load = load_level;
    k.read_save = read_replay_save;
}

void put_back(const KEPT &k)
{
    for (int i = 0; i < 4; i++)
        player[i] = k.players[i];
    level = k.level;
    hiscore = k.hiscore;
    players_in_game = k.players_in_game;
    game_loaded = k.game_loaded;
    saved_random = k.saved_random;
    done = k.done;
    game_over = k.game_over;
    // the display is the one setting the player may change while watching (a window resized)
    const SETTING shown = setting;
    setting = k.setting;
    setting.w = shown.w;
    setting.h = shown.h;
    setting.window_w = shown.window_w;
    setting.window_h = shown.window_h;
    pak_level_count = k.pak_levels;
    custom_level_count = k.custom_levels;
    highest_level = k.highest;
    bonus_level_count = k.bonus_levels;
    death_sequence = k.death;
    load_level = k.load;
    read_replay_save = k.read_save;
    chompa.dead = false;
    skip_level = false;
    for (bool &t : tool_inuse)
        t = false;
}

// Where watching stands.
struct WATCH {
    const REPLAY *r = nullptr;
    const char *name = "";
    PLAYBACK pb;
    int speed = 1;
    bool paused = false;
    bool jumping = false;       // Page Down: played unseen and unheard up to the next level start
    bool left = false;
    double heartbeat_at = 0.0;  // al_get_time() of the last heartbeat
    double owed = 0.0;          // clock units of real time not yet played
    double focus_lost_at = 0.0;
    bool demo = false;          // the title's demo: any key leaves
    OUTCOME ended = OUTCOME_GO_ON;  // a closed window or a failure stopped watching (and `left` is set)
    void (*cues)() = nullptr;  // the game's sounds of a step
    KEPT kept;
};

WATCH *watching;  // the one being watched, for the death sequence's hook

LEVEL_READ read_level(LEVEL *lp, const char *name, bool custom)
{
    switch (load_level_file(lp, name, custom)) {
    case LEVEL_FILE_OK:
        return LEVEL_READ_OK;
    case LEVEL_FILE_MISSING:
        return LEVEL_READ_MISSING;
    default:
        return LEVEL_READ_DAMAGED;
    }
}

// A level file that is missing or damaged stops the replay with its reason instead of the game's
// error box.
bool load_watched_level(int cplayer)
{
    char failed[LEVEL_NAME_SIZE];
    return choose_level(cplayer, read_level, nullptr, failed) == LEVEL_READ_OK;
}

bool read_saved(const uint8_t *bytes, size_t size, std::string &why)
{
    return decode_savegame(bytes, size, &player[0], why, nullptr, &saved_random);
}

// While jumping, a caught Chompa loses its life without the death sequence.
void watched_death(int cplayer)
{
    if (watching && watching->jumping)
        lose_life(cplayer);
    else
        watching->kept.death(cplayer);
}

void outlined(float x, float y, int align, ALLEGRO_COLOR colour, const char *text)
{
    const ALLEGRO_COLOR rim = al_map_rgb(0, 0, 0);
    for (int dy = -2; dy <= 2; dy += 2)
        for (int dx = -2; dx <= 2; dx += 2)
            if (dx || dy)
                al_draw_text(font_verdana, rim, x + dx, y + dy, align, text);
    al_draw_text(font_verdana, colour, x, y, align, text);
}

// The mark, the name, the speed and the progress line over the top of the maze.
void draw_watch_marks(const WATCH &w)
{
    const ALLEGRO_COLOR gold = al_map_rgb_f(1.0f, 0.85f, 0.0f);
    const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
    if (w.demo) {
        outlined(400, 40, ALLEGRO_ALIGN_CENTRE, gold, "DEMO  -  PRESS ANY KEY");
        return;
    }
    outlined(60, 34, ALLEGRO_ALIGN_LEFT, gold, "REPLAY");
    if (w.name[0])
        outlined(400, 34, ALLEGRO_ALIGN_CENTRE, white, w.name);
    char speed[32];
    if (w.paused)
        std::snprintf(speed, sizeof speed, "PAUSED");
    else
        std::snprintf(speed, sizeof speed, "x%d", w.speed);
    outlined(740, 34, ALLEGRO_ALIGN_RIGHT, gold, speed);
    const double end = w.r->end_instant > 0 ? (double)w.r->end_instant : 1.0;
    double part = (double)game_time.now / end;
    part = part < 0.0 ? 0.0 : part > 1.0 ? 1.0 : part;
    const float x0 = 60, x1 = 740, y = 62;
    al_draw_filled_rectangle(x0 - 1, y - 1, x1 + 1, y + 5, al_map_rgb(0, 0, 0));
    al_draw_filled_rectangle(x0, y, x1, y + 4, al_map_rgb(70, 70, 70));
    al_draw_filled_rectangle(x0, y, x0 + (float)((x1 - x0) * part), y + 4, gold);
}

// Stops watching for the program's sake: a closed window or a failure (told already).
void end_watching(WATCH &w, OUTCOME outcome)
{
    w.ended = outcome;
    w.left = true;
}

// Draws the screen (`show`: and shows it).
void draw_watch(WATCH &w, bool banner, bool show = true)
{
    if (!update_screen(w.pb.cplayer)) {
        end_watching(w, OUTCOME_BROKEN);
        return;
    }
    if (banner) {
        const PLAYER &p = player[w.pb.cplayer];
        if (p.bonus_level == 0)
            level_message(p.clevel, w.pb.cplayer + 1, false);
        else
            level_message(p.bonus_level, w.pb.cplayer + 1, true);
    }
    draw_watch_marks(w);
    draw_notice();
    if (show)
        al_flip_display();
}

void pause_watch(WATCH &w, bool paused)
{
    if (w.paused == paused)
        return;
    w.paused = paused;
    if (paused) {
        stop_background_sound();
        if (sample_id_on) {
            al_stop_sample(&sample_id);
            sample_id_on = false;
        }
    }
    w.heartbeat_at = al_get_time();
    w.owed = 0.0;
    frame_invalidate();
}

// One event while watching, after the pump's handler of every screen: the watching keys, the
// window's own events; a heartbeat is returned for the caller to play.
bool watch_event(WATCH &w, const ALLEGRO_EVENT &ev)
{
    if (w.left)
        return false;  // nothing more is for this replay
    if (w.demo && (ev.type == ALLEGRO_EVENT_KEY_UP || ev.type == ALLEGRO_EVENT_MOUSE_BUTTON_UP)) {
        // on the release, so that the key or click is not left for the menu
        w.left = true;
        return false;
    }
    switch (ev.type) {
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
        end_watching(w, OUTCOME_CLOSED);
        return false;
    case ALLEGRO_EVENT_KEY_DOWN:
        if (w.demo)
            return false;
        switch (ev.keyboard.keycode) {
        case ALLEGRO_KEY_ESCAPE:
            w.left = true;
            break;
        case ALLEGRO_KEY_P:
        case ALLEGRO_KEY_SPACE:
            pause_watch(w, !w.paused);
            break;
        case ALLEGRO_KEY_RIGHT:
            if (w.speed < MAX_SPEED)
                w.speed *= 2;
            frame_invalidate();
            break;
        case ALLEGRO_KEY_LEFT:
            if (w.speed > 1)
                w.speed /= 2;
            frame_invalidate();
            break;
        case ALLEGRO_KEY_PGDN:
            w.jumping = true;
            break;
        default:
            break;
        }
        return false;
    case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
        w.left = true;
        return false;
    case ALLEGRO_EVENT_TIMER:
        return ev.timer.source == redraw_timer;
    case ALLEGRO_EVENT_DISPLAY_SWITCH_OUT:
        if (w.focus_lost_at == 0.0)
            w.focus_lost_at = al_get_time();
        frame_invalidate();
        return false;
    case ALLEGRO_EVENT_DISPLAY_SWITCH_IN:
        w.focus_lost_at = 0.0;
        frame_invalidate();
        return false;
    case ALLEGRO_EVENT_DISPLAY_EXPOSE:
    case ALLEGRO_EVENT_DISPLAY_RESIZE:
        frame_invalidate();
        return false;
    default:
        return false;
    }
}

// What the banner and the play share on the pump: the screenshot key and its picture, the display.
bool watch_shot_key(void *data, int keycode)
{
    (void)data;
    return key_does(controls, 0, CONTROL_SCREENSHOT, keycode);
}

void watch_shot_taken(void *data)
{
    ((WATCH *)data)->heartbeat_at = al_get_time();  // the time the picture took is not played
}

SCREEN_RESULT watch_changed(void *data, bool made_again, const ALLEGRO_EVENT &)
{
    WATCH &w = *(WATCH *)data;
    if (made_again) {
        display_made_again(w.pb.cplayer);
        w.heartbeat_at = al_get_time();
    } else {
        frame_invalidate();
    }
    return screen_go_on();
}

SCREEN watch_screen(WATCH &w)
{
    SCREEN screen{};
    screen.data = &w;
    screen.draw = [](void *data) { draw_watch(*(WATCH *)data, false, false); };
    screen.screenshot_key = watch_shot_key;
    screen.screenshot_taken = watch_shot_taken;
    screen.shot_on_press = true;
    screen.display_changed = watch_changed;
    screen.wait = 0.1;
    return screen;
}

// What a screen of the watch came to: the player left, the program's end, or on.
SCREEN_RESULT watch_goes(const WATCH &w)
{
    if (w.ended != OUTCOME_GO_ON)
        return screen_result(w.ended);
    return w.left ? screen_done(0) : screen_go_on();
}

// The clock instant that real time since the last heartbeat brings play to, at the chosen speed,
// never past the end of the recording nor the instant to pause at.
int64_t heartbeat_target(WATCH &w)
{
    const double now = al_get_time();
    double gap = now - w.heartbeat_at;
    w.heartbeat_at = now;
    if (gap < 0.0)
        gap = 0.0;
    if (gap > MAX_GAP)
        gap = MAX_GAP;
    int64_t target;
    if (w.jumping) {
        target = w.r->end_instant;
    } else {
        w.owed += gap * CLOCK_RATE * w.speed;
        const int64_t units = (int64_t)w.owed;
        w.owed -= (double)units;
        target = game_time.now + units;
    }
    if (target > w.r->end_instant)
        target = w.r->end_instant;
    if (watch_pause_at >= 0 && game_time.now < watch_pause_at && target >= watch_pause_at && !w.jumping)
        target = watch_pause_at;
    return target;
}

// The banner of a level start on the pump, for its time at the chosen speed.
struct WATCH_BANNER {
    WATCH &w;
    double shown = 0.0;
};

SCREEN_RESULT banner_event(void *data, ALLEGRO_EVENT &ev)
{
    WATCH_BANNER &b = *(WATCH_BANNER *)data;
    WATCH &w = b.w;
    if (watch_event(w, ev)) {
        const double now = al_get_time();
        if (!w.paused)
            b.shown += (now - w.heartbeat_at) * w.speed;
        w.heartbeat_at = now;
    }
    if (!w.left && al_is_event_queue_empty(event_queue))
        draw_watch(w, true);
    return screen_go_on();
}

SCREEN_RESULT banner_tick(void *data)
{
    WATCH_BANNER &b = *(WATCH_BANNER *)data;
    if (b.w.ended != OUTCOME_GO_ON || b.w.left)
        return watch_goes(b.w);
    return b.shown < BANNER_SECONDS && !b.w.jumping ? screen_go_on() : screen_done(1);
}

// Waits on the banner of a level start for its time at the chosen speed; false when the player left.
bool watch_banner(WATCH &w)
{
    if (w.jumping || w.demo)
        return true;
    w.heartbeat_at = al_get_time();
    frame_invalidate();
    draw_watch(w, true);
    WATCH_BANNER b{w};
    SCREEN screen = watch_screen(w);
    screen.data = &b;
    screen.draw = [](void *data) { draw_watch(((WATCH_BANNER *)data)->w, false, false); };
    screen.screenshot_taken = [](void *data) { watch_shot_taken(&((WATCH_BANNER *)data)->w); };
    screen.display_changed = [](void *data, bool made_again, const ALLEGRO_EVENT &ev) {
        return watch_changed(&((WATCH_BANNER *)data)->w, made_again, ev);
    };
    screen.event = banner_event;
    screen.tick = banner_tick;
    const SCREEN_RESULT r = run_screen(screen);
    if (r.end == SCREEN_CLOSED || r.end == SCREEN_BROKEN)
        end_watching(w, screen_outcome(r));
    return !w.left;
}

// The play of an attempt on the pump: every event waiting is taken, then the heartbeats play.
struct WATCH_PLAY {
    WATCH &w;
    bool beat = false;  // a heartbeat came with the events since the last tick
};

SCREEN_RESULT play_event(void *data, ALLEGRO_EVENT &ev)
{
    WATCH_PLAY &p = *(WATCH_PLAY *)data;
    p.beat = watch_event(p.w, ev) || p.beat;
    return screen_go_on();
}

SCREEN_RESULT play_tick(void *data)
{
    WATCH_PLAY &p = *(WATCH_PLAY *)data;
    WATCH &w = p.w;
    const bool beat = p.beat;
    p.beat = false;
    if (!w.pb.in_play || w.left)
        return w.left ? watch_goes(w) : screen_done(1);
    if (w.focus_lost_at != 0.0 && al_get_time() - w.focus_lost_at >= FOCUS_GRACE) {
        w.focus_lost_at = 0.0;
        pause_watch(w, true);
    }
    if (beat && !w.paused) {
        play_step_cues = w.jumping ? nullptr : w.cues;
        const int64_t target = heartbeat_target(w);
        const bool going = playback_advance(w.pb, target);
        if (!w.jumping)
            follow_tick_sound();
        if (!w.pb.why.empty())
            return screen_done(0);
        if (going && playback_at_end(w.pb))
            return screen_done(1);  // the recording stops here, in play
        if (going && watch_pause_at >= 0 && game_time.now == watch_pause_at) {
            pause_watch(w, true);
            std::printf("Replay paused at %.3f s.\n", game_time.now / (double)CLOCK_RATE);
        }
    }
    if (!w.jumping && (redraw || frame_changed(w.pb.cplayer))) {
        redraw = false;
        draw_watch(w, false);
    }
    if (w.left)
        return watch_goes(w);
    return w.pb.in_play ? screen_go_on() : screen_done(1);
}

// Plays the attempt under way until its play stops; false when the player left or the replay
// cannot go on (`pb.why`).
bool watch_play(WATCH &w)
{
    w.heartbeat_at = al_get_time();
    w.owed = 0.0;
    frame_invalidate();
    WATCH_PLAY p{w};
    SCREEN screen = watch_screen(w);
    screen.data = &p;
    screen.draw = [](void *data) { draw_watch(((WATCH_PLAY *)data)->w, false, false); };
    screen.screenshot_taken = [](void *data) { watch_shot_taken(&((WATCH_PLAY *)data)->w); };
    screen.display_changed = [](void *data, bool made_again, const ALLEGRO_EVENT &ev) {
        return watch_changed(&((WATCH_PLAY *)data)->w, made_again, ev);
    };
    screen.event = play_event;
    screen.tick = play_tick;
    screen.drain = true;
    const SCREEN_RESULT r = run_screen(screen);
    if (r.end == SCREEN_CLOSED || r.end == SCREEN_BROKEN)
        end_watching(w, screen_outcome(r));
    return r.end == SCREEN_DONE && r.value == 1 && !w.left;
}

}  // namespace

bool read_replay(const char *path, REPLAY &r, std::string &why)
{
    std::vector<uint8_t> bytes;
    char text[512];
    switch (read_player_file(path, REPLAY_MAX_BYTES, bytes)) {
    case READ_FILE_OK:
        break;
    case READ_FILE_MISSING:
        std::snprintf(text, sizeof text, "There is no replay \"%s\".", path);
        why = text;
        return false;
    case READ_FILE_UNREADABLE:
        std::snprintf(text, sizeof text, "The replay \"%s\" cannot be read.", path);
        why = text;
        return false;
    case READ_FILE_REFUSED:
        std::snprintf(text, sizeof text, "\"%s\" is not a replay file (not a regular file, or too large).", path);
        why = text;
        return false;
    }
    if (!decode_replay(bytes.data(), bytes.size(), r, why))
        return false;
    // the rules of another version may play the same input to another game; a scripted game
    // ("script": the test games, the title's demo) is made again from its script with the rules
    if (std::strcmp(r.game_version, VANTOR_VERSION) != 0 && std::strcmp(r.game_version, "script") != 0) {
        std::snprintf(text, sizeof text, "This replay was recorded by Vantor %.16s; this is Vantor %s.", r.game_version,
                      VANTOR_VERSION);
        why = text;
        return false;
    }
    return true;
}

WATCH_END watch_replay(const REPLAY &r, const char *name, std::string &why, bool demo)
{
    WATCH w;
    w.demo = demo;
    w.r = &r;
    w.name = name ? name : "";
    keep(w.kept);
    apply_cues();  // the game's sounds of a step, whatever a demo left
    w.cues = demo ? nullptr : play_step_cues;  // the demo is seen, not heard
    load_level = load_watched_level;
    read_replay_save = read_saved;
    death_sequence = watched_death;
    watching = &w;
    std::printf("Replay: %d player(s), %.1f s of play.\n", r.players, r.end_instant / (double)CLOCK_RATE);

    WATCH_END end = WATCH_OVER;
    if (!begin_playback(w.pb, r)) {
        end = WATCH_FAILED;
    } else {
        if (demo)
            setting.sound_on = false;  // nor the tool's tick
        al_hide_mouse_cursor(game_display);
        start_game_timers();
        while (!game_over) {
            if (playback_at_end(w.pb) && r.end_stage != STAGE_OVER && course_stage == r.end_stage)
                break;  // the recording was cut short here
            const int got = playback_begin_attempt(w.pb);
            if (got == ATTEMPT_FAILED) {
                end = WATCH_FAILED;
                break;
            }
            if (got == ATTEMPT_LOADED)
                w.jumping = false;  // Page Down stops at a level start
            draw_map(w.pb.cplayer);
            if (!w.pb.in_play)
                break;  // the recording stops on this banner
            if (!watch_banner(w) || !watch_play(w)) {
                end = w.left ? WATCH_LEFT : WATCH_FAILED;
                break;
            }
            if (w.pb.in_play)
                break;  // the recording stops in play
            stop_background_sound();
            if (sample_id_on) {
                al_stop_sample(&sample_id);
                sample_id_on = false;
            }
            playback_end_attempt(w.pb);
        }
    }
    if (end == WATCH_FAILED)
        why = w.pb.why.empty() ? std::string("This replay cannot be played.") : w.pb.why;
    stop_background_sound();
    if (sample_id_on) {
        al_stop_sample(&sample_id);
        sample_id_on = false;
    }
    watching = nullptr;
    put_back(w.kept);
    if (w.ended == OUTCOME_CLOSED)
        return WATCH_CLOSED;
    if (w.ended == OUTCOME_BROKEN)
        return WATCH_BROKEN;
    if (drop_input())
        return WATCH_CLOSED;
    frame_invalidate();
    std::printf("Replay: %s.\n", end == WATCH_OVER ? "over" : end == WATCH_LEFT ? "left" : why.c_str());
    return end;
}

namespace {

// The demo run of the data pack.
bool read_demo_run(REPLAY &r, std::string &why)
{
    ALLEGRO_FILE *f = al_fopen(DEMO_RUN, "rb");
    if (!f) {
        why = "The data pack has no demo run.";
        return false;
    }
    std::vector<uint8_t> bytes;
    const int64_t size = al_fsize(f);
    if (size > 0 && size <= (int64_t)REPLAY_MAX_BYTES) {
        bytes.resize((size_t)size);
        if (al_fread(f, bytes.data(), bytes.size()) != bytes.size())
            bytes.clear();
    }
    al_fclose(f);
    return decode_replay(bytes.data(), bytes.size(), r, why);
}

}  // namespace

OUTCOME run_title_demo()
{
    const int dif = setting.difficulty < 0 ? 0 : setting.difficulty > 2 ? 2 : setting.difficulty;
    REPLAY r;
    std::string why;
    std::string name;
    bool found = false;
    for (int place = 0; place < NUM_SCORES && !found; place++) {
        const HISCORES *e = hiscore_entry(dif, place);
        if (!e || e->level == 0)
            continue;
        char file[RUN_NAME_SIZE];
        entry_run_name(dif, *e, file);
        found = read_replay(file, r, why);
        if (found) {
            name = e->name ? al_cstr(e->name) : "";
            std::printf("Attract mode: a demo plays.\nThe demo is the run of entry %d of the table.\n", place + 1);
        }
    }
    if (!found && read_demo_run(r, why)) {
        found = true;
        std::printf("Attract mode: a demo plays.\nThe demo is the data pack's demo run.\n");
    }
    if (!found)
        return run_attract();
    const WATCH_END end = watch_replay(r, name.c_str(), why, true);
    if (end == WATCH_CLOSED)
        return OUTCOME_CLOSED;
    if (end == WATCH_BROKEN)
        return OUTCOME_BROKEN;
    if (end == WATCH_FAILED)
        std::printf("The demo run cannot be played: %s\n", why.c_str());
    std::printf("Attract mode: the demo is over.\n");
    return OUTCOME_GO_ON;
}
