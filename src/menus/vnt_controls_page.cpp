/*
 * Shows the keys and pad buttons held in the global `controls` and lets the player change them, on
 * a grid of places with one focus that keyboard and mouse share. The state is one CONTROLS_PAGE,
 * which controls_page_begin must fill before anything else uses it. run_screen passes events to
 * page_event, which turns them into calls that move the focus, start or end a wait for an answer,
 * write to `controls` and leave a message. Choosing a key or Pad place sets `waiting`, and the
 * next key or button is then taken as the answer. Handlers raise `redraw` and page_tick draws once
 * for them; `done` ends the page at the next tick.
 */
#include "vnt_controls_page.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <cstdio>
#include <cstring>
#include <string>

#include "a5_error.h"
#include "a5_scale_screen.h"
#include "vnt_gui.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_display.h"
#include "vnt_pad.h"
#include "vnt_pad_input.h"
#include "vnt_pump.h"
#include "vnt_sound.h"

namespace {

// The layout, which the page's background picture follows: rows of key places 28 high, their tops
// 36 apart from y 134; the two places of a row side by side, and the row's Pad place after them.
const int ROW_TOP = 134, ROW_PITCH = 36, PLACE_H = 28;
// One left edge per key slot. The first place ends at 226 + 140 = 366, which leaves 10 pixels
// before the second. If KEYS_PER_CONTROL grew without a new edge here, the extra place would land
// at x 0.
const int PLACE_X[KEYS_PER_CONTROL] = {226, 376};
const int PLACE_W = 140;
const int PAD_X = 530, PAD_W = 110;
const int LABEL_X = 118;
const int WHO_Y = 84;                         // the row of whose keys are shown
const int WHO_LEFT_X = 264, WHO_RIGHT_X = 464;  // its arrows (24 x 24)
// The middle of the space between the arrows: the left one ends at 264 + 24 = 288, the right one
// starts at 464, and (288 + 464) / 2 = 376.
const int WHO_TEXT_X = 376;
const int MESSAGE_Y = 472, HINT_Y = 498;
const int RESET_X = 86, BACK_X = 563, BUTTON_Y = 540;
const float FOCUS_GAP = 3.0f, FOCUS_LINE = 2.0f;
// Both the reach and the step of the loops in `rimmed`, so each runs over -2, 0 and 2.
const int RIM = 2;

// Indexed by control number, so the order must stay that of the controls in vnt_controls.h.
const char *const SHOWN_NAMES[NUM_CONTROLS] = {"Up", "Down", "Left", "Right", "Run",
                                               "Fire", "Pause", "Menu", "Screenshot"};

// The inverse of controls_page_place. With two keys to a control, control 4 and slot 1 give 1 + 4
// * 2 + 1 = 10.
int focus_of(int control, int slot)
{
    return FOCUS_FIRST_KEY + control * KEYS_PER_CONTROL + slot;
}

// The inverse of controls_page_pad_place; the Pad places are numbered after Reset and Back, not
// between the key places.
int pad_focus_of(int control)
{
    return FOCUS_FIRST_PAD + control;
}

// Sets the kind and the words of the message together, so that the colour always fits the text. A
// text too long for `message` is cut but still terminated, and going through "%s" keeps a percent
// sign in a name from being read as a format.
void say(CONTROLS_PAGE *p, PAGE_NOTE note, const std::string &text)
{
    p->note = note;
    std::snprintf(p->message, sizeof p->message, "%s", text.c_str());
}

// Player slots count from 0 but are shown from 1, so slot 2 reads " for player 3". The shared keys
// add nothing, and the sentence around it still reads well.
std::string whose(int who)
{
    return who == SHARED_KEYS ? std::string() : " for player " + std::to_string(who + 1);
}

void step_focus(CONTROLS_PAGE *p, int dx, int dy);

// The arrow keys' move; a message about the place left goes with the focus.
void move_focus(CONTROLS_PAGE *p, int dx, int dy)
{
    // The message goes only when the focus really moved. On the row of whose keys a sideways step
    // keeps the focus, and controls_page_turn clears the message itself.
    const int before = p->focus;
    step_focus(p, dx, dy);
    if (p->focus != before)
        say(p, NOTE_NONE, "");
}

// A row's places from left to right are its two keys and its Pad place; Left and Right go round
// them, Up and Down keep to a column, from whose keys down to Reset (the Pad column to Back).
void step_focus(CONTROLS_PAGE *p, int dx, int dy)
{
    // Both tests leave their outputs alone when they say no, and no focus passes both, so they can
    // share `control`.
    int control = 0, slot = KEYS_PER_CONTROL;
    const bool place = controls_page_place(p->focus, &control, &slot);
    const bool pad_place = controls_page_pad_place(p->focus, &control);
    // A sideways step stays in its row: it turns to another player on the top row, goes round
    // three columns in the grid, and in the bottom row swaps Reset and Back whichever way it goes.
    if (dx != 0) {
        if (p->focus == FOCUS_WHO)
            controls_page_turn(p, dx);
        else if (place || pad_place) {
            // Columns 0 and 1 are the keys, column 2 the Pad. Adding 3 before the remainder keeps
            // it from going negative: Left from column 0 gives 0 - 1 + 3 = 2, the Pad, and Right
            // from the Pad gives 2 + 1 + 3 = 6, so 6 % 3 = 0.
            const int column = (pad_place ? KEYS_PER_CONTROL : slot) + dx + KEYS_PER_CONTROL + 1;
            const int to = column % (KEYS_PER_CONTROL + 1);
            p->focus = to == KEYS_PER_CONTROL ? pad_focus_of(control) : focus_of(control, to);
        } else
            p->focus = p->focus == FOCUS_RESET ? FOCUS_BACK : FOCUS_RESET;
        return;
    }
    // The rows form a ring too: Up from the top row lands on Reset, and Down from Reset or Back
    // returns to the top row.
    if (p->focus == FOCUS_WHO)
        p->focus = dy > 0 ? focus_of(0, 0) : FOCUS_RESET;
    else if (place || pad_place) {
        // Row -1 is the row of whose keys. Past the last control only the first key column leads
        // to Reset; the second key column and the Pad column lead to Back.
        const int row = control + dy;
        if (row < 0)
            p->focus = FOCUS_WHO;
        else if (row >= NUM_CONTROLS)
            p->focus = place && slot == 0 ? FOCUS_RESET : FOCUS_BACK;
        else
            p->focus = pad_place ? pad_focus_of(row) : focus_of(row, slot);
    } else {
        // Up from the bottom row goes to the last control's first key from Reset and to its second
        // key from Back, not to the Pad column.
        p->focus = dy > 0 ? FOCUS_WHO : focus_of(NUM_CONTROLS - 1, p->focus == FOCUS_RESET ? 0 : 1);
    }
}

// ---------------------------------------------------------------- the screen

struct PAGE_MEDIA {
    // Null until loaded, so that `release` can run after a load that failed halfway.
    ALLEGRO_BITMAP *back = nullptr;
    // Indexed by the BTN_ values below. `release` hands all four to destroy_button, loaded or not,
    // so they start zeroed.
    BUTTON buttons[4] = {};  // Reset, Back, left and right arrow
    ALLEGRO_SAMPLE *select = nullptr, *enter = nullptr;
};
// The order must match both PAGE_MEDIA::buttons and the `rows` table in controls_page.
// PAGE_RUN::pressed holds one of these values too, or -1.
enum { BTN_RESET, BTN_BACK, BTN_LEFT, BTN_RIGHT };

// Runs on each way out of controls_page, also when some of the pictures and sounds were never
// loaded. The pointers are not set back to null, so it may run once only for one PAGE_MEDIA.
void release(PAGE_MEDIA &m)
{
    if (m.select)
        al_destroy_sample(m.select);
    if (m.enter)
        al_destroy_sample(m.enter);
    if (m.back)
        al_destroy_bitmap(m.back);
    for (BUTTON &b : m.buttons)
        destroy_button(&b);
}

// What lies under the logical point (x, y): a focus, or -1; `arrow` is -1 or +1 on an arrow.
int item_at(float x, float y, int *arrow)
{
    *arrow = 0;
    // Only the arrows answer here. A point on the name between them falls through to -1, since the
    // grid starts further down at y 134.
    if (y >= WHO_Y && y < WHO_Y + 24) {
        if (x >= WHO_LEFT_X && x < WHO_LEFT_X + 24)
            *arrow = -1;
        if (x >= WHO_RIGHT_X && x < WHO_RIGHT_X + 24)
            *arrow = 1;
        if (*arrow)
            return FOCUS_WHO;
    }
    for (int a = 0; a < NUM_CONTROLS; a++) {
        const int top = ROW_TOP + a * ROW_PITCH;
        // The 8 pixels between rows belong to no place: row 1 takes y 170 to 197 and row 2 starts
        // at 206.
        if (y < top || y >= top + PLACE_H)
            continue;
        for (int s = 0; s < KEYS_PER_CONTROL; s++)
            if (x >= PLACE_X[s] && x < PLACE_X[s] + PLACE_W)
                return focus_of(a, s);
        if (x >= PAD_X && x < PAD_X + PAD_W)
            return pad_focus_of(a);
    }
    // The clickable size, 152 x 40, is written here and not taken from the pictures, so Reset or
    // Back pictures of another size need these numbers changed too.
    if (y >= BUTTON_Y && y < BUTTON_Y + 40) {
        if (x >= RESET_X && x < RESET_X + 152)
            return FOCUS_RESET;
        if (x >= BACK_X && x < BACK_X + 152)
            return FOCUS_BACK;
    }
    // Focus numbers start at 0, so callers can test for a hit with `>= 0`.
    return -1;
}

// Draws the text in black at the eight points around (x, y), then once in its colour. The coloured
// text must come last or the black would cover it.
void rimmed(ALLEGRO_COLOR colour, float x, float y, const char *text)
{
    for (int dy = -RIM; dy <= RIM; dy += RIM)
        for (int dx = -RIM; dx <= RIM; dx += RIM)
            if (dx || dy)
                al_draw_text(font_verdana_bmp, al_map_rgb(0, 0, 0), x + dx, y + dy, ALLEGRO_ALIGN_CENTRE, text);
    al_draw_text(font_verdana_bmp, colour, x, y, ALLEGRO_ALIGN_CENTRE, text);
}

// The ring lies 3 pixels outside the box, so a key place from x 226 to 366 gets one from 223 to
// 369. That still fits in the 10 pixels between columns and the 8 between rows.
void ring(float x0, float y0, float x1, float y1)
{
    al_draw_rounded_rectangle(x0 - FOCUS_GAP, y0 - FOCUS_GAP, x1 + FOCUS_GAP, y1 + FOCUS_GAP, FOCUS_GAP * 2,
                              FOCUS_GAP * 2, al_map_rgb(255, 255, 0), FOCUS_LINE);
}

// The tests for `waiting` come first because the same focus has another hint while an answer is
// awaited. The place tests are used here for their yes or no alone.
std::string hint_of(const CONTROLS_PAGE &p)
{
    int control, slot;
    if (p.waiting && controls_page_pad_place(p.focus, &control))
        return "A button on the pad; Escape or a click changes nothing.";
    // A wait starts only on a key place or a Pad place and the focus stays put during it, so a
    // wait that is not on a Pad place is for a key.
    if (p.waiting)
        return "Any key but Escape; a click elsewhere changes nothing.";
    // An empty pad name means that no pad is in use, and the hint then asks for one.
    if (controls_page_pad_place(p.focus, &control))
        return p.pad[0] ? std::string(p.pad) + ":   Enter: choose a button.   Delete: its usual one."
                        : "No pad plugged in: plug one in, then Enter and press its button.";
    if (p.focus == FOCUS_WHO)
        return "Left / Right: the keys of all players, or a player's own.";
    if (controls_page_place(p.focus, &control, &slot))
        return p.who == SHARED_KEYS ? "Enter: give a new key.   Delete: no second key.   Arrow keys always steer."
                                    : "Grey keys are those of all players.   Enter: a key of this player's own.";
    if (p.focus == FOCUS_RESET)
        return p.who == SHARED_KEYS ? "Every key of every player back to its default."
                                    : "This player takes the keys of all players again.";
    // The other focuses were dealt with above, which leaves Back.
    return "Back to the options: Save there keeps the keys.";
}

// What a Pad place shows: the button chosen (white), or grey the pad's usual button, "Stick" for a
// way (the sticks and the hat steer), "-" for none.
std::string pad_text(const CONTROLS_PAGE &p, int control, bool *chosen)
{
    // `buttons` has one entry for each control and `role` one for each button of the pad;
    // pad_roles works out the second from the first.
    int buttons[NUM_CONTROLS], role[PAD_BUTTONS];
    pad_buttons_of(controls, p.pad, buttons);
    *chosen = buttons[control] != NO_BUTTON;
    if (*chosen)
        return button_name(buttons[control]);
    // With no button chosen for this control, the roles are searched for a button that does it
    // anyway. The lowest such button number is shown if there are several.
    pad_roles(buttons, role);
    for (int b = 0; b < PAD_BUTTONS; b++)
        if (role[b] == pad_role_of_control(control))
            return button_name(b);
    return control <= CONTROL_RIGHT ? "Stick" : "-";
}

// `text_dy` comes from draw_page, so that the texts of this column stand level with those of the
// key places.
void draw_pad_column(const CONTROLS_PAGE &p, int text_dy)
{
    const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255), grey = al_map_rgb(140, 140, 160),
                        yellow = al_map_rgb_f(1.0f, 0.85f, 0.0f), cyan = al_map_rgb_f(0.5f, 1.0f, 1.0f);
    al_draw_text(font_verdana_bmp, white, PAD_X + PAD_W / 2, WHO_Y + 6, ALLEGRO_ALIGN_CENTRE, "Pad");
    for (int a = 0; a < NUM_CONTROLS; a++) {
        const int top = ROW_TOP + a * ROW_PITCH;
        const bool focused = p.focus == pad_focus_of(a);
        // While waiting, the focused place is the one asked about, so this marks one place at
        // most.
        const bool asking = focused && p.waiting;
        al_draw_filled_rounded_rectangle(PAD_X, top, PAD_X + PAD_W, top + PLACE_H, 6, 6,
                                         asking ? al_map_rgb_f(0.30f, 0.24f, 0.02f) : al_map_rgb_f(0.04f, 0.10f, 0.16f));
        al_draw_rounded_rectangle(PAD_X + 0.5f, top + 0.5f, PAD_X + PAD_W - 0.5f, top + PLACE_H - 0.5f, 6, 6,
                                  focused ? cyan : al_map_rgb_f(0.25f, 0.6f, 0.8f), 1.5f);
        if (focused)
            ring(PAD_X, top, PAD_X + PAD_W, top + PLACE_H);
        // Stays false while asking, as pad_text is not called then; the yellow of the question is
        // picked before `chosen` is looked at.
        bool chosen = false;
        const std::string text = asking ? "Press a button" : pad_text(p, a, &chosen);
        al_draw_text(font_verdana_bmp, asking ? yellow : chosen ? white : grey, PAD_X + PAD_W / 2, top + text_dy,
                     ALLEGRO_ALIGN_CENTRE, text.c_str());
    }
}

