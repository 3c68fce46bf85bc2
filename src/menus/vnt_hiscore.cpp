// High-score tables and their files. A table is always kept in order, best score first.
#include "vnt_hiscore.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "vnt_display.h"
#include "vnt_file.h"
#include "vnt_main.h"
#include "vnt_media.h"

// Keeps one score table per difficulty in memory and moves it to and from a small binary file.
// Start-up fills each table through init_hiscore, from its file or with defaults; enter_hiscore
// then inserts games by score, and shutdown_hiscore writes the tables and releases their strings.
// An entry can also have a recorded run, whose file name is computed from the entry's contents, so
// the table itself stores no link to it. The last part edits a player's name key by key before it
// goes into a table.
ALLEGRO_USTR *yourname = nullptr;

namespace {

// The tables, indexed by difficulty and place. (The name `hiscore` is taken by the best score
// the status bar shows.)
HISCORES hiscore_table[DIFFICULTY][NUM_SCORES];
// A table whose file exists but could not be read: its file is never written over.
bool file_left_alone[DIFFICULTY];

const char *const DEFAULT_NAME = "empty";
const char *const DEFAULT_DATE = "JAN 20, 1965";
// A real file is well under 10 KiB (names are held to 625 pixels); anything far larger is not ours.
const long MAX_FILE_SIZE = 64 * 1024;

// The difficulty number ends the name, so table 0 lives in "Vantor.hi0".
void hiscore_file_name(char *out, size_t size, int dif)
{
    std::snprintf(out, size, "Vantor.hi%i", dif);
}

bool valid_table(int dif)
{
    return dif >= 0 && dif < DIFFICULTY;
}

// Every entry of table `dif` gets an empty name it owns.
bool empty_names(int dif)
{
    // A string left from an earlier start is emptied and used again, so calling this twice does
    // not leak. On a failed allocation the entries after it stay as they were.
    for (HISCORES &e : hiscore_table[dif]) {
        if (e.name)
            al_ustr_truncate(e.name, 0);
        else
            e.name = al_ustr_new("");
        if (!e.name)
            return false;
    }
    return true;
}

// Bounds-checked reading of a file image held in memory.
struct Cursor {
    const uint8_t *p;
    size_t left;

