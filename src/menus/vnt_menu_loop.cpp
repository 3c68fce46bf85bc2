// The one event loop of the button screens.
#include "vnt_menu_loop.h"

#include <cstdio>

#include "vnt_main.h"
#include "vnt_notice.h"
#include "vnt_pump.h"
#include "vnt_sound.h"

// Runs a button screen on the event pump. menu_event passes each event to the screen's handlers,
// which only change button states, the selection and flags, and ask for a picture through the
// shared setting.redraw. menu_tick then draws if asked, and menu_ends turns the flags into the
// result that run_menu hands its caller. A choice marked `done` therefore ends the loop only after
// its last look has been drawn, while `leave`, `closed` and `broken` end it without another
// picture.
void MENU_SCREEN::play(ALLEGRO_SAMPLE *sample) const
{
    play_sound(sample);
}

// The flags are only ever added to, so a later good outcome cannot undo an earlier close or
// failure.
bool MENU_SCREEN::goes_on(OUTCOME outcome)
{
    closed = closed || outcome == OUTCOME_CLOSED;
    broken = broken || outcome == OUTCOME_BROKEN;
    return outcome == OUTCOME_GO_ON;
}

void MENU_SCREEN::mouse_down(ALLEGRO_MOUSE_STATE &mouse)
{
    for (int i = 0; i < count; i++) {
        if (check_button(&buttons[i], &mouse)) {
            // Cleared before the new state is set: when the pressed button is already the
            // selection, it must end up as 2, not 0.
            buttons[selection].state = 0;
            selection = i;
            buttons[i].state = 2;
            setting.redraw = true;
            play(enter_sound);
        }
    }
}

// The selection counts, not the button first pressed: a press dragged onto another button chooses
// that one, because mouse_move has moved the selection there.
void MENU_SCREEN::mouse_up(ALLEGRO_MOUSE_STATE &mouse)
{
    setting.redraw = true;
    if (check_button(&buttons[selection], &mouse)) {
        buttons[selection].state = 1;
        choose(selection);
        if (leave || closed || broken)
            return;
    }
    for (int i = 0; i < count; i++)
        setting.redraw |= check_button(&buttons[i], &mouse);
}

// A pointer over no button leaves the selection alone, so the keys carry on from the last button
// it touched.
void MENU_SCREEN::mouse_move(ALLEGRO_MOUSE_STATE &mouse)
{
    for (int i = 0; i < count; i++) {
        const bool over = check_button(&buttons[i], &mouse);
        if (over && i != selection) {
            buttons[selection].old_state = 1;
            buttons[selection].state = 0;
            selection = i;
            buttons[i].old_state = 0;
            buttons[i].state = 1;
            setting.redraw = true;
            play(select_sound);
        } else if (i == selection && buttons[i].state == 1 && buttons[i].old_state == 0) {
            // the pointer has just come back onto the selection
            setting.redraw = true;
            play(select_sound);
        }
    }
}

int MENU_SCREEN::focus_key(int keycode) const
{
    switch (keycode) {
    case ALLEGRO_KEY_S:
    case ALLEGRO_KEY_PAD_2:
    case ALLEGRO_KEY_DOWN:
        return 1;
    case ALLEGRO_KEY_W:
    case ALLEGRO_KEY_PAD_8:
    case ALLEGRO_KEY_UP:
        return -1;
    default:
        return 0;
    }
}

void MENU_SCREEN::move_focus(int step)
{
    buttons[selection].state = 0;
    // Adding count keeps the remainder from going negative. With nine buttons, up from 0 gives (0
    // - 1 + 9) % 9 = 8, and down from 8 gives 18 % 9 = 0.
    selection = (selection + step + count) % count;
    buttons[selection].state = 1;
    setting.redraw = true;
    play(select_sound);
}

void MENU_SCREEN::enter_down()
{
    buttons[selection].state = 2;
    setting.redraw = true;
    play(enter_sound);
}

void MENU_SCREEN::enter_up()
{
    buttons[selection].state = 1;
    setting.redraw = true;
    // Called last, since the action may open another page or set the flags that end the loop.
    choose(selection);
}