// Paints the whole frame from the page's state and flips it, keeping nothing between calls. `m` is
// not const because the buttons' states are written just before they are drawn.
void draw_page(const CONTROLS_PAGE &p, PAGE_MEDIA &m, int pressed)
{
    // Drawing goes to whichever bitmap was made the target last, so the window is chosen first.
    al_set_target_backbuffer(game_display);
    al_draw_bitmap(m.back, 0, 0, 0);
    const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255), grey = al_map_rgb(140, 140, 160),
                        yellow = al_map_rgb_f(1.0f, 0.85f, 0.0f), cyan = al_map_rgb_f(0.5f, 1.0f, 1.0f),
                        green = al_map_rgb_f(0.4f, 1.0f, 0.4f), red = al_map_rgb_f(1.0f, 0.35f, 0.3f);
    // Centres a line of text in a place: a line height of 14, say, gives (28 - 14) / 2 = 7.
    const int text_dy = (PLACE_H - al_get_font_line_height(font_verdana_bmp)) / 2;

    // whose keys
    al_draw_text(font_verdana_bmp, white, LABEL_X, WHO_Y + 6, ALLEGRO_ALIGN_LEFT, "Keys of");
    const std::string who = p.who == SHARED_KEYS ? "All players" : "Player " + std::to_string(p.who + 1);
    al_draw_text(font_verdana_bmp, yellow, WHO_TEXT_X, WHO_Y + 6, ALLEGRO_ALIGN_CENTRE, who.c_str());
    // The arrows show only pressed (2) or idle (0); the focus on this row is a ring round both of
    // them.
    m.buttons[BTN_LEFT].state = pressed == BTN_LEFT ? 2 : 0;
    m.buttons[BTN_RIGHT].state = pressed == BTN_RIGHT ? 2 : 0;
    draw_button(&m.buttons[BTN_LEFT]);
    draw_button(&m.buttons[BTN_RIGHT]);
    if (p.focus == FOCUS_WHO)
        ring(WHO_LEFT_X, WHO_Y, WHO_RIGHT_X + 24, WHO_Y + 24);

    // the controls and their keys
    const KEY_MAP keys = keys_of(controls, p.who);
    for (int a = 0; a < NUM_CONTROLS; a++) {
        const int top = ROW_TOP + a * ROW_PITCH;
        al_draw_text(font_verdana_bmp, white, LABEL_X, top + text_dy, ALLEGRO_ALIGN_LEFT, SHOWN_NAMES[a]);
        // On a player's page the keys taken over from all players are drawn grey. The test for
        // SHARED_KEYS must come first, because it is no index into `own`.
        const bool own = p.who == SHARED_KEYS || controls.own[p.who][a];
        for (int s = 0; s < KEYS_PER_CONTROL; s++) {
            const int x = PLACE_X[s];
            const bool focused = p.focus == focus_of(a, s);
            const bool asking = focused && p.waiting;
            al_draw_filled_rounded_rectangle(x, top, x + PLACE_W, top + PLACE_H, 6, 6,
                                             asking ? al_map_rgb_f(0.30f, 0.24f, 0.02f) : al_map_rgb_f(0.04f, 0.06f, 0.20f));
            al_draw_rounded_rectangle(x + 0.5f, top + 0.5f, x + PLACE_W - 0.5f, top + PLACE_H - 0.5f, 6, 6,
                                      focused ? cyan : al_map_rgb_f(0.25f, 0.25f, 1.0f), 1.5f);
            if (focused)
                ring(x, top, x + PLACE_W, top + PLACE_H);
            // Code 0 is an empty slot, shown as a grey "-".
            const int code = keys.keys[a][s];
            const std::string text = asking ? "Press a key" : code ? key_name(code) : "-";
            al_draw_text(font_verdana_bmp, asking ? yellow : (own && code ? white : grey), x + PLACE_W / 2,
                         top + text_dy, ALLEGRO_ALIGN_CENTRE, text.c_str());
        }
    }

    draw_pad_column(p, text_dy);

    // the message and the hint
    if (p.note != NOTE_NONE)
        rimmed(p.note == NOTE_ASK ? yellow : p.note == NOTE_DONE ? green : red, 400, MESSAGE_Y, p.message);
    rimmed(cyan, 400, HINT_Y, hint_of(p).c_str());

    // Reset and Back show the focus as state 1 instead of a ring, and being pressed wins over
    // having the focus.
    m.buttons[BTN_RESET].state = pressed == BTN_RESET ? 2 : p.focus == FOCUS_RESET ? 1 : 0;
    m.buttons[BTN_BACK].state = pressed == BTN_BACK ? 2 : p.focus == FOCUS_BACK ? 1 : 0;
    draw_button(&m.buttons[BTN_RESET]);
    draw_button(&m.buttons[BTN_BACK]);
    al_flip_display();
}

}  // namespace

