#include "vnt_attract.h"

#include <allegro5/allegro_font.h>
#include <cstdio>

#include "vnt_banner.h"
#include "vnt_callout.h"
#include "vnt_captions.h"
#include "vnt_catalogue.h"
#include "vnt_collision.h"
#include "vnt_demo.h"
#include "vnt_display.h"
#include "vnt_draw.h"
#include "vnt_flow.h"
#include "vnt_ghosts.h"
#include "vnt_hiscore.h"
#include "vnt_init.h"
#include "vnt_loop.h"
#include "vnt_play.h"
#include "vnt_sound.h"
#include "vnt_sound_cues.h"
#include "vnt_media.h"
#include "vnt_notice.h"
#include "vnt_tools.h"
#include "vnt_play_control.h"
#include "vnt_pump.h"

namespace {

// A catch or the skull ends the demo where the game would play the death.
void demo_caught(int) {}

// What the path search asks of the demo's Chompa: a way, never the run or the gun.
PLAY_INPUT demo_input = NO_INPUT;

// The demo's line over the top of the maze, where the game's own labels never go.
void draw_demo_line()
{
    const char *text = "DEMO  -  PRESS ANY KEY";
    const float y = 40;
    const ALLEGRO_COLOR rim = al_map_rgb(0, 0, 0);
    for (int dy = -2; dy <= 2; dy += 2)
        for (int dx = -2; dx <= 2; dx += 2)
            if (dx || dy)
                al_draw_text(font_verdana, rim, 400 + dx, y + dy, ALLEGRO_ALIGN_CENTRE, text);
    al_draw_text(font_verdana, al_map_rgb_f(1.0f, 0.85f, 0.0f), 400, y, ALLEGRO_ALIGN_CENTRE, text);
}

}  // namespace

void demo_begin(DEMO_SAVE &saved)
{
    for (int i = 0; i < 4; i++)
        saved.players[i] = player[i];
    saved.level = level;
    saved.hiscore = hiscore;
    saved.players_in_game = players_in_game;
    saved.game_loaded = game_loaded;
    saved.done = done;
    saved.game_over = game_over;
    saved.setting = setting;
    saved.death = death_sequence;

    init_player();
    init_variables();
    PLAYER &p = player[0];
    p.lives = p.oldlives = 3;
    p.clevel = 1;
    level = &p.level;
    players_in_game = 1;
    game_over = false;
    done = false;
    hiscore = 0;
    // the demo is seen, not heard: the title music plays on
    setting.sound_on = false;
    death_sequence = demo_caught;
}

void demo_place(int64_t now)
{
    start_paces();
    place_actors(0, now);
    chompa.dead = false;
    demo_input = NO_INPUT;
    redraw = true;
    just_teleported = false;
    backplay = 0;
    for (bool &k : pressed_key)
        k = false;
    clear_callouts();
}

void demo_chompa_step(int64_t now)
{
    if (chompa.x % TILE_SIZE == TILE_SIZE / 2 && chompa.y % TILE_SIZE == TILE_SIZE / 2) {
        const MAP at = {(uint8_t)(chompa.x / TILE_SIZE), (uint8_t)(chompa.y / TILE_SIZE)};
        const int way = demo_direction(level, at);
        if (way >= 0)
            demo_input.direction = way;
    }
    chompa_step(0, demo_input, now);
}

bool demo_over()
{
    return done || chompa.dead;
}

void demo_end(const DEMO_SAVE &saved)
{
    for (int i = 0; i < 4; i++)
        player[i] = saved.players[i];
    level = saved.level;
    hiscore = saved.hiscore;
    players_in_game = saved.players_in_game;
    game_loaded = saved.game_loaded;
    done = saved.done;
    game_over = saved.game_over;
    // the display is the one thing of the settings the player may change during the demo: a
    // resized window keeps its size (and is written at the end)
    const SETTING shown = setting;
    setting = saved.setting;
    setting.w = shown.w;
    setting.h = shown.h;
    setting.window_w = shown.window_w;
    setting.window_h = shown.window_h;
    death_sequence = saved.death;
    chompa.dead = false;
    skip_level = false;
    for (bool &t : tool_inuse)
        t = false;
    clear_callouts();
}

namespace {

// The demo on the event pump.
struct ATTRACT {
    int64_t start;  // the game clock when the demo began
    bool over = false;
    bool broken = false;  // a picture could not be drawn (told already)
};

void draw_attract(void *)
{
    if (!update_screen(0))
        return;
    draw_demo_line();
    draw_notice();
}

SCREEN_RESULT attract_event(void *data, ALLEGRO_EVENT &ev)
{
    ATTRACT &a = *(ATTRACT *)data;
    switch (ev.type) {
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
        return screen_closed();
    case ALLEGRO_EVENT_KEY_UP:
    case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
        // on the release, so that the key or click is not left for the menu
        a.over = true;
        break;
    case ALLEGRO_EVENT_TIMER:
        if (ev.timer.source == redraw_timer) {
            play_step_cues = nullptr;  // the demo is seen, not heard
            drive_clock(0, demo_chompa_step);
        }
        break;
    case ALLEGRO_EVENT_DISPLAY_EXPOSE:
    case ALLEGRO_EVENT_DISPLAY_RESIZE:
    case ALLEGRO_EVENT_DISPLAY_SWITCH_IN:
        frame_invalidate();
        break;
    default:
        break;
    }
    // a caught Chompa starts again from its start cell, on the maze as it is: the demo shows
    // the game until the player comes back or the minute is up
    if (chompa.dead && !done) {
        player[0].dead = false;
        demo_place(game_clock());
        frame_invalidate();
    }
    if (demo_over() || game_clock() - a.start >= DEMO_LENGTH)
        a.over = true;
    if (!a.over && redraw && al_is_event_queue_empty(event_queue)) {
        redraw = false;
        if (frame_changed(0)) {
            if (!update_screen(0))
                return screen_broken();
            draw_demo_line();
            draw_notice();
            al_flip_display();
        }
    }
    return a.over ? screen_done() : screen_go_on();
}

SCREEN_RESULT attract_changed(void *, bool made_again, const ALLEGRO_EVENT &)
{
    if (made_again)
        display_made_again(0);
    frame_invalidate();
    return screen_go_on();
}

}  // namespace

OUTCOME run_attract()
{
    std::printf("Attract mode: a demo plays.\n");
    DEMO_SAVE saved;
    demo_begin(saved);
    if (!choose_level_file(0)) {
        demo_end(saved);
        return OUTCOME_BROKEN;
    }
    reset_clock(TIMER_SPEED, TIMER_SPEED);
    start_game_timers();
    ATTRACT a;
    a.start = game_clock();
    demo_place(a.start);
    hiscore = get_hiscore(setting.difficulty, 0);  // the status bar shows the table's best, as in a game
    draw_map(0);
    frame_invalidate();
    if (drop_input()) {
        demo_end(saved);
        return OUTCOME_CLOSED;
    }

    SCREEN screen{};
    screen.data = &a;
    screen.event = attract_event;
    screen.draw = draw_attract;  // a picture of the demo, as anywhere else in the game
    screen.screenshot_taken = [](void *) { frame_invalidate(); };
    screen.display_changed = attract_changed;
    const OUTCOME outcome = screen_outcome(run_screen(screen));
    if (outcome != OUTCOME_GO_ON) {
        demo_end(saved);
        return outcome;
    }
    stop_background_sound();
    demo_end(saved);
    frame_invalidate();
    std::printf("Attract mode: the demo is over.\n");
    return OUTCOME_GO_ON;
}
