// The options screen. Changes apply to `setting` at once, so sound and music follow them while the
// screen is open; Save writes them, Exit and Escape put everything back as it was.
#include "vnt_options.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "a5_error.h"
#include "vnt_captions.h"
#include "vnt_controls_page.h"
#include "vnt_display.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_menu_loop.h"
#include "vnt_sound.h"

namespace {

// Both arrows move a volume by one tenth, the unit volume_tenths shows, so ten presses cover the
// whole range from 0 to 1.
const float VOLUME_STEP = 0.1f;
const double CHOICE_PAUSE = 0.75;  // seconds the final look of a choice stays on screen
const float FOCUS_GAP = 3.0f;      // the focus ring lies this far outside a switch
const float FOCUS_LINE = 2.0f;     // and is this thick

// How one button is made and placed. A row has no name of its own: its position in LAYOUT is the
// button's index in OPTION_BUTTON.
struct BUTTON_ROW {
    bool is_switch;
    const char *file;
    int x, y;
};

// The rows must stand in the order of OPTION_BUTTON, since options_menu and option_focus_step look
// them up by that index. S_CALM, S_MARKS and B_CONTROLS come after B_EXIT here although they stand
// higher on the screen, so index order is not reading order; ROWS gives that. A button added here
// needs a cell in ROWS too, or the keyboard cannot reach it.
const BUTTON_ROW LAYOUT[NUM_OPTION_BUTTONS] = {
    {true, "Graphics/Buttons/Button.png", 120, 84},        // S_WINDOWED
    {true, "Graphics/Buttons/Button.png", 320, 84},        // S_FSWINDOW
    {true, "Graphics/Buttons/Button.png", 520, 84},        // S_FULLSCREEN
    {true, "Graphics/Buttons/Button.png", 120, 134},       // S_SOUND
    {false, "Graphics/Buttons/Left_Arrow.png", 368, 134},  // B_LSOUND
    {false, "Graphics/Buttons/Right_Arrow.png", 432, 134}, // B_RSOUND
    {true, "Graphics/Buttons/Button.png", 120, 184},       // S_MUSIC
    {false, "Graphics/Buttons/Left_Arrow.png", 368, 184},  // B_LMUSIC
    {false, "Graphics/Buttons/Right_Arrow.png", 432, 184}, // B_RMUSIC
    {true, "Graphics/Buttons/Button.png", 120, 234},       // S_SHADOWS
    {true, "Graphics/Buttons/Button.png", 120, 284},       // S_OPENGL
    {true, "Graphics/Buttons/Button.png", 120, 334},       // S_DIFFEASY
    {true, "Graphics/Buttons/Button.png", 320, 334},       // S_DIFFMED
    {true, "Graphics/Buttons/Button.png", 520, 334},       // S_DIFFHARD
    {true, "Graphics/Buttons/Button.png", 120, 384},       // S_USERLEVELS
    {true, "Graphics/Buttons/Button.png", 120, 434},       // S_SUICIDE
    {false, "Graphics/Buttons/Defaults.png", 86, 540},     // B_DEFAULTS
    {false, "Graphics/Buttons/Save_Small.png", 324, 540},  // B_SAVE
    {false, "Graphics/Buttons/Exit.png", 563, 540},        // B_EXIT
    {true, "Graphics/Buttons/Button.png", 420, 384},       // S_CALM, right of User Levels
    {true, "Graphics/Buttons/Button.png", 420, 434},       // S_MARKS, right of Suicide Speed
    {false, "Graphics/Buttons/Controls.png", 520, 254},    // B_CONTROLS, right of Shadows and OpenGL
};
static_assert(sizeof LAYOUT / sizeof LAYOUT[0] == NUM_OPTION_BUTTONS, "one row per button");

// The buttons by rows as they stand on the screen, each row from left to right. Left and Right go
// through the buttons in this reading order, round from the last (Exit) to the first; Up and Down go
// to the row above or below, to its button nearest in x.
const int ROWS[][3] = {
    {S_WINDOWED, S_FSWINDOW, S_FULLSCREEN},
    {S_SOUND, B_LSOUND, B_RSOUND},
    {S_MUSIC, B_LMUSIC, B_RMUSIC},
    {S_SHADOWS, B_CONTROLS, -1},
    {S_OPENGL, -1, -1},
    {S_DIFFEASY, S_DIFFMED, S_DIFFHARD},
    {S_USERLEVELS, S_CALM, -1},
    {S_SUICIDE, S_MARKS, -1},
    {B_DEFAULTS, B_SAVE, B_EXIT},
};
// Counted from the table, so a new row joins the wrap of Up and Down by itself.
const int NUM_ROWS = sizeof ROWS / sizeof ROWS[0];

struct LABEL {
    const char *text;
    int x, y;
};

// Each text stands 34 to the right of its switch and 6 below its top: Windowed at 120, 84 has its
// label at 154, 90. "Fullscreen" and "Window" at x 354 are one label on two lines, 10 above and 10
// below that height. Nothing indexes this table, so its order is free.
const LABEL LABELS[] = {
    {"Windowed", 154, 90},     {"Fullscreen", 354, 80}, {"Window", 354, 100},
    {"Fullscreen", 554, 90},   {"Sound Volume:", 154, 140}, {"Music Volume:", 154, 190},
    {"Shadows", 154, 240},     {"OpenGL", 154, 290},    {"Easy", 154, 340},
    {"Medium", 354, 340},      {"Hard", 554, 340},      {"User Levels", 154, 390},
    {"Suicide Speed", 154, 440}, {"Reduced Flashing", 454, 390}, {"Ghost Marks", 454, 440},
};

void stop_music()
{
    if (al_is_audio_installed())
        al_stop_sample(&music_id);
}

// The gain is fixed when the loop starts, and music_id is overwritten with the new loop's id. A
// loop still playing must therefore be stopped first, or stop_music can no longer reach it.
void start_music(float gain)
{
    if (music_main && al_is_audio_installed())
        al_play_sample(music_main, gain, 0.0f, 1.0f, ALLEGRO_PLAYMODE_LOOP, &music_id);
}

// A single switch (sound, music, shadows, ...) shows its new look at once: over if it was on.
void toggle_look(BUTTON &b, bool was_on)
{
    // Takes the value from before the change, so callers run it ahead of the line that flips the
    // setting.
    b.state = b.old_state = was_on ? 1 : 2;
}

// Relies on the three buttons of a group having consecutive indices from `first`; the chosen one
// is shown down and the other two up.
void radio(OPTIONS_SCREEN *o, int first, int chosen)
{
    for (int i = first; i < first + 3; i++)
        o->buttons[i].state = o->buttons[i].old_state = (i == chosen) ? 2 : 0;
}

// The result stays within 0 to 1, the range used as a gain. The clamp also absorbs rounding: ten
// steps of 0.1f from 0 add up to slightly more than 1 and come out as exactly 1.
float step_volume(float volume, float step)
{
    volume += step;
    if (volume < 0.0f)
        volume = 0.0f;
    if (volume > 1.0f)
        volume = 1.0f;
    return volume;
}

// The switches that stand alone, as opposed to the two groups of three (display mode and
// difficulty). A new one must be named here, or options_update_looks will pass it over.
bool is_single_switch(int i)
{
    return i == S_SOUND || i == S_MUSIC || i == S_SHADOWS || i == S_OPENGL || i == S_USERLEVELS ||
           i == S_SUICIDE || i == S_CALM || i == S_MARKS;
}

// Also serves a set-up that stopped half way: what was not loaded yet comes in as null and is
// skipped, and options_menu has set the pictures of the buttons to null beforehand.
void release(OPTIONS_SCREEN *o, ALLEGRO_BITMAP *back, ALLEGRO_SAMPLE *select, ALLEGRO_SAMPLE *enter)
{
    if (select)
        al_destroy_sample(select);
    if (enter)
        al_destroy_sample(enter);
    if (back)
        al_destroy_bitmap(back);
    for (BUTTON &b : o->buttons)
        destroy_button(&b);
}

void draw_screen(OPTIONS_SCREEN *o, ALLEGRO_BITMAP *back)
{
    al_set_target_backbuffer(game_display);
    al_draw_bitmap(back, 0, 0, 0);
    for (int i = 0; i < NUM_OPTION_BUTTONS; i++) {
        BUTTON &b = o->buttons[i];
        const BUTTON_LOOK look = option_look(o, i);
        // draw_button takes its picture from the button's state, so the look is lent to it for the
        // call and the real state put back. The mouse and key handlers go on working with that
        // state.
        const int state = b.state;
        b.state = look.frame;
        draw_button(&b);
        b.state = state;
        // Drawn after its button. The line is centred on its path, so with a gap of 3 and a
        // thickness of 2 it covers 2 to 4 pixels outside the edge and leaves the switch itself
        // uncovered.
        if (look.ring)
            al_draw_rounded_rectangle(b.x - FOCUS_GAP, b.y - FOCUS_GAP, b.x + b.w + FOCUS_GAP, b.y + b.h + FOCUS_GAP,
                                      FOCUS_GAP * 2, FOCUS_GAP * 2, al_map_rgb(255, 255, 0), FOCUS_LINE);
    }
    const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
    const ALLEGRO_COLOR red = al_map_rgb_f(1, 0, 0);
    for (const LABEL &l : LABELS)
        al_draw_text(font_verdana_bmp, white, l.x, l.y, ALLEGRO_ALIGN_LEFT, l.text);
    // Two places wide, so that a single digit lines up with the 10 of full volume.
    al_draw_textf(font_digital, red, 400, 140, ALLEGRO_ALIGN_LEFT, "%2d", volume_tenths(setting.sound_volume));
    al_draw_textf(font_digital, red, 400, 190, ALLEGRO_ALIGN_LEFT, "%2d", volume_tenths(setting.music_volume));
    draw_option_hint(o->selection);
    al_flip_display();
}

}  // namespace