// The upper bound is the end of the Pad places, which are numbered last. On false `control` is
// left as it was, and step_focus relies on that.
bool controls_page_pad_place(int focus, int *control)
{
    if (focus < FOCUS_FIRST_PAD || focus >= NUM_CONTROLS_FOCUS)
        return false;
    *control = focus - FOCUS_FIRST_PAD;
    return true;
}

// Ignored unless a Pad place is waiting. Otherwise the wait ends whatever comes of it, so after a
// refusal the place has to be chosen again.
void controls_page_pad_button(CONTROLS_PAGE *p, const char *pad, int button)
{
    int control;
    if (!p->waiting || !controls_page_pad_place(p->focus, &control))
        return;
    p->waiting = false;
    // The column turns to the pad that was pressed, which is also the one the button is assigned
    // on.
    std::snprintf(p->pad, sizeof p->pad, "%s", pad);
    const std::string name = button_name(button);
    // A successful assignment is written to `controls` by this call; the rest only words the
    // result.
    const ASSIGNMENT a = assign_pad_button(&controls, pad, control, button);
    if (a.result == KEY_ASSIGNED)
        say(p, NOTE_DONE, std::string(SHOWN_NAMES[control]) + " on the pad: " + name + ".");
    else if (a.result == KEY_TAKEN)
        say(p, NOTE_REFUSED, name + " is already the pad's button for " + control_name(a.control) + ": not changed.");
    else
        say(p, NOTE_REFUSED, "That button cannot be used: not changed.");
}

