/*
 * Turns what game pads do into key events for the game's queue. A listener thread reads raw
 * joystick events from a queue of its own, pad_event converts them into key changes through
 * per-key counts shared by the pads, and send emits those from a user event source registered with
 * the game's queue. The game's side starts and stops the listener and sets the mode, which the
 * listener reads at each event. start_pads comes first, and stop_pads waits until the thread has
 * ended.
 */
#include "vnt_pad.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

const ALLEGRO_EVENT_TYPE PAD_GONE_EVENT = ALLEGRO_GET_EVENT_TYPE('V', 'P', 'A', 'D');

// ---------------------------------------------------------------- from pad input to keys

PAD_LAYOUT pad_layout(int sticks, const int *axes, const bool *digital, int buttons)
{
    PAD_LAYOUT l;
    // Cut before the loop, so that axes and digital are read for at most PAD_STICKS entries and
    // not at all for a negative count.
    l.sticks = std::clamp(sticks, 0, PAD_STICKS);
    l.buttons = std::clamp(buttons, 0, PAD_BUTTONS);
    // A d-pad does not use up the one place for an analogue stick. Sticks with 2 analogue, 1
    // analogue, 2 analogue and 2 digital axes come out as steers, runs, ignored, steers.
    bool analogue_steers = false;
    for (int s = 0; s < l.sticks; s++) {
        if (axes[s] >= 2 && digital[s]) {
            l.use[s] = STICK_STEERS;
        } else if (axes[s] >= 2 && !analogue_steers) {
            l.use[s] = STICK_STEERS;
            analogue_steers = true;
        } else if (axes[s] == 1) {
            l.use[s] = STICK_RUNS;
        } else {
            l.use[s] = STICK_IGNORED;
        }
    }
    return l;
}

namespace {

// The key a button presses, or 0.
int button_key(int button, PAD_MODE mode)
{
    if (mode == PAD_PLAY) {
        switch (button) {
        case 0:
            return ALLEGRO_KEY_SPACE;   // fire
        case 1:
        case 4:
        case 5:
            return ALLEGRO_KEY_LCTRL;   // run
        case 6:
            return ALLEGRO_KEY_ESCAPE;  // Back: the in-game menu
        case 7:
            return ALLEGRO_KEY_P;       // Start: pause
        default:
            return 0;
        }
    }
    switch (button) {
    case 0:
    case 7:
        return ALLEGRO_KEY_ENTER;
    case 1:
    case 6:
        return ALLEGRO_KEY_ESCAPE;
    default:
        return 0;
    }
}

// The arrow key an axis pushed to `pos` holds down, or 0 inside the dead zone.
int axis_key(int axis, float pos)
{
    // Both comparisons are strict, so a push of exactly 0.5 either way already counts.
    if (pos > -PAD_DEAD_ZONE && pos < PAD_DEAD_ZONE)
        return 0;
    if (axis == 0)
        return pos > 0 ? ALLEGRO_KEY_RIGHT : ALLEGRO_KEY_LEFT;
    return pos > 0 ? ALLEGRO_KEY_DOWN : ALLEGRO_KEY_UP;
}

// Counts one more input on the key and reports a press only for the first. Key 0, an input holding
// nothing, falls out at the range test, which also keeps the index inside held.
void press(PAD_KEYS &keys, int key, std::vector<KEY_CHANGE> &out)
{
    if (key > 0 && key < ALLEGRO_KEY_MAX && keys.held[key]++ == 0)
        out.push_back({key, true});
}

// The reverse of press: with the d-pad and the stick both on Right the count is 2; the first to
// let go makes it 1 and reports nothing, the second makes it 0 and reports the release.
void let_go(PAD_KEYS &keys, int key, std::vector<KEY_CHANGE> &out)
{
    if (key > 0 && key < ALLEGRO_KEY_MAX && keys.held[key] > 0 && --keys.held[key] == 0)
        out.push_back({key, false});
}

// The input that held `held` now holds `now`.
void change(PAD_KEYS &keys, int &held, int now, std::vector<KEY_CHANGE> &out)
{
    // A moving axis sends many events with the same result; without this return each could report
    // a release and a new press.
    if (held == now)
        return;
    // The old key goes up before the new one goes down: a stick swung from right to left gives
    // Right up, then Left down.
    let_go(keys, held, out);
    held = now;
    press(keys, held, out);
}

}  // namespace

