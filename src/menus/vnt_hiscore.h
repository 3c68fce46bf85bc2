// High-score tables: one table of the five best results per difficulty, their files
// "Vantor.hi0" to "Vantor.hi2", and the name typed for a new entry. The screen that shows them is
// vnt_fame.
#pragma once

#include "vnt_outcome.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

#define NUM_SCORES 5         // entries per table
#define TIME_LEN 80          // bytes of an entry's date field, terminator included
#define HI_MAGIC 0x01201965  // first word of every high-score file
#define HI_RUNS_TAG 0x534E5552  // "RUNS": after the five entries, the 64-bit game of each
#define MAX_NAME_LEN 400     // widest name, in pixels of font_verdana: twenty W, the width of the entry box
#define MAX_NAME_CHARS 20    // longest name a player may type: it stays over the trophy in the table

struct HISCORES {
    ALLEGRO_USTR *name;      // owned by the entry
    uint32_t score;
    int32_t level;           // level reached; 0 for a default entry
    char time[TIME_LEN];     // date the entry was made, zero-terminated
    uint64_t run;            // the game that made it (PLAYER::run); 0 = not known
};

// The name being typed on the Hall of Fame screen; it keeps the last name typed in this run.
extern ALLEGRO_USTR *yourname;

// ---------------------------------------------------------------- init / shutdown
// Reads the three tables from the working folder. True when start-up must give up. A file that
// cannot be read is left alone; a damaged one is renamed "Vantor.hiN.damaged" and its table starts
// afresh. Either is said on standard output.
bool init_hiscore();
// Writes the three tables and releases every name and `yourname`. A table whose file could not be
// read at start-up is not written: that file stays as it is.
void shutdown_hiscore();
// Writes table `dif` to its file now; false when it could not be written (or must not be).
bool save_hiscore_table(int dif);

// ---------------------------------------------------------------- tables
// Gives table `dif` its five default entries ("empty", 0, level 0, "JAN 20, 1965").
void clear_hiscores(int dif);
// The score at place `num` of table `dif`; 0 outside the tables.
uint32_t get_hiscore(int dif, int num);
// Entry `place` of table `dif`, or null outside the tables.
HISCORES *hiscore_entry(int dif, int place);
// Inserts a result below every entry whose score is equal or higher; the last entry drops out.
// Returns the new entry's place, or -1 when the score beats no entry (0 never enters). A game `run`
// (not 0) has one entry at most: one it already made stays when it is as good, and otherwise
// gives way to the new one (a game saved, left and later loaded and played on).
int enter_hiscore(int dif, uint32_t score, int level, const ALLEGRO_USTR *name, const char *date,
                  uint64_t run = 0);

// ---------------------------------------------------------------- files
enum HI_READ { HI_READ_OK, HI_READ_DAMAGED, HI_READ_NO_MEMORY };
// Reads one high-score file into table `dif`. A short, overlong or otherwise damaged file gives
// the table its defaults (HI_READ_DAMAGED); nothing is read past the end of the file.
HI_READ read_hiscore_file(ALLEGRO_FILE *f, int dif);
// The same for a whole file held in memory.
HI_READ read_hiscore_image(const uint8_t *data, size_t size, int dif);
// Writes table `dif` in the file layout; false when a write failed.
bool write_hiscore_file(ALLEGRO_FILE *f, int dif);

// ---------------------------------------------------------------- the runs of the entries
// Every entry made by a game keeps that game's replay beside the tables, under a name made from
// the entry itself ("Replays/fameD-XXXXXXXXXXXXXXXX.vrp"): a table of an older version, whose
// entries have none, shows as before.
#define RUN_NAME_SIZE 48
void entry_run_name(int dif, const HISCORES &e, char (&out)[RUN_NAME_SIZE]);
// What the game does with the runs (null: the tables keep none):
struct FAME_RUNS {
    // Keeps the replay of the game just over as `file`; false when it could not be written.
    bool (*keep)(const char *file);
    // True when `file` is a run this game can play; else false with the reason on one line.
    bool (*check)(const char *file, std::string &why);
    // Plays `file` on the play screen under `name`; false with the reason when it cannot be played.
    // `*outcome`: what watching came to for the program (a window closed meanwhile).
    bool (*watch)(const char *file, const char *name, std::string &why, OUTCOME *outcome);
};
extern FAME_RUNS fame_runs;
// Removes the run `file` of an entry that left table `dif`, unless an entry of the table still has
// that run; true when it was removed.
bool drop_entry_run(int dif, const char *file);
// The runs of table `dif` as it stands, for drop_runs_gone once it has changed.
typedef char TABLE_RUNS[NUM_SCORES][RUN_NAME_SIZE];
void table_runs(int dif, TABLE_RUNS &out);
// Removes every run of `before` that no entry of table `dif` has now (the entries pushed out, a
// table cleared); how many went.
int drop_runs_gone(int dif, const TABLE_RUNS &before);
// The entry at `place` of table `dif` has its name: it keeps the run of the game just over
// (fame_runs.keep). False when the run could not be kept; the score is kept all the same.
bool keep_entry_run(int dif, int place);

// ---------------------------------------------------------------- name entry
// The date text of an entry made at `when`: "MAR 07, 2018".
void make_timestr(char *out, size_t size, time_t when);
// Appends character `c` unless the name would then be wider than `max_width` pixels in `font`.
// True when the character was kept.
bool type_name_char(ALLEGRO_USTR *name, int32_t c, const ALLEGRO_FONT *font, int max_width);
// Removes the last whole character of the name; false when it was already empty.
bool erase_name_char(ALLEGRO_USTR *name);

// Up and Down turn the name's last letter through A-Z and 0-9 (an empty name gets one), Right adds
// an A and Left takes the last character away, within the same limits as typing; false when the
// key is none of these or changed nothing.
bool pick_name_letter(ALLEGRO_USTR *name, int keycode, const ALLEGRO_FONT *font);

// One player's name entry on the Hall of Fame screen.
struct NAME_ENTRY {
    ALLEGRO_USTR *name;      // the name being typed
    bool enter_down;         // Enter went down during this entry (a key held from before never counts)
};
enum ENTRY_STEP { ENTRY_GOES_ON, ENTRY_REDRAW, ENTRY_DONE };
// What one key event does to the entry: a character typed (within MAX_NAME_CHARS characters and
// MAX_NAME_LEN pixels), Backspace, a letter picked with the arrow keys, or
// the Enter press that ends it. Auto-repeated Enter and a press begun before the entry never end it.
ENTRY_STEP name_entry_key(NAME_ENTRY &e, const ALLEGRO_EVENT &ev, const ALLEGRO_FONT *font);
// The name an ended entry keeps: the typed one, or "PLAYER n" when it was left blank.
void finish_name(ALLEGRO_USTR *name, int player);