// Ends the wait and leaves `controls` untouched; outside a wait on a Pad place a moved stick means
// nothing here.
void controls_page_pad_stick(CONTROLS_PAGE *p)
{
    int control;
    if (!p->waiting || !controls_page_pad_place(p->focus, &control))
        return;
    p->waiting = false;
    say(p, NOTE_REFUSED, "The sticks and the hat always steer: not changed.");
}

// Undoes focus_of: focus 10 gives 10 - 1 = 9, so control 9 / 2 = 4 and slot 9 % 2 = 1. The Pad
// places are numbered after FOCUS_RESET, so the upper bound shuts them out as well.
bool controls_page_place(int focus, int *control, int *slot)
{
    if (focus < FOCUS_FIRST_KEY || focus >= FOCUS_RESET)
        return false;
    *control = (focus - FOCUS_FIRST_KEY) / KEYS_PER_CONTROL;
    *slot = (focus - FOCUS_FIRST_KEY) % KEYS_PER_CONTROL;
    return true;
}

void controls_page_begin(CONTROLS_PAGE *p)
{
    *p = CONTROLS_PAGE{};
    // Has to be set after the zeroing, since 0 would mean the first player.
    p->who = SHARED_KEYS;
    p->focus = focus_of(0, 0);
    p->note = NOTE_NONE;
    // Only a starting value: page_tick follows the pad in use while the page is not waiting.
    std::snprintf(p->pad, sizeof p->pad, "%s", pad_in_use());
}

