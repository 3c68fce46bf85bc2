// The level editor screen: the maze at play size drawn by the game's own maze drawing, the tool
// strip on the right, the name, the problems and the measures below, and small boxes that ask.
#include "vnt_editor.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "a5_scale_screen.h"
#include "level_edit.h"
#include "level_stats.h"
#include "level_text.h"
#include "vnt_draw.h"
#include "vnt_file.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_pump.h"
#include "vnt_sound.h"

// Plays a maze in the real game. It is set from outside, and while it is null try_maze does
// nothing once the problems are mended. OUTCOME_GO_ON means that play came back in the ordinary
// way; any other outcome makes the editor leave with it.
OUTCOME (*editor_try)(const LEVEL &lv, int number) = nullptr;

namespace {

// ---------------------------------------------------------------- layout (logical pixels)
const int MAZE_X = 0;            // the maze's top-left corner: cells of 32, as in play
const int MAZE_Y = 0;
const int STRIP_X = MAZE_X + MAZE_W;  // the tool strip, right of the maze
// A box of 30 in a step of 32 leaves 2 pixels between tools, where the frames of the chosen and
// the hovered tool are drawn.
const int TOOL_BOX = 30;         // a tool's square in the strip; two to a row, 32 apart
const int TOOL_STEP = 32;
const int LINES_Y = 546;         // first of the three text lines under the maze
const int LINE_STEP = 18;
const double NOTE_TIME = 5.0;    // seconds a note of the status line stays
const double BLINK = 0.4;        // seconds the cursor is shown, then hidden
// Three digits, as custom_path writes them and edit_level_number reads them.
const int MAX_LEVEL_NUMBER = 999;
const size_t LEVEL_FILE_LIMIT = 4096;  // a level file larger than this is no level file

// What the strip holds below the tools, top to bottom.
enum STRIP_ITEM {
    // The order carries meaning: it indexes STRIP_RECTS and BUTTON_LABELS, ITEM_LINES to
    // ITEM_POWER are drawn as framed pictures, and ITEM_PLAY to the end as labelled buttons.
    // draw_strip loops over these ranges.
    ITEM_MIRROR, ITEM_LINES, ITEM_FLOOR, ITEM_PILL, ITEM_POWER,
    ITEM_PLAY, ITEM_SAVE, ITEM_OPEN, ITEM_NEW, ITEM_UNDO, ITEM_REDO, ITEM_EXIT,
    STRIP_ITEMS, ITEM_NONE = -1
};
struct RECT {
    int x0, y0, x1, y1;  // x1, y1 exclusive
    bool inside(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};
// In the order of STRIP_ITEM. The gaps above the line set, the floor and the pills hold captions
// drawn 16 pixels above each box: "Lines" stands at 270 - 16 = 254, just below Mirror's end at
// 252.
const RECT STRIP_RECTS[STRIP_ITEMS] = {
    {738, 230, 798, 252},  // ITEM_MIRROR
    {738, 270, 798, 300},  // ITEM_LINES
    {738, 318, 798, 348},  // ITEM_FLOOR
    {738, 366, 766, 394},  // ITEM_PILL
    {770, 366, 798, 394},  // ITEM_POWER
    {738, 404, 798, 428},  // ITEM_PLAY
    {738, 432, 798, 456},  // ITEM_SAVE
    {738, 460, 798, 484},  // ITEM_OPEN
    {738, 488, 798, 512},  // ITEM_NEW
    {738, 516, 798, 540},  // ITEM_UNDO
    {738, 544, 798, 568},  // ITEM_REDO
    {738, 572, 798, 596},  // ITEM_EXIT
};
static_assert(sizeof STRIP_RECTS / sizeof STRIP_RECTS[0] == STRIP_ITEMS);
// Empty where draw_strip shows pictures instead of a word.
const char *const BUTTON_LABELS[STRIP_ITEMS] = {
    "Mirror", "", "", "", "", "Play", "Save", "Open", "New", "Undo", "Redo", "Exit",
};

// The key that picks each tool, and the key's name as the strip's hint gives it.
const int TOOL_KEYS[PAINTS] = {
    ALLEGRO_KEY_W,  // PAINT_WALL
    ALLEGRO_KEY_F,  // PAINT_FLOOR
    ALLEGRO_KEY_D,  // PAINT_PILL (a dot)
    ALLEGRO_KEY_O,  // PAINT_POWER_PILL
    ALLEGRO_KEY_C,  // PAINT_START
    ALLEGRO_KEY_1,  // PAINT_GHOST1
    ALLEGRO_KEY_2,  // PAINT_GHOST2
    ALLEGRO_KEY_3,  // PAINT_GHOST3
    ALLEGRO_KEY_4,  // PAINT_GHOST4
    ALLEGRO_KEY_P,  // PAINT_PICKUP
    ALLEGRO_KEY_T,  // PAINT_TELEPORT1
    ALLEGRO_KEY_Y,  // PAINT_TELEPORT2
    ALLEGRO_KEY_X,  // PAINT_PROTECTED
};
static_assert(sizeof TOOL_KEYS / sizeof TOOL_KEYS[0] == PAINTS);

// Two tools to a row, filled from left to right: tool 5 is in column 1 of row 2, at x STRIP_X + 2
// + 32 and y 2 + 64 = 66. Drawing, hovering and clicking all use this, so they cannot drift apart.
RECT tool_rect(int i)
{
    const int x = STRIP_X + 2 + (i % 2) * TOOL_STEP, y = 2 + (i / 2) * TOOL_STEP;
    return {x, y, x + TOOL_BOX, y + TOOL_BOX};
}

// The ghost spawn markers' tints, as the maze drawing gives them.
const float SPAWN_TINT[4][3] = {{1.0f, 0.5f, 0.5f}, {0.5f, 1.0f, 0.5f}, {0.5f, 1.0f, 1.0f}, {1.0f, 0.5f, 1.0f}};

// White at half strength becomes (0.5, 0.5, 0.5, 0.5); with the colour left at full value a
// translucent fill would come out too bright.
ALLEGRO_COLOR rgba(float r, float g, float b, float a)
{
    return al_map_rgba_f(r * a, g * a, b * a, a);  // premultiplied, as the game blends
}

// ---------------------------------------------------------------- the editor's state

// Where the maze being edited came from.
enum EDIT_SOURCE { SOURCE_NEW, SOURCE_STOCK, SOURCE_CUSTOM };

// What a box asks, and so what its choices do.
enum DIALOG_KIND { DIALOG_NONE, DIALOG_SAVE_AS, DIALOG_REPLACE, DIALOG_UNSAVED, DIALOG_OPEN, DIALOG_KEPT, DIALOG_NOTE };

// What waits for the unsaved maze to be saved or given up.
enum PENDING { PENDING_NONE, PENDING_LEAVE, PENDING_OPEN, PENDING_NEW };

// One box that asks the player something. `kind` decides what the choices do, and their positions
// in `choices` are what `choose` goes by.
struct DIALOG {
    // DIALOG_NONE means that no box is open; keys, clicks and drawing all test this.
    DIALOG_KIND kind = DIALOG_NONE;
    std::string title;
    std::vector<std::string> lines;
    std::vector<std::string> choices;
    int focus = 0;
    bool has_number = false;
    // Can be 0 for a while, when the digits were erased or a 0 was typed; Enter is not taken then.
    int number = 1;
    bool typed = false;  // a digit was typed: the next one adds to it
};

}  // namespace

// The whole state of one editing session. Changes to the maze in `edit` must be followed by
// `judge`, which brings `problems`, `stats` and `ramp` up to date and marks the picture for
// drawing. The handlers only change this state, and editor_tick draws it or ends the screen.
struct EDITOR {
    LEVEL_EDIT edit;
    EDIT_SOURCE source = SOURCE_NEW;
    int number = 0;                     // the level number it is edited as; 0 for none yet
    PAINT tool = PAINT_WALL;
    // Keyboard and mouse share this cursor, which starts in the middle of the maze.
    int cx = MAPX / 2, cy = MAPY / 2;   // the cell cursor
    int stroke_button = 0;              // the mouse button of the stroke under way (1 paint, 2 clear)
    bool key_stroke = false;            // Enter held: the cursor paints as it moves
    int last_x = -1, last_y = -1;       // the cell the stroke last reached
    std::vector<EDIT_PROBLEM> problems;
    // An index into `problems`, kept in range by `judge`; it means nothing while the list is
    // empty.
    int focus = 0;                      // the problem shown first and highlighted most
    LEVEL_STATS stats;
    std::string ramp;
    DIALOG dialog;
    PENDING pending = PENDING_NONE;
    int replace_number = 0;             // the number the replace box asks about
    int hover_tool = -1;                // the tool or strip item under the pointer, or -1
    int hover_item = ITEM_NONE;
    std::string note;                   // the status line's passing note
    // A time on the clock of al_get_time; on_tick clears the note once it has passed.
    double note_until = 0;
    // Concerns the picture in levelmap, while `redraw` concerns the screen. Setting this alone
    // draws nothing until `redraw` is set too.
    bool maze_dirty = true;             // the maze picture must be drawn again
    bool redraw = true;
    bool blink_on = true;
    double blink_at = 0;
    // Seen by editor_tick, which ends the screen. `outcome` then tells why: OUTCOME_GO_ON is an
    // ordinary exit, anything else is passed on.
    bool leave = false;
    OUTCOME outcome = OUTCOME_GO_ON;
};

namespace {

// ---------------------------------------------------------------- files

std::string custom_path(int number, const char *ext)
{
    // Number 7 with "vnt" gives "Custom/level007.vnt". A level and its text differ in the
    // extension alone, which is how read_custom finds the one from the other.
    char path[64];
    snprintf(path, sizeof path, "Custom/level%03d.%s", number, ext);
    return path;
}

// Tells only that something of that name is there, not that it can be read or is a level.
bool file_exists(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The stock levels' difficulty scores, level 1 first, read once from the pack.
const std::vector<double> &stock_ramp()
{
    // Kept for the life of the program, so the pack is searched once, on the first call.
    static std::vector<double> ramp;
    static bool read = false;
    if (read)
        return ramp;
    // Set before the search, so that a pack without levels is not searched again either.
    read = true;
    for (int n = 1; n <= MAX_LEVEL_NUMBER; n++) {
        char name[64];
        snprintf(name, sizeof name, "Levels/level%03d.vnt", n);
        ALLEGRO_FILE *f = al_fopen(name, "rb");
        // The first number missing ends the list, so its size is the number of stock levels in
        // unbroken order from 1. offered_number counts on that.
        if (!f)
            break;
        uint8_t bytes[LEVEL_FILE_SIZE];
        const size_t got = al_fread(f, bytes, sizeof bytes);
        al_fclose(f);
        LEVEL lv{};
        std::string why;
        // An unreadable level ends the list as well; skipping it would shift the later scores, and
        // entry n - 1 would no longer be level n.
        if (read_level_bytes(bytes, got, &lv, false, why) != LEVEL_BYTES_OK)
            break;
        ramp.push_back(level_stats(lv).difficulty);
    }
    return ramp;
}

// Reads stock level `number` from the pack; false, with why, when there is none.
bool read_stock(int number, LEVEL &lv, std::string &why)
{
    char name[64];
    snprintf(name, sizeof name, "Levels/level%03d.vnt", number);
    ALLEGRO_FILE *f = al_fopen(name, "rb");
    if (!f) {
        why = "There is no stock level " + std::to_string(number) + ".";
        return false;
    }
    uint8_t bytes[LEVEL_FILE_SIZE];
    const size_t got = al_fread(f, bytes, sizeof bytes);
    al_fclose(f);
    // Unlike read_custom, this overwrites `lv` even when the reading then fails, so callers pass a
    // level they can spare.
    lv = LEVEL{};
    if (read_level_bytes(bytes, got, &lv, false, why) != LEVEL_BYTES_OK) {
        // The reader's own reason is wrapped into a whole sentence for the box.
        why = "Stock level " + std::to_string(number) + " cannot be read: " + why + ".";
        return false;
    }
    return true;
}

// Reads custom level `number` from "Custom", untrusted; false, with why, and `lv` untouched.
bool read_custom(int number, LEVEL &lv, std::string &why)
{
    const std::string path = custom_path(number, "vnt");
    std::vector<uint8_t> bytes;
    // Missing, unreadable and refused files each get their own words, since the player can do
    // something different about each.
    switch (read_player_file(path.c_str(), LEVEL_FILE_LIMIT, bytes)) {
    case READ_FILE_OK:
        break;
    case READ_FILE_MISSING:
        why = "There is no " + path + ".";
        return false;
    case READ_FILE_UNREADABLE:
        why = path + " cannot be read: " + strerror(errno) + ".";
        return false;
    case READ_FILE_REFUSED:
        why = path + " is not a level file: not a plain file, or far too large.";
        return false;
    }
    // Read into a local first: `lv` is written only once a whole level has been understood.
    LEVEL read{};
    const LEVEL_BYTES result = read_level_bytes(bytes.data(), bytes.size(), &read, false, why);
    if (result == LEVEL_BYTES_BAD_VALUE && bytes[6] == 0) {
        // A level saved with problems is not validated, and the game's reader refuses its maze;
        // the editor wrote its text beside it, which holds the same maze and can be read unjudged.
        std::vector<uint8_t> text;
        LEVEL from_text{};
        // The text's errors go into a string of their own. If the text fails too, `why` still
        // holds the reason the level file was refused, and the message below gives that one.
        std::string errors;
        if (read_player_file(custom_path(number, "txt").c_str(), 64 * 1024, text) == READ_FILE_OK &&
            parse_level_text(std::string(text.begin(), text.end()), custom_path(number, "txt"), from_text, errors)) {
            lv = from_text;
            return true;
        }
    }
    if (result != LEVEL_BYTES_OK) {
        why = path + " cannot be opened: " + escape_control_bytes(why) + ".";
        return false;
    }
    lv = read;
    return true;
}

// Writes `data` as the file `path` in "Custom" whole or not at all; false, with why.
bool write_whole(const std::string &path, const void *data, size_t size, std::string &why)
{
    mkdir("Custom", 0777);  // gone since start-up: made again; any failure shows below
    // The order is begin_replace, write, then either finish_replace or abandon_replace; each way
    // out of here after a successful begin passes through one of the two.
    ALLEGRO_FILE *f = begin_replace(path.c_str());
    if (!f) {
        why = path + ": " + strerror(errno);
        return false;
    }
    if (al_fwrite(f, data, size) != size) {
        // Taken before abandon_replace, whose own calls may change errno.
        const int err = errno;
        abandon_replace(f, path.c_str());
        // A short write that left no reason is reported as a full disk.
        why = path + ": " + strerror(err ? err : ENOSPC);
        return false;
    }
    // Cleared so that a value left by an earlier call is not taken for the reason this one failed.
    errno = 0;
    if (!finish_replace(f, path.c_str())) {
        why = path + ": " + strerror(errno ? errno : ENOSPC);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- the maze's judgement

void judge(EDITOR &ed)
{
    // The old list is moved aside so that it can be compared with the new one.
    std::vector<EDIT_PROBLEM> was = std::move(ed.problems);
    ed.problems = edit_problems(ed.edit);
    // the console follows the list, for makers who watch it and for tests
    bool same = was.size() == ed.problems.size();
    // Compared by text alone, so a problem that moved to other cells but reads the same is not
    // printed again.
    for (size_t i = 0; same && i < was.size(); i++)
        same = was[i].text == ed.problems[i].text;
    if (!same) {
        std::printf("Level editor: %d problem%s\n", (int)ed.problems.size(), ed.problems.size() == 1 ? "" : "s");
        for (const EDIT_PROBLEM &p : ed.problems)
            std::printf("Level editor:   %s\n", p.text.c_str());
    }
    // The list may have grown shorter than the focus, and problems[focus] would then read past its
    // end. While the focus still fits it is kept, so the player stays near the problem being
    // mended.
    if (ed.focus >= (int)ed.problems.size())
        ed.focus = 0;
    // Worked out afresh from the whole maze at each change; the ramp place needs the new
    // difficulty and so comes after.
    ed.stats = level_stats(ed.edit.level);
    ed.ramp = ramp_place(ed.stats.difficulty, stock_ramp());
    ed.maze_dirty = ed.redraw = true;
}

// A new note takes the place of the one showing and has its full time again.
void note(EDITOR &ed, const std::string &text)
{
    ed.note = text;
    ed.note_until = al_get_time() + NOTE_TIME;
    ed.redraw = true;
}

// ---------------------------------------------------------------- boxes

const int DIALOG_TEXT_W = 470;  // the widest line of text in a box

// Opens a box in place of any that is open and returns at once. The answer comes later: dialog_key
// or mouse_down calls `choose`, so a caller must leave whatever the answer needs in `ed`.
void ask(EDITOR &ed, DIALOG_KIND kind, const std::string &title, std::vector<std::string> lines,
         std::vector<std::string> choices, bool has_number = false, int number = 1)
{
    // `tell` has already printed a note together with its lines.
    if (kind != DIALOG_NOTE)
        std::printf("Level editor: asks: %s\n", title.c_str());
    // Starts from a fresh box, so no focus or typed digit carries over from the last one.
    ed.dialog = DIALOG{};
    ed.dialog.kind = kind;
    ed.dialog.title = title;
    // long lines (a file name, a reason) are broken between words to fit the box
    for (const std::string &line : lines) {
        std::string rest = line;
        while (font_verdana_bmp && al_get_text_width(font_verdana_bmp, rest.c_str()) > DIALOG_TEXT_W) {
            // Tries the spaces from right to left until the part before one fits, so each line
            // takes as many words as it can.
            size_t cut = rest.size();
            do
                cut = rest.rfind(' ', cut - 1);
            while (cut != std::string::npos && cut > 0 &&
                   al_get_text_width(font_verdana_bmp, rest.substr(0, cut).c_str()) > DIALOG_TEXT_W);
            // There is no space left to break at, as with one very long file name: the rest stays
            // one line, wider than the box allows.
            if (cut == std::string::npos || cut == 0)
                break;
            ed.dialog.lines.push_back(rest.substr(0, cut));
            // Skips the space itself, so the next line does not start with it.
            rest = rest.substr(cut + 1);
        }
        ed.dialog.lines.push_back(rest);
    }
    ed.dialog.choices = std::move(choices);
    ed.dialog.has_number = has_number;
    // Held within 1 to 999, whatever the caller offers.
    ed.dialog.number = number < 1 ? 1 : number > MAX_LEVEL_NUMBER ? MAX_LEVEL_NUMBER : number;
    ed.redraw = true;
    // a stroke under way ends with the box
    if (ed.stroke_button || ed.key_stroke)
        edit_end_stroke(ed.edit);
    // With both marks gone, the release that comes later finds no stroke and does not end it a
    // second time.
    ed.stroke_button = 0;
    ed.key_stroke = false;
}

// Prints the message and shows it in a box with one choice. Closing that box runs whatever is
// pending, so a caller that must stop a pending action clears it first, as write_level does.
void tell(EDITOR &ed, const std::string &title, std::vector<std::string> lines)
{
    std::printf("Level editor: %s.", title.c_str());
    for (const std::string &line : lines)
        std::printf(" %s", line.c_str());
    std::printf("\n");
    ask(ed, DIALOG_NOTE, title, std::move(lines), {"OK"});
}

// The box has a fixed width and top and grows downwards with its lines.
const int DIALOG_X0 = 150, DIALOG_X1 = 650, DIALOG_Y0 = 190;
const int CHOICE_W = 110, CHOICE_H = 26, CHOICE_GAP = 10;

// Adds up the title, 18 for each line, the number if there is one, and the row of choices. Two
// lines and a number give 190 + 44 + 36 + 34 + 10 + 26 + 14 = 354. draw_dialog steps down by the
// same 44 and 18, so the two must be changed together.
int dialog_bottom(const DIALOG &d)
{
    return DIALOG_Y0 + 44 + (int)d.lines.size() * 18 + (d.has_number ? 34 : 0) + 10 + CHOICE_H + 14;
}

// Centres the row of choices in the box: three of them take 3 * 110 + 2 * 10 = 350, so the first
// starts at 400 - 175 = 225. Four take 470 of the box's 500 pixels; a fifth would stick out.
// Drawing and mouse both use this.
RECT choice_rect(const DIALOG &d, int i)
{
    const int n = (int)d.choices.size();
    const int total = n * CHOICE_W + (n - 1) * CHOICE_GAP;
    const int x = (DIALOG_X0 + DIALOG_X1) / 2 - total / 2 + i * (CHOICE_W + CHOICE_GAP);
    const int y = dialog_bottom(d) - 14 - CHOICE_H;
    return {x, y, x + CHOICE_W, y + CHOICE_H};
}

// ---------------------------------------------------------------- actions

std::string source_name(const EDITOR &ed)
{
    char text[96];
    switch (ed.source) {
    case SOURCE_STOCK:
        snprintf(text, sizeof text, "Copy of stock level %d", ed.number);
        break;
    case SOURCE_CUSTOM:
        snprintf(text, sizeof text, "Custom level %03d", ed.number);
        break;
    case SOURCE_NEW:
        // A new maze has a number only when the editor was asked for a level that did not exist
        // yet.
        if (ed.number > 0)
            snprintf(text, sizeof text, "New maze for level %03d", ed.number);
        else
            snprintf(text, sizeof text, "New maze");
        break;
    }
    return text;
}

// The last step of opening a maze: `ed.edit` must hold it already, because this judges it.
void opened(EDITOR &ed, EDIT_SOURCE source, int number)
{
    ed.source = source;
    ed.number = number;
    ed.focus = 0;
    std::printf("Level editor: editing %s\n", source_name(ed).c_str());
    ed.problems.clear();  // the console lists the problems of every maze opened
    judge(ed);
}

void open_new(EDITOR &ed, int number)
{
    // Mirroring is a setting of the player's, not of the maze, so it is carried over to the new
    // one.
    const bool mirror = ed.edit.mirror;
    edit_new(ed.edit);
    ed.edit.mirror = mirror;
    opened(ed, SOURCE_NEW, number);
}

// Opens level `number`: the custom one when `custom`, else a copy of the stock one. Nothing
// changes when it cannot be opened: the box says why.
bool open_level(EDITOR &ed, int number, bool custom)
{
    // Read into a local level first, which is how the maze in the editor survives a failure.
    LEVEL lv{};
    std::string why;
    if (!(custom ? read_custom(number, lv, why) : read_stock(number, lv, why))) {
        tell(ed, "Cannot open that level", {why, "The maze in the editor stays as it is."});
        return false;
    }
    // Carried over as in open_new.
    const bool mirror = ed.edit.mirror;
    edit_open(ed.edit, lv);
    ed.edit.mirror = mirror;
    opened(ed, custom ? SOURCE_CUSTOM : SOURCE_STOCK, number);
    return true;
}

void run_pending(EDITOR &ed);

// Writes the maze as custom level `number`: the level file and its text beside it. True when both
// are on the disk; otherwise the box says what failed and the maze stays as it is.
bool write_level(EDITOR &ed, int number)
{
    // Relies on `problems` being up to date, which it is as long as each change to the maze goes
    // through `judge`.
    const bool validated = ed.problems.empty();
    const std::vector<uint8_t> bytes = write_level_bytes(edit_level(ed.edit, validated));
    const std::string text = edit_text(ed.edit, number, validated);
    std::string why;
    // The `||` stops at the first failure: when the level file cannot be written the text is not
    // tried, and `why` belongs to the write that failed.
    if (!write_whole(custom_path(number, "vnt"), bytes.data(), bytes.size(), why) ||
        !write_whole(custom_path(number, "txt"), text.data(), text.size(), why)) {
        std::printf("%s(%d): the level could not be saved: %s\n", "vnt_editor", __LINE__, why.c_str());
        // Cleared before the note is shown, because closing a note runs what is pending: leaving
        // or opening would then throw away the maze that was not saved.
        ed.pending = PENDING_NONE;
        tell(ed, "The level could not be saved",
             {why, "The folder \"Custom\" may be read-only or full.", "The maze stays here: nothing is lost."});
        return false;
    }
    // Only after both files are written, so a failed save still counts as unsaved.
    edit_mark_saved(ed.edit);
    ed.source = SOURCE_CUSTOM;
    ed.number = number;
    std::printf("Level editor: saved %s%s\n", custom_path(number, "vnt").c_str(),
                validated ? "" : " (not validated)");
    if (validated) {
        // A validated save goes straight on to the pending action. Otherwise the box below comes
        // first, and closing it runs the action through `choose`.
        note(ed, "Saved as " + custom_path(number, "vnt") + " and " + custom_path(number, "txt") + ".");
        run_pending(ed);
    } else {
        tell(ed, "Saved, but not validated",
             {"Saved as " + custom_path(number, "vnt") + ", marked not validated:",
              "the game plays it only once its problems are mended and it is saved again."});
    }
    return true;
}

// The number a maze is first offered to be saved under: its own, else the first custom number
// free after the stock levels.
int offered_number(const EDITOR &ed)
{
    if (ed.number > 0)
        return ed.number;
    // With 10 stock levels the search starts at 11, and if custom levels 11 and 12 exist it offers
    // 13. It stops at 999 even if that is taken; save_under then asks before replacing it.
    int n = (int)stock_ramp().size() + 1;
    while (n < MAX_LEVEL_NUMBER && file_exists(custom_path(n, "vnt")))
        n++;
    return n;
}

// `choose` takes choice 0 as Save and any other as Cancel, so the order of the choices matters.
void save_as(EDITOR &ed)
{
    ask(ed, DIALOG_SAVE_AS, "Save as a custom level",
        {"Level number, 1 to 999: type it, or Up and Down.",
         "A custom level takes the place of the stock level of its number."},
        {"Save", "Cancel"}, true, offered_number(ed));
}

// Saves without a question only for a custom level under its own number. A new maze and a copy of
// a stock level have no file of their own yet, so they ask for a number, as does `ask_number`.
void save(EDITOR &ed, bool ask_number)
{
    if (!ask_number && ed.source == SOURCE_CUSTOM && ed.number > 0)
        write_level(ed, ed.number);
    else
        save_as(ed);
}

// Writing over the level being edited needs no question, but writing over another custom level
// does.
void save_under(EDITOR &ed, int number)
{
    const bool own = ed.source == SOURCE_CUSTOM && ed.number == number;
    if (!own && file_exists(custom_path(number, "vnt"))) {
        // Remembered here, since the box that held the number is gone by the time the answer
        // comes.
        ed.replace_number = number;
        char title[64];
        snprintf(title, sizeof title, "Replace custom level %03d?", number);
        ask(ed, DIALOG_REPLACE, title, {custom_path(number, "vnt") + " already holds a level."},
            {"Replace", "Cancel"});
        ed.dialog.focus = 1;  // Enter alone keeps the other level
        return;
    }
    write_level(ed, number);
}

// The order of the choices is the one `choose` expects: 0 stock, 1 custom, 2 new maze, 3 nothing.
void ask_open(EDITOR &ed)
{
    ask(ed, DIALOG_OPEN, "Open a level",
        {"Level number, 1 to 999: type it, or Up and Down.",
         "A stock level opens as a copy, to save under a custom number."},
        {"Stock", "Custom", "New maze", "Cancel"}, true, ed.number > 0 ? ed.number : 1);
}

// Leaving, opening or starting afresh first asks what becomes of unsaved changes.
void unless_unsaved(EDITOR &ed, PENDING then)
{
    // Stored before the question, because it has to last through the boxes that may follow: Save
    // may lead to a number box and a replace box before write_level at last runs it. Cancelling
    // any of them drops it.
    ed.pending = then;
    if (!edit_unsaved(ed.edit)) {
        run_pending(ed);
        return;
    }
    ask(ed, DIALOG_UNSAVED, "Unsaved changes", {"The maze has changes that are not saved."},
        {"Save", "Discard", "Stay"});
}

void run_pending(EDITOR &ed)
{
    // Cleared before the action runs, so that it cannot run twice and an action that opens a box
    // starts with nothing pending.
    const PENDING p = ed.pending;
    ed.pending = PENDING_NONE;
    switch (p) {
    case PENDING_LEAVE:
        // Only marks the end; editor_tick acts on it.
        ed.leave = true;
        break;
    case PENDING_OPEN:
        ask_open(ed);
        break;
    case PENDING_NEW:
        open_new(ed, 0);
        break;
    case PENDING_NONE:
        break;
    }
}

// F5 or Play: the maze in the real game, then back to the editor with the maze as it was.
void try_maze(EDITOR &ed)
{
    // A maze with problems is not tried; the first problem in the list is shown as the reason.
    if (!ed.problems.empty()) {
        tell(ed, "Mend the problems first",
             {"The game cannot play this maze to its end:", ed.problems[0].text});
        return;
    }
    if (!editor_try)
        return;
    // a window closed during play ends the program: the maze is kept first
    const bool keep = edit_unsaved(ed.edit);
    if (keep) {
        const std::string kept = edit_autosave_text(ed.edit, ed.number);
        std::string why;
        // Failing to keep the maze is only printed: the try goes on, as the maze is still in
        // memory.
        if (!write_whole(EDIT_AUTOSAVE, kept.data(), kept.size(), why))
            std::printf("%s(%d): the maze could not be kept: %s\n", "vnt_editor", __LINE__, why.c_str());
    }
    std::printf("Level editor: trying the maze as level %d\n", ed.number > 0 ? ed.number : 1);
    // Passed on as validated, which holds because the list of problems was empty above. A maze
    // without a number plays as level 1.
    const OUTCOME outcome = editor_try(edit_level(ed.edit, true), ed.number > 0 ? ed.number : 1);
    if (outcome != OUTCOME_GO_ON) {
        // the window was closed, or play failed: the kept maze waits for the next start
        ed.outcome = outcome;
        ed.leave = true;
        return;
    }
    // Play came back, so the file kept for an unexpected end is no longer needed. The maze itself
    // never left `ed`.
    if (keep)
        std::remove(EDIT_AUTOSAVE);
    std::printf("Level editor: back from the try\n");
    // Play may have drawn its own maze into levelmap, so the editor's picture is made again.
    ed.maze_dirty = ed.redraw = true;
    al_show_mouse_cursor(game_display);
    note(ed, "Back from the try: the maze is as it was.");
}

// The edit functions tell whether they changed anything, so painting a cell with what it already
// holds does not cost a new judgement.
void changed(EDITOR &ed, bool did)
{
    if (did)
        judge(ed);
}

void paint_at(EDITOR &ed, int x, int y, bool clear)
{
    changed(ed, clear ? edit_clear(ed.edit, x, y) : edit_paint(ed.edit, x, y, ed.tool));
}

// Paints every cell on the way from the stroke's last cell to (x, y), so that a quick drag leaves
// no gaps.
void stroke_to(EDITOR &ed, int x, int y, bool clear)
{
    // No last cell means that the stroke begins here, so just this cell is painted.
    if (ed.last_x < 0) {
        paint_at(ed, x, y, clear);
    } else {
        // One step for each cell along the longer side. From (2, 3) to (6, 5) that is 4 steps,
        // which paint (3, 4), (4, 4), (5, 5) and (6, 5). If the cell is the same there are 0
        // steps, and the division by `steps` is never reached.
        const int steps = std::max(std::abs(x - ed.last_x), std::abs(y - ed.last_y));
        for (int i = 1; i <= steps; i++) {
            const int px = ed.last_x + (int)std::lround((double)(x - ed.last_x) * i / steps);
            const int py = ed.last_y + (int)std::lround((double)(y - ed.last_y) * i / steps);
            paint_at(ed, px, py, clear);
        }
    }
    ed.last_x = x;
    ed.last_y = y;
}

void look_step(EDITOR &ed, STRIP_ITEM item, int step)
{
    const LEVEL &lv = ed.edit.level;
    // All four parts of the look are read first, because edit_set_look takes them together and
    // only one is to change.
    int line_set = lv.line_set, floor = lv.background, pill = ed.edit.pill_tile, power = ed.edit.power_tile;
    // At least 1, so that `cycle` does not divide by zero when no line set is loaded.
    const int sets = max_linesets > 0 ? max_linesets : 1;
    // Steps round the range low to high. The second `+ n) % n` is for steps back: from 1 in a
    // range of 1 to 4, -1 % 4 is -1, then -1 + 4 = 3, which gives 1 + 3 = 4.
    auto cycle = [](int v, int low, int high, int step) {
        const int n = high - low + 1;
        return low + ((v - low + step) % n + n) % n;
    };
    switch (item) {
    // A level may name a line set that is not loaded; stepping then starts from set 0.
    case ITEM_LINES: line_set = cycle(line_set < sets ? line_set : 0, 0, sets - 1, step); break;
    case ITEM_FLOOR: floor = cycle(floor, 0, LAST_BACKGROUND, step); break;
    case ITEM_PILL: pill = cycle(pill, 1, LAST_PILL_TILE, step); break;
    case ITEM_POWER: power = cycle(power, FIRST_POWER_PILL_TILE, LAST_POWER_PILL_TILE, step); break;
    default: return;
    }
    changed(ed, edit_set_look(ed.edit, line_set, floor, pill, power));
}

// `back` picks undo, otherwise redo. The whole maze is judged again, since a step may touch any of
// its cells.
void undo(EDITOR &ed, bool back)
{
    if (back ? edit_undo(ed.edit) : edit_redo(ed.edit))
        judge(ed);
    else
        note(ed, back ? "Nothing to undo." : "Nothing to redo.");
}

// `step` matters to the four look items alone; the others do the same for either mouse button.
void strip_action(EDITOR &ed, STRIP_ITEM item, int step)
{
    switch (item) {
    case ITEM_MIRROR:
        // Changes how later painting works and not the maze, so there is nothing to judge.
        ed.edit.mirror = !ed.edit.mirror;
        ed.redraw = true;
        break;
    case ITEM_LINES:
    case ITEM_FLOOR:
    case ITEM_PILL:
    case ITEM_POWER: look_step(ed, item, step); break;
    case ITEM_PLAY: try_maze(ed); break;
    case ITEM_SAVE: save(ed, false); break;
    case ITEM_OPEN: unless_unsaved(ed, PENDING_OPEN); break;
    case ITEM_NEW: unless_unsaved(ed, PENDING_NEW); break;
    case ITEM_UNDO: undo(ed, true); break;
    case ITEM_REDO: undo(ed, false); break;
    case ITEM_EXIT: unless_unsaved(ed, PENDING_LEAVE); break;
    default: break;
    }
}

void choose(EDITOR &ed, int choice)
{
    // The box is copied and closed before its answer is carried out, because the answer may open
    // another box, which a later closing would wipe out.
    const DIALOG d = ed.dialog;
    ed.dialog = DIALOG{};
    ed.redraw = true;
    switch (d.kind) {
    case DIALOG_SAVE_AS:
        // Cancelling also gives up what was waiting for the save.
        if (choice == 0)
            save_under(ed, d.number);
        else
            ed.pending = PENDING_NONE;
        break;
    case DIALOG_REPLACE:
        if (choice == 0)
            write_level(ed, ed.replace_number);
        else
            ed.pending = PENDING_NONE;
        break;
    case DIALOG_UNSAVED:
        if (choice == 0)
            save(ed, false);  // the pending action follows a save that succeeds
        else if (choice == 1)
            run_pending(ed);
        else
            ed.pending = PENDING_NONE;
        break;
    case DIALOG_OPEN:
        // A level that cannot be opened leaves the maze alone and is followed by a note in place
        // of this box.
        if (choice == 0 || choice == 1)
            open_level(ed, d.number, choice == 1);
        else if (choice == 2)
            open_new(ed, 0);
        break;
    case DIALOG_KEPT: {
        if (choice == 1)
            break;  // later: the kept maze waits for the next time
        std::string text, why;
        std::vector<uint8_t> bytes;
        if (choice == 0 && read_player_file(EDIT_AUTOSAVE, 64 * 1024, bytes) == READ_FILE_OK) {
            // Read into a separate LEVEL_EDIT, so a kept file that cannot be understood leaves the
            // editor's maze as it is.
            LEVEL_EDIT kept;
            int number = 0;
            if (edit_read_autosave(std::string(bytes.begin(), bytes.end()), kept, number, why)) {
                kept.mirror = ed.edit.mirror;
                ed.edit = kept;
                // If its custom level is gone the maze counts as new, and saving then asks for a
                // number instead of writing straight away.
                ed.source = number > 0 && file_exists(custom_path(number, "vnt")) ? SOURCE_CUSTOM : SOURCE_NEW;
                ed.number = number;
                judge(ed);
                std::printf("Level editor: the kept maze is open again\n");
                note(ed, "The kept maze is back: save it to keep it.");
            }
        }
        // Both opening and discarding end here, and the kept file goes; "Later" left the switch
        // earlier and keeps it.
        std::remove(EDIT_AUTOSAVE);
        break;
    }
    case DIALOG_NOTE:
        // a note after a save that was not validated lets what waited go on
        run_pending(ed);
        break;
    case DIALOG_NONE:
        break;
    }
}

// A maze kept when the window was closed is offered when the editor opens.
void offer_kept(EDITOR &ed)
{
    // Nothing kept is the usual case and passes without a word.
    std::vector<uint8_t> bytes;
    const READ_FILE got = read_player_file(EDIT_AUTOSAVE, 64 * 1024, bytes);
    if (got == READ_FILE_MISSING)
        return;
    LEVEL_EDIT kept;
    int number = 0;
    // Stands as the reason when the file could not be read at all, since edit_read_autosave is
    // then not called and sets none.
    std::string why = "it cannot be read";
    if (got != READ_FILE_OK || !edit_read_autosave(std::string(bytes.begin(), bytes.end()), kept, number, why)) {
        // Moved away and not deleted: the next start does not stumble over it again, and its
        // contents are still there.
        keep_aside(EDIT_AUTOSAVE);
        tell(ed, "A kept maze is damaged",
             {"Custom/.autosave.txt cannot be opened: " + escape_control_bytes(why) + ".",
              "It is kept aside as Custom/.autosave.txt.damaged."});
        return;
    }
    char line[96];
    if (number > 0)
        snprintf(line, sizeof line, "The window was closed while level %03d had unsaved changes.", number);
    else
        snprintf(line, sizeof line, "The window was closed while a new maze had unsaved changes.");
    // "Later" must stay choice 1, as both `choose` and the Escape case of dialog_key count on it.
    ask(ed, DIALOG_KEPT, "A maze was kept", {line, "Open it now, keep it for later, or discard it?"},
        {"Open it", "Later", "Discard"});
}

// ---------------------------------------------------------------- input

bool logical_point(const ALLEGRO_EVENT &ev, int &x, int &y)
{
    // Turns window pixels into the 800 x 600 of the layout: x 500 with offset 100 and scale 2
    // becomes 200. On false the point lies outside the picture, and the callers drop the event.
    x = (int)((ev.mouse.x - offset_x) / scale_x);
    y = (int)((ev.mouse.y - offset_y) / scale_y);
    return x >= 0 && x < 800 && y >= 0 && y < 600;
}

bool maze_cell(int x, int y, int &cx, int &cy)
{
    // Tested before the division, which rounds towards zero and would turn a point just left of
    // the maze into cell 0. On false the cell is left unset.
    if (x < MAZE_X || y < MAZE_Y || x >= MAZE_X + MAZE_W || y >= MAZE_Y + MAZE_H)
        return false;
    cx = (x - MAZE_X) / TILE_SIZE;
    cy = (y - MAZE_Y) / TILE_SIZE;
    return true;
}

bool ctrl_held()
{
    // A key press event does not carry Ctrl or Shift, so the keyboard is asked directly.
    ALLEGRO_KEYBOARD_STATE k;
    al_get_keyboard_state(&k);
    return al_key_down(&k, ALLEGRO_KEY_LCTRL) || al_key_down(&k, ALLEGRO_KEY_RCTRL);
}

bool shift_held()
{
    ALLEGRO_KEYBOARD_STATE k;
    al_get_keyboard_state(&k);
    return al_key_down(&k, ALLEGRO_KEY_LSHIFT) || al_key_down(&k, ALLEGRO_KEY_RSHIFT);
}

// Keys for an open box; while one is open none of them reach the maze.
void dialog_key(EDITOR &ed, int key)
{
    DIALOG &d = ed.dialog;
    const int n = (int)d.choices.size();
    ed.redraw = true;
    if (key >= ALLEGRO_KEY_0 && key <= ALLEGRO_KEY_9 && d.has_number) {
        const int digit = key - ALLEGRO_KEY_0;
        // The first digit replaces the number offered and later ones are added to it. With 12
        // offered, typing 4, 5, 7 gives 4, 45, 457; another 1 would make 4571, which is too large,
        // so the number starts again at 1.
        d.number = d.typed && d.number * 10 + digit <= MAX_LEVEL_NUMBER ? d.number * 10 + digit : digit;
        d.typed = true;
        return;
    }
    if (key >= ALLEGRO_KEY_PAD_0 && key <= ALLEGRO_KEY_PAD_9 && d.has_number) {
        // The keypad's digits are mapped to the main ones, so both follow the same rule.
        dialog_key(ed, ALLEGRO_KEY_0 + (key - ALLEGRO_KEY_PAD_0));
        return;
    }
    switch (key) {
    case ALLEGRO_KEY_UP:
    case ALLEGRO_KEY_DOWN:
        if (d.has_number) {
            d.number += key == ALLEGRO_KEY_UP ? 1 : -1;
            // Goes round at both ends, 999 to 1 and back, and also brings a number erased to 0
            // into range again.
            d.number = d.number < 1 ? MAX_LEVEL_NUMBER : d.number > MAX_LEVEL_NUMBER ? 1 : d.number;
            // After a step the next digit starts a new number.
            d.typed = false;
        }
        break;
    case ALLEGRO_KEY_BACKSPACE:
        if (d.has_number) {
            // Takes off the last digit: 457 becomes 45. Once 0 is reached, the next digit counts
            // as the first.
            d.number /= 10;
            d.typed = d.number > 0;
        }
        break;
    case ALLEGRO_KEY_LEFT:
        // Adding n - 1 steps back without going below 0; each box has at least one choice, so n is
        // not 0.
        d.focus = (d.focus + n - 1) % n;
        break;
    case ALLEGRO_KEY_RIGHT:
    case ALLEGRO_KEY_TAB:
        d.focus = (d.focus + 1) % n;
        break;
    case ALLEGRO_KEY_ENTER:
    case ALLEGRO_KEY_PAD_ENTER:
    case ALLEGRO_KEY_SPACE:
        // A number of 0 names no level, so Enter waits until there is one.
        if (!d.has_number || d.number >= 1)
            choose(ed, d.focus);
        break;
    case ALLEGRO_KEY_ESCAPE:
        // the last choice is always the one that changes nothing
        choose(ed, d.kind == DIALOG_KEPT ? 1 : n - 1);
        break;
    default:
        break;
    }
}

void editor_key(EDITOR &ed, int key)
{
    const bool ctrl = ctrl_held();
    // With Ctrl held each key ends in this switch, known or not. Otherwise Ctrl+O would also pick
    // the tool that plain O stands for.
    if (ctrl) {
        switch (key) {
        case ALLEGRO_KEY_Z: undo(ed, !shift_held()); return;
        case ALLEGRO_KEY_Y: undo(ed, false); return;
        case ALLEGRO_KEY_S: save(ed, shift_held()); return;
        case ALLEGRO_KEY_O: unless_unsaved(ed, PENDING_OPEN); return;
        case ALLEGRO_KEY_N: unless_unsaved(ed, PENDING_NEW); return;
        default: return;
        }
    }
    // Only the arrow keys get past the switch below; the others return from it, so what follows it
    // is the move of the cursor.
    int dx = 0, dy = 0;
    switch (key) {
    case ALLEGRO_KEY_LEFT: dx = -1; break;
    case ALLEGRO_KEY_RIGHT: dx = 1; break;
    case ALLEGRO_KEY_UP: dy = -1; break;
    case ALLEGRO_KEY_DOWN: dy = 1; break;
    case ALLEGRO_KEY_ENTER:
    case ALLEGRO_KEY_PAD_ENTER:
    case ALLEGRO_KEY_SPACE:
        // Enter and Space do the same, so one pressed while the other is held must not begin a
        // second stroke.
        if (!ed.key_stroke) {
            ed.key_stroke = true;
            // Begun before the first cell is painted. The stroke stays open while the arrows move
            // the cursor and ends when the key is released or a box opens.
            edit_begin_stroke(ed.edit);
            paint_at(ed, ed.cx, ed.cy, false);
        }
        return;
    case ALLEGRO_KEY_DELETE:
    case ALLEGRO_KEY_BACKSPACE:
        paint_at(ed, ed.cx, ed.cy, true);
        return;
    case ALLEGRO_KEY_ESCAPE: unless_unsaved(ed, PENDING_LEAVE); return;
    case ALLEGRO_KEY_F5: try_maze(ed); return;
    case ALLEGRO_KEY_M: strip_action(ed, ITEM_MIRROR, 1); return;
    case ALLEGRO_KEY_L: look_step(ed, ITEM_LINES, shift_held() ? -1 : 1); return;
    case ALLEGRO_KEY_B: look_step(ed, ITEM_FLOOR, shift_held() ? -1 : 1); return;
    case ALLEGRO_KEY_I: look_step(ed, shift_held() ? ITEM_POWER : ITEM_PILL, 1); return;
    case ALLEGRO_KEY_TAB:
        if (!ed.problems.empty()) {
            const int n = (int)ed.problems.size();
            // Goes round the problems; n - 1 steps forward are one step back.
            ed.focus = (ed.focus + (shift_held() ? n - 1 : 1)) % n;
            ed.redraw = true;
        }
        return;
    default:
        // The keys handled above never get here, so a tool in TOOL_KEYS must not use M, L, B or I.
        for (int t = 0; t < PAINTS; t++)
            if (TOOL_KEYS[t] == key) {
                ed.tool = (PAINT)t;
                ed.redraw = true;
            }
        return;
    }
    // The cursor stops at the edges and does not wrap, so holding an arrow cannot jump a stroke
    // across the maze.
    ed.cx = std::clamp(ed.cx + dx, 0, MAPX - 1);
    ed.cy = std::clamp(ed.cy + dy, 0, MAPY - 1);
    // Shown at once and for a full blink after each move, so the cursor does not vanish while it
    // travels.
    ed.blink_on = true;
    ed.blink_at = al_get_time();
    ed.redraw = true;
    if (ed.key_stroke)
        paint_at(ed, ed.cx, ed.cy, false);
}

void mouse_down(EDITOR &ed, int x, int y, int button)
{
    // An open box takes all clicks: one beside its choices does nothing, and neither maze nor
    // strip can be reached.
    if (ed.dialog.kind != DIALOG_NONE) {
        for (int i = 0; i < (int)ed.dialog.choices.size(); i++)
            if (choice_rect(ed.dialog, i).inside(x, y) && button == 1) {
                choose(ed, i);
                // Returns at once, as `choose` has just closed or replaced the box this loop was
                // reading.
                return;
            }
        return;
    }
    int cx, cy;
    if (maze_cell(x, y, cx, cy)) {
        if (button != 1 && button != 2)
            return;
        ed.cx = cx;
        ed.cy = cy;
        ed.stroke_button = button;
        // Forgets where the last stroke ended; stroke_to would otherwise draw a line from there to
        // here.
        ed.last_x = ed.last_y = -1;
        // Must come before the first cell is painted; end_stroke closes it when the button is
        // released.
        edit_begin_stroke(ed.edit);
        stroke_to(ed, cx, cy, button == 2);
        ed.redraw = true;
        return;
    }
    for (int t = 0; t < PAINTS; t++)
        if (tool_rect(t).inside(x, y)) {
            ed.tool = (PAINT)t;
            ed.redraw = true;
            return;
        }
    for (int i = 0; i < STRIP_ITEMS; i++)
        if (STRIP_RECTS[i].inside(x, y)) {
            // The right button steps a look item backwards.
            strip_action(ed, (STRIP_ITEM)i, button == 2 ? -1 : 1);
            return;
        }
}

// Called for each movement of the pointer, so it asks for a redraw only when something shown has
// really changed.
void mouse_move(EDITOR &ed, int x, int y)
{
    // in a box the choice under the pointer takes the focus
    for (int i = 0; i < (int)ed.dialog.choices.size() && ed.dialog.kind != DIALOG_NONE; i++)
        if (choice_rect(ed.dialog, i).inside(x, y) && ed.dialog.focus != i) {
            ed.dialog.focus = i;
            ed.redraw = true;
        }
    // what the pointer is over in the strip lights up, and a tool says its name
    int tool = -1, item = ITEM_NONE;
    for (int t = 0; t < PAINTS && ed.dialog.kind == DIALOG_NONE; t++)
        if (tool_rect(t).inside(x, y))
            tool = t;
    for (int i = 0; i < STRIP_ITEMS && ed.dialog.kind == DIALOG_NONE; i++)
        if (STRIP_RECTS[i].inside(x, y))
            item = i;
    if (tool != ed.hover_tool || item != ed.hover_item) {
        ed.hover_tool = tool;
        ed.hover_item = item;
        ed.redraw = true;
    }
    int cx, cy;
    if (ed.dialog.kind != DIALOG_NONE || !maze_cell(x, y, cx, cy))
        return;
    // Movement inside one cell does nothing; a stroke goes on when the pointer reaches another
    // cell.
    if (cx != ed.cx || cy != ed.cy) {
        ed.cx = cx;
        ed.cy = cy;
        ed.redraw = true;
        if (ed.stroke_button)
            stroke_to(ed, cx, cy, ed.stroke_button == 2);
    }
}

// Called for the release of any mouse button, also when no stroke is under way or a box has
// already ended it, so it tests first.
void end_stroke(EDITOR &ed)
{
    if (ed.stroke_button) {
        edit_end_stroke(ed.edit);
        ed.stroke_button = 0;
        ed.last_x = ed.last_y = -1;
    }
}

// The window's close button: an unsaved maze is kept for the next time, then the program ends.
void closed(EDITOR &ed)
{
    // No box can be shown any more, so unsaved changes go to the autosave file that offer_kept
    // looks for. If that cannot be written the reason is printed, and the program still ends.
    std::printf("Close button detected.\n");
    if (edit_unsaved(ed.edit)) {
        const std::string kept = edit_autosave_text(ed.edit, ed.number);
        std::string why;
        if (write_whole(EDIT_AUTOSAVE, kept.data(), kept.size(), why))
            std::printf("Level editor: the unsaved maze is kept in %s\n", EDIT_AUTOSAVE);
        else
            std::printf("%s(%d): the unsaved maze could not be kept: %s\n", "vnt_editor", __LINE__, why.c_str());
    }
    // Makes editor_tick return this outcome instead of an ordinary exit.
    ed.outcome = OUTCOME_CLOSED;
    ed.leave = true;
}

void on_event(EDITOR &ed, const ALLEGRO_EVENT &ev)
{
    int x, y;
    switch (ev.type) {
    case ALLEGRO_EVENT_DISPLAY_CLOSE:
        closed(ed);
        break;
    case ALLEGRO_EVENT_KEY_DOWN:
        // An open box has the keys first, so a letter meant for it does not pick a tool.
        if (ed.dialog.kind != DIALOG_NONE)
            dialog_key(ed, ev.keyboard.keycode);
        else
            editor_key(ed, ev.keyboard.keycode);
        break;
    case ALLEGRO_EVENT_KEY_UP:
        // Releases are looked at even while a box is open; `ask` has cleared `key_stroke` by then,
        // so nothing is ended twice.
        if ((ev.keyboard.keycode == ALLEGRO_KEY_ENTER || ev.keyboard.keycode == ALLEGRO_KEY_PAD_ENTER ||
                    ev.keyboard.keycode == ALLEGRO_KEY_SPACE) &&
                   ed.key_stroke) {
            ed.key_stroke = false;
            edit_end_stroke(ed.edit);
        }
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
        if (logical_point(ev, x, y))
            mouse_down(ed, x, y, (int)ev.mouse.button);
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
        // The position is not tested, unlike for a press: a stroke let go outside the picture has
        // to end as well.
        end_stroke(ed);
        break;
    case ALLEGRO_EVENT_MOUSE_AXES:
        if (logical_point(ev, x, y))
            mouse_move(ed, x, y);
        break;
    case ALLEGRO_EVENT_DISPLAY_EXPOSE:
    case ALLEGRO_EVENT_DISPLAY_SWITCH_IN:
    case ALLEGRO_EVENT_DISPLAY_FOUND:
        ed.redraw = true;
        break;
    default:
        break;
    }
}

// The editor's two timed things, asking for a redraw only when one of them changes.
void on_tick(EDITOR &ed)
{
    const double now = al_get_time();
    if (now - ed.blink_at >= BLINK) {
        ed.blink_on = !ed.blink_on;
        ed.blink_at = now;
        ed.redraw = true;
    }
    if (!ed.note.empty() && now >= ed.note_until) {
        ed.note.clear();
        ed.redraw = true;
    }
}

// ---------------------------------------------------------------- drawing

ALLEGRO_COLOR white() { return al_map_rgb(255, 255, 255); }
ALLEGRO_COLOR grey() { return al_map_rgb(150, 156, 180); }
ALLEGRO_COLOR yellow() { return al_map_rgb(255, 220, 40); }
ALLEGRO_COLOR red() { return al_map_rgb(255, 90, 80); }
ALLEGRO_COLOR green() { return al_map_rgb(90, 230, 120); }

void text(ALLEGRO_COLOR c, float x, float y, int flags, const std::string &s)
{
    al_draw_text(font_verdana_bmp, c, x, y, flags, s.c_str());
}

// The maze picture of the level being edited, drawn by the game's own maze drawing into levelmap:
// the drawing reads the level, the ghosts' spawns and the pickup cell from the game's records,
// which are put back afterwards.
void draw_maze_picture(EDITOR &ed)
{
    LEVEL *was_level = level;
    MAP was_spawn[4];
    for (int g = 0; g < 4; g++)
        was_spawn[g] = ghost[g].spawn;
    // Together with the spawns these are the game's own records, which draw_map reads. All are put
    // back below, so that a game which used them finds them as they were.
    const int was_px = pickup.x, was_py = pickup.y, was_bonus = player[0].bonus_level;
    LEVEL shown = edit_level(ed.edit, false);
    // Points at a local, so `level` must be put back before this function returns.
    level = &shown;
    for (int g = 0; g < 4; g++)
        ghost[g].spawn = shown.ghost[g];
    // The level counts in cells and the pickup in pixels: cell 5 is 5 * 32 = 160.
    pickup.x = shown.pickup.x * TILE_SIZE;
    pickup.y = shown.pickup.y * TILE_SIZE;
    player[0].bonus_level = 0;
    draw_map(0);
    level = was_level;
    for (int g = 0; g < 4; g++)
        ghost[g].spawn = was_spawn[g];
    pickup.x = was_px;
    pickup.y = was_py;
    player[0].bonus_level = was_bonus;
    ed.maze_dirty = false;
}

// A line is drawn centred on its coordinates, so moving it in by half its thickness keeps the
// frame inside the cell: with 2 it runs from 1 to 31 of 32.
void cell_frame(int x, int y, ALLEGRO_COLOR c, float thickness)
{
    al_draw_rectangle(MAZE_X + x * TILE_SIZE + thickness / 2, MAZE_Y + y * TILE_SIZE + thickness / 2,
                      MAZE_X + (x + 1) * TILE_SIZE - thickness / 2, MAZE_Y + (y + 1) * TILE_SIZE - thickness / 2, c,
                      thickness);
}

void draw_places(const LEVEL &lv)
{
    // Chompa at its start, facing right as a level begins
    ALLEGRO_BITMAP *c = chompa_bitmap[1];
    // The sprite is larger than a cell, so it is moved up and left by half the difference to sit
    // in the middle.
    if (c)
        al_draw_bitmap(c, MAZE_X + lv.player.x * TILE_SIZE - (SPRITE_SIZE - TILE_SIZE) / 2,
                       MAZE_Y + lv.player.y * TILE_SIZE - (SPRITE_SIZE - TILE_SIZE) / 2, 0);
    // Only the numbers are drawn here; the markers beneath them are part of the maze picture.
    for (int g = 0; g < 4; g++)
        text(al_map_rgb(0, 0, 0), MAZE_X + lv.ghost[g].x * TILE_SIZE + 16, MAZE_Y + lv.ghost[g].y * TILE_SIZE + 10,
             ALLEGRO_ALIGN_CENTRE, std::to_string(g + 1));
    // A column of MAPX or more means that this teleport has not been placed.
    for (int i = 0; i < 2; i++)
        if (lv.teleport[i].x < MAPX)
            text(white(), MAZE_X + lv.teleport[i].x * TILE_SIZE + 26, MAZE_Y + lv.teleport[i].y * TILE_SIZE + 1,
                 ALLEGRO_ALIGN_CENTRE, std::to_string(i + 1));
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++)
            if (lv.map[y][x].is_protected) {
                const float px = MAZE_X + x * TILE_SIZE, py = MAZE_Y + y * TILE_SIZE;
                // Drawn over the cell as a frame with a slash, so that what lies in the cell can
                // still be seen.
                al_draw_rectangle(px + 3.5f, py + 3.5f, px + 28.5f, py + 28.5f, al_map_rgb(80, 220, 255), 1);
                al_draw_line(px + 4, py + 28, px + 28, py + 4, al_map_rgb(80, 220, 255), 1);
            }
}

void draw_problems_on_maze(const EDITOR &ed)
{
    // Goes from last to first, so that where problems share a cell the earlier one is painted on
    // top.
    for (int i = (int)ed.problems.size() - 1; i >= 0; i--) {
        const bool focused = i == ed.focus;
        for (const MAP &m : ed.problems[i].cells) {
            // A problem may name a cell outside the maze, such as a place not set yet; there is
            // nothing to tint for it.
            if (m.x >= MAPX || m.y >= MAPY)
                continue;
            const float px = MAZE_X + m.x * TILE_SIZE, py = MAZE_Y + m.y * TILE_SIZE;
            al_draw_filled_rectangle(px, py, px + TILE_SIZE, py + TILE_SIZE, rgba(1, 0.1f, 0.05f, focused ? 0.55f : 0.3f));
            if (focused)
                cell_frame(m.x, m.y, red(), 2);
        }
    }
}

// A tool's picture in its square of the strip.
void draw_tool_icon(const EDITOR &ed, int t, RECT r)
{
    const LEVEL &lv = ed.edit.level;
    // Falls back to set 0 when the level's set is not loaded. The range is tested first, since the
    // number is also the index.
    const int set = lv.line_set < max_linesets && lines[lv.line_set][0] ? lv.line_set : 0;
    // 30 / 32 = 0.9375, so each picture is shrunk to the 30 pixels of the box.
    const float s = (float)TOOL_BOX / TILE_SIZE;
    auto scaled = [&](ALLEGRO_BITMAP *b, ALLEGRO_COLOR tint) {
        if (b)
            al_draw_tinted_scaled_bitmap(b, tint, 0, 0, al_get_bitmap_width(b), al_get_bitmap_height(b), r.x0, r.y0,
                                         TILE_SIZE * s, TILE_SIZE * s, 0);
    };
    // The floor goes first, and the tool's picture lies over it as it would in the maze.
    scaled(background[lv.background <= LAST_BACKGROUND ? lv.background : 0], white());
    switch (t) {
    case PAINT_WALL: scaled(lines[set][0], white()); break;
    case PAINT_FLOOR: break;
    // Pill tiles count from 1 and are stored eight to a row: tile 12 is pills[11 / 8][11 % 8], so
    // pills[1][3].
    case PAINT_PILL: scaled(pills[(ed.edit.pill_tile - 1) / 8][(ed.edit.pill_tile - 1) % 8], white()); break;
    case PAINT_POWER_PILL: scaled(pills[(ed.edit.power_tile - 1) / 8][(ed.edit.power_tile - 1) % 8], white()); break;
    case PAINT_START:
        if (chompa_bitmap[1])
            al_draw_scaled_bitmap(chompa_bitmap[1], 0, 0, SPRITE_SIZE, SPRITE_SIZE, r.x0 - 1, r.y0 - 1, TOOL_BOX + 2,
                                  TOOL_BOX + 2, 0);
        break;
    case PAINT_GHOST1:
    case PAINT_GHOST2:
    case PAINT_GHOST3:
    case PAINT_GHOST4: {
        // The four ghost tools must follow each other in PAINT for this to give 0 to 3.
        const int g = t - PAINT_GHOST1;
        scaled(ghost_spawn, al_map_rgba_f(SPAWN_TINT[g][0], SPAWN_TINT[g][1], SPAWN_TINT[g][2], 1));
        text(al_map_rgb(0, 0, 0), (r.x0 + r.x1) / 2.0f, r.y0 + 9, ALLEGRO_ALIGN_CENTRE, std::to_string(g + 1));
        break;
    }
    case PAINT_PICKUP: scaled(pickup_spawn, al_map_rgba_f(0.75f, 0.75f, 0.75f, 1)); break;
    case PAINT_TELEPORT1:
    case PAINT_TELEPORT2:
        scaled(teleport, white());
        text(white(), r.x1 - 5, r.y0, ALLEGRO_ALIGN_CENTRE, t == PAINT_TELEPORT1 ? "1" : "2");
        break;
    case PAINT_PROTECTED:
        al_draw_rectangle(r.x0 + 3.5f, r.y0 + 3.5f, r.x1 - 3.5f, r.y1 - 3.5f, al_map_rgb(80, 220, 255), 1);
        al_draw_line(r.x0 + 4, r.y1 - 4, r.x1 - 4, r.y0 + 4, al_map_rgb(80, 220, 255), 1);
        break;
    default: break;
    }
    // The chosen tool's frame wins over that of the pointer, so it stays visible when hovered.
    if (t == ed.tool)
        al_draw_rectangle(r.x0 - 0.5f, r.y0 - 0.5f, r.x1 + 0.5f, r.y1 + 0.5f, yellow(), 2);
    else if (t == ed.hover_tool)
        al_draw_rectangle(r.x0 - 0.5f, r.y0 - 0.5f, r.x1 + 0.5f, r.y1 + 0.5f, al_map_rgb(150, 170, 255), 1);
}

// Also draws the choices of a box, where `lit` marks the focus. Being lit wins over being hovered.
void draw_strip_button(RECT r, const char *label, bool lit, bool hover = false)
{
    al_draw_filled_rounded_rectangle(r.x0, r.y0, r.x1, r.y1, 4, 4,
                                     lit ? al_map_rgb(200, 160, 20) : hover ? al_map_rgb(56, 72, 150) : al_map_rgb(34, 44, 96));
    al_draw_rounded_rectangle(r.x0 + 0.5f, r.y0 + 0.5f, r.x1 - 0.5f, r.y1 - 0.5f, 4, 4, al_map_rgb(90, 120, 230), 1);
    // Centres the label by counting its height as 12: in a button 24 high it starts 6 below the
    // top.
    text(lit ? al_map_rgb(0, 0, 0) : white(), (r.x0 + r.x1) / 2.0f, r.y0 + (r.y1 - r.y0 - 12) / 2.0f,
         ALLEGRO_ALIGN_CENTRE, label);
}

void draw_strip(const EDITOR &ed)
{
    const LEVEL &lv = ed.edit.level;
    al_draw_filled_rectangle(STRIP_X, 0, 800, 600, al_map_rgb(14, 16, 40));
    for (int t = 0; t < PAINTS; t++)
        draw_tool_icon(ed, t, tool_rect(t));
    draw_strip_button(STRIP_RECTS[ITEM_MIRROR], "Mirror", ed.edit.mirror, ed.hover_item == ITEM_MIRROR);

    // the line set: a small ring of its wall pieces
    const bool set_missing = lv.line_set >= max_linesets || !lines[lv.line_set][0];
    // A missing set is drawn as set 0, while the caption keeps the level's own number with a "?".
    const int set = set_missing ? 0 : lv.line_set;
    text(grey(), STRIP_X + 2, STRIP_RECTS[ITEM_LINES].y0 - 16, 0, "Lines " + std::to_string(lv.line_set) + (set_missing ? "?" : ""));
    const RECT lr = STRIP_RECTS[ITEM_LINES];
    // Indices into the pieces of the line set. Two rows of four at 15 pixels each fill the box of
    // 60 x 30.
    static const int ring[2][4] = {{2 + 4, 2 + 8, 2 + 8, 4 + 8}, {1 + 2, 2 + 8, 2 + 8, 1 + 8}};
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 4; x++)
            if (ALLEGRO_BITMAP *p = lines[set][ring[y][x]])
                al_draw_scaled_bitmap(p, 0, 0, TILE_SIZE, TILE_SIZE, lr.x0 + x * 15, lr.y0 + y * 15, 15, 15, 0);
    // the floor picture, two tiles of it
    text(grey(), STRIP_X + 2, STRIP_RECTS[ITEM_FLOOR].y0 - 16, 0, "Floor " + std::to_string(lv.background));
    const RECT fr = STRIP_RECTS[ITEM_FLOOR];
    // A floor number out of range shows floor 0 and does not read past the table.
    ALLEGRO_BITMAP *floor = background[lv.background <= LAST_BACKGROUND ? lv.background : 0];
    for (int i = 0; i < 2 && floor; i++)
        al_draw_scaled_bitmap(floor, 0, 0, TILE_SIZE, TILE_SIZE, fr.x0 + i * 30, fr.y0, 30, 30, 0);
    // the pill pictures
    text(grey(), STRIP_X + 2, STRIP_RECTS[ITEM_PILL].y0 - 16, 0, "Pills");
    for (int i = 0; i < 2; i++) {
        const RECT pr = STRIP_RECTS[i == 0 ? ITEM_PILL : ITEM_POWER];
        const int tile = i == 0 ? ed.edit.pill_tile : ed.edit.power_tile;
        al_draw_filled_rectangle(pr.x0, pr.y0, pr.x1, pr.y1, al_map_rgb(0, 0, 0));
        if (ALLEGRO_BITMAP *p = pills[(tile - 1) / 8][(tile - 1) % 8])
            al_draw_scaled_bitmap(p, 0, 0, TILE_SIZE, TILE_SIZE, pr.x0, pr.y0, 28, 28, 0);
    }
    // Runs over the picture items, which must stay next to each other in STRIP_ITEM.
    for (int i = ITEM_LINES; i <= ITEM_POWER; i++) {
        const RECT &r = STRIP_RECTS[i];
        al_draw_rectangle(r.x0 - 0.5f, r.y0 - 0.5f, r.x1 + 0.5f, r.y1 + 0.5f, al_map_rgb(90, 120, 230), 1);
    }
    for (int i = ITEM_PLAY; i < STRIP_ITEMS; i++)
        draw_strip_button(STRIP_RECTS[i], BUTTON_LABELS[i], false, ed.hover_item == i);
}

// Paints its own black ground first, so that an older, longer text does not show through.
void draw_lines_below(const EDITOR &ed)
{
    al_draw_filled_rectangle(0, MAZE_Y + MAZE_H, STRIP_X, 600, al_map_rgb(0, 0, 0));
    // the name, what is unsaved, the tool
    // a new maze that was never saved nor changed is neither
    const char *state = edit_unsaved(ed.edit) ? " - unsaved" : ed.source == SOURCE_NEW ? "" : " - saved";
    std::string title = "LEVEL EDITOR - " + source_name(ed) + state;
    if (!ed.note.empty())
        title += "   " + ed.note;
    // A tool under the pointer is named before the chosen one, so the player can read what it is
    // without picking it.
    const PAINT named = ed.hover_tool >= 0 ? (PAINT)ed.hover_tool : ed.tool;
    // One letter for each PAINT, in the same order as TOOL_KEYS; a key changed there has to be
    // changed here too.
    const std::string tool = std::string(paint_name(named)) + " [" + "WFDOC1234PTYX"[named] + "]" +
                             (ed.edit.mirror && named == ed.tool ? " mirrored" : "");
    text(grey(), STRIP_X - 4, LINES_Y, ALLEGRO_ALIGN_RIGHT, tool);
    // the title gives way to the tool's name, a word at a time
    const int room = STRIP_X - 20 - al_get_text_width(font_verdana_bmp, tool.c_str());
    // Drops the last word each time, or the last letter when there is no space left. Each turn
    // shortens the title and it stops at one character, so the loop ends.
    while (title.size() > 1 && al_get_text_width(font_verdana_bmp, title.c_str()) > room) {
        const size_t cut = title.rfind(' ');
        title.resize(cut == std::string::npos || cut == 0 ? title.size() - 1 : cut);
    }
    text(ed.note.empty() ? white() : yellow(), 4, LINES_Y, 0, title);
    // the problems, the one in focus first
    if (ed.problems.empty()) {
        text(green(), 4, LINES_Y + LINE_STEP, 0, "No problems: the level can be played (F5), and saves as validated.");
    } else {
        const int n = (int)ed.problems.size();
        char head[48];
        // Shown from 1, while `focus` counts from 0. With a single problem the format has no
        // places for the two numbers, and snprintf ignores them.
        snprintf(head, sizeof head, n > 1 ? "Problem %d of %d (Tab): " : "Problem: ", ed.focus + 1, n);
        text(red(), 4, LINES_Y + LINE_STEP, 0, head + ed.problems[ed.focus].text);
    }
    // the measures and the place on the ramp of the stock levels
    const LEVEL_STATS &s = ed.stats;
    char measures[256];
    snprintf(measures, sizeof measures, "Pills %d+%d  junctions %d  dead ends %d  tunnels %d  difficulty %.1f%s%s",
             s.pills, s.power_pills, s.junctions, s.dead_ends, s.tunnels, s.difficulty, ed.ramp.empty() ? "" : ": ",
             ed.ramp.c_str());
    text(grey(), 4, LINES_Y + 2 * LINE_STEP, 0, measures);
}

void draw_dialog(const EDITOR &ed)
{
    const DIALOG &d = ed.dialog;
    // Darkens the whole screen behind the box, to show that only the box answers.
    al_draw_filled_rectangle(0, 0, 800, 600, rgba(0, 0, 0, 0.55f));
    const int y1 = dialog_bottom(d);
    al_draw_filled_rounded_rectangle(DIALOG_X0 + 6, DIALOG_Y0 + 6, DIALOG_X1 + 6, y1 + 6, 10, 10, rgba(0, 0, 0, 0.5f));
    al_draw_filled_rounded_rectangle(DIALOG_X0, DIALOG_Y0, DIALOG_X1, y1, 10, 10, al_map_rgb(10, 12, 48));
    al_draw_rounded_rectangle(DIALOG_X0 + 1.5f, DIALOG_Y0 + 1.5f, DIALOG_X1 - 1.5f, y1 - 1.5f, 10, 10,
                              al_map_rgb(70, 70, 255), 3);
    al_draw_text(font_verdana, yellow(), 400, DIALOG_Y0 + 12, ALLEGRO_ALIGN_CENTRE, d.title.c_str());
    // The same steps as in dialog_bottom, which fixes where the choices go.
    int y = DIALOG_Y0 + 44;
    for (const std::string &line : d.lines) {
        text(white(), 400, y, ALLEGRO_ALIGN_CENTRE, line);
        y += 18;
    }
    if (d.has_number) {
        char number[16];
        snprintf(number, sizeof number, "%03d", d.number);
        al_draw_filled_rectangle(360, y + 2, 440, y + 28, al_map_rgb(0, 0, 0));
        al_draw_rectangle(360.5f, y + 2.5f, 439.5f, y + 27.5f, yellow(), 1);
        al_draw_text(font_verdana, white(), 400, y + 4, ALLEGRO_ALIGN_CENTRE, number);
    }
    // Uses the rectangles that the mouse is tested against, so what is seen is what can be
    // clicked.
    for (int i = 0; i < (int)d.choices.size(); i++)
        draw_strip_button(choice_rect(d, i), d.choices[i].c_str(), i == d.focus);
}

// Paints from back to front: the maze picture, the pills, places and problems, the cursor, the
// strip and the text lines, and a box over all of them.
void on_draw(EDITOR &ed)
{
    // Must come before the target is set below, as it draws into levelmap and not into the window.
    if (ed.maze_dirty)
        draw_maze_picture(ed);
    al_set_target_backbuffer(game_display);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_draw_bitmap(levelmap, MAZE_X, MAZE_Y, 0);
    // draw_level_pills gets its offset through a transform: first the maze's corner, then the
    // scaling of the screen. The plain screen transform is put back afterwards, since the drawing
    // that follows adds MAZE_X and MAZE_Y itself.
    ALLEGRO_TRANSFORM screen = *al_get_current_transform(), maze;
    al_identity_transform(&maze);
    al_translate_transform(&maze, MAZE_X, MAZE_Y);
    al_compose_transform(&maze, &screen);
    al_use_transform(&maze);
    draw_level_pills(ed.edit.level);
    al_use_transform(&screen);
    draw_places(ed.edit.level);
    draw_problems_on_maze(ed);
    // During a mouse stroke the cursor does not blink, so the cell being painted is always marked.
    if (ed.blink_on || ed.stroke_button)
        cell_frame(ed.cx, ed.cy, yellow(), 2);
    // The cell opposite the cursor, which painting would reach too: with MAPX at 23, column 3
    // answers column 19. The middle column is its own mirror and gets no second frame.
    if (ed.edit.mirror && MAPX - 1 - ed.cx != ed.cx)
        cell_frame(MAPX - 1 - ed.cx, ed.cy, rgba(1, 0.86f, 0.16f, 0.5f), 1);
    draw_strip(ed);
    draw_lines_below(ed);
    if (ed.dialog.kind != DIALOG_NONE)
        draw_dialog(ed);
}

// Opens the maze asked for by name, else an empty one. A number that is neither a custom nor a
// stock level starts as a new maze under that number.
void start(EDITOR &ed, const char *open)
{
    edit_new(ed.edit);
    ed.source = SOURCE_NEW;
    const int number = open && *open ? edit_level_number(open) : 0;
    if (number > 0) {
        LEVEL lv{};
        std::string why;
        // A custom level goes before the stock level of the same number.
        if (file_exists(custom_path(number, "vnt")))
            open_level(ed, number, true);
        else if (read_stock(number, lv, why))
            open_level(ed, number, false);
        else
            open_new(ed, number);
    } else {
        judge(ed);
    }
    // Not while a box is open, such as one saying that the level could not be read: `ask` would
    // replace it unread. The kept file then waits for the next start.
    if (ed.dialog.kind == DIALOG_NONE)
        offer_kept(ed);
}

// The editor on the event pump: a tick of the redraw clock blinks the cursor and lets a note go,
// any other event is the editor's; before each wait what changed is drawn, once no event waits.
SCREEN_RESULT editor_event(void *data, ALLEGRO_EVENT &ev)
{
    EDITOR &ed = *(EDITOR *)data;
    if (ev.type == ALLEGRO_EVENT_TIMER) {
        // Ticks of other timers are dropped here.
        if (ev.timer.source == redraw_timer)
            on_tick(ed);
    } else {
        on_event(ed, ev);
    }
    // Goes on even after a close or an exit; editor_tick is what reads `leave` and ends the
    // screen.
    return screen_go_on();
}

SCREEN_RESULT editor_tick(void *data)
{
    EDITOR &ed = *(EDITOR *)data;
    if (ed.leave)
        return ed.outcome == OUTCOME_GO_ON ? screen_done() : screen_result(ed.outcome);
    // Waits until no event is left, so a burst of mouse movements costs one drawing and the editor
    // does not fall behind the pointer.
    if (ed.redraw && al_is_event_queue_empty(event_queue)) {
        ed.redraw = false;
        on_draw(ed);
        al_flip_display();
    }
    return screen_go_on();
}

SCREEN_RESULT editor_changed(void *data, bool made_again, const ALLEGRO_EVENT &)
{
    EDITOR &ed = *(EDITOR *)data;
    if (made_again)
        ed.maze_dirty = true;  // every picture was made again
    ed.redraw = true;
    return screen_go_on();
}

}  // namespace

// The caller owns the editor returned and must hand it to editor_end.
EDITOR *editor_begin(const char *open)
{
    std::printf("Level editor: opened\n");
    EDITOR *ed = new EDITOR;
    start(*ed, open);
    al_show_mouse_cursor(game_display);
    return ed;
}

void editor_end(EDITOR *ed)
{
    std::printf("Level editor: left\n");
    delete ed;
}

// Takes a bare number or a level file's name: "7" gives 7 and "level012.vnt" gives 12. Null, a
// path with a folder, "level1000" and "000" all give 0, which means no level.
int edit_level_number(const char *name)
{
    if (!name)
        return 0;
    std::string s(name);
    for (const char *ext : {".vnt", ".txt"})
        if (s.size() > 4 && s.compare(s.size() - 4, 4, ext) == 0)
            s.resize(s.size() - 4);
    if (s.compare(0, 5, "level") == 0)
        s = s.substr(5);
    // Three digits at most, so the sum below cannot overflow.
    if (s.empty() || s.size() > 3)
        return 0;
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= MAX_LEVEL_NUMBER ? n : 0;
}

// Runs the editor from start to end. `open` may be null or empty for a new maze.
OUTCOME level_editor(const char *open)
{
    EDITOR *ed = editor_begin(open);
    SCREEN screen{};
    screen.data = ed;
    screen.event = editor_event;
    screen.tick = editor_tick;
    screen.draw = [](void *data) { on_draw(*(EDITOR *)data); };
    screen.display_changed = editor_changed;
    const SCREEN_RESULT r = run_screen(screen);
    // The result was returned by value, so it can still be read after the editor is gone.
    editor_end(ed);
    return screen_outcome(r);
}
