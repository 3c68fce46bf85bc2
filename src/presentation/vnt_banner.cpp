#include "vnt_banner.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "a5_scale_screen.h"
#include "vnt_display.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_pump.h"
#include "vnt_sound.h"

static const float BOX_RADIUS = 15.0f;    // corner radius of both boxes
static const float BOX_OUTLINE = 4.0f;    // outline thickness of both boxes
static const int BOX_SHADOW = 13;         // the box's shadow lies this far right and down
static const int TEXT_SHADOW = 10;        // a text's shadow lies this far right (and down on the banner)

// Dark enough that the texts keep their contrast over any part of the maze, a red ghost included.
static ALLEGRO_COLOR box_fill() { return al_map_rgba_f(0.0f, 0.0f, 0.1f, 0.85f); }
static ALLEGRO_COLOR title_colour() { return al_map_rgb_f(1.0f, 0.85f, 0.0f); }
static ALLEGRO_COLOR box_outline() { return al_map_rgb_f(0.25f, 0.25f, 1.0f); }
// Shadows are plain black at reduced alpha (colours are premultiplied, so black stays 0, 0, 0).
static ALLEGRO_COLOR shadow_fill() { return al_map_rgba_f(0.0f, 0.0f, 0.0f, 0.4f); }
static ALLEGRO_COLOR shadow_outline() { return al_map_rgba_f(0.0f, 0.0f, 0.0f, 0.2f); }
static ALLEGRO_COLOR shadow_text() { return al_map_rgba_f(0.0f, 0.0f, 0.0f, 0.5f); }

static void draw_box(float x1, float y1, float x2, float y2, ALLEGRO_COLOR fill, ALLEGRO_COLOR outline)
{
    al_draw_filled_rounded_rectangle(x1, y1, x2, y2, BOX_RADIUS, BOX_RADIUS, fill);
    al_draw_rounded_rectangle(x1, y1, x2, y2, BOX_RADIUS, BOX_RADIUS, outline, BOX_OUTLINE);
}

void level_message(int levelnum, int cplayer, bool bonus_level)
{
    char ready[64];
    char title[64];
    std::snprintf(ready, sizeof ready, "GET READY PLAYER %d", cplayer);
    if (bonus_level)
        std::snprintf(title, sizeof title, "BONUS LEVEL!");
    else
        std::snprintf(title, sizeof title, "LEVEL %d", levelnum);

    int tw = al_get_text_width(font_verdana_bmp, ready);
    int th = al_get_font_ascent(font_verdana_bmp);
    int half = tw / 2;
    float left = 388 - half, top = 293 - th, right = 412 + half, bottom = 315 + 2 * th;

    if (setting.shadows) {
        draw_box(left + BOX_SHADOW, top + BOX_SHADOW, right + BOX_SHADOW, bottom + BOX_SHADOW, shadow_fill(),
                 shadow_outline());
        float x = 400 + TEXT_SHADOW;
        al_draw_text(font_verdana_bmp, shadow_text(), x, 300 + TEXT_SHADOW - th, ALLEGRO_ALIGN_CENTRE, title);
        al_draw_text(font_verdana_bmp, shadow_text(), x, 300 + TEXT_SHADOW, ALLEGRO_ALIGN_CENTRE, ready);
        al_draw_text(font_verdana_bmp, shadow_text(), x, 300 + TEXT_SHADOW + th, ALLEGRO_ALIGN_CENTRE,
                     "PRESS ANY KEY");
    }

    draw_box(left, top, right, bottom, box_fill(), box_outline());
    al_draw_text(font_verdana_bmp, title_colour(), 400, 300 - th, ALLEGRO_ALIGN_CENTRE, title);
    al_draw_text(font_verdana_bmp, al_map_rgb_f(1.0f, 1.0f, 1.0f), 400, 300, ALLEGRO_ALIGN_CENTRE, ready);
    al_draw_text(font_verdana_bmp, al_map_rgb_f(1.0f, 1.0f, 1.0f), 400, 300 + th, ALLEGRO_ALIGN_CENTRE,
                 "PRESS ANY KEY");
}