int volume_tenths(float volume)
{
    // The product is a double, and the cast to float rounds it before the cut. 0.7f is really
    // 0.69999999, which gives 6.9999999; as a float that becomes 7, while cutting the double would
    // show 6.
    return (int)(float)(volume * 10.0);
}

bool option_switch_on(const SETTING *s, int index)
{
    switch (index) {
    case S_WINDOWED:
    case S_FSWINDOW:
    case S_FULLSCREEN:
        // The setting holds 0, 1 or 2 in button order: with fullscreen at 1, S_FSWINDOW is on and
        // its two neighbours are off.
        return s->fullscreen == index - S_WINDOWED;
    case S_SOUND:
        return s->sound_on;
    case S_MUSIC:
        return s->music_on;
    case S_SHADOWS:
        return s->shadows;
    case S_OPENGL:
        return s->opengl;
    case S_DIFFEASY:
    case S_DIFFMED:
    case S_DIFFHARD:
        return s->difficulty == index - S_DIFFEASY;
    case S_USERLEVELS:
        return s->user_levels;
    case S_SUICIDE:
        return s->suicide != 0;
    case S_CALM:
        return s->calm_flashing;
    case S_MARKS:
        return s->ghost_marks;
    default:
        return false;
    }
}

// Must run before any action or draw, as both work from these copies. It leaves the buttons alone;
// options_menu fills them afterwards.
void options_begin(OPTIONS_SCREEN *o)
{
    o->old_settings = setting;
    // Starts as a copy, so a field that default_settings does not set keeps its present value when
    // Defaults is chosen.
    o->default_settings = setting;
    // Defaults are the settings of a first run, so that they work wherever a first run does.
    default_settings(&o->default_settings);
    o->old_controls = controls;
    o->open_controls = false;
    o->selection = 0;
    o->done = false;
    o->options_shutdown = 0;
}

