// The Hall of Fame screen: the table, its name entries and the turning between difficulties.
#include "vnt_fame.h"

#include <algorithm>
#include <allegro5/allegro_primitives.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <string>

#include "a5_error.h"
#include "a5_scale_screen.h"
#include "vnt_banner.h"
#include "vnt_display.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_pad_input.h"
#include "vnt_pump.h"
#include "vnt_random.h"
#include "vnt_sound.h"

int enter_results(int dif, const FAME_RESULT *results, int count, const char *date, FAME_MARK *marks)
{
    for (int i = 0; i < count; i++) {
        marks[i].player = results[i].player;
        // (an earlier entry of the same game that gives way is one of a saved game, so of a game
        // of one player: no other mark of this game lies below it)
        marks[i].place = enter_hiscore(dif, results[i].score, results[i].level, nullptr, date, results[i].run);
        if (marks[i].place < 0)
            continue;
        // the results already in, at this place or below it, move one down; the last drops out
        for (int j = 0; j < i; j++)
            if (marks[j].place >= marks[i].place)
                marks[j].place = marks[j].place + 1 < NUM_SCORES ? marks[j].place + 1 : -1;
    }
    int in_table = 0;
    for (int i = 0; i < count; i++)
        in_table += marks[i].place >= 0;
    return in_table;
}

FAME_ACTION fame_key(int keycode)
{
    switch (keycode) {
    case ALLEGRO_KEY_LEFT:
    case ALLEGRO_KEY_PAD_4:
        return FAME_TURN_BACK;
    case ALLEGRO_KEY_RIGHT:
    case ALLEGRO_KEY_PAD_6:
        return FAME_TURN_ON;
    case ALLEGRO_KEY_DELETE:
        return FAME_CLEAR;
    case ALLEGRO_KEY_F12:
        return FAME_SCREENSHOT;
    default:
        return FAME_LEAVE;
    }
}

int turn_table(int dif, int step)
{
    return ((dif + step) % DIFFICULTY + DIFFICULTY) % DIFFICULTY;
}