OUTCOME message(const char *text_message)
{
    // one line per '\n', the last line just above the hint
    std::vector<std::string> lines;
    for (const char *p = text_message;;) {
        const char *end = std::strchr(p, '\n');
        lines.emplace_back(p, end ? (size_t)(end - p) : std::strlen(p));
        if (!end)
            break;
        p = end + 1;
    }
    const int n = (int)lines.size();
    int tw = 0;
    for (const std::string &line : lines)
        tw = std::max(tw, al_get_text_width(font_verdana_bmp, line.c_str()));
    int th = al_get_font_ascent(font_verdana_bmp);
    int half = tw / 2;
    float left = 388 - half, top = 293 - n * th, right = 412 + half, bottom = 307 + th;

    al_set_target_backbuffer(game_display);

    // The prompt always has its shadow, whatever the shadow setting says.
    draw_box(left + BOX_SHADOW, top + BOX_SHADOW, right + BOX_SHADOW, bottom + BOX_SHADOW, shadow_fill(),
             shadow_outline());
    for (int i = 0; i < n; i++)
        al_draw_text(font_verdana_bmp, shadow_text(), 400 + TEXT_SHADOW, 300 + BOX_SHADOW - (n - i) * th,
                     ALLEGRO_ALIGN_CENTRE, lines[i].c_str());
    al_draw_text(font_verdana_bmp, shadow_text(), 400 + TEXT_SHADOW, 300 + BOX_SHADOW, ALLEGRO_ALIGN_CENTRE,
                 "(click / press key)");

    draw_box(left, top, right, bottom, box_fill(), box_outline());
    for (int i = 0; i < n; i++)
        al_draw_text(font_verdana_bmp, al_map_rgb_f(0.0f, 1.0f, 0.0f), 400, 300 - (n - i) * th, ALLEGRO_ALIGN_CENTRE,
                     lines[i].c_str());
    // Components above 1.0 saturate: a pale cyan.
    al_draw_text(font_verdana_bmp, al_map_rgb_f(0.5f, 5.0f, 5.0f), 400, 300, ALLEGRO_ALIGN_CENTRE,
                 "(click / press key)");

    al_flip_display();
    return wait_outcome(wait_for_keypress(0));
}

static const char *const CONFIRM_HINT = "Y = YES      N = NO";
static const char *const CONFIRM_CHOICES[2] = {"YES", "NO"};

void confirm_choice_area(const char *question, int which, float *x1, float *y1, float *x2, float *y2)
{
    const int th = al_get_font_ascent(font_verdana_bmp);
    const int w = al_get_text_width(font_verdana_bmp, "YES") + 24;
    const float cx = which == 0 ? 400 - 50 : 400 + 50;
    (void)question;
    *x1 = cx - w / 2.0f;
    *x2 = cx + w / 2.0f;
    *y1 = 300 + th + 8;
    *y2 = 300 + 2 * th + 16;
}

static void draw_confirm(const char *question, void (*below)(void *), void *below_data)
{
    const int th = al_get_font_ascent(font_verdana_bmp);
    int tw = al_get_text_width(font_verdana_bmp, question);
    if (al_get_text_width(font_verdana_bmp, CONFIRM_HINT) > tw)
        tw = al_get_text_width(font_verdana_bmp, CONFIRM_HINT);
    const int half = tw / 2;
    const float left = 388 - half, top = 293 - th, right = 412 + half, bottom = 323 + 2 * th;

    al_set_target_backbuffer(game_display);
    if (below)
        below(below_data);
    draw_box(left + BOX_SHADOW, top + BOX_SHADOW, right + BOX_SHADOW, bottom + BOX_SHADOW, shadow_fill(),
             shadow_outline());
    // nearly opaque: a question is read, not glanced at, and the table behind must not mix in
    draw_box(left, top, right, bottom, al_map_rgba_f(0.0f, 0.0f, 0.08f, 0.85f), box_outline());
    al_draw_text(font_verdana_bmp, al_map_rgb_f(1.0f, 1.0f, 0.0f), 400, 300 - th, ALLEGRO_ALIGN_CENTRE, question);
    al_draw_text(font_verdana_bmp, al_map_rgb_f(0.5f, 5.0f, 5.0f), 400, 300, ALLEGRO_ALIGN_CENTRE, CONFIRM_HINT);
    for (int i = 0; i < 2; i++) {
        float x1, y1, x2, y2;
        confirm_choice_area(question, i, &x1, &y1, &x2, &y2);
        al_draw_rounded_rectangle(x1, y1, x2, y2, 6, 6, box_outline(), 2);
        al_draw_text(font_verdana_bmp, al_map_rgb_f(1.0f, 1.0f, 1.0f), (x1 + x2) / 2, y1 + 4, ALLEGRO_ALIGN_CENTRE,
                     CONFIRM_CHOICES[i]);
    }
    al_flip_display();
}