// Works on `setting` and the states of the buttons and draws nothing. A choice that ends the
// screen sets `done`, which OPTIONS_MENU::draw passes on to the loop.
void options_action(OPTIONS_SCREEN *o, int selection)
{
    BUTTON &b = o->buttons[selection];
    switch (selection) {
    case S_WINDOWED:
    case S_FSWINDOW:
    case S_FULLSCREEN:
        // Records the mode without touching the display; Save finds the difference and reports it
        // to the caller.
        setting.fullscreen = selection - S_WINDOWED;
        radio(o, S_WINDOWED, selection);
        break;
    case S_SOUND:
        toggle_look(b, setting.sound_on);
        setting.sound_on = !setting.sound_on;
        break;
    case B_LSOUND:
        setting.sound_volume = step_volume(setting.sound_volume, -VOLUME_STEP);
        break;
    case B_RSOUND:
        setting.sound_volume = step_volume(setting.sound_volume, VOLUME_STEP);
        break;
    case S_MUSIC:
        toggle_look(b, setting.music_on);
        setting.music_on = !setting.music_on;
        if (setting.music_on)
            start_music(setting.music_volume);
        else
            stop_music();
        setting.redraw = true;
        break;
    case B_LMUSIC:
    case B_RMUSIC:
        setting.music_volume = step_volume(setting.music_volume, selection == B_LMUSIC ? -VOLUME_STEP : VOLUME_STEP);
        // A playing loop keeps the gain it was started with, so the music starts again from its
        // beginning to take the new volume. With music off, just the number changes.
        if (setting.music_on) {
            stop_music();
            start_music(setting.music_volume);
        }
        setting.redraw = true;
        break;
    case S_SHADOWS:
        toggle_look(b, setting.shadows);
        setting.shadows = !setting.shadows;
        break;
    case S_OPENGL:
        toggle_look(b, setting.opengl);
        setting.opengl = !setting.opengl;
        break;
    case S_DIFFEASY:
    case S_DIFFMED:
    case S_DIFFHARD:
        setting.difficulty = selection - S_DIFFEASY;
        radio(o, S_DIFFEASY, selection);
        break;
    case S_USERLEVELS:
        toggle_look(b, setting.user_levels);
        setting.user_levels = !setting.user_levels;
        break;
    case S_SUICIDE:
        toggle_look(b, setting.suicide != 0);
        // Not a bool: any non-zero value counts as on and goes to 0, and from 0 it goes to 1.
        setting.suicide = setting.suicide == 0 ? 1 : 0;
        break;
    case S_CALM:
        toggle_look(b, setting.calm_flashing);
        setting.calm_flashing = !setting.calm_flashing;
        break;
    case S_MARKS:
        toggle_look(b, setting.ghost_marks);
        setting.ghost_marks = !setting.ghost_marks;
        break;
    case B_DEFAULTS:
        // the music keeps playing or stays silent until the player leaves the screen
        setting = o->default_settings;
        // `redraw` is a field of `setting`, so the copy has just overwritten it; it has to be set
        // after the copy, here and in Exit.
        setting.redraw = true;
        break;
    case B_SAVE:
        // Compared with the values on entry, not with the last click: going from Windowed to
        // Fullscreen and back again leaves the result at 0.
        if (setting.fullscreen != o->old_settings.fullscreen || setting.opengl != o->old_settings.opengl)
            o->options_shutdown = 1;
        save_config(&setting);
        setting.redraw = true;
        o->done = true;
        break;
    case B_EXIT: {
        const SETTING &old = o->old_settings;
        // This has to come before `setting` is restored, because it compares the two. If music was
        // on at 0.5 and the player turned it off and set 0.8, it is started here, then stopped and
        // started once more below for the differing volume, and ends up playing at 0.5.
        if (old.music_on && !setting.music_on)
            start_music(old.music_volume);
        else if (!old.music_on && setting.music_on)
            stop_music();
        if (setting.music_volume != old.music_volume && old.music_on) {
            stop_music();
            start_music(old.music_volume);
        }
        setting = old;
        controls = o->old_controls;
        setting.redraw = true;
        o->done = true;
        break;
    }
    case B_CONTROLS:
        // Just a request: after_event opens the page, so this function never runs a screen inside
        // itself.
        o->open_controls = true;
        break;
    default:
        break;
    }
}