void pad_event(PAD_STATE &pad, PAD_KEYS &keys, const ALLEGRO_EVENT &ev, PAD_MODE mode,
               std::vector<KEY_CHANGE> &out)
{
    switch (ev.type) {
    case ALLEGRO_EVENT_JOYSTICK_AXIS: {
        const int s = ev.joystick.stick, a = ev.joystick.axis;
        if (s < 0 || s >= pad.layout.sticks || a < 0)
            return;
        const float pos = ev.joystick.pos;
        if (pad.layout.use[s] == STICK_STEERS && a < 2)
            change(keys, pad.axis_key[s][a], axis_key(a, pos), out);
        else if (pad.layout.use[s] == STICK_RUNS && a == 0)
            change(keys, pad.run_key[s], pos >= PAD_DEAD_ZONE ? ALLEGRO_KEY_LCTRL : 0, out);
        return;
    }
    case ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN: {
        const int b = ev.joystick.button;
        if (b >= 0 && b < pad.layout.buttons)
            change(keys, pad.button_key[b], button_key(b, mode), out);
        return;
    }
    case ALLEGRO_EVENT_JOYSTICK_BUTTON_UP: {
        // the key the button pressed goes up, whatever the mode is now
        const int b = ev.joystick.button;
        if (b >= 0 && b < pad.layout.buttons)
            change(keys, pad.button_key[b], 0, out);
        return;
    }
    default:
        return;
    }
}

void pad_let_go(PAD_STATE &pad, PAD_KEYS &keys, std::vector<KEY_CHANGE> &out)
{
    // Goes over the full arrays, not the layout's counts: unused entries hold 0, for which change
    // returns at once. A second call finds zeros everywhere and reports nothing.
    for (int s = 0; s < PAD_STICKS; s++) {
        change(keys, pad.axis_key[s][0], 0, out);
        change(keys, pad.axis_key[s][1], 0, out);
        change(keys, pad.run_key[s], 0, out);
    }
    for (int &k : pad.button_key)
        change(keys, k, 0, out);
}

// ---------------------------------------------------------------- the pads of this machine
// A thread of its own listens to the pads and hands their keys to the game's queue as key events,
// so that the game's many waits for input need to know nothing of pads.