void controls_page_focus(CONTROLS_PAGE *p, int focus)
{
    if (p->waiting)
        return;  // the key pressed next belongs to the place asked about
    // the message spoke of the place the focus leaves (a refusal, say): it goes too
    if (focus != p->focus)
        say(p, NOTE_NONE, "");
    // Stored after the comparison above, which needs the old focus.
    p->focus = focus;
}

// Adding 1 moves SHARED_KEYS (-1) to 0, and the extra CONTROL_PLAYERS + 1 keeps a step of -1 from
// going negative. With four players, stepping on from slot 3 gives (3 + 1 + 1 + 5) % 5 - 1 = -1,
// the shared keys, and stepping back from -1 gives (-1 + 1 - 1 + 5) % 5 - 1 = 3.
void controls_page_turn(CONTROLS_PAGE *p, int step)
{
    // SHARED_KEYS, 0, 1, 2, 3 in a ring
    p->who = (p->who + 1 + step + CONTROL_PLAYERS + 1) % (CONTROL_PLAYERS + 1) - 1;
    // A wait left running would give the next key to another player than the one asked about.
    p->waiting = false;
    say(p, NOTE_NONE, "");
}

// Clears an earlier wait before looking at the new focus. Key and Pad places only begin a wait
// here; the answer comes later through controls_page_key_down, controls_page_pad_button or
// controls_page_pad_stick.
void controls_page_choose(CONTROLS_PAGE *p, int focus)
{
    int control, slot;
    p->focus = focus;
    p->waiting = false;
    if (controls_page_place(focus, &control, &slot)) {
        p->waiting = true;
        say(p, NOTE_ASK, "Press the new key for " + std::string(control_name(control)) + whose(p->who) + ".");
    } else if (controls_page_pad_place(focus, &control)) {
        p->waiting = true;
        say(p, NOTE_ASK, "Press the pad's button for " + std::string(control_name(control)) + ".");
    } else if (focus == FOCUS_WHO) {
        controls_page_turn(p, 1);
    } else if (focus == FOCUS_RESET) {
        // Works on `controls` at once and without asking, for the player shown or for the shared
        // page.
        reset_keys(&controls, p->who);
        say(p, NOTE_DONE, p->who == SHARED_KEYS ? "Every key is back to its default."
                                                : "Player " + std::to_string(p->who + 1) +
                                                      " has the keys of all players again.");
    } else if (focus == FOCUS_BACK) {
        // Only marks the end; page_tick sees it and returns screen_done.
        p->done = true;
    }
}

