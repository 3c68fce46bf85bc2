// High-score tables: first run, file layout, UTF-8 names, untouched rewrites, damaged files,
// insertion into a table and the name being typed.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "vnt_hiscore.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "leftovers.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// One place of a table in plain values, the common form of these tests. table_file turns a list of
// entries into the exact bytes expected on disk, while expect_table compares the same list with
// the tables in memory, so loading and saving are checked against one description. The file tests
// run in a temporary directory: they plant files, call init_hiscore, look at or change the tables,
// and call shutdown_hiscore to have them written. The name-entry tests further down need no files
// and feed key events or characters straight to the entry functions.
struct Entry {
    std::string name;
    uint32_t score;
    int32_t level;
    std::string date;
};

// Low byte first, independent of the machine's own byte order: 0x01020304 is written as 04 03 02
// 01.
void put32(Bytes &b, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b.push_back((uint8_t)(v >> (8 * i)));
}

// The length word counts bytes, not characters, and no terminator follows the text.
void put_text(Bytes &b, const std::string &s)
{
    put32(b, (uint32_t)s.size());
    b.insert(b.end(), s.begin(), s.end());
}

// The order of the fields is the file format: magic, then name, score, level and date for each
// place. The number of entries is not written, so a valid file needs exactly NUM_SCORES of them.
Bytes table_file(const std::vector<Entry> &entries)
{
    Bytes b;
    put32(b, HI_MAGIC);
    for (const Entry &e : entries) {
        put_text(b, e.name);
        put32(b, e.score);
        put32(b, (uint32_t)e.level);
        put_text(b, e.date);
    }
    return b;
}

const std::vector<Entry> DEFAULTS(5, Entry{"empty", 0, 0, "JAN 20, 1965"});

// Chosen for the awkward cases: a name beyond ASCII, an empty name, an empty date and two equal
// scores whose order must survive.
const std::vector<Entry> PLAYED = {
    {"Ana", 91000, 7, "MAR 07, 2018"},
    {"Zoë 日本", 52000, 4, "DEC 31, 2019"},
    {"", 3000, 1, "JAN 01, 2020"},
    {"Bob", 3000, 1, ""},
    {"empty", 0, 0, "JAN 20, 1965"},
};