    // Reads four bytes, lowest first, whatever the machine's own byte order: 10 27 00 00 gives
    // 0x2710, which is 10000. A read that fails moves nothing.
    bool word(uint32_t *v)
    {
        if (left < 4)
            return false;
        *v = (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
        p += 4;
        left -= 4;
        return true;
    }
    bool bytes(size_t n, const uint8_t **out)
    {
        // Comparing with what is left, rather than adding n to the pointer, keeps a huge length
        // taken from the file from overflowing.
        if (left < n)
            return false;
        *out = p;
        p += n;
        left -= n;
        return true;
    }
};

// One entry as it stands in the file image. Both pointers point into that image and neither text
// ends in a zero byte, so the image must outlive the entry and the sizes must be used.
struct ParsedEntry {
    const uint8_t *name;
    uint32_t name_size;
    uint32_t score;
    int32_t level;
    const uint8_t *date;
    uint32_t date_size;
};

}  // namespace

// Puts the default entries into a table. Their level of 0 marks them as not played, which
// table_runs relies on, and their score of 0 gives way to any higher score.
void clear_hiscores(int dif)
{
    if (!valid_table(dif))
        return;
    for (HISCORES &e : hiscore_table[dif]) {
        if (e.name)
            al_ustr_assign_cstr(e.name, DEFAULT_NAME);
        else
            e.name = al_ustr_new(DEFAULT_NAME);
        e.score = 0;
        e.level = 0;
        std::snprintf(e.time, sizeof e.time, "%s", DEFAULT_DATE);
    }
}

uint32_t get_hiscore(int dif, int num)
{
    if (!valid_table(dif) || num < 0 || num >= NUM_SCORES)
        return 0;
    return hiscore_table[dif][num].score;
}

// The pointer belongs to the place, not to the game: after enter_hiscore has moved entries down,
// the same pointer shows another game.
HISCORES *hiscore_entry(int dif, int place)
{
    if (!valid_table(dif) || place < 0 || place >= NUM_SCORES)
        return nullptr;
    return &hiscore_table[dif][place];
}

// Returns the place taken, counted from 0, or -1 when the score does not get in. A score must beat
// an entry to go above it, so a tie goes below the older game: among 500, 300, 300, 100 a new 300
// takes place 3. A score of 0 never enters.
int enter_hiscore(int dif, uint32_t score, int level, const ALLEGRO_USTR *name, const char *date)
{
    if (!valid_table(dif))
        return -1;
    HISCORES *t = hiscore_table[dif];
    int place = -1;
    for (int i = 0; i < NUM_SCORES; i++) {
        if (t[i].score < score) {
            place = i;
            break;
        }
    }
    if (place < 0)
        return -1;
    // Runs from the bottom up so that each entry is copied before it is overwritten; the last one
    // drops out. For the last place the loop does nothing.
    for (int i = NUM_SCORES - 2; i >= place; i--) {
        t[i + 1].score = t[i].score;
        t[i + 1].level = t[i].level;
        // The text is copied, not the pointer. Each entry goes on owning its own string, which
        // shutdown_hiscore frees once.
        if (t[i + 1].name && t[i].name)
            al_ustr_assign(t[i + 1].name, t[i].name);
        std::memcpy(t[i + 1].time, t[i].time, TIME_LEN);
    }
    t[place].score = score;
    t[place].level = level;
    if (!t[place].name)
        t[place].name = al_ustr_new("");
    if (t[place].name) {
        // The string here still holds the name that was just copied down, so without a new name it
        // has to be emptied.
        if (name)
            al_ustr_assign(t[place].name, name);
        else
            al_ustr_truncate(t[place].name, 0);
    }
    std::snprintf(t[place].time, TIME_LEN, "%s", date ? date : "");
    return place;
}

// Its keep hook may be unset; keep_entry_run then does nothing and reports success.
FAME_RUNS fame_runs;

// The place is not part of the hash, so an entry pushed down the table keeps its file name.
// Changing what goes in, or its order, would cut existing entries off from their files.
void entry_run_name(int dif, const HISCORES &e, char (&out)[RUN_NAME_SIZE])
{
    // FNV-1a 64 over what the entry shows: its table, score, level, date and name
    uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](const void *data, size_t n) {
        const uint8_t *b = (const uint8_t *)data;
        for (size_t i = 0; i < n; i++) {
            h ^= b[i];
            h *= 0x100000001b3ull;
        }
    };
    // Score and level are split into bytes by hand, so the hash does not depend on the machine's
    // byte order.
    const uint8_t head[9] = {(uint8_t)dif,
                             (uint8_t)e.score,
                             (uint8_t)(e.score >> 8),
                             (uint8_t)(e.score >> 16),
                             (uint8_t)(e.score >> 24),
                             (uint8_t)e.level,
                             (uint8_t)(e.level >> 8),
                             (uint8_t)(e.level >> 16),
                             (uint8_t)(e.level >> 24)};
    mix(head, sizeof head);
    mix(e.time, strnlen(e.time, TIME_LEN));
    // Parts date and name, so that moving a character from the end of one to the start of the
    // other gives a different hash.
    mix("\n", 1);
    if (e.name)
        mix(al_cstr(e.name), al_ustr_size(e.name));
    std::snprintf(out, sizeof out, "Replays/fame%d-%016llx.vrp", dif, (unsigned long long)h);
}

// Removes a run file unless an entry of the table still leads to it. Two identical entries share
// one name, so the file stays until both are gone. False also when there was no file to remove.
bool drop_entry_run(int dif, const char *file)
{
    if (!valid_table(dif))
        return false;
    for (int i = 0; i < NUM_SCORES; i++) {
        char other[RUN_NAME_SIZE];
        entry_run_name(dif, hiscore_table[dif][i], other);
        if (std::strcmp(other, file) == 0)
            return false;
    }
    return std::remove(file) == 0;
}