// Recomputes the looks from `setting` and the selection, whatever the handlers left behind. This
// is how a change made by Defaults reaches the switches.
void options_update_looks(OPTIONS_SCREEN *o)
{
    const int groups[2][2] = {{S_WINDOWED, setting.fullscreen}, {S_DIFFEASY, setting.difficulty}};
    for (const auto &g : groups) {
        const int first = g[0], value = g[1];
        // A value outside 0 to 2 matches no button of its group, so the looks there stay as they
        // are.
        if (value < 0 || value > 2)
            continue;
        for (int i = first; i < first + 3; i++) {
            BUTTON &b = o->buttons[i];
            const bool selected = i == o->selection;
            // old_state is the look a button returns to when the focus moves on, so the chosen
            // button keeps down or over in both fields.
            if (i - first == value)
                b.state = b.old_state = selected ? 1 : 2;
            else
                b.state = selected ? 1 : 0;
        }
    }
    for (int i = 0; i < NUM_OPTION_BUTTONS; i++) {
        if (!is_single_switch(i))
            continue;
        // off as well as on: Defaults may have turned a switch off
        BUTTON &b = o->buttons[i];
        if (option_switch_on(&setting, i))
            b.state = b.old_state = (i == o->selection) ? 1 : 2;
        else
            b.state = b.old_state = (i == o->selection) ? 1 : 0;
    }
}