namespace {

bool is_enter(int keycode)
{
    return keycode == ALLEGRO_KEY_ENTER || keycode == ALLEGRO_KEY_PAD_ENTER;
}

void display_event(MENU_SCREEN &s, const ALLEGRO_EVENT &ev)
{
    switch (ev.type) {
    case ALLEGRO_EVENT_DISPLAY_SWITCH_IN:
        std::printf("%sDisplay Switched In\n", s.log_prefix);
        setting.redraw = true;
        break;
    case ALLEGRO_EVENT_DISPLAY_SWITCH_OUT:
        std::printf("%sDisplay Switched Out\n", s.log_prefix);
        break;
    case ALLEGRO_EVENT_DISPLAY_FOUND:
        std::printf("%sDisplay Switched Found\n", s.log_prefix);
        setting.redraw = true;
        break;
    case ALLEGRO_EVENT_DISPLAY_LOST:
        std::printf("%sDisplay Switched Lost\n", s.log_prefix);
        break;
    case ALLEGRO_EVENT_DISPLAY_EXPOSE:
        setting.redraw = true;
        break;
    default:
        break;
    }
}

void own_event(MENU_SCREEN &s, const ALLEGRO_EVENT &ev)
{
    ALLEGRO_MOUSE_STATE mouse;
    switch (ev.type) {
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
        std::printf("Close button detected.\n");
        s.closed = true;
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
        al_get_mouse_state(&mouse);
        s.mouse_down(mouse);
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
        al_get_mouse_state(&mouse);
        s.mouse_up(mouse);
        break;
    case ALLEGRO_EVENT_MOUSE_AXES:
        al_get_mouse_state(&mouse);
        s.mouse_move(mouse);
        break;
    // A held key sends its repeats as KEY_CHAR, which is not handled here, so holding an arrow
    // moves the focus one button only.
    case ALLEGRO_EVENT_KEY_DOWN: {
        const int key = ev.keyboard.keycode;
        // The focus is asked first: a key that focus_key claims never reaches the Escape, Enter or
        // other-key handlers.
        if (const int step = s.focus_key(key))
            s.move_focus(step);
        else if (key == ALLEGRO_KEY_ESCAPE)
            s.escape_down();
        else if (is_enter(key))
            s.enter_down();
        else
            s.other_key_down(key);
        break;
    }
    case ALLEGRO_EVENT_KEY_UP:
        if (is_enter(ev.keyboard.keycode))
            s.enter_up();
        else if (ev.keyboard.keycode == ALLEGRO_KEY_ESCAPE)
            s.escape_up();
        break;
    default:
        display_event(s, ev);
        break;
    }
}

}  // namespace

namespace {

// One run of a button screen on the pump.
struct MENU_RUN {
    MENU_SCREEN &s;
    bool finished = false;                // the look that `done` asked for is drawn
    bool notice_was_on = notice_on();
};

// A failure outranks a closed window, and both outrank a choice. `done` is not looked at here,
// only `finished`.
SCREEN_RESULT menu_ends(MENU_SCREEN &s, bool finished)
{
    if (s.broken)
        return screen_broken();
    if (s.closed)
        return screen_closed();
    if (finished || s.leave)
        return screen_done(MENU_DONE);
    return screen_go_on();
}

SCREEN_RESULT menu_tick(void *data)
{
    MENU_RUN &run = *(MENU_RUN *)data;
    MENU_SCREEN &s = run.s;
    // a notice that has had its time goes with a picture drawn afresh
    const bool notice_now = notice_on();
    setting.redraw = setting.redraw || (run.notice_was_on && !notice_now);
    run.notice_was_on = notice_now;
    if (setting.redraw && !s.closed && !s.broken && !s.leave) {
        // Cleared before drawing, so that a request made during draw survives until the next tick.
        setting.redraw = false;
        s.draw();
        // MAIN_SCREEN::draw flips by itself, so a notice laid over its picture needs a flip of its
        // own to be seen.
        if (notice_on()) {
            draw_notice();
            al_flip_display();
        }
        // Setting `done` without a redraw request would not end the loop; mouse_up and enter_up
        // make that request before they call choose.
        run.finished = s.done;
    }
    return menu_ends(s, run.finished);
}

SCREEN_RESULT menu_event(void *data, ALLEGRO_EVENT &ev)
{
    MENU_SCREEN &s = ((MENU_RUN *)data)->s;
    // The close event is never offered to takes_first, so no screen can swallow it.
    if (ev.type != ALLEGRO_EVENT_DISPLAY_CLOSE && s.takes_first(ev)) {
        setting.redraw = true;
        return screen_go_on();
    }
    s.before_event();
    own_event(s, ev);
    s.after_event();
    return screen_go_on();  // the tick says whether the screen is over, once it is drawn
}

SCREEN_RESULT menu_display_changed(void *data, bool made_again, const ALLEGRO_EVENT &)
{
    MENU_SCREEN &s = ((MENU_RUN *)data)->s;
    if (made_again)
        s.display_switched();
    setting.redraw = true;
    return screen_go_on();
}

}  // namespace

MENU_END run_menu(MENU_SCREEN &s)
{
    setting.redraw = true;
    // Lives on this stack frame; the handlers reach it through screen.data, which holds good until
    // run_screen returns.
    MENU_RUN run{s};
    SCREEN screen{};
    screen.data = &run;
    screen.event = menu_event;
    screen.tick = menu_tick;
    // F12 saves the picture on show: the tick draws every change before the next event is read
    screen.display_changed = menu_display_changed;
    const SCREEN_RESULT r = run_screen(screen);
    switch (r.end) {
    case SCREEN_BROKEN:
        return MENU_BROKEN;
    case SCREEN_CLOSED:
        // Keeps the flag in step with the return value, however the close was reported.
        s.closed = true;
        return MENU_CLOSED;
    default:
        return MENU_DONE;
    }
}