// A file that cannot be opened gives an empty vector, so a missing file shows up as a failed
// comparison.
Bytes read_file(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opening for output cuts an existing file to nothing first, so no tail of a longer old file
// remains.
void write_file(const fs::path &p, const Bytes &b)
{
    std::ofstream out(p, std::ios::binary);
    out.write((const char *)b.data(), (std::streamsize)b.size());
}

std::string name_of(int dif, int place)
{
    const HISCORES *e = hiscore_entry(dif, place);
    return e && e->name ? std::string(al_cstr(e->name), al_ustr_size(e->name)) : "<none>";
}

// `want` must hold at least NUM_SCORES entries. The ASSERT leaves just this helper; the calling
// test goes on.
void expect_table(int dif, const std::vector<Entry> &want)
{
    for (int i = 0; i < NUM_SCORES; i++) {
        const HISCORES *e = hiscore_entry(dif, i);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(name_of(dif, i), want[i].name) << "table " << dif << " place " << i;
        EXPECT_EQ(e->score, want[i].score) << "table " << dif << " place " << i;
        EXPECT_EQ(e->level, want[i].level) << "table " << dif << " place " << i;
        EXPECT_STREQ(e->time, want[i].date.c_str()) << "table " << dif << " place " << i;
    }
}

// The tables are read and written under relative names, so each test works in a fresh directory of
// its own and cannot see the files of another.
class HiscoreFiles : public ::testing::Test {
protected:
    fs::path old_dir, dir;

    static void SetUpTestSuite() { ASSERT_TRUE(al_init()); }

    void SetUp() override
    {
        old_dir = fs::current_path();
        // mkdtemp writes the final name over the X's, so this has to be a writable array.
        char tmpl[] = "/tmp/vantor_hiscore_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fs::current_path(dir);
        al_set_standard_file_interface();
    }
    void TearDown() override
    {
        // Shut-down writes to the current directory, so it has to come before the change back to
        // the old one.
        shutdown_hiscore();  // releases names of a test that stopped early; nothing is left loaded
        fs::current_path(old_dir);
        fs::remove_all(dir);
    }
};

TEST_F(HiscoreFiles, FirstRunGivesDefaultsAndThreeFilesOf169Bytes)
{
    // init_hiscore returns false when all went well, and missing files count as well.
    ASSERT_FALSE(init_hiscore());
    for (int dif = 0; dif < DIFFICULTY; dif++) {
        expect_table(dif, DEFAULTS);
        EXPECT_EQ(get_hiscore(dif, 0), 0u);
    }
    // The name buffer lives between init and shut-down: empty after the one, released and null
    // after the other.
    ASSERT_NE(yourname, nullptr);
    EXPECT_EQ(al_ustr_size(yourname), 0u);
    shutdown_hiscore();
    EXPECT_EQ(yourname, nullptr);
    const Bytes want = table_file(DEFAULTS);
    // 4 bytes of magic and 5 entries of 33: two length words, score and level make 16, "empty" 5
    // and the date 12. 4 + 5 x 33 = 169.
    ASSERT_EQ(want.size(), 169u);
    for (const char *name : {"Vantor.hi0", "Vantor.hi1", "Vantor.hi2"}) {
        EXPECT_EQ(read_file(name), want) << name;
        EXPECT_EQ(leftovers(name), "");
    }
}

TEST_F(HiscoreFiles, UnchangedTablesAreRewrittenByteForByte)
{
    const Bytes hi0 = table_file(PLAYED);
    std::vector<Entry> other = DEFAULTS;
    // The score is beyond the signed 32-bit range and the level is negative, so a mix-up of signed
    // and unsigned in either field would show.
    other[0] = {"Ω", 4000000000u, -3, "FEB 29, 2024"};
    const Bytes hi2 = table_file(other);
    write_file("Vantor.hi0", hi0);
    write_file("Vantor.hi2", hi2);
    ASSERT_FALSE(init_hiscore());
    expect_table(0, PLAYED);
    expect_table(2, other);
    EXPECT_EQ(get_hiscore(2, 0), 4000000000u);
    shutdown_hiscore();
    EXPECT_EQ(read_file("Vantor.hi0"), hi0);
    // No file was planted for this table, so it starts from the defaults and shut-down creates it.
    EXPECT_EQ(read_file("Vantor.hi1"), table_file(DEFAULTS));
    EXPECT_EQ(read_file("Vantor.hi2"), hi2);
}

TEST_F(HiscoreFiles, Utf8NameIsStoredAsItsBytesAndComesBack)
{
    ASSERT_FALSE(init_hiscore());
    ALLEGRO_USTR *name = al_ustr_new("Søren 🎮");  // 7 characters, 11 bytes
    ASSERT_EQ(al_ustr_length(name), 7u);
    ASSERT_EQ(al_ustr_size(name), 11u);
    // The caller keeps the string: it is compared again after the reload and freed at the end of
    // the test.
    EXPECT_EQ(enter_hiscore(1, 12345, 6, name, "JUL 04, 2025"), 0);
    shutdown_hiscore();

    std::vector<Entry> want = DEFAULTS;
    // The new entry goes on top and the last default drops out, so the table stays at five places.
    want.insert(want.begin(), Entry{"Søren 🎮", 12345, 6, "JUL 04, 2025"});
    want.pop_back();
    const Bytes file = read_file("Vantor.hi1");
    EXPECT_EQ(file, table_file(want));
    // Bytes 0 to 3 are the magic, so byte 4 is the low byte of the first name's length.
    EXPECT_EQ(file[4], 11);  // byte count, not character count

    ASSERT_FALSE(init_hiscore());
    EXPECT_TRUE(al_ustr_equal(hiscore_entry(1, 0)->name, name));
    al_ustr_free(name);
}

// Each damaged file gives its own table the defaults; the other tables still load.
TEST_F(HiscoreFiles, DamagedFilesGiveDefaults)
{
    const Bytes good = table_file(PLAYED);
    struct Damage {
        const char *what;
        Bytes bytes;
    };
    std::vector<Damage> cases;
    Bytes b = good;
    // One changed byte in the magic is enough to refuse the file, though all the entries behind it
    // are intact.
    b[0] = 0x66;
    cases.push_back({"wrong magic", b});
    cases.push_back({"empty file", {}});
    cases.push_back({"magic only", Bytes(good.begin(), good.begin() + 4)});
    // The last date still announces 12 bytes, but 9 are left.
    cases.push_back({"cut in the last date", Bytes(good.begin(), good.end() - 3)});
    // 6 bytes are the magic and half of the first length word.
    cases.push_back({"cut in a length word", Bytes(good.begin(), good.begin() + 6)});
    b = good;
    // A length of 0xFFFFFFFF: added to a 32-bit position it would wrap round, so a bounds check
    // done that way could pass.
    b[4] = 0xFF, b[5] = 0xFF, b[6] = 0xFF, b[7] = 0xFF;
    cases.push_back({"name longer than the file", b});
    // One byte more than the longest date that the next test expects to be accepted.
    b = table_file({{"a", 1, 1, std::string(80, 'X')}, DEFAULTS[1], DEFAULTS[2], DEFAULTS[3], DEFAULTS[4]});
    cases.push_back({"80-byte date", b});
    // C3 opens a two-byte character, but 28 is no continuation byte.
    b = table_file({{"\xC3\x28", 1, 1, "x"}, DEFAULTS[1], DEFAULTS[2], DEFAULTS[3], DEFAULTS[4]});
    cases.push_back({"broken UTF-8 name", b});
    // The bytes are formed like a three-byte character but give U+D800, a surrogate, which UTF-8
    // does not allow.
    b = table_file({{"\xED\xA0\x80", 1, 1, "x"}, DEFAULTS[1], DEFAULTS[2], DEFAULTS[3], DEFAULTS[4]});
    cases.push_back({"surrogate in name", b});
    cases.push_back({"huge file", Bytes(200000, 0x65)});

    const Bytes hi2 = table_file(PLAYED);
    for (const Damage &d : cases) {
        SCOPED_TRACE(d.what);
        // Both files are planted anew in every round, as the shut-down of the round before has
        // rewritten them.
        write_file("Vantor.hi1", d.bytes);
        write_file("Vantor.hi2", hi2);
        ASSERT_FALSE(init_hiscore());
        expect_table(1, DEFAULTS);
        expect_table(2, PLAYED);
        shutdown_hiscore();
        // The refused file is not kept: shut-down replaces it with a whole default table.
        EXPECT_EQ(read_file("Vantor.hi1"), table_file(DEFAULTS));
    }
}

TEST_F(HiscoreFiles, EveryShortenedFileIsRefusedAndTheLongestDateIsKept)
{
    std::vector<Entry> entries = PLAYED;
    // The longest date goes in the last place, so many of the cuts fall inside it.
    entries[4].date = std::string(79, 'D');
    const Bytes good = table_file(entries);
    ASSERT_FALSE(init_hiscore());
    // Covers all lengths from 0 up to one byte short of the whole file, and so a cut inside each
    // field.
    for (size_t len = 0; len < good.size(); len++) {
        // a copy of exactly `len` bytes, so that the sanitizers see any read beyond it
        const Bytes cut(good.begin(), good.begin() + (long)len);
        EXPECT_EQ(read_hiscore_image(cut.data(), cut.size(), 0), HI_READ_DAMAGED) << "length " << len;
        // Entries that were still readable before the cut must not stay behind in the table.
        expect_table(0, DEFAULTS);
    }
    EXPECT_EQ(read_hiscore_image(good.data(), good.size(), 0), HI_READ_OK);
    expect_table(0, entries);
    EXPECT_EQ(strlen(hiscore_entry(0, 4)->time), 79u);
}

// One insertion: the scores before, the new score, the place it should get (-1 for none) and the
// scores after. `table` is in falling order and NUM_SCORES long.
struct InsertCase {
    std::vector<uint32_t> table;
    uint32_t score;
    int place;
    std::vector<uint32_t> after;
};

TEST_F(HiscoreFiles, ResultsEnterBelowEqualScores)
{
    // A result ranks below the scores equal to it. In the first row 3000 passes both old 3000s and
    // takes place 3, 1000 moves down to 4 and the 0 drops out. A result that merely equals the
    // last score gets no place, which also keeps a score of 0 out of an empty table.
    const std::vector<InsertCase> cases = {
        {{5000, 3000, 3000, 1000, 0}, 3000, 3, {5000, 3000, 3000, 3000, 1000}},
        {{5000, 3000, 3000, 1000, 0}, 9000, 0, {9000, 5000, 3000, 3000, 1000}},
        {{5000, 3000, 3000, 1000, 0}, 1, 4, {5000, 3000, 3000, 1000, 1}},
        {{5000, 3000, 3000, 1000, 0}, 0, -1, {5000, 3000, 3000, 1000, 0}},
        {{0, 0, 0, 0, 0}, 0, -1, {0, 0, 0, 0, 0}},
        {{5, 4, 3, 2, 1}, 1, -1, {5, 4, 3, 2, 1}},
    };
    ASSERT_FALSE(init_hiscore());
    ALLEGRO_USTR *name = al_ustr_new("New");
    for (const InsertCase &c : cases) {
        // Names A to E and levels 1 to 5 mark the old entries, so one that moves can be recognised
        // by more than its score.
        clear_hiscores(0);
        for (int i = 0; i < NUM_SCORES; i++) {
            hiscore_entry(0, i)->score = c.table[i];
            hiscore_entry(0, i)->level = i + 1;
            al_ustr_assign_cstr(hiscore_entry(0, i)->name, std::string(1, (char)('A' + i)).c_str());
        }
        EXPECT_EQ(enter_hiscore(0, c.score, 9, name, "MAY 05, 2025"), c.place) << "score " << c.score;
        for (int i = 0; i < NUM_SCORES; i++)
            EXPECT_EQ(get_hiscore(0, i), c.after[i]) << "score " << c.score << " place " << i;
        if (c.place >= 0) {
            EXPECT_EQ(name_of(0, c.place), "New");
            EXPECT_EQ(hiscore_entry(0, c.place)->level, 9);
            EXPECT_STREQ(hiscore_entry(0, c.place)->time, "MAY 05, 2025");
            // A result in the last place has nobody below it to check. For place 3 the old entry D
            // with level 4 must now be at place 4.
            if (c.place < 4) {  // the entry it pushed down moved whole
                EXPECT_EQ(name_of(0, c.place + 1), std::string(1, (char)('A' + c.place)));
                EXPECT_EQ(hiscore_entry(0, c.place + 1)->level, c.place + 1);
            }
        }
    }
    al_ustr_free(name);
}

TEST_F(HiscoreFiles, ClearingOneTableLeavesTheOthers)
{
    write_file("Vantor.hi0", table_file(PLAYED));
    write_file("Vantor.hi1", table_file(PLAYED));
    ASSERT_FALSE(init_hiscore());
    // The table numbers are 0 to 2. Numbers outside them are ignored when clearing and read as 0,
    // and so are places outside 0 to 4.
    clear_hiscores(1);
    clear_hiscores(7);   // no such table: nothing happens
    clear_hiscores(-1);
    expect_table(0, PLAYED);
    expect_table(1, DEFAULTS);
    EXPECT_EQ(get_hiscore(3, 0), 0u);
    EXPECT_EQ(get_hiscore(0, 5), 0u);
    EXPECT_EQ(get_hiscore(0, -1), 0u);
    EXPECT_EQ(get_hiscore(0, 1), 52000u);
}

TEST(HiscoreDate, MonthInCapitalsDayInTwoDigits)
{
    struct tm t{};
    t.tm_year = 2018 - 1900;
    // Months count from 0 here, so 2 is March.
    t.tm_mon = 2;
    t.tm_mday = 7;
    // mktime works in local time. Noon keeps the day clear of an hour's shift, and -1 lets the
    // library work out daylight saving.
    t.tm_hour = 12;
    t.tm_isdst = -1;
    char text[TIME_LEN];
    make_timestr(text, sizeof text, mktime(&t));
    EXPECT_STREQ(text, "MAR 07, 2018");
}

TEST(NameEntry, BackspaceRemovesWholeCharacters)
{
    ALLEGRO_USTR *name = al_ustr_new("aé€😀");
    // The four characters take 1 + 2 + 3 + 4 = 10 bytes, so removing them from the end leaves 6,
    // 3, 1 and 0.
    const size_t sizes[] = {6, 3, 1, 0};  // after each Backspace: 😀 is 4 bytes, € 3, é 2
    for (size_t want : sizes) {
        EXPECT_TRUE(erase_name_char(name));
        EXPECT_EQ(al_ustr_size(name), want);
    }
    // With nothing left to remove the answer is false and the name stays as it is.
    EXPECT_FALSE(erase_name_char(name));
    EXPECT_EQ(al_ustr_size(name), 0u);
    al_ustr_free(name);
}

TEST(NameEntry, NameStopsAtTheWidthLimit)
{
    // This test has no fixture, so it starts Allegro itself before it can make a font.
    ASSERT_TRUE(al_init());
    ASSERT_TRUE(al_init_font_addon());
    ALLEGRO_FONT *font = al_create_builtin_font();  // every glyph 8 pixels wide
    ASSERT_NE(font, nullptr);
    ALLEGRO_USTR *name = al_ustr_new("");
    int kept = 0;
    // One-byte and two-byte letters take turns, so a limit that counted bytes instead of pixels
    // would stop at a different number. Each accepted letter adds 1 to `kept`.
    for (int i = 0; i < 100; i++)
        kept += type_name_char(name, i % 2 ? 'W' : 0x00E9, font, MAX_NAME_LEN);
    EXPECT_EQ(kept, 50);  // 50 x 8 = 400 pixels fit in 400, 51 x 8 do not
    EXPECT_EQ(al_ustr_length(name), 50u);
    EXPECT_LE(al_get_ustr_width(font, name), MAX_NAME_LEN);
    EXPECT_TRUE(erase_name_char(name));
    // Taking one letter away leaves 392 pixels, so one more fits exactly and the next is refused.
    EXPECT_TRUE(type_name_char(name, 0x20AC, font, MAX_NAME_LEN));  // room for one again
    EXPECT_FALSE(type_name_char(name, 'x', font, MAX_NAME_LEN));
    al_ustr_free(name);
    al_destroy_font(font);
}

// Builds a keyboard event by hand, so the entry can be tested without an event queue. A press
// normally brings a KEY_DOWN and a KEY_CHAR, and tests that need both have to pass both.
ALLEGRO_EVENT key(int type, int keycode, int unichar = 0, bool repeat = false)
{
    ALLEGRO_EVENT ev{};
    ev.type = type;
    ev.keyboard.type = type;
    ev.keyboard.keycode = keycode;
    ev.keyboard.unichar = unichar;
    ev.keyboard.repeat = repeat;
    return ev;
}

// Only an Enter pressed and let go during the entry ends it: an Enter still held from the game
// (the one that chose Exit, repeating while held) never does.
TEST(NameEntry, OnlyAnEnterPressedDuringTheEntryEndsIt)
{
    const ALLEGRO_EVENT held_char = key(ALLEGRO_EVENT_KEY_CHAR, ALLEGRO_KEY_ENTER, '\r', true);
    const ALLEGRO_EVENT first_char = key(ALLEGRO_EVENT_KEY_CHAR, ALLEGRO_KEY_ENTER, '\r');
    const ALLEGRO_EVENT down = key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ENTER);
    const ALLEGRO_EVENT up = key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_ENTER);
    const ALLEGRO_EVENT pad_down = key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_PAD_ENTER);
    const ALLEGRO_EVENT pad_up = key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_PAD_ENTER);
    // Ending takes a KEY_DOWN of Enter followed by its KEY_UP. An Enter held from before brings
    // just repeated characters and a KEY_UP, so the entry stays open; in the last row that first
    // KEY_UP is passed over and the later pair ends it.
    struct {
        const char *what;
        std::vector<ALLEGRO_EVENT> events;
        bool done;
    } cases[] = {
        {"Enter held from before: repeats, then let go", {held_char, held_char, held_char, up}, false},
        {"Enter character alone", {first_char}, false},
        {"Enter pressed and let go", {down, first_char, up}, true},
        {"keypad Enter", {pad_down, pad_up}, true},
        {"Enter held from before, then pressed again", {held_char, up, down, up}, true},
    };
    for (const auto &c : cases) {
        ALLEGRO_USTR *name = al_ustr_new("");
        // A new entry for each row, since it remembers things from one event to the next. The null
        // font passed below means that no width is measured.
        NAME_ENTRY e{name, false};
        bool done = false;
        // Once the entry is done the remaining events are no longer passed to it.
        for (const ALLEGRO_EVENT &ev : c.events)
            done = done || name_entry_key(e, ev, nullptr) == ENTRY_DONE;
        EXPECT_EQ(done, c.done) << c.what;
        EXPECT_EQ(al_ustr_size(name), 0u) << c.what << ": Enter types nothing";
        al_ustr_free(name);
    }
}

