// The one event pump of the game.
#include "vnt_pump.h"

#include "a5_screenshot.h"
#include "vnt_display.h"
#include "vnt_media.h"
#include "vnt_screen_event.h"
#include "vnt_sound.h"

namespace {

const int MAX_SCREENS = 16;  // deeper than any screen opens over another
SCREEN *stack[MAX_SCREENS];
int depth = 0;

// The key whose press took the last screenshot on a screen that takes it on the press: its
// release is the screenshot's too.
int shot_key = 0;

bool is_screenshot_key(SCREEN &s, int keycode)
{
    return s.screenshot_key ? s.screenshot_key(s.data, keycode) : keycode == ALLEGRO_KEY_F12;
}

// The screenshot key: the picture is taken on its release (on its press where the screen says so),
// and the rest of the key's events are the screenshot's too. True when the event was that key's.
bool screenshot_event(SCREEN &s, const ALLEGRO_EVENT &ev)
{
    if (ev.type != ALLEGRO_EVENT_KEY_DOWN && ev.type != ALLEGRO_EVENT_KEY_CHAR && ev.type != ALLEGRO_EVENT_KEY_UP)
        return false;
    const int key = ev.keyboard.keycode;
    if (ev.type == ALLEGRO_EVENT_KEY_UP && key == shot_key && shot_key != 0) {
        shot_key = 0;
        return true;
    }
    if (!is_screenshot_key(s, key))
        return false;
    if (ev.type == (s.shot_on_press ? ALLEGRO_EVENT_KEY_DOWN : ALLEGRO_EVENT_KEY_UP)) {
        shot_key = s.shot_on_press ? key : 0;
        take_screenshot(s);
    }
    return true;
}

SCREEN_RESULT changed(SCREEN &s, bool made_again, const ALLEGRO_EVENT &ev)
{
    return s.display_changed ? s.display_changed(s.data, made_again, ev) : screen_go_on();
}

// One event: first what holds on every screen, then the screen's own.
SCREEN_RESULT dispatch(SCREEN &s, ALLEGRO_EVENT &ev)
{
    if (s.raw && s.raw(s.data)) {
        if (follow_resize(ev))
            return changed(s, false, ev);
    } else {
        switch (screen_event(&ev, s.pad_keys, s.pad_player)) {
        case SCREEN_EVENT_OWN:
            break;
        case SCREEN_EVENT_TAKEN:
            return screen_go_on();
        case SCREEN_EVENT_RESIZED:
            return changed(s, false, ev);
        case SCREEN_EVENT_SWITCHED:
            // every picture was loaded anew: the screens below take theirs again too, so that
            // each is whole when the one over it ends
            for (int i = 0; i < depth - 1 && i < MAX_SCREENS; i++)
                changed(*stack[i], true, ev);
            return changed(s, true, ev);
        case SCREEN_EVENT_BROKEN:
            return screen_broken();
        }
        if (screenshot_event(s, ev))
            return screen_go_on();
    }
    const SCREEN_RESULT r = s.event(s.data, ev);
    if (ev.type == ALLEGRO_EVENT_DISPLAY_CLOSE)
        return screen_closed();  // the close button ends every screen, up to the program
    return r;
}

}  // namespace

SCREEN_RESULT screen_result(OUTCOME outcome)
{
    switch (outcome) {
    case OUTCOME_CLOSED:
        return screen_closed();
    case OUTCOME_BROKEN:
        return screen_broken();
    default:
        return screen_go_on();
    }
}

OUTCOME screen_outcome(SCREEN_RESULT result)
{
    switch (result.end) {
    case SCREEN_CLOSED:
        return OUTCOME_CLOSED;
    case SCREEN_BROKEN:
        return OUTCOME_BROKEN;
    default:
        return OUTCOME_GO_ON;
    }
}

int screen_depth()
{
    return depth;
}

SCREEN *screen_at(int at)
{
    return at >= 0 && at < depth ? stack[at] : nullptr;
}

void take_screenshot(SCREEN &s)
{
    play_sound(sfx_camera);
    if (s.draw)
        s.draw(s.data);
    a5_screenshot("Screenshots/Vantor");
    if (s.screenshot_taken)
        s.screenshot_taken(s.data);
}

SCREEN_RESULT run_screen(SCREEN &s)
{
    if (depth < MAX_SCREENS)
        stack[depth] = &s;
    depth++;
    SCREEN_RESULT r = screen_go_on();
    for (;;) {
        if (s.tick)
            r = s.tick(s.data);
        if (r.end != SCREEN_GO_ON)
            break;
        ALLEGRO_EVENT ev;
        const double wait = s.wait_left ? s.wait_left(s.data) : s.wait > 0.0 ? s.wait : -1.0;
        if (wait >= 0.0) {
            if (wait == 0.0 || !al_wait_for_event_timed(event_queue, &ev, (float)wait))
                continue;
        } else {
            al_wait_for_event(event_queue, &ev);
        }
        r = dispatch(s, ev);
        // A closed window or a failure stops the draining: nothing more is for this screen.
        while (s.drain && (r.end == SCREEN_GO_ON || r.end == SCREEN_DONE) && al_get_next_event(event_queue, &ev)) {
            const SCREEN_RESULT next = dispatch(s, ev);
            if (r.end == SCREEN_GO_ON || next.end == SCREEN_CLOSED || next.end == SCREEN_BROKEN)
                r = next;
        }
        if (r.end != SCREEN_GO_ON)
            break;
    }
    depth--;
    return r;
}