// Handles a wait on a Pad place, then a wait on a key place, and only then the page's own keys, so
// that a key meant as an answer never also moves the focus.
void controls_page_key_down(CONTROLS_PAGE *p, int keycode)
{
    int control, slot;
    if (p->waiting && controls_page_pad_place(p->focus, &control)) {
        // a key is no button: the wait goes on, unless it is Escape
        if (keycode == ALLEGRO_KEY_ESCAPE) {
            p->waiting = false;
            // The release of this same Escape follows in controls_page_key_up and would leave the
            // page without this mark.
            p->swallow_escape = true;
            say(p, NOTE_NONE, "");
        }
        return;
    }
    if (p->waiting && controls_page_place(p->focus, &control, &slot)) {
        // The wait ends before the key is judged, so a refused key ends it as well.
        p->waiting = false;
        if (keycode == ALLEGRO_KEY_ESCAPE) {
            p->swallow_escape = true;
            say(p, NOTE_NONE, "");
            return;
        }
        const std::string key = key_name(keycode);
        const ASSIGNMENT a = assign_key(&controls, p->who, control, slot, keycode);
        switch (a.result) {
        case KEY_ASSIGNED:
            say(p, NOTE_DONE, std::string(SHOWN_NAMES[control]) + whose(p->who) + ": " + key + ".");
            break;
        case KEY_TAKEN:
            // The key already serves this very control, perhaps in its other slot, so the message
            // need not name another owner.
            if (a.control == control)
                say(p, NOTE_REFUSED, key + " is already a key for " + control_name(control) + ": not changed.");
            else
                say(p, NOTE_REFUSED, key + " is already the key for " + control_name(a.control) + whose(a.who) +
                                         ": not changed.");
            break;
        case KEY_RESERVED:
            say(p, NOTE_REFUSED, "The arrow keys always steer: not changed.");
            break;
        case KEY_INVALID:
            say(p, NOTE_REFUSED, "That key cannot be used: not changed.");
            break;
        }
        return;
    }
    // These keys are fixed and do not depend on `controls`, so the page can be worked whatever
    // keys have been assigned.
    switch (keycode) {
    case ALLEGRO_KEY_UP:
    case ALLEGRO_KEY_W:
    case ALLEGRO_KEY_PAD_8:
        move_focus(p, 0, -1);
        break;
    case ALLEGRO_KEY_DOWN:
    case ALLEGRO_KEY_S:
    case ALLEGRO_KEY_PAD_2:
        move_focus(p, 0, 1);
        break;
    case ALLEGRO_KEY_LEFT:
    case ALLEGRO_KEY_A:
    case ALLEGRO_KEY_PAD_4:
        move_focus(p, -1, 0);
        break;
    case ALLEGRO_KEY_RIGHT:
    case ALLEGRO_KEY_D:
    case ALLEGRO_KEY_PAD_6:
        move_focus(p, 1, 0);
        break;
    case ALLEGRO_KEY_ENTER:
    case ALLEGRO_KEY_PAD_ENTER:
        controls_page_choose(p, p->focus);
        break;
    case ALLEGRO_KEY_DELETE:
    case ALLEGRO_KEY_BACKSPACE:
        // clear_key may refuse, and the message then says that one key has to stay. On a Pad place
        // the choice is dropped for the pad whose name the column shows.
        if (controls_page_place(p->focus, &control, &slot)) {
            if (clear_key(&controls, p->who, control, slot))
                say(p, NOTE_DONE, std::string(SHOWN_NAMES[control]) + whose(p->who) + ": one key less.");
            else
                say(p, NOTE_REFUSED, std::string(SHOWN_NAMES[control]) + " keeps at least one key.");
        } else if (controls_page_pad_place(p->focus, &control)) {
            if (clear_pad_button(&controls, p->pad, control))
                say(p, NOTE_DONE, std::string(SHOWN_NAMES[control]) + " on the pad: its usual button again.");
            else
                say(p, NOTE_REFUSED, std::string(SHOWN_NAMES[control]) + " has no button of its own on the pad.");
        }
        break;
    default:
        break;
    }
}