namespace {

const float FLARE_TURN1 = 0.0058177644f;  // a third of a degree per picture
const float FLARE_TURN2 = 0.0043633231f;  // a quarter of a degree, the other way
const float FULL_TURN = 6.2831855f;
const int TEXT_RIM = 2;                   // pixels of dark rim round the table's texts

// The table: a dark panel over the trophy, five rows of two lines. The first line holds the place,
// the name and the score in font_verdana, the second the level and the date in font_verdana_bmp.
const int PANEL_LEFT = 88, PANEL_RIGHT = 712, PANEL_TOP = 122, PANEL_BOTTOM = 448;
const int ROW_TOP = 136;                  // the first row's name line
const int ROW_PITCH = 62;                 // rows apart
const int SECOND_LINE = 25;               // the level and date lie this far below the name line
const int MARK_X = 113;                   // centre of the "P1" beside a new entry
const int PLACE_X = 156;                  // right edge of "1."
const int NAME_X = 170;                   // left edge of the name
const int SCORE_X = 690;                  // right edge of the score and the date
const int ENTRY_BOX_X = NAME_X - 3;       // the name-entry box lies over the name
const int ENTRY_BOX_W = MAX_NAME_LEN + 6;
const int ENTRY_BOX_H = 23;
const int HEADER_Y = 88;                  // "~ Medium ~" between its turning arrows
const int ARROW_DX = 130;                 // the arrows stand this far left and right of its centre
const int ARROW_HALF = 18;                // half the side of an arrow's click area
const int PLAYERS_Y = 462;                // the players' results of the game just played
const int PROMPT_Y = 500;                 // "PLAYER 1: ENTER YOUR NAME, THEN PRESS ENTER"
const int HINT_Y = 580;                   // the keys of the view

const char *const DIFFICULTY_TEXT[DIFFICULTY] = {"~ Easy ~", "~ Medium ~", "~ Hard ~"};
const char *const DIFFICULTY_NAME[DIFFICULTY] = {"EASY", "MEDIUM", "HARD"};

ALLEGRO_COLOR white() { return al_map_rgb(255, 255, 255); }
ALLEGRO_COLOR marked() { return al_map_rgb(255, 0, 0); }        // a new entry of this game
ALLEGRO_COLOR header() { return al_map_rgb(45, 255, 45); }
ALLEGRO_COLOR gold() { return al_map_rgb(255, 205, 60); }
ALLEGRO_COLOR second_line() { return al_map_rgb(160, 200, 255); }
ALLEGRO_COLOR unused() { return al_map_rgb(120, 120, 135); }    // a place nobody has reached yet
ALLEGRO_COLOR prompt() { return al_map_rgb(255, 255, 0); }
ALLEGRO_COLOR hint() { return al_map_rgb_f(0.5f, 1.0f, 1.0f); }

struct FAME {
    ALLEGRO_BITMAP *backdrop = nullptr;   // the trophy and the title
    ALLEGRO_BITMAP *table = nullptr;      // the backdrop with the table on view written over it
    ALLEGRO_BITMAP *flare = nullptr;
    int flare_x = 0, flare_y = 0;
    ALLEGRO_COLOR tint;
    int difficulty = 0;                   // the table on view
    int played = -1;                      // the table of the game just played, or -1
    const FAME_RESULT *results = nullptr; // that game's results
    int result_count = 0;
    FAME_MARK marks[FAME_PLAYERS];        // where its results stand in that table
    int typing = -1;                      // the mark whose name is being typed, or -1
    // the runs of the table on view: which rows keep one that plays, why the others do not, the
    // row chosen with Up and Down or the pointer (none at first: any key leaves, as ever), and
    // what the last watch came to
    bool playable[NUM_SCORES] = {};
    std::string why[NUM_SCORES];
    int chosen = -1;
    std::string said;
    TABLE_RUNS runs_before = {};          // the runs of the played table before the game's results
};

float angle1 = -1.0f, angle2 = -1.0f;     // the flares turn on from one visit to the next

int row_y(int place)
{
    return ROW_TOP + ROW_PITCH * place;
}

// A text with a dark rim two pixels wide all round: readable over the trophy and the flares
// alike, where a shadow set off to one side would look like a second copy of the text.
void rimmed_text(const ALLEGRO_FONT *font, ALLEGRO_COLOR colour, float x, float y, int align, const char *text)
{
    const ALLEGRO_COLOR rim = al_map_rgb(0, 0, 0);
    for (int dy = -TEXT_RIM; dy <= TEXT_RIM; dy += TEXT_RIM)
        for (int dx = -TEXT_RIM; dx <= TEXT_RIM; dx += TEXT_RIM)
            if (dx || dy)
                al_draw_text(font, rim, x + dx, y + dy, align, text);
    al_draw_text(font, colour, x, y, align, text);
}

void release(FAME &f)
{
    for (ALLEGRO_BITMAP **b : {&f.backdrop, &f.table, &f.flare}) {
        if (*b)
            al_destroy_bitmap(*b);
        *b = nullptr;
    }
}

// A picture of the screen is missing: said in the error box, and the screen is given up.
OUTCOME fame_failure(FAME &f, int line, const char *text)
{
    a5_error("score_table", line, game_display, text);
    release(f);
    return OUTCOME_BROKEN;
}

// The screen's pictures: the backdrop, the picture of the table and the flare.
OUTCOME make_pictures(FAME &f)
{
    f.backdrop = al_create_bitmap(WIDTH, HEIGHT);
    f.table = al_create_bitmap(WIDTH, HEIGHT);
    if (!f.backdrop || !f.table)
        return fame_failure(f, __LINE__, "Error creating hiscore buffer.");
    al_set_target_bitmap(f.backdrop);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    ALLEGRO_BITMAP *picture = al_load_bitmap("Graphics/Trophy.png");
    if (!picture)
        return fame_failure(f, __LINE__, "Error loading Trophy.png.");
    al_set_target_bitmap(f.backdrop);
    al_draw_bitmap(picture, 405 - al_get_bitmap_width(picture) / 2, 305 - al_get_bitmap_height(picture) / 2, 0);
    al_destroy_bitmap(picture);
    picture = al_load_bitmap("Graphics/Hall_Of_Fame_Title.png");
    if (!picture)
        return fame_failure(f, __LINE__, "Error loading Hall_Of_Fame_Title.png.");
    al_set_target_bitmap(f.backdrop);
    al_draw_bitmap(picture, 405 - al_get_bitmap_width(picture) / 2, 0, 0);
    al_destroy_bitmap(picture);
    f.flare = al_load_bitmap("Graphics/Flare.png");
    if (!f.flare)
        return fame_failure(f, __LINE__, "Error loading Flare.png.");
    f.flare_x = al_get_bitmap_width(f.flare) / 2;
    f.flare_y = al_get_bitmap_height(f.flare) / 2;
    return OUTCOME_GO_ON;
}

// The mark of this game's result at `place` of the table on view, or null.
const FAME_MARK *mark_at(const FAME &f, int place)
{
    if (f.difficulty != f.played)
        return nullptr;
    for (int i = 0; i < f.result_count; i++)
        if (f.marks[i].place == place)
            return &f.marks[i];
    return nullptr;
}

// The players' results of the game just played: "PLAYER 1 - 12340" for one player, "P1 12340
// P2 880 ..." for more.
void draw_results(const FAME &f)
{
    if (f.result_count <= 0 || f.difficulty != f.played)
        return;
    char text[160] = "";
    if (f.result_count == 1) {
        std::snprintf(text, sizeof text, "PLAYER %d - %u", f.results[0].player, f.results[0].score);
    } else {
        size_t used = 0;
        for (int i = 0; i < f.result_count && used < sizeof text; i++)
            used += (size_t)std::snprintf(text + used, sizeof text - used, "%sP%d %u", i ? "     " : "",
                                          f.results[i].player, f.results[i].score);
    }
    rimmed_text(font_verdana, header(), 400, PLAYERS_Y, ALLEGRO_ALIGN_CENTRE, text);
}

// Whether the table on view can be turned: not while a name is typed, the arrow keys spell it.
bool can_turn(const FAME &f)
{
    return f.typing < 0;
}

// The backdrop, the header with its arrows, the panel and the five rows, written into f.table
// whenever the table on view or a name in it changes.
void draw_table(FAME &f)
{
    al_set_target_bitmap(f.table);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_draw_bitmap(f.backdrop, 0, 0, 0);

    rimmed_text(font_verdana, header(), 400, HEADER_Y, ALLEGRO_ALIGN_CENTRE, DIFFICULTY_TEXT[f.difficulty]);
    if (can_turn(f)) {
        rimmed_text(font_verdana, header(), 400 - ARROW_DX, HEADER_Y, ALLEGRO_ALIGN_CENTRE, "<");
        rimmed_text(font_verdana, header(), 400 + ARROW_DX, HEADER_Y, ALLEGRO_ALIGN_CENTRE, ">");
    }

    al_draw_filled_rounded_rectangle(PANEL_LEFT, PANEL_TOP, PANEL_RIGHT, PANEL_BOTTOM, 12, 12,
                                     al_map_rgba_f(0.0f, 0.0f, 0.03f, 0.6f));
    al_draw_rounded_rectangle(PANEL_LEFT, PANEL_TOP, PANEL_RIGHT, PANEL_BOTTOM, 12, 12,
                              al_map_rgba_f(0.6f, 0.5f, 0.15f, 0.8f), 2);
    for (int i = 0; i < NUM_SCORES; i++) {
        const HISCORES *e = hiscore_entry(f.difficulty, i);
        const FAME_MARK *mark = mark_at(f, i);
        const int y = row_y(i);
        const bool unreached = e->score == 0 && e->level == 0 && !mark;
        char text[TIME_LEN + 16];
        if (i > 0)
            al_draw_line(PANEL_LEFT + 16, y - 9, PANEL_RIGHT - 16, y - 9, al_map_rgba_f(0.3f, 0.3f, 0.4f, 0.4f), 1);
        if (mark) {
            // a band behind the row and the player's number beside it
            al_draw_filled_rectangle(PANEL_LEFT + 4, y - 7, PANEL_RIGHT - 4, y + ROW_PITCH - 11,
                                     al_map_rgba_f(0.25f, 0.0f, 0.0f, 0.45f));
            std::snprintf(text, sizeof text, "P%d", mark->player);
            rimmed_text(font_verdana, prompt(), MARK_X, y, ALLEGRO_ALIGN_CENTRE, text);
        }
        std::snprintf(text, sizeof text, "%d.", i + 1);
        rimmed_text(font_verdana, unreached ? unused() : mark ? marked() : gold(), PLACE_X, y, ALLEGRO_ALIGN_RIGHT,
                    text);
        if (unreached) {
            rimmed_text(font_verdana, unused(), NAME_X, y, ALLEGRO_ALIGN_LEFT, "- - -");
            continue;
        }
        const ALLEGRO_COLOR colour = mark ? marked() : white();
        if (e->name)
            rimmed_text(font_verdana, colour, NAME_X, y, ALLEGRO_ALIGN_LEFT, al_cstr(e->name));
        std::snprintf(text, sizeof text, "%u", e->score);
        rimmed_text(font_verdana, colour, SCORE_X, y, ALLEGRO_ALIGN_RIGHT, text);
        const ALLEGRO_COLOR small = mark ? marked() : second_line();
        if (e->level > 0) {
            std::snprintf(text, sizeof text, "LEVEL %d", e->level);
            rimmed_text(font_verdana_bmp, small, NAME_X, y + SECOND_LINE, ALLEGRO_ALIGN_LEFT, text);
        }
        rimmed_text(font_verdana_bmp, small, SCORE_X, y + SECOND_LINE, ALLEGRO_ALIGN_RIGHT, e->time);
    }
    draw_results(f);
}

// The name-entry box over the name of row `place`, with the name typed so far and a cursor that
// shows for two seconds and hides for two.
void draw_entry_box(int place)
{
    const float x = ENTRY_BOX_X, y = row_y(place) - 2;
    al_draw_filled_rectangle(x, y, x + ENTRY_BOX_W, y + ENTRY_BOX_H, al_map_rgb(0, 96, 0));
    const ALLEGRO_USTR *name = yourname ? yourname : al_ustr_empty_string();
    al_draw_ustr(font_verdana, white(), x + 3, y + 1, ALLEGRO_ALIGN_LEFT, name);
    if ((int)al_get_time() & 2) {
        const float w = al_get_ustr_width(font_verdana, name);
        al_draw_filled_rectangle(x + 3 + w + 1, y + 2, x + 3 + w + 3, y + ENTRY_BOX_H - 2, al_map_rgb(0, 0, 0));
    }
}

const int RUNS_Y = 528;                   // the chosen row's run: "ENTER: WATCH THIS RUN", or why not
const int RUN_KEYS_Y = 560;               // the keys of the runs

// Which rows of the table on view keep a run that this game can play.
void look_at_runs(FAME &f)
{
    for (int i = 0; i < NUM_SCORES; i++) {
        const HISCORES *e = hiscore_entry(f.difficulty, i);
        f.playable[i] = false;
        f.why[i].clear();
        if (!fame_runs.check || !e || e->level == 0)
            continue;
        char file[RUN_NAME_SIZE];
        entry_run_name(f.difficulty, *e, file);
        f.playable[i] = fame_runs.check(file, f.why[i]);
    }
}

// A mark beside each row whose run can be watched, a frame round the chosen row and its line.
void draw_runs(const FAME &f)
{
    if (!fame_runs.watch)
        return;
    for (int i = 0; i < NUM_SCORES; i++) {
        const float y = (float)row_y(i);
        if (f.playable[i] && !mark_at(f, i))
            al_draw_filled_triangle(MARK_X - 6, y + 3, MARK_X - 6, y + 17, MARK_X + 6, y + 10, gold());
        if (i == f.chosen)
            al_draw_rectangle(PANEL_LEFT + 4, y - 7, PANEL_RIGHT - 4, y + ROW_PITCH - 11, gold(), 2);
    }
    std::string line;
    bool fine = false;
    if (!f.said.empty()) {
        line = f.said;
    } else if (f.chosen >= 0) {
        fine = f.playable[f.chosen];
        line = fine ? "ENTER: WATCH THIS RUN" : f.why[f.chosen].empty() ? "THIS ENTRY KEEPS NO RUN" : f.why[f.chosen];
    }
    if (!line.empty())
        rimmed_text(font_verdana_bmp, fine ? gold() : al_map_rgb(255, 110, 110), 400, RUNS_Y, ALLEGRO_ALIGN_CENTRE,
                    line.c_str());
    rimmed_text(font_verdana_bmp, hint(), 400, RUN_KEYS_Y, ALLEGRO_ALIGN_CENTRE,
                "UP / DOWN: CHOOSE AN ENTRY     ENTER OR CLICK: WATCH ITS RUN");
}

// The row of the table under display point (mx, my), or -1.
int row_at(int mx, int my)
{
    const float x = (mx - offset_x) / scale_x, y = (my - offset_y) / scale_y;
    for (int i = 0; i < NUM_SCORES; i++)
        if (x >= PANEL_LEFT && x <= PANEL_RIGHT && y >= row_y(i) - 7 && y < row_y(i) + ROW_PITCH - 11)
            return i;
    return -1;
}

// Plays the chosen row's run on the play screen; the table comes back with the row still chosen,
// and a run that could not be played says why on its line.
OUTCOME watch_chosen(FAME &f)
{
    const HISCORES *e = hiscore_entry(f.difficulty, f.chosen);
    f.said.clear();
    char file[RUN_NAME_SIZE];
    entry_run_name(f.difficulty, *e, file);
    // the file as it is now: it may have been put back, or damaged, since the table was drawn
    f.why[f.chosen].clear();
    f.playable[f.chosen] = e->level != 0 && fame_runs.check(file, f.why[f.chosen]);
    if (!f.playable[f.chosen]) {
        f.said = f.why[f.chosen].empty() ? "THIS ENTRY KEEPS NO RUN" : f.why[f.chosen];
        std::printf("The run cannot be played: %s\n", f.said.c_str());
        return OUTCOME_GO_ON;
    }
    std::printf("Watching the run of entry %d of the %s table.\n", f.chosen + 1, DIFFICULTY_NAME[f.difficulty]);
    std::string why;
    OUTCOME outcome = OUTCOME_GO_ON;
    if (!fame_runs.watch(file, e->name ? al_cstr(e->name) : "", why, &outcome)) {
        std::printf("The run cannot be played: %s\n", why.c_str());
        f.said = why;
        f.playable[f.chosen] = false;
        f.why[f.chosen] = why;
    }
    if (outcome == OUTCOME_GO_ON)
        al_show_mouse_cursor(game_display);
    return outcome;
}

// The whole screen on the back buffer: flares, table, and what the moment asks of the players.
void draw_screen(FAME &f)
{
    al_set_target_backbuffer(game_display);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    for (float angle : {angle1, angle2})
        al_draw_tinted_scaled_rotated_bitmap(f.flare, f.tint, f.flare_x, f.flare_y, 400, 300, 2.0f, 2.0f, angle, 0);
    al_draw_bitmap(f.table, 0, 0, 0);
    if (f.typing >= 0) {
        const FAME_MARK &m = f.marks[f.typing];
        draw_entry_box(m.place);
        char text[80];
        std::snprintf(text, sizeof text, "PLAYER %d: ENTER YOUR NAME, THEN PRESS ENTER", m.player);
        rimmed_text(font_verdana, prompt(), 400, PROMPT_Y, ALLEGRO_ALIGN_CENTRE, text);
    } else {
        rimmed_text(font_verdana_bmp, hint(), 400, HINT_Y, ALLEGRO_ALIGN_CENTRE,
                    "LEFT / RIGHT: OTHER TABLES     DELETE: CLEAR THIS TABLE     ESCAPE: BACK");
        draw_runs(f);
    }
}

void turn_flares()
{
    angle1 += FLARE_TURN1;
    if (angle1 > FULL_TURN)
        angle1 -= FULL_TURN;
    angle2 -= FLARE_TURN2;
    if (angle2 < 0)
        angle2 += FULL_TURN;
}

// A table that could not be written is said at once, on the screen and the console.
OUTCOME table_not_saved(int difficulty)
{
    std::printf("%s(%d): Error saving hiscore file.\n", "vnt_hiscore", __LINE__);
    char text[64];
    std::snprintf(text, sizeof text, "THE %s HIGH SCORES COULD NOT BE SAVED", DIFFICULTY_NAME[difficulty]);
    return message(text);
}

// The whole screen drawn and shown: what F12 saves.
void show_screen(void *fame)
{
    draw_screen(*(FAME *)fame);
    al_flip_display();
}

// One player typing a name, on the event pump.
struct NAME_TAKING {
    FAME &f;
    const FAME_MARK &m;
    HISCORES *entry;
    NAME_ENTRY typing;
    bool redraw = false;
};

SCREEN_RESULT name_tick(void *data)
{
    NAME_TAKING &t = *(NAME_TAKING *)data;
    if (t.redraw && al_is_event_queue_empty(event_queue)) {
        show_screen(&t.f);
        t.redraw = false;
    }
    // the table holds the name typed so far: a window closed now keeps it
    al_ustr_assign(t.entry->name, yourname);
    return screen_go_on();
}

SCREEN_RESULT name_event(void *data, ALLEGRO_EVENT &ev)
{
    NAME_TAKING &t = *(NAME_TAKING *)data;
    switch (ev.type) {
    case ALLEGRO_EVENT_TIMER:
        t.redraw = true;  // the cursor blinks
        break;
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
        return screen_closed();
    case ALLEGRO_EVENT_KEY_DOWN:
    case ALLEGRO_EVENT_KEY_UP:
    case ALLEGRO_EVENT_KEY_CHAR:
        if (ev.type == ALLEGRO_EVENT_KEY_CHAR && ev.keyboard.unichar > 31 && ev.keyboard.unichar != 127)
            play_sound(sfx_type);
        switch (name_entry_key(t.typing, ev, font_verdana)) {
        case ENTRY_REDRAW:
            t.redraw = true;
            break;
        case ENTRY_DONE:
            finish_name(yourname, t.m.player);
            al_ustr_assign(t.entry->name, yourname);
            t.f.typing = -1;
            draw_table(t.f);
            return screen_done();
        case ENTRY_GOES_ON:
            break;
        }
        break;
    default:
        break;
    }
    return screen_go_on();
}

SCREEN_RESULT name_changed(void *data, bool, const ALLEGRO_EVENT &)
{
    ((NAME_TAKING *)data)->redraw = true;
    return screen_go_on();
}

// One player types the name of mark `which`; Enter let go ends it.
OUTCOME take_name(FAME &f, int which)
{
    const FAME_MARK &m = f.marks[which];
    // every player types a name of their own: the entry starts empty
    al_ustr_truncate(yourname, 0);
    f.typing = which;
    draw_table(f);
    if (drop_input())
        return OUTCOME_CLOSED;
    NAME_TAKING t{f, m, hiscore_entry(f.played, m.place), NAME_ENTRY{yourname, false}};
    // The whole picture is drawn again each time (flares standing still): the table drawn over
    // its own last picture would pile up its translucent parts.
    show_screen(&f);
    SCREEN screen{};
    screen.data = &t;
    screen.event = name_event;
    screen.tick = name_tick;
    screen.draw = [](void *data) { show_screen(&((NAME_TAKING *)data)->f); };
    screen.display_changed = name_changed;
    return screen_outcome(run_screen(screen));
}

// The table under the question to clear it; `fame` is the FAME. Not flipped.
void draw_below_question(void *fame)
{
    draw_screen(*(FAME *)fame);
}

// The player asked to clear the table on view: a question first. True when the view ends.
bool clear_asked(FAME &f, OUTCOME *outcome)
{
    static const char *const QUESTION[DIFFICULTY] = {"CLEAR THE EASY TABLE?", "CLEAR THE MEDIUM TABLE?",
                                                     "CLEAR THE HARD TABLE?"};
    bool yes = false;
    *outcome = confirm(QUESTION[f.difficulty], &yes, draw_below_question, &f);
    if (*outcome != OUTCOME_GO_ON)
        return true;
    if (!yes) {
        std::printf("The %s table was kept.\n", DIFFICULTY_NAME[f.difficulty]);
        return false;
    }
    TABLE_RUNS runs;
    table_runs(f.difficulty, runs);
    clear_hiscores(f.difficulty);
    std::printf("The %s table was cleared.\n", DIFFICULTY_NAME[f.difficulty]);
    if (!save_hiscore_table(f.difficulty))
        *outcome = table_not_saved(f.difficulty);
    else
        drop_runs_gone(f.difficulty, runs);  // its runs go with it
    return true;
}

// The table on view turns to the difficulty `step` away.
void turn(FAME &f, int step)
{
    f.difficulty = turn_table(f.difficulty, step);
    f.chosen = -1;
    f.said.clear();
    look_at_runs(f);
    draw_table(f);
}

// A click on the header's arrows turns the table: -1 or +1; 0 for a click anywhere else.
int arrow_clicked(const ALLEGRO_EVENT &ev)
{
    const float x = (ev.mouse.x - offset_x) / scale_x, y = (ev.mouse.y - offset_y) / scale_y;
    const float mid = HEADER_Y + al_get_font_ascent(font_verdana) / 2.0f;
    if (y < mid - ARROW_HALF || y > mid + ARROW_HALF)
        return 0;
    if (x >= 400 - ARROW_DX - ARROW_HALF && x <= 400 - ARROW_DX + ARROW_HALF)
        return -1;
    if (x >= 400 + ARROW_DX - ARROW_HALF && x <= 400 + ARROW_DX + ARROW_HALF)
        return 1;
    return 0;
}

// The tables on view, on the event pump.
struct TABLE_VIEW {
    FAME &f;
    // Only a key pressed while the table is up leaves it: the release of a key that was pressed
    // before, such as the last of the presses that hurried the game's end, must not skip the table.
    bool pressed[ALLEGRO_KEY_MAX] = {};
    bool redraw = true;
};

SCREEN_RESULT view_tick(void *data)
{
    TABLE_VIEW &v = *(TABLE_VIEW *)data;
    if (v.redraw && al_is_event_queue_empty(event_queue)) {
        turn_flares();
        show_screen(&v.f);
        al_rest(0.01);
        v.redraw = false;
    }
    return screen_go_on();
}

SCREEN_RESULT view_key_up(TABLE_VIEW &v, int key)
{
    FAME &f = v.f;
    if (key <= 0 || key >= ALLEGRO_KEY_MAX || !v.pressed[key])
        return screen_go_on();
    v.pressed[key] = false;
    if (fame_runs.watch && (key == ALLEGRO_KEY_UP || key == ALLEGRO_KEY_DOWN)) {
        // the rows to choose a run from, round the five
        const int step = key == ALLEGRO_KEY_UP ? NUM_SCORES - 1 : 1;
        f.chosen = f.chosen < 0 ? (step == 1 ? 0 : NUM_SCORES - 1) : (f.chosen + step) % NUM_SCORES;
        f.said.clear();
        v.redraw = true;
        return screen_go_on();
    }
    if (fame_runs.watch && f.chosen >= 0 &&
        (key == ALLEGRO_KEY_ENTER || key == ALLEGRO_KEY_PAD_ENTER || key == ALLEGRO_KEY_SPACE)) {
        const OUTCOME outcome = watch_chosen(f);
        std::fill(std::begin(v.pressed), std::end(v.pressed), false);
        v.redraw = true;
        return screen_result(outcome);
    }
    switch (fame_key(key)) {
    case FAME_SCREENSHOT:  // the pump took it already
        break;
    case FAME_TURN_BACK:
        turn(f, -1);
        break;
    case FAME_TURN_ON:
        turn(f, 1);
        break;
    case FAME_CLEAR: {
        OUTCOME outcome = OUTCOME_GO_ON;
        if (clear_asked(f, &outcome))
            return outcome == OUTCOME_GO_ON ? screen_done() : screen_result(outcome);
        v.redraw = true;  // the box goes, the table stays
        break;
    }
    case FAME_LEAVE:
        return screen_done();
    }
    return screen_go_on();
}

SCREEN_RESULT view_event(void *data, ALLEGRO_EVENT &ev)
{
    TABLE_VIEW &v = *(TABLE_VIEW *)data;
    switch (ev.type) {
    case ALLEGRO_EVENT_TIMER:
        v.redraw = true;
        break;
    case ALLEGRO_EVENT_KEY_DOWN:
        if (ev.keyboard.keycode > 0 && ev.keyboard.keycode < ALLEGRO_KEY_MAX)
            v.pressed[ev.keyboard.keycode] = true;
        break;
    case ALLEGRO_EVENT_KEY_UP:
        return view_key_up(v, ev.keyboard.keycode);
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
        return screen_closed();
    case ALLEGRO_EVENT_MOUSE_BUTTON_UP: {
        const int step = arrow_clicked(ev);
        // a click on a row whose run plays watches it
        const int row = fame_runs.watch && step == 0 ? row_at(ev.mouse.x, ev.mouse.y) : -1;
        if (row >= 0 && v.f.playable[row]) {
            v.f.chosen = row;
            const OUTCOME outcome = watch_chosen(v.f);
            std::fill(std::begin(v.pressed), std::end(v.pressed), false);
            v.redraw = true;
            return screen_result(outcome);
        }
        if (step == 0)
            return screen_done();
        turn(v.f, step);
        break;
    }
    default:
        break;
    }
    return screen_go_on();
}

SCREEN_RESULT view_changed(void *data, bool made_again, const ALLEGRO_EVENT &)
{
    TABLE_VIEW &v = *(TABLE_VIEW *)data;
    if (made_again)  // the Alt of Alt+Enter does not leave
        std::fill(std::begin(v.pressed), std::end(v.pressed), false);
    v.redraw = true;
    return screen_go_on();
}

// The tables on view, turning, until a key or a click leaves them.
OUTCOME view_tables(FAME &f)
{
    if (drop_input())
        return OUTCOME_CLOSED;
    look_at_runs(f);
    TABLE_VIEW v{f};
    SCREEN screen{};
    screen.data = &v;
    screen.event = view_event;
    screen.tick = view_tick;
    screen.draw = [](void *data) { show_screen(&((TABLE_VIEW *)data)->f); };
    screen.display_changed = view_changed;
    return screen_outcome(run_screen(screen));
}

// Key presses still queued from the game are dropped before the names are taken: the screen ends
// on the first event that is no key press.
SCREEN_RESULT drop_presses(void *, ALLEGRO_EVENT &ev)
{
    if (ev.type == ALLEGRO_EVENT_KEY_DOWN)
        return screen_go_on();
    return ev.type == ALLEGRO_EVENT_DISPLAY_CLOSE ? screen_closed() : screen_done();
}

SCREEN_RESULT presses_dropped(void *, bool, const ALLEGRO_EVENT &)
{
    return screen_done();
}

// The screen from its first picture to its end: the names first, when the game brought new
// entries, then the view.
OUTCOME run_fame(FAME &f)
{
    if (angle1 == -1.0f)
        angle1 = (float)(look_rand() % 628) / 100.0f;
    if (angle2 == -1.0f)
        angle2 = (float)(look_rand() % 628) / 100.0f;
    OUTCOME outcome = make_pictures(f);
    if (outcome != OUTCOME_GO_ON)
        return outcome;
    const int cr = look_rand() % 200 + 55;
    const int cg = look_rand() % 200 + 55;
    const int cb = look_rand() % 200 + 55;
    f.tint = al_map_rgb(cr, cg, cb);

    draw_table(f);
    draw_screen(f);
    al_flip_display();
    // key presses still queued from the game are dropped here
    SCREEN dropping{};
    dropping.data = &f;
    dropping.event = drop_presses;
    dropping.draw = show_screen;
    dropping.display_changed = presses_dropped;
    outcome = screen_outcome(run_screen(dropping));
    if (outcome != OUTCOME_GO_ON) {
        release(f);
        return outcome;
    }

    bool named = false;
    for (int i = 0; i < f.result_count && outcome == OUTCOME_GO_ON; i++) {
        if (f.marks[i].place < 0)
            continue;
        outcome = take_name(f, i);
        named = true;
    }
    // A closed window ends the program at once; otherwise the new entries reach the disk now,
    // not only when the game ends.
    if (named && outcome == OUTCOME_GO_ON && !save_hiscore_table(f.played))
        outcome = table_not_saved(f.played);
    // each new entry keeps the game's run, and the entries pushed out take theirs along
    if (named && outcome == OUTCOME_GO_ON) {
        bool kept = true;
        for (int i = 0; i < f.result_count; i++)
            if (f.marks[i].place >= 0)
                kept = keep_entry_run(f.played, f.marks[i].place) && kept;
        drop_runs_gone(f.played, f.runs_before);
        if (!kept)
            outcome = message("THE RUN OF THIS GAME COULD NOT BE KEPT");
    }
    if (outcome == OUTCOME_GO_ON)
        outcome = view_tables(f);
    release(f);
    return outcome;
}

int current_difficulty()
{
    return CLAMP(setting.difficulty, 0, DIFFICULTY - 1);
}

}  // namespace

OUTCOME hall_of_fame()
{
    FAME f;
    f.difficulty = current_difficulty();
    return run_fame(f);
}

OUTCOME hall_of_fame_after_game(const FAME_RESULT *results, int count)
{
    FAME f;
    f.difficulty = f.played = current_difficulty();
    f.results = results;
    f.result_count = CLAMP(count, 0, FAME_PLAYERS);
    char date[TIME_LEN];
    make_timestr(date, sizeof date, std::time(nullptr));
    table_runs(f.played, f.runs_before);
    enter_results(f.played, results, f.result_count, date, f.marks);
    return run_fame(f);
}