TEST(NameEntry, TypedNamesAreCappedAndABlankOneBecomesThePlayer)
{
    ALLEGRO_USTR *name = al_ustr_new("");
    NAME_ENTRY e{name, false};
    // 45 characters are more than the cap lets in. Those beyond it add nothing, though the answer
    // is still ENTRY_REDRAW.
    for (int i = 0; i < 45; i++)
        EXPECT_EQ(name_entry_key(e, key(ALLEGRO_EVENT_KEY_CHAR, ALLEGRO_KEY_A, i % 2 ? 0x00E9 : 'a'), nullptr),
                  ENTRY_REDRAW);
    // The cap counts characters: half of them are two-byte letters, so the size in bytes is
    // larger.
    EXPECT_EQ(al_ustr_length(name), (size_t)MAX_NAME_CHARS);
    name_entry_key(e, key(ALLEGRO_EVENT_KEY_CHAR, ALLEGRO_KEY_BACKSPACE, 8), nullptr);
    EXPECT_EQ(al_ustr_length(name), (size_t)MAX_NAME_CHARS - 1);
    al_ustr_free(name);

    struct {
        const char *typed;
        int player;
        const char *kept;
    } names[] = {{"", 1, "PLAYER 1"}, {"   ", 2, "PLAYER 2"}, {"Mo", 4, "Mo"}, {" Ann ", 3, "Ann"}};
    // Spaces at both ends are taken off first, and a name with nothing left becomes PLAYER and the
    // number as given, so player numbers start at 1 here.
    for (const auto &n : names) {
        ALLEGRO_USTR *u = al_ustr_new(n.typed);
        finish_name(u, n.player);
        EXPECT_STREQ(al_cstr(u), n.kept) << "typed \"" << n.typed << "\"";
        al_ustr_free(u);
    }
}