// Notes the run names of the played entries; the others get an empty string. Take this before the
// table changes and hand it to drop_runs_gone afterwards.
void table_runs(int dif, TABLE_RUNS &out)
{
    for (int i = 0; i < NUM_SCORES; i++) {
        out[i][0] = '\0';
        if (valid_table(dif) && hiscore_table[dif][i].level != 0)
            entry_run_name(dif, hiscore_table[dif][i], out[i]);
    }
}

int drop_runs_gone(int dif, const TABLE_RUNS &before)
{
    int gone = 0;
    // Entries that are still in the table, even at another place, are refused by drop_entry_run. A
    // name listed twice counts once, as the second removal finds no file.
    for (const auto &file : before)
        if (file[0] && drop_entry_run(dif, file))
            gone++;
    if (gone)
        std::printf("%d run(s) of entries that left the table were removed.\n", gone);
    return gone;
}

// Call it after the entry is in the table, because the file name is made from what stands at that
// place. False means only that the hook failed; with no hook or no such place there is nothing to
// keep and the answer is true.
bool keep_entry_run(int dif, int place)
{
    if (!fame_runs.keep || !valid_table(dif) || place < 0 || place >= NUM_SCORES)
        return true;
    char file[RUN_NAME_SIZE];
    entry_run_name(dif, hiscore_table[dif][place], file);
    const bool kept = fame_runs.keep(file);
    if (!kept)
        std::printf("The run of this game could not be kept in \"%s\"; the score is kept.\n", file);
    return kept;
}

HI_READ read_hiscore_file(ALLEGRO_FILE *f, int dif)
{
    if (!valid_table(dif))
        return HI_READ_DAMAGED;

    // Take the whole file first: the lengths inside it are checked against what is really there.
    std::vector<uint8_t> image;
    uint8_t chunk[4096];
    bool too_big = false;
    for (;;) {
        size_t got = al_fread(f, chunk, sizeof chunk);
        image.insert(image.end(), chunk, chunk + got);
        // Checked after each chunk, so memory stays bounded: 16 full chunks make exactly 65536
        // bytes and pass, and one byte more stops the reading.
        if ((long)image.size() > MAX_FILE_SIZE) {
            too_big = true;
            break;
        }
        // A short read is the end of the file or an error; either way the parser judges what has
        // arrived.
        if (got < sizeof chunk)
            break;
    }

    if (too_big) {
        clear_hiscores(dif);
        return HI_READ_DAMAGED;
    }
    return read_hiscore_image(image.data(), image.size(), dif);
}

// Works in two passes: the whole image is parsed first, and the table is touched only when every
// entry holds. A damaged image therefore leaves the defaults, not half a table. Bytes after the
// last entry are ignored.
HI_READ read_hiscore_image(const uint8_t *data, size_t size, int dif)
{
    if (!valid_table(dif))
        return HI_READ_DAMAGED;
    Cursor in{data, size};
    ParsedEntry parsed[NUM_SCORES];
    uint32_t magic = 0;
    bool ok = in.word(&magic) && magic == HI_MAGIC;
    for (int i = 0; ok && i < NUM_SCORES; i++) {
        ParsedEntry &e = parsed[i];
        uint32_t level = 0;
        // The order is the file's own: name size, name, score, level, date size, date. The chain
        // stops at the first part that fails. The date must be shorter than TIME_LEN to leave room
        // for the zero byte added below.
        ok = in.word(&e.name_size) && in.bytes(e.name_size, &e.name) &&
             valid_utf8(e.name, e.name_size) && in.word(&e.score) && in.word(&level) &&
             in.word(&e.date_size) && e.date_size < TIME_LEN && in.bytes(e.date_size, &e.date);
        e.level = (int32_t)level;
    }
    if (!ok) {
        clear_hiscores(dif);
        return HI_READ_DAMAGED;
    }

    for (int i = 0; i < NUM_SCORES; i++) {
        HISCORES &e = hiscore_table[dif][i];
        const ParsedEntry &p = parsed[i];
        // The new string is made before the old one is freed, so a failed allocation leaves this
        // entry with a valid name.
        ALLEGRO_USTR *name = al_ustr_new_from_buffer((const char *)p.name, p.name_size);
        if (!name)
            return HI_READ_NO_MEMORY;
        if (e.name)
            al_ustr_free(e.name);
        e.name = name;
        e.score = p.score;
        e.level = p.level;
        std::memcpy(e.time, p.date, p.date_size);
        e.time[p.date_size] = '\0';
    }
    return HI_READ_OK;
}