namespace {

// The question box on the event pump.
struct QUESTION_BOX {
    const char *question;
    bool *yes;
    void (*below)(void *);
    void *below_data;
};

void question_draw(void *data)
{
    const QUESTION_BOX &q = *(QUESTION_BOX *)data;
    draw_confirm(q.question, q.below, q.below_data);
}

SCREEN_RESULT question_changed(void *data, bool, const ALLEGRO_EVENT &)
{
    question_draw(data);
    return screen_go_on();
}

SCREEN_RESULT question_event(void *data, ALLEGRO_EVENT &ev)
{
    const QUESTION_BOX &q = *(QUESTION_BOX *)data;
    switch (ev.type) {
    case ALLEGRO_EVENT_KEY_UP:  // on release, so that the key is not left for the screen below
        if (ev.keyboard.keycode == ALLEGRO_KEY_Y) {
            *q.yes = true;
            return screen_done();
        }
        if (ev.keyboard.keycode == ALLEGRO_KEY_N || ev.keyboard.keycode == ALLEGRO_KEY_ESCAPE)
            return screen_done();
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_UP: {
        // from display pixels to the logical 800 x 600 screen
        const float mx = (ev.mouse.x - offset_x) / scale_x;
        const float my = (ev.mouse.y - offset_y) / scale_y;
        for (int i = 0; i < 2; i++) {
            float x1, y1, x2, y2;
            confirm_choice_area(q.question, i, &x1, &y1, &x2, &y2);
            if (mx >= x1 && mx <= x2 && my >= y1 && my <= y2) {
                *q.yes = i == 0;
                return screen_done();
            }
        }
        break;
    }
    case ALLEGRO_EVENT_DISPLAY_SWITCH_IN:
    case ALLEGRO_EVENT_DISPLAY_FOUND:
        question_draw(data);
        break;
    default:
        break;
    }
    return screen_go_on();
}

}  // namespace

OUTCOME confirm(const char *question, bool *yes, void (*below)(void *), void *below_data)
{
    *yes = false;
    if (drop_input())
        return OUTCOME_CLOSED;
    QUESTION_BOX box{question, yes, below, below_data};
    question_draw(&box);
    SCREEN screen{};
    screen.data = &box;
    screen.event = question_event;
    screen.draw = question_draw;
    screen.display_changed = question_changed;
    return screen_outcome(run_screen(screen));
}

bool drop_input()
{
    bool close = false;
    while (al_get_next_event(event_queue, &event))
        close = close || event.type == ALLEGRO_EVENT_DISPLAY_CLOSE;
    return close;
}

bool rest_unless_closed(double seconds)
{
    const double end = al_get_time() + seconds;
    for (;;) {
        if (event_queue && drop_input())
            return true;
        const double left = end - al_get_time();
        if (left <= 0)
            return false;
        al_rest(std::min(left, 0.02));
    }
}

OUTCOME wait_outcome(WAIT_END end)
{
    switch (end) {
    case WAIT_CLOSED:
        return OUTCOME_CLOSED;
    case WAIT_BROKEN:
        return OUTCOME_BROKEN;
    default:
        return OUTCOME_GO_ON;
    }
}

namespace {

// The wait for the player on the event pump.
struct KEY_WAIT {
    double wait_time;
    double start;                     // the time-out counts from here
    bool held[ALLEGRO_KEY_MAX] = {};  // down since before the wait
    ALLEGRO_EVENT last = {};          // the event that ended it
};

SCREEN_RESULT key_wait_event(void *data, ALLEGRO_EVENT &ev)
{
    KEY_WAIT &w = *(KEY_WAIT *)data;
    w.last = ev;
    switch (ev.type) {
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
        return screen_closed();
    case ALLEGRO_EVENT_TIMER:
        // The time-out is measured on timer ticks: the 500 Hz redraw timer keeps it exact.
        if (w.wait_time != 0.0 && al_get_time() - w.start >= w.wait_time)
            return screen_done(WAIT_TIMED_OUT);
        break;
    case ALLEGRO_EVENT_KEY_DOWN:
        if (ev.keyboard.keycode > 0 && ev.keyboard.keycode < ALLEGRO_KEY_MAX)
            w.held[ev.keyboard.keycode] = false;
        break;
    case ALLEGRO_EVENT_KEY_UP:
        if (ev.keyboard.keycode > 0 && ev.keyboard.keycode < ALLEGRO_KEY_MAX && w.held[ev.keyboard.keycode]) {
            w.held[ev.keyboard.keycode] = false;
            break;
        }
        return screen_done(ev.keyboard.keycode == ALLEGRO_KEY_ESCAPE ? WAIT_ESCAPE : WAIT_KEY);
    case ALLEGRO_EVENT_MOUSE_AXES:
        w.start = al_get_time();
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
        return screen_done(WAIT_KEY);
    default:
        break;
    }
    return screen_go_on();
}

// A resized window keeps the picture shown; after Alt+Enter the wait ends, and the screen that
// follows draws itself on the new display.
SCREEN_RESULT key_wait_changed(void *data, bool made_again, const ALLEGRO_EVENT &ev)
{
    KEY_WAIT &w = *(KEY_WAIT *)data;
    if (!made_again)
        return screen_go_on();
    w.last = ev;
    return screen_done(WAIT_KEY);
}

// The player is there: the time-out counts again.
void key_wait_shot(void *data)
{
    ((KEY_WAIT *)data)->start = al_get_time();
}

}  // namespace