// A name spelt with the arrow keys alone, as a game pad's d-pad gives them: Up and Down turn the
// last letter round A-Z then 0-9, Right adds an A, Left takes the last character away.
TEST(NameEntry, ArrowKeysSpellANameLetterByLetter)
{
    // The ring is A to Z, then 0 to 9, and back to A, so Down from A gives 9. A small letter turns
    // as its capital: o becomes P. A character outside the ring, like é, starts again at A. The
    // result is false when the name did not change.
    struct {
        const char *before;
        int keycode;
        const char *after;
        bool changed;
    } cases[] = {
        {"", ALLEGRO_KEY_UP, "A", true},       {"", ALLEGRO_KEY_DOWN, "9", true},
        {"A", ALLEGRO_KEY_UP, "B", true},      {"A", ALLEGRO_KEY_DOWN, "9", true},
        {"Z", ALLEGRO_KEY_UP, "0", true},      {"9", ALLEGRO_KEY_UP, "A", true},
        {"Mo", ALLEGRO_KEY_UP, "MP", true},    {"é", ALLEGRO_KEY_UP, "A", true},
        {"AB", ALLEGRO_KEY_RIGHT, "ABA", true}, {"AB", ALLEGRO_KEY_LEFT, "A", true},
        {"", ALLEGRO_KEY_LEFT, "", false},     {"AB", ALLEGRO_KEY_ENTER, "AB", false},
    };
    for (const auto &c : cases) {
        ALLEGRO_USTR *name = al_ustr_new(c.before);
        EXPECT_EQ(pick_name_letter(name, c.keycode, nullptr), c.changed) << c.before << " " << c.keycode;
        EXPECT_STREQ(al_cstr(name), c.after) << c.before << " " << c.keycode;
        al_ustr_free(name);
    }

    // through the entry: a key press, not its character, turns the letter
    ALLEGRO_USTR *name = al_ustr_new("");
    NAME_ENTRY e{name, false};
    // Both events arrive for one press, so acting on the two of them would turn the letter twice.
    EXPECT_EQ(name_entry_key(e, key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_UP), nullptr), ENTRY_REDRAW);
    EXPECT_EQ(name_entry_key(e, key(ALLEGRO_EVENT_KEY_CHAR, ALLEGRO_KEY_UP), nullptr), ENTRY_GOES_ON);
    EXPECT_STREQ(al_cstr(name), "A");
    al_ustr_free(name);

    // at the length limit Right adds nothing; at the width limit Up still turns the last letter
    std::string full(MAX_NAME_CHARS, 'I');
    // A name already at MAX_NAME_CHARS. With no font given, the count alone can refuse the letter.
    name = al_ustr_new(full.c_str());
    EXPECT_FALSE(pick_name_letter(name, ALLEGRO_KEY_RIGHT, nullptr));
    EXPECT_EQ(al_ustr_length(name), (size_t)MAX_NAME_CHARS);
    al_ustr_free(name);
    ASSERT_TRUE(al_init());
    ASSERT_TRUE(al_init_font_addon());
    ALLEGRO_FONT *font = al_create_builtin_font();  // every glyph 8 pixels wide
    ASSERT_NE(font, nullptr);
    name = al_ustr_new("");
    // The work is in the condition: letters go in until one no longer fits the width.
    while (type_name_char(name, 'I', font, MAX_NAME_LEN)) {
    }
    const std::string widest = al_cstr(name);
    // Turning replaces the last letter instead of adding one, so a name that fills the width can
    // still be changed.
    EXPECT_TRUE(pick_name_letter(name, ALLEGRO_KEY_UP, font));  // I to J: the same width
    EXPECT_EQ(al_ustr_size(name), widest.size());
    EXPECT_EQ(al_cstr(name)[widest.size() - 1], 'J');
    al_ustr_free(name);
    al_destroy_font(font);
}

}  // namespace