// Escape leaves on its release, not its press. An Escape that ends a wait sets `swallow_escape`
// when pressed, its release clears the mark, and the next Escape released sets `done`.
void controls_page_key_up(CONTROLS_PAGE *p, int keycode)
{
    if (keycode != ALLEGRO_KEY_ESCAPE || p->waiting)
        return;
    if (p->swallow_escape)
        p->swallow_escape = false;
    else
        p->done = true;
}

namespace {

// The page on the event pump.
struct PAGE_RUN {
    // References to locals of controls_page, which outlive the run of the screen.
    CONTROLS_PAGE &p;
    PAGE_MEDIA &m;
    int pressed = -1;  // the button held down by the mouse
    // What the mouse went down on. The release acts only if it comes over the same item and the
    // same arrow.
    int pressed_focus = -1, pressed_arrow = 0;
    // True at first, so that the first tick draws the page.
    bool redraw = true;
};

// Looks at `done` before drawing, so a page that is ending is not painted again. However many
// events raised `redraw` since the last tick, it draws once for them.
SCREEN_RESULT page_tick(void *data)
{
    PAGE_RUN &r = *(PAGE_RUN *)data;
    CONTROLS_PAGE &p = r.p;
    if (p.done)
        return screen_done();
    // the Pad column follows the pad in the hand
    if (!p.waiting && std::strcmp(p.pad, pad_in_use()) != 0) {
        std::snprintf(p.pad, sizeof p.pad, "%s", pad_in_use());
        r.redraw = true;
    }
    if (r.redraw) {
        draw_page(p, r.m, r.pressed);
        r.redraw = false;
    }
    return screen_go_on();
}

// Draws when the pump asks for it, whatever `redraw` says.
void page_draw(void *data)
{
    PAGE_RUN &r = *(PAGE_RUN *)data;
    draw_page(r.p, r.m, r.pressed);
}

SCREEN_RESULT page_changed(void *data, bool, const ALLEGRO_EVENT &)
{
    ((PAGE_RUN *)data)->redraw = true;
    return screen_go_on();
}

// While a key or a pad's button is awaited every key or button is the answer, and only a resized
// window is followed.
bool page_waits(void *data)
{
    return ((PAGE_RUN *)data)->p.waiting;
}

SCREEN_RESULT page_event(void *data, ALLEGRO_EVENT &ev)
{
    PAGE_RUN &r = *(PAGE_RUN *)data;
    CONTROLS_PAGE &p = r.p;
    PAGE_MEDIA &m = r.m;
    // Compared at the end, so that a move of the focus by key or by mouse plays its sound in one
    // place.
    const int before_focus = p.focus;
    int pad_control;
    switch (ev.type) {
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
        std::printf("Close button detected.\n");
        return screen_closed();
    case ALLEGRO_EVENT_KEY_DOWN: {
        // Read before the call, which may end the wait: an answer gets the Enter sound even when
        // it is refused.
        const bool waiting = p.waiting;
        controls_page_key_down(&p, ev.keyboard.keycode);
        if (waiting || ev.keyboard.keycode == ALLEGRO_KEY_ENTER || ev.keyboard.keycode == ALLEGRO_KEY_PAD_ENTER)
            play_sound(m.enter);
        r.redraw = true;
        break;
    }
    case ALLEGRO_EVENT_KEY_UP:
        controls_page_key_up(&p, ev.keyboard.keycode);
        break;
    case ALLEGRO_EVENT_JOYSTICK_CONFIGURATION:
        if (p.waiting)  // the driver looks again (screen_event has it looked at otherwise)
            pad_event_as_key(&ev, PAD_AS_MENU_KEYS, 0);
        break;
    case ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN:  // only while waiting: else the pad reads as keys
        if (p.waiting && controls_page_pad_place(p.focus, &pad_control)) {
            controls_page_pad_button(&p, pad_name(ev.joystick.id), ev.joystick.button);
            play_sound(m.enter);
            r.redraw = true;
        }
        break;
    case ALLEGRO_EVENT_JOYSTICK_AXIS:  // a steering stick past its dead zone; a trigger is no answer
        // The dead zone counts in both directions, so a stick resting slightly off centre does not
        // end the wait.
        if (p.waiting && controls_page_pad_place(p.focus, &pad_control) &&
            pad_stick_kind(ev.joystick.id, ev.joystick.stick) == STICK_STEERS &&
            (ev.joystick.pos > PAD_DEAD_ZONE || ev.joystick.pos < -PAD_DEAD_ZONE)) {
            controls_page_pad_stick(&p);
            r.redraw = true;
        }
        break;
    case ALLEGRO_EVENT_MOUSE_AXES:
        if (!p.waiting) {
            int arrow;
            // Mouse events are in window pixels. Taking off the picture's offset and dividing by
            // its scale gives the page's own coordinates: x 500 with offset 100 and scale 2 is
            // 200.
            const int at = item_at((ev.mouse.x - offset_x) / scale_x, (ev.mouse.y - offset_y) / scale_y, &arrow);
            if (at >= 0 && at != p.focus) {
                controls_page_focus(&p, at);
                r.redraw = true;
            }
        }
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
        if (ev.mouse.button == 1) {
            // The press only remembers and shows the item; its action waits for the release, so
            // the player can still slide off it.
            r.pressed_focus = item_at((ev.mouse.x - offset_x) / scale_x, (ev.mouse.y - offset_y) / scale_y,
                                    &r.pressed_arrow);
            // A press on a key or Pad place gives -1, since there is no button picture to show
            // pressed.
            r.pressed = r.pressed_focus == FOCUS_RESET ? BTN_RESET
                      : r.pressed_focus == FOCUS_BACK ? BTN_BACK
                      : r.pressed_arrow < 0           ? BTN_LEFT
                      : r.pressed_arrow > 0           ? BTN_RIGHT
                                                    : -1;
            if (r.pressed_focus >= 0)
                play_sound(m.enter);
            r.redraw = true;
        }
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
        if (ev.mouse.button == 1) {
            int arrow;
            const int at = item_at((ev.mouse.x - offset_x) / scale_x, (ev.mouse.y - offset_y) / scale_y, &arrow);
            // A place clicked on starts its wait on the release, further down, so the click that
            // asks the question cannot also end it.
            if (p.waiting) {
                p.waiting = false;  // a click ends a wait for a key, changing nothing
                say(&p, NOTE_NONE, "");
            } else if (at >= 0 && at == r.pressed_focus && arrow == r.pressed_arrow) {
                // An arrow turns its own way; controls_page_choose on that row would always go
                // forward.
                if (arrow)
                    controls_page_turn(&p, arrow);
                else
                    controls_page_choose(&p, at);
            }
            // Forgotten after each release of the left button, matched or not, so that the next
            // press starts afresh.
            r.pressed = r.pressed_focus = -1;
            r.pressed_arrow = 0;
            r.redraw = true;
        }
        break;
    case ALLEGRO_EVENT_DISPLAY_EXPOSE:
    case ALLEGRO_EVENT_DISPLAY_SWITCH_IN:
    case ALLEGRO_EVENT_DISPLAY_FOUND:
        r.redraw = true;
        break;
    default:
        break;
    }
    if (p.focus != before_focus)
        play_sound(m.select);
    return screen_go_on();
}

}  // namespace