WAIT_END wait_for_keypress(double wait_time, ALLEGRO_EVENT *ended)
{
    KEY_WAIT w;
    w.wait_time = wait_time;
    w.start = al_get_time();
    // Input from before the wait, such as the release of the key that led here, must not end it.
    // A close request is the exception: the window's close button pressed during an animation
    // still ends the program.
    if (drop_input())
        return WAIT_CLOSED;
    frames = 0;
    // A key held down since before the wait (the player's Return from the screen before, still
    // down while the level was set up) is let go without ending it.
    if (al_is_keyboard_installed()) {
        ALLEGRO_KEYBOARD_STATE keys;
        al_get_keyboard_state(&keys);
        for (int k = 1; k < ALLEGRO_KEY_MAX; k++)
            w.held[k] = al_key_down(&keys, k);
    }
    SCREEN screen{};
    screen.data = &w;
    screen.event = key_wait_event;
    screen.display_changed = key_wait_changed;
    screen.screenshot_taken = key_wait_shot;  // the picture on show is the wait's
    const SCREEN_RESULT r = run_screen(screen);
    event = w.last;
    if (ended)
        *ended = w.last;
    switch (r.end) {
    case SCREEN_CLOSED:
        return WAIT_CLOSED;
    case SCREEN_BROKEN:
        return WAIT_BROKEN;
    default:
        return (WAIT_END)r.value;
    }
}

void draw_pause(const char *word, const char *hint)
{
    // the maze stays in view, dimmed, so that the player sees where everyone stood
    al_draw_filled_rectangle(0, 0, WIDTH, HEIGHT, al_map_rgba_f(0.0f, 0.0f, 0.0f, 0.6f));
    const int big = al_get_font_line_height(font_amaze);
    const float top = 300 - big / 2;
    if (setting.shadows)
        al_draw_text(font_amaze, shadow_text(), 400 + TEXT_SHADOW, top + TEXT_SHADOW, ALLEGRO_ALIGN_CENTRE, word);
    al_draw_text(font_amaze, title_colour(), 400, top, ALLEGRO_ALIGN_CENTRE, word);
    if (hint && *hint)
        al_draw_text(font_verdana_bmp, al_map_rgb_f(1.0f, 1.0f, 1.0f), 400, top + big + 8, ALLEGRO_ALIGN_CENTRE,
                     hint);
}

void draw_level_meter(const char *label, int tenths)
{
    const int th = al_get_font_line_height(font_verdana_bmp);
    const float left = 300, right = 500, top = 60, bottom = top + th + 34;
    draw_box(left, top, right, bottom, box_fill(), box_outline());
    al_draw_textf(font_verdana_bmp, al_map_rgb_f(1.0f, 1.0f, 1.0f), 400, top + 8, ALLEGRO_ALIGN_CENTRE, "%s %d",
                  label, tenths);
    // ten cells, lit up to the level
    const float cell = 16, gap = 2, x0 = 400 - 5 * (cell + gap) + gap / 2, y0 = top + th + 14;
    for (int i = 0; i < 10; i++) {
        const float x = x0 + i * (cell + gap);
        if (i < tenths)
            al_draw_filled_rectangle(x, y0, x + cell, y0 + 10, title_colour());
        else
            al_draw_rectangle(x + 0.5f, y0 + 0.5f, x + cell - 0.5f, y0 + 9.5f, box_outline(), 1);
    }
}