// Must write the fields in the order read_hiscore_image reads them. Single writes are not checked;
// the stream's error flag is asked once at the end.
bool write_hiscore_file(ALLEGRO_FILE *f, int dif)
{
    if (!valid_table(dif))
        return false;
    al_fwrite32le(f, HI_MAGIC);
    for (const HISCORES &e : hiscore_table[dif]) {
        const size_t name_size = e.name ? al_ustr_size(e.name) : 0;
        // At most TIME_LEN - 1 bytes, which keeps the date within the length the reader accepts.
        const size_t date_size = strnlen(e.time, TIME_LEN - 1);
        al_fwrite32le(f, (int32_t)name_size);
        if (name_size)
            al_fwrite(f, al_cstr(e.name), name_size);
        al_fwrite32le(f, (int32_t)e.score);
        al_fwrite32le(f, e.level);
        al_fwrite32le(f, (int32_t)date_size);
        al_fwrite(f, e.time, date_size);
    }
    return !al_ferror(f);
}

// Note the sense of the result: true means that memory ran out, false that the tables are ready. A
// missing, unreadable or damaged file is not a failure, as its table gets the defaults.
bool init_hiscore()
{
    if (yourname)
        al_ustr_truncate(yourname, 0);
    else
        yourname = al_ustr_new("");
    if (!yourname) {
        std::printf("%s(%d): memory allocation failed.\n", "vnt_hiscore", __LINE__);
        return true;
    }

    // The caller's file interface is put back on each way out after this point, the failing ones
    // included.
    ALLEGRO_STATE saved;
    al_store_state(&saved, ALLEGRO_STATE_NEW_FILE_INTERFACE);
    use_disk_files();

    for (int dif = 0; dif < DIFFICULTY; dif++) {
        char name[TEXT_BUFFER];
        hiscore_file_name(name, sizeof name, dif);
        if (!empty_names(dif)) {
            std::printf("%s(%d): memory allocation failed.\n", "vnt_hiscore", __LINE__);
            al_restore_state(&saved);
            return true;
        }
        file_left_alone[dif] = false;
        std::vector<uint8_t> bytes;
        const READ_FILE got = read_player_file(name, MAX_FILE_SIZE, bytes);
        // Nothing is there to protect, so the table is not marked, and its defaults are written at
        // shutdown.
        if (got == READ_FILE_MISSING) {
            clear_hiscores(dif);
            continue;
        }
        if (got == READ_FILE_UNREADABLE) {
            clear_hiscores(dif);
            file_left_alone[dif] = true;
            std::printf("\"%s\" cannot be read: its scores are not shown, and the file is left as it is.\n", name);
            continue;
        }
        // Any other outcome of the reading, with no usable bytes, is handled as damage.
        const HI_READ result = got == READ_FILE_OK ? read_hiscore_image(bytes.data(), bytes.size(), dif) : HI_READ_DAMAGED;
        if (result == HI_READ_NO_MEMORY) {
            std::printf("%s(%d): memory allocation failed.\n", "vnt_hiscore", __LINE__);
            al_restore_state(&saved);
            return true;
        }
        if (result == HI_READ_DAMAGED) {
            // Needed when the image was never parsed: the table then still holds the empty names
            // from empty_names.
            clear_hiscores(dif);
            // the defaults will be written in its place: what is left of the old table is kept aside
            if (keep_aside(name))
                std::printf("\"%s\" is damaged: kept as \"%s.damaged\", the table starts afresh.\n", name, name);
            else
                std::printf("\"%s\" is damaged: the table starts afresh.\n", name);
        }
    }

    al_restore_state(&saved);
    return false;
}