BUTTON_LOOK option_look(const OPTIONS_SCREEN *o, int index)
{
    const BUTTON &b = o->buttons[index];
    // State 1 counts as focus too, so a switch marked over by a handler gets its ring even if it
    // is not the selection.
    const bool focused = index == o->selection || b.state == 1;
    // A push button has no setting to show; its own over picture marks the focus and no ring is
    // needed.
    if (!b.is_switch)
        return {b.state, false};
    // With music on and focused this gives frame 2 with a ring; after switching it off, frame 0
    // with the ring still there.
    return {option_switch_on(&setting, index) ? 2 : 0, focused};
}

int option_focus_step(int from, int dx, int dy)
{
    int row = -1;
    for (int r = 0; r < NUM_ROWS; r++)
        for (int b : ROWS[r])
            if (b == from)
                row = r;
    // A button in no row keeps the focus. The search for `from` further down has no end test and
    // relies on this check.
    if (row < 0)
        return from;
    if (dx != 0) {
        // The rows joined into one list without their -1 cells, 22 buttons in all. Controls thus
        // follows Shadows at place 10, although its index is 21.
        std::vector<int> order;
        for (const auto &r : ROWS)
            for (int b : r)
                if (b >= 0)
                    order.push_back(b);
        int at = 0;
        while (order[at] != from)
            at++;
        const int n = (int)order.size();
        // In C++ the remainder of a negative number is negative, hence the added n. Left from
        // Windowed: -1 % 22 is -1, plus 22 is 21, which is Exit; Right from Exit: 22 % 22 is 0,
        // Windowed.
        return order[((at + dx) % n + n) % n];
    }
    if (dy == 0)
        return from;
    const int to = ((row + dy) % NUM_ROWS + NUM_ROWS) % NUM_ROWS;
    // The first cell of a row must be a button, never -1, since its x is read below without a
    // check.
    int best = ROWS[to][0];
    // On a tie the button further left wins, as only a smaller distance replaces it. Up from
    // Reduced Flashing at x 420 finds Medium at 320 and Hard at 520, both 100 away, and goes to
    // Medium.
    for (int b : ROWS[to])
        if (b >= 0 && std::abs(LAYOUT[b].x - LAYOUT[from].x) < std::abs(LAYOUT[best].x - LAYOUT[from].x))
            best = b;
    return best;
}

namespace {

// The options screen in the shared menu loop. A switch shows its setting whatever the focus, so
// the screen keeps the looks of its buttons itself (options_update_looks) on every picture.
class OPTIONS_MENU : public MENU_SCREEN {
public:
    // Borrows the pictures and sounds; options_menu loads them and frees them after the loop. The
    // selection is held twice, here for the shared loop and in `o` for the functions above, and
    // select() keeps the two equal.
    OPTIONS_MENU(OPTIONS_SCREEN &o, ALLEGRO_BITMAP *back, ALLEGRO_SAMPLE *select, ALLEGRO_SAMPLE *enter)
        : MENU_SCREEN(o.buttons, NUM_OPTION_BUTTONS), o(o), back(back)
    {
        select_sound = select;
        enter_sound = enter;
        selection = o.selection;
    }