namespace {

struct PLUGGED {
    ALLEGRO_JOYSTICK *joystick;
    PAD_STATE state;
};

ALLEGRO_THREAD *listener;
// Raw joystick events arrive here, apart from the game's queue, which is given the finished key
// events through pad_source.
ALLEGRO_EVENT_QUEUE *pad_queue;
ALLEGRO_EVENT_SOURCE pad_source;
// The source is set up once and kept through stop_pads, so a later start_pads uses it again.
bool pad_source_made;
// Atomic because set_pad_mode writes it from outside the listener thread that reads it.
std::atomic<int> mode{PAD_MENUS};
std::vector<PLUGGED> plugged;  // only the listener touches it once it runs
PAD_KEYS keys;

PAD_LAYOUT layout_of(ALLEGRO_JOYSTICK *j)
{
    int axes[PAD_STICKS] = {};
    bool digital[PAD_STICKS] = {};
    const int sticks = std::min(al_get_joystick_num_sticks(j), PAD_STICKS);
    for (int s = 0; s < sticks; s++) {
        axes[s] = al_get_joystick_num_axes(j, s);
        digital[s] = (al_get_joystick_stick_flags(j, s) & ALLEGRO_JOYFLAG_DIGITAL) != 0;
    }
    return pad_layout(sticks, axes, digital, al_get_joystick_num_buttons(j));
}

void send(const std::vector<KEY_CHANGE> &changes)
{
    for (const KEY_CHANGE &c : changes) {
        // Fields other than type, time and key code stay zero, and no KEY_CHAR event follows a
        // press.
        ALLEGRO_EVENT e = {};
        e.keyboard.type = c.down ? ALLEGRO_EVENT_KEY_DOWN : ALLEGRO_EVENT_KEY_UP;
        e.keyboard.timestamp = al_get_time();
        e.keyboard.keycode = c.keycode;
        al_emit_user_event(&pad_source, &e, nullptr);
    }
}

// The pads plugged in now: gone ones let their keys go, new ones are taken in.
void take_stock(bool at_start)
{
    std::vector<KEY_CHANGE> changes;
    bool gone = false;
    // The loop head has no increment: erase already returns the next element, and stepping on from
    // there would skip a pad.
    for (auto it = plugged.begin(); it != plugged.end();) {
        if (al_get_joystick_active(it->joystick)) {
            ++it;
            continue;
        }
        pad_let_go(it->state, keys, changes);
        std::printf("Game pad unplugged.\n");
        gone = true;
        it = plugged.erase(it);
    }
    for (int i = 0; i < al_get_num_joysticks(); i++) {
        ALLEGRO_JOYSTICK *j = al_get_joystick(i);
        if (!j || std::any_of(plugged.begin(), plugged.end(), [j](const PLUGGED &p) { return p.joystick == j; }))
            continue;
        PLUGGED p = {j, {}};
        p.state.layout = layout_of(j);
        const char *name = al_get_joystick_name(j);
        std::printf("Game pad %s: %s (%d sticks, %d buttons).\n", at_start ? "found" : "plugged in",
                    name ? name : "no name", p.state.layout.sticks, p.state.layout.buttons);
        plugged.push_back(p);
    }
    // The releases go out before PAD_GONE_EVENT, so the game has the keys up by the time it learns
    // that the pad went.
    send(changes);
    if (gone && mode.load() == PAD_PLAY) {
        ALLEGRO_EVENT e = {};
        e.user.type = PAD_GONE_EVENT;
        e.user.timestamp = al_get_time();
        al_emit_user_event(&pad_source, &e, nullptr);
    }
}

void *listen(ALLEGRO_THREAD *thread, void *)
{
    // Takes in pads that were plugged in before the start, which need not announce themselves with
    // a configuration event.
    take_stock(true);
    while (!al_get_thread_should_stop(thread)) {
        ALLEGRO_EVENT ev;
        // The wait ends after a tenth of a second even without input, so that a request to stop is
        // noticed while the pads are idle.
        if (!al_wait_for_event_timed(pad_queue, &ev, 0.1f))
            continue;
        if (ev.type == ALLEGRO_EVENT_JOYSTICK_CONFIGURATION) {
            // Allegro keeps its old list of joysticks until this call, so it must come before
            // take_stock.
            al_reconfigure_joysticks();
            take_stock(false);
            continue;
        }
        for (PLUGGED &p : plugged) {
            if (p.joystick != ev.joystick.id)
                continue;
            std::vector<KEY_CHANGE> changes;
            pad_event(p.state, keys, ev, (PAD_MODE)mode.load(), changes);
            send(changes);
        }
    }
    std::vector<KEY_CHANGE> changes;
    for (PLUGGED &p : plugged)
        pad_let_go(p.state, keys, changes);
    send(changes);
    plugged.clear();
    return nullptr;
}

}  // namespace

void start_pads(ALLEGRO_EVENT_QUEUE *queue)
{
    if (listener || !queue || !al_install_joystick())
        return;
    pad_queue = al_create_event_queue();
    if (!pad_queue)
        return;
    al_register_event_source(pad_queue, al_get_joystick_event_source());
    if (!pad_source_made) {
        al_init_user_event_source(&pad_source);
        pad_source_made = true;
    }
    al_register_event_source(queue, &pad_source);
    listener = al_create_thread(listen, nullptr);
    if (!listener) {
        al_destroy_event_queue(pad_queue);
        pad_queue = nullptr;
        return;
    }
    // An Allegro thread does not run until it is started, so listen begins with its queue and
    // source ready.
    al_start_thread(listener);
}

void set_pad_mode(PAD_MODE m) { mode.store(m); }

PAD_MODE pad_mode() { return (PAD_MODE)mode.load(); }

void stop_pads()
{
    if (!listener)
        return;
    // The thread goes before pad_queue because it waits on that queue. It emits its last releases
    // while ending, so the game's queue must still exist to receive them.
    al_destroy_thread(listener);  // asks it to stop and waits for it
    listener = nullptr;
    al_destroy_event_queue(pad_queue);
    pad_queue = nullptr;
}