bool save_hiscore_table(int dif)
{
    if (!valid_table(dif) || file_left_alone[dif])
        return false;
    char name[TEXT_BUFFER];
    hiscore_file_name(name, sizeof name, dif);
    ALLEGRO_STATE saved;
    al_store_state(&saved, ALLEGRO_STATE_NEW_FILE_INTERFACE);
    use_disk_files();
    ALLEGRO_FILE *f = begin_replace(name);
    // A replacement that was begun must be either finished or abandoned. It is finished only after
    // a clean write, and the result of finishing is then the answer.
    bool ok = f && write_hiscore_file(f, dif);
    if (f && !ok)
        abandon_replace(f, name);
    else if (f)
        ok = finish_replace(f, name);
    al_restore_state(&saved);
    return ok;
}

void shutdown_hiscore()
{
    ALLEGRO_STATE saved;
    al_store_state(&saved, ALLEGRO_STATE_NEW_FILE_INTERFACE);
    use_disk_files();

    for (int dif = 0; dif < DIFFICULTY; dif++) {
        HISCORES *t = hiscore_table[dif];
        // A table that was never read (or was already written and released) is not written:
        // it would replace a good file with empty names.
        bool loaded = true;
        // A single missing name is enough to hold the whole table back from its file.
        for (int i = 0; i < NUM_SCORES; i++)
            loaded = loaded && t[i].name;
        if (loaded && !file_left_alone[dif] && !save_hiscore_table(dif))
            std::printf("%s(%d): Error saving hiscore file.\n", "vnt_hiscore", __LINE__);
        for (int i = 0; i < NUM_SCORES; i++) {
            if (t[i].name)
                al_ustr_free(t[i].name);
            // Clearing the pointers makes a second call harmless and lets init_hiscore start
            // again.
            t[i].name = nullptr;
        }
    }
    if (yourname)
        al_ustr_free(yourname);
    yourname = nullptr;

    al_restore_state(&saved);
}