    OPTIONS_SCREEN &o;
    ALLEGRO_BITMAP *back;
    SCREEN_RESULT page = screen_done();  // how the Controls page ended: closed or broken end this screen too

    void before_event() override
    {
        // Wipes the look of the selected button ahead of the handlers. A switch loses nothing by
        // it, as options_update_looks rebuilds its look before the next picture.
        BUTTON &sel = o.buttons[o.selection];
        sel.state = sel.old_state = 0;
    }

    // Pressing shows the button down and selects it; the action waits for mouse_up.
    void mouse_down(ALLEGRO_MOUSE_STATE &mouse) override
    {
        for (int i = 0; i < NUM_OPTION_BUTTONS; i++) {
            if (check_button(&o.buttons[i], &mouse)) {
                BUTTON &prev = o.buttons[o.selection];
                if (i != o.selection)
                    prev.state = prev.old_state;
                o.buttons[i].old_state = o.buttons[i].state;
                o.buttons[i].state = 2;
                setting.redraw = true;
                play(enter_sound);
                select(i);
            }
        }
    }

    void mouse_up(ALLEGRO_MOUSE_STATE &mouse) override
    {
        // The action runs only if the pointer is on the selected button at release, so letting go
        // over the empty background chooses nothing.
        if (check_button(&o.buttons[o.selection], &mouse)) {
            if (!o.buttons[o.selection].is_switch)
                o.buttons[o.selection].state = 1;
            setting.redraw = true;
            choose(o.selection);
        }
        for (int i = 1; i < NUM_OPTION_BUTTONS - 1; i++)
            setting.redraw |= check_button(&o.buttons[i], &mouse);
    }

    void mouse_move(ALLEGRO_MOUSE_STATE &mouse) override
    {
        for (int i = 0; i < NUM_OPTION_BUTTONS; i++) {
            // Leaving out the selected button makes the sound play once on entering a button, not
            // on each movement within it.
            if (check_button(&o.buttons[i], &mouse) && i != o.selection) {
                BUTTON &prev = o.buttons[o.selection];
                prev.state = prev.old_state;
                o.buttons[i].old_state = o.buttons[i].state;
                o.buttons[i].state = 1;
                setting.redraw = true;
                play(select_sound);
                select(i);
            }
        }
    }

    // Right and Left: the next and the button before (FOCUS_NEXT, FOCUS_BACK); Down and Up: the row
    // below and above (FOCUS_DOWN, FOCUS_UP)
    enum { FOCUS_BACK = -1, FOCUS_NEXT = 1, FOCUS_UP = -2, FOCUS_DOWN = 2 };
    int focus_key(int keycode) const override
    {
        switch (keycode) {
        case ALLEGRO_KEY_D:
        case ALLEGRO_KEY_PAD_6:
        case ALLEGRO_KEY_RIGHT:
            return FOCUS_NEXT;
        case ALLEGRO_KEY_A:
        case ALLEGRO_KEY_PAD_4:
        case ALLEGRO_KEY_LEFT:
            return FOCUS_BACK;
        default:
            // Doubling turns the shared loop's steps of -1 and 1 into FOCUS_UP and FOCUS_DOWN,
            // apart from the sideways codes, while 0 stays 0.
            return 2 * MENU_SCREEN::focus_key(keycode);
        }
    }

    void move_focus(int step) override
    {
        const bool along = step == FOCUS_NEXT || step == FOCUS_BACK;
        // A vertical step is halved back to a row step: FOCUS_DOWN, 2, becomes dy 1.
        select(option_focus_step(o.selection, along ? step : 0, along ? 0 : step / 2));
        BUTTON &b = o.buttons[o.selection];
        b.old_state = b.state;
        b.state = 1;
        setting.redraw = true;
        play(select_sound);
    }

    void enter_down() override
    {
        BUTTON &b = o.buttons[o.selection];
        b.state = 2;
        if (b.is_switch)
            b.old_state = 2;
        setting.redraw = true;
        play(enter_sound);
    }

    // The action comes with the release of the key, like a click, so the pressed look set by
    // enter_down can be seen first.
    void enter_up() override
    {
        if (!o.buttons[o.selection].is_switch)
            o.buttons[o.selection].state = 1;
        setting.redraw = true;
        choose(o.selection);
    }