// Loads the page's pictures and sounds, runs it on the pump and frees them again. Changes made to
// `controls` stay, however the page ends.
SCREEN_RESULT controls_page()
{
    CONTROLS_PAGE p;
    controls_page_begin(&p);
    PAGE_MEDIA m;
    const struct {
        const char *file;
        int x, y;
    } rows[] = {{"Graphics/Buttons/Reset.png", RESET_X, BUTTON_Y},
                {"Graphics/Buttons/Back.png", BACK_X, BUTTON_Y},
                {"Graphics/Buttons/Left_Arrow.png", WHO_LEFT_X, WHO_Y},
                {"Graphics/Buttons/Right_Arrow.png", WHO_RIGHT_X, WHO_Y}};
    // If one button fails, `release` frees those already made, and the others are still zeroed.
    for (int i = 0; i < 4; i++)
        if (!new_button(&m.buttons[i], false, rows[i].file, rows[i].x, rows[i].y)) {
            std::printf("%s(%d): Error loading %s.\n", "vnt_controls_page", __LINE__,
                        std::strrchr(rows[i].file, '/') + 1);
            release(m);
            return screen_broken();
        }
    m.back = al_load_bitmap("Graphics/Controls_Background.png");
    m.select = al_load_sample("Sound/Menu_Select.ogg");
    m.enter = al_load_sample("Sound/Menu_Enter.ogg");
    // The three loads are checked together; `release` skips those that came back null.
    if (!m.back || !m.select || !m.enter) {
        a5_error(AT, game_display, "Failed to load the Controls page's background or sounds");
        release(m);
        return screen_broken();
    }

    PAGE_RUN r{p, m};
    SCREEN screen{};
    screen.data = &r;
    screen.event = page_event;
    screen.tick = page_tick;
    screen.draw = page_draw;
    screen.display_changed = page_changed;
    // The pump asks this to learn whether the page wants its events as they are, which it does
    // while waiting.
    screen.raw = page_waits;
    const SCREEN_RESULT end = run_screen(screen);
    // Only after run_screen has returned, since the handlers use these pictures and sounds through
    // `r`.
    release(m);
    return end;
}