void make_timestr(char *out, size_t size, time_t when)
{
    if (!size)
        return;
    // The month is written in English whatever the desktop's language, so that the files are the
    // same on every machine and read the same everywhere.
    static const char *const MONTHS[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    struct tm local;
    // Set first, so that a time that cannot be converted leaves an empty text. The day gets two
    // digits, and tm_year counts from 1900, so 99 is written as 1999.
    out[0] = '\0';
    if (!localtime_r(&when, &local) || local.tm_mon < 0 || local.tm_mon > 11)
        return;
    std::snprintf(out, size, "%s %02d, %d", MONTHS[local.tm_mon], local.tm_mday, local.tm_year + 1900);
}

// Adds the character first and measures afterwards, since the width of the whole name is what
// counts. When it is too wide, cutting back to the old byte size takes off the whole character,
// however many bytes it has. Without a font there is no width limit.
bool type_name_char(ALLEGRO_USTR *name, int32_t c, const ALLEGRO_FONT *font, int max_width)
{
    const size_t before = al_ustr_size(name);
    if (!al_ustr_append_chr(name, c))
        return false;
    if (font && al_get_ustr_width(font, name) > max_width) {
        al_ustr_truncate(name, before);
        return false;
    }
    return true;
}

bool erase_name_char(ALLEGRO_USTR *name)
{
    int pos = (int)al_ustr_size(name);
    if (pos == 0)
        return false;
    // Steps back to the start of the last character, not just one byte: in "AÉ" the position goes
    // from 3 to 1, and both bytes of É are removed.
    al_ustr_prev(name, &pos);
    return al_ustr_remove_chr(name, pos);
}

// Names can be spelt without letter keys, as on a game pad: Up and Down turn the last letter
// through A-Z and 0-9, Right adds a letter and Left takes the last one away.
static const char NAME_LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

bool pick_name_letter(ALLEGRO_USTR *name, int keycode, const ALLEGRO_FONT *font)
{
    const int count = (int)sizeof NAME_LETTERS - 1;
    switch (keycode) {
    case ALLEGRO_KEY_UP:
    case ALLEGRO_KEY_DOWN: {
        const bool up = keycode == ALLEGRO_KEY_UP;
        int now = -1;  // the last letter's place in the row, -1 for none or another character
        // The old letter is taken off before the new one is tried, and the new one may be wider,
        // so a copy is needed to go back to.
        ALLEGRO_USTR *before = al_ustr_dup(name);
        if (!before)
            return false;
        if (al_ustr_size(name) > 0) {
            int last = (int)al_ustr_size(name);
            al_ustr_prev(name, &last);
            const int32_t c = al_ustr_get(name, last);
            // Small letters count as capitals, so Up turns "a" into "B". Zero is kept out because
            // strchr would find the row's own end.
            const char *at = c > 0 && c < 128 ? std::strchr(NAME_LETTERS, std::toupper((int)c)) : nullptr;
            now = at ? (int)(at - NAME_LETTERS) : -1;
            erase_name_char(name);
        }
        // The row has 36 characters and wraps round. Adding 35 steps back by one without going
        // negative: Down on A gives (0 + 35) % 36 = 35, the 9, and Up on 9 gives 0, the A. An
        // empty name, or a last character outside the row, starts at A with Up and at 9 with Down.
        const int next = now < 0 ? (up ? 0 : count - 1) : (now + (up ? 1 : count - 1)) % count;
        const bool typed = type_name_char(name, NAME_LETTERS[next], font, MAX_NAME_LEN);
        if (!typed)
            al_ustr_assign(name, before);  // too wide for the box: the name stays as it was
        al_ustr_free(before);
        return typed;
    }
    case ALLEGRO_KEY_RIGHT:
        return al_ustr_length(name) < MAX_NAME_CHARS && type_name_char(name, 'A', font, MAX_NAME_LEN);
    case ALLEGRO_KEY_LEFT:
        return erase_name_char(name);
    default:
        return false;
    }
}

// Takes one event of the name box and says whether to redraw, go on or finish. Key-down events
// serve Enter and the arrow keys, character events serve typing and Backspace. The caller must
// keep the same NAME_ENTRY throughout, as it remembers that Enter went down.
ENTRY_STEP name_entry_key(NAME_ENTRY &e, const ALLEGRO_EVENT &ev, const ALLEGRO_FONT *font)
{
    const bool enter = ev.keyboard.keycode == ALLEGRO_KEY_ENTER || ev.keyboard.keycode == ALLEGRO_KEY_PAD_ENTER;
    switch (ev.type) {
    case ALLEGRO_EVENT_KEY_DOWN:
        if (enter)
            e.enter_down = true;
        return pick_name_letter(e.name, ev.keyboard.keycode, font) ? ENTRY_REDRAW : ENTRY_GOES_ON;
    case ALLEGRO_EVENT_KEY_UP:
        // the entry ends when the Enter pressed here is let go, so that no key still held from
        // the game (the Enter that chose Exit, say) can end it
        return enter && e.enter_down ? ENTRY_DONE : ENTRY_GOES_ON;
    case ALLEGRO_EVENT_KEY_CHAR:
        // 127 is the Delete key's code: not a character a name can show
        if (ev.keyboard.unichar > 31 && ev.keyboard.unichar != 127) {
            if (al_ustr_length(e.name) < MAX_NAME_CHARS)
                type_name_char(e.name, ev.keyboard.unichar, font, MAX_NAME_LEN);
            return ENTRY_REDRAW;
        }
        if (ev.keyboard.keycode == ALLEGRO_KEY_BACKSPACE) {
            erase_name_char(e.name);
            return ENTRY_REDRAW;
        }
        return ENTRY_GOES_ON;
    default:
        return ENTRY_GOES_ON;
    }
}

void finish_name(ALLEGRO_USTR *name, int player)
{
    // Trimming comes first, so a name of spaces alone also becomes "PLAYER 2" for player 2.
    al_ustr_trim_ws(name);
    if (al_ustr_size(name) == 0)
        al_ustr_assign_cstr(name, ("PLAYER " + std::to_string(player)).c_str());
}