    // Escape shows Exit pressed; its release leaves as Exit does
    void escape_down() override
    {
        // Selecting Exit as well moves the hint and the focus there while the key is held.
        o.buttons[B_EXIT].state = 2;
        select(B_EXIT);
        play(enter_sound);
    }

    void escape_up() override { choose(B_EXIT); }

    void choose(int index) override { options_action(&o, index); }

    // Alt+Enter made the display again: its mode is the one the screen started from now, and the
    // one Exit keeps (a mode chosen on the screen and not saved gives way to it).
    void display_switched() override { o.old_settings.fullscreen = setting.fullscreen; }

    // The Controls page opens from here, once the event that chose it is handled.
    void after_event() override
    {
        if (!o.open_controls)
            return;
        // Cleared before the page runs, so one choice opens it once.
        o.open_controls = false;
        page = controls_page();
        // The page ended because the window closed or something failed. Leaving without `done`
        // skips any choice, and options_menu reads the reason from `page`.
        if (page.end != SCREEN_DONE) {
            leave = true;
            return;
        }
        o.buttons[B_CONTROLS].state = o.buttons[B_CONTROLS].old_state = 1;
        setting.redraw = true;
    }

    void draw() override
    {
        // The order matters: looks first, then the picture, and `done` last, so that the final
        // choice is already on the screen when the loop ends and stays there through CHOICE_PAUSE.
        options_update_looks(&o);
        draw_screen(&o, back);
        done = o.done;
    }

private:
    void select(int index)
    {
        o.selection = index;
        selection = index;
    }
};

}  // namespace

SCREEN_RESULT options_menu()
{
    OPTIONS_SCREEN o;
    options_begin(&o);
    // Done before the first picture is loaded, because a failure at any button releases the whole
    // array, including buttons not made yet.
    for (BUTTON &b : o.buttons)
        b.bmp = b.up = b.over = b.down = nullptr;

    ALLEGRO_BITMAP *options_back = nullptr;
    ALLEGRO_SAMPLE *options_select = nullptr, *options_enter = nullptr;

    for (int i = 0; i < NUM_OPTION_BUTTONS; i++) {
        const BUTTON_ROW &row = LAYOUT[i];
        if (!new_button(&o.buttons[i], row.is_switch, row.file, row.x, row.y)) {
            // Prints the name after the last slash, such as "Exit.png"; each path in LAYOUT must
            // therefore contain a slash.
            std::printf("%s(%d): Error loading %s.\n", "vnt_options", __LINE__, std::strrchr(row.file, '/') + 1);
            release(&o, options_back, options_select, options_enter);
            return screen_broken();
        }
        if (row.is_switch && option_switch_on(&setting, i))
            o.buttons[i].state = o.buttons[i].old_state = 2;
    }
    options_back = al_load_bitmap("Graphics/Options_Background.png");
    if (!options_back) {
        a5_error(AT, game_display, "Failed to load Options_Background.png");
        release(&o, options_back, options_select, options_enter);
        return screen_broken();
    }
    options_select = al_load_sample("Sound/Menu_Select.ogg");
    if (!options_select) {
        a5_error(AT, game_display, "Failed to load Menu_Select.ogg");
        release(&o, options_back, options_select, options_enter);
        return screen_broken();
    }
    options_enter = al_load_sample("Sound/Menu_Enter.ogg");
    if (!options_enter) {
        a5_error(AT, game_display, "Failed to load Menu_Enter.ogg");
        release(&o, options_back, options_select, options_enter);
        return screen_broken();
    }

    OPTIONS_MENU screen(o, options_back, options_select, options_enter);
    const MENU_END end = run_menu(screen);
    release(&o, options_back, options_select, options_enter);
    // Closed and broken can come from this screen's loop or from the Controls page, so both are
    // asked; neither waits for the pause below.
    if (end == MENU_CLOSED || screen.page.end == SCREEN_CLOSED)
        return screen_closed();
    if (end == MENU_BROKEN || screen.page.end == SCREEN_BROKEN)
        return screen_broken();
    al_rest(CHOICE_PAUSE);
    return screen_done(o.options_shutdown);
}
