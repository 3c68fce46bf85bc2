// The saved game's bytes: the sections of the current format and the first format's fixed layout.
#include "vnt_savegame.h"

#include <cstring>

#include "level_text.h"

namespace {

const uint8_t SAVE_MAGIC[4] = {'V', 'S', 'A', 'V'};
const size_t SAVE_HEADER_SIZE = 6;  // the magic and the version
const size_t SECTION_HEADER_SIZE = 8;  // the tag and the length
const char *const TAG_PLAYER = "PLYR";
const char *const TAG_MAZE = "MAZE";
const char *const TAG_RANDOM = "RAND";

// Where the first format's fields sit: no padding anywhere.
const size_t OLD_LIVES = 0, OLD_OLDLIVES = 4, OLD_CLEVEL = 8, OLD_OLDLEVEL = 12, OLD_PVALUE = 16, OLD_EXTRA = 20,
             OLD_WRAP = 24, OLD_ENERGY = 25, OLD_CELLS = 29, OLD_PILLS = 1202;
static_assert(OLD_CELLS + 3 * MAPX * MAPY == OLD_PILLS, "cells fill the file up to the pill count");
static_assert(OLD_PILLS + 2 == SAVE_FILE_SIZE_OLD, "the pill count ends the file");

const int LAST_LEVEL_NUMBER = 999;    // level numbers are three digits in file names
const int ALL_EXTRA_LETTERS = 31;     // E X T R A: bits 1, 2, 4, 8, 16
const uint32_t LEAST_PVALUE = 1000;   // a pickup's worth at the start of a game...
const uint32_t MOST_PVALUE = 20000;   // ...and the most it grows to
const int LAST_PILL_PICTURE = 40;     // pill pictures 1..40
const int LAST_WALL_PIECE = 16;       // wall pieces are tiles 1..16
// Run mode takes a step's energy only while some is left, so one step can leave it below zero
// until the next pill: a step costs 4, and the least positive energy is 1.
const int LEAST_ENERGY = 1 - 4;

struct WRITER {
    std::vector<uint8_t> out;
    void u8(uint8_t v) { out.push_back(v); }
    void u32(uint32_t v)
    {
        for (int i = 0; i < 4; i++)
            out.push_back((uint8_t)(v >> (8 * i)));
    }
    void u64(uint64_t v)
    {
        u32((uint32_t)v);
        u32((uint32_t)(v >> 32));
    }
    void section(const char *tag, const std::vector<uint8_t> &body)
    {
        out.insert(out.end(), tag, tag + 4);
        u32((uint32_t)body.size());
        out.insert(out.end(), body.begin(), body.end());
    }
};

uint32_t get32(const uint8_t *p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

uint64_t get64(const uint8_t *p)
{
    return (uint64_t)get32(p) | (uint64_t)get32(p + 4) << 32;
}

std::string cell_words(int x, int y)
{
    return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// A value must lie in [low, high]; otherwise `why` says which and false.
bool in_range(long long v, long long low, long long high, const char *name, std::string &why)
{
    if (v >= low && v <= high)
        return true;
    why = std::string(name) + " " + std::to_string(v) + " outside " + std::to_string(low) + " to " +
          std::to_string(high);
    return false;
}

// The player's fields both formats hold, as the game could have written them.
struct SAVED_PLAYER {
    int lives, oldlives, clevel, oldlevel, extra, energy;
    uint32_t pvalue, score;
    int wrap, extra_time;  // flag bytes, 0 or 1
    uint64_t run;
};

bool check_player(const SAVED_PLAYER &s, std::string &why)
{
    return in_range(s.lives, 1, MAX_LIVES, "lives", why) && in_range(s.oldlives, 0, MAX_LIVES, "lives before", why) &&
           in_range(s.clevel, 1, LAST_LEVEL_NUMBER, "level number", why) &&
           in_range(s.oldlevel, 0, LAST_LEVEL_NUMBER, "level number before", why) &&
           in_range(s.pvalue, LEAST_PVALUE, MOST_PVALUE, "pickup value", why) &&
           in_range(s.extra, 0, ALL_EXTRA_LETTERS, "letters", why) && in_range(s.wrap, 0, 1, "wrap flag", why) &&
           in_range(s.energy, LEAST_ENERGY, MAX_ENERGY, "energy", why) &&
           in_range(s.score, 0, MAX_SAVED_SCORE, "score", why) &&
           in_range(s.extra_time, 0, 1, "extra time flag", why);
}

void take_player(const SAVED_PLAYER &s, PLAYER *p)
{
    p->lives = s.lives;
    p->oldlives = s.oldlives;
    p->clevel = s.clevel;
    p->oldlevel = s.oldlevel;
    p->pvalue = s.pvalue;
    p->extra = s.extra;
    p->wrap = s.wrap != 0;
    p->energy = s.energy < 0 ? 0 : s.energy;  // the debt of a run step ends with the saved game
    p->score = p->oldscore = s.score;
    p->extra_time = s.extra_time != 0;
    p->run = s.run;
}

// The first format: the player without score, then three bytes per cell and the pill count.
bool decode_old(const uint8_t *bytes, PLAYER *p, std::string &why)
{
    SAVED_PLAYER s{};
    s.lives = (int)get32(bytes + OLD_LIVES);
    s.oldlives = (int)get32(bytes + OLD_OLDLIVES);
    s.clevel = (int)get32(bytes + OLD_CLEVEL);
    s.oldlevel = (int)get32(bytes + OLD_OLDLEVEL);
    s.pvalue = get32(bytes + OLD_PVALUE);
    s.extra = (int)get32(bytes + OLD_EXTRA);
    s.wrap = bytes[OLD_WRAP];
    s.energy = (int)get32(bytes + OLD_ENERGY);
    if (!check_player(s, why))
        return false;
    const unsigned pills = bytes[OLD_PILLS] | bytes[OLD_PILLS + 1] << 8;
    if (!in_range(pills, 0, MAX_GRID_PILLS, "pill count", why))
        return false;
    TILE cells[MAPY][MAPX];
    const uint8_t *c = bytes + OLD_CELLS;
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++, c += 3) {
            if (c[1] > 1 || c[2] > 1) {
                why = cell_words(x, y) + " has a flag byte other than 0 or 1";
                return false;
            }
            const bool pill = c[1] != 0;
            if (pill ? c[0] == 0 || c[0] > LAST_PILL_PICTURE : c[0] > LAST_WALL_PIECE) {
                why = cell_words(x, y) + (pill ? " holds pill picture " : " holds wall piece ") + std::to_string(c[0]);
                return false;
            }
            cells[y][x] = TILE{c[0], pill, c[2] != 0, false};
        }
    }
    LEVEL lv{};
    memcpy(lv.map, cells, sizeof cells);
    if (count_grid_pills(lv) == 0) {
        why = "no pill is left in its maze";
        return false;
    }
    take_player(s, p);
    memcpy(p->level.map, cells, sizeof cells);
    // The cells tell how many pills are left: a count that disagrees would make a level that can
    // never be finished (or one that ends with pills on it).
    p->level.pills = (uint16_t)count_grid_pills(p->level);
    return true;
}

}  // namespace

std::vector<uint8_t> encode_savegame(const PLAYER *p, const LEVEL *lv, const RANDOM_SOURCE &rules)
{
    WRITER w;
    w.out.assign(SAVE_MAGIC, SAVE_MAGIC + 4);
    w.u8(SAVE_VERSION & 0xFF);
    w.u8(SAVE_VERSION >> 8);

    WRITER player;
    player.u32((uint32_t)p->lives);
    player.u32((uint32_t)p->oldlives);
    player.u32((uint32_t)p->clevel);
    player.u32((uint32_t)p->oldlevel);
    player.u32(p->pvalue);
    player.u32((uint32_t)p->extra);
    player.u8(p->wrap ? 1 : 0);
    player.u32((uint32_t)p->energy);
    player.u32(p->score);
    player.u8(p->extra_time ? 1 : 0);
    player.u64(p->run);
    w.section(TAG_PLAYER, player.out);

    w.section(TAG_MAZE, write_level_bytes(*lv));

    if (rules.state != 0) {
        WRITER random;
        random.u64(rules.state);
        w.section(TAG_RANDOM, random.out);
    }
    return w.out;
}

bool decode_savegame(const uint8_t *bytes, size_t size, PLAYER *p, std::string &why, SAVED_MAZE *maze,
                     RANDOM_SOURCE *rules)
{
    if (size == SAVE_FILE_SIZE_OLD && memcmp(bytes, SAVE_MAGIC, 4) != 0) {
        if (!decode_old(bytes, p, why))
            return false;
        if (maze)
            *maze = SAVED_MAZE_CELLS_ONLY;
        if (rules)
            rules->state = 0;
        return true;
    }
    if (size < SAVE_HEADER_SIZE || memcmp(bytes, SAVE_MAGIC, 4) != 0) {
        why = "it is " + std::to_string(size) + " bytes long and does not begin with \"VSAV\", nor is it " +
              std::to_string(SAVE_FILE_SIZE_OLD) + " bytes long";
        return false;
    }
    const unsigned version = bytes[4] | bytes[5] << 8;
    if (version < 2 || version > SAVE_VERSION) {
        why = "its format version " + std::to_string(version) +
              (version > SAVE_VERSION ? " is newer than this game reads" : " is not one this game writes");
        return false;
    }

    // the sections this game knows; a later game's are passed over
    struct SECTION {
        const char *tag;
        uint32_t size;
        bool needed;
        const uint8_t *body;
    };
    SECTION known[] = {
        {TAG_PLAYER, SAVE_PLAYER_SIZE, true, nullptr},
        {TAG_MAZE, LEVEL_FILE_SIZE, true, nullptr},
        {TAG_RANDOM, SAVE_RANDOM_SIZE, false, nullptr},  // older games saved none
    };
    size_t at = SAVE_HEADER_SIZE;
    while (at < size) {
        if (size - at < SECTION_HEADER_SIZE) {
            why = "it ends inside a section header";
            return false;
        }
        const uint8_t *tag = bytes + at;
        const uint32_t length = get32(bytes + at + 4);
        at += SECTION_HEADER_SIZE;
        if (length > size - at) {
            why = "a section runs past the end of the file";
            return false;
        }
        const uint8_t *body = bytes + at;
        at += length;
        for (SECTION &k : known) {
            if (memcmp(tag, k.tag, 4) != 0)
                continue;
            if (k.body) {
                why = std::string("the section ") + k.tag + " is given twice";
                return false;
            }
            if (length != k.size) {
                why = std::string("the section ") + k.tag + " is " + std::to_string(length) + " bytes long, not " +
                      std::to_string(k.size);
                return false;
            }
            k.body = body;
        }
    }
    for (const SECTION &k : known)
        if (k.needed && !k.body) {
            why = std::string("the section ") + k.tag + " is missing";
            return false;
        }
    const uint8_t *player = known[0].body, *level = known[1].body, *random = known[2].body;
    // a seeded generator never stands at 0: xorshift would give nothing but 0 from there
    const uint64_t random_state = random ? get64(random) : 0;
    if (random && random_state == 0) {
        why = "its rules' generator stands at 0, where no game's ever stands";
        return false;
    }

    SAVED_PLAYER s{};
    s.lives = (int)get32(player);
    s.oldlives = (int)get32(player + 4);
    s.clevel = (int)get32(player + 8);
    s.oldlevel = (int)get32(player + 12);
    s.pvalue = get32(player + 16);
    s.extra = (int)get32(player + 20);
    s.wrap = player[24];
    s.energy = (int)get32(player + 25);
    s.score = get32(player + 29);
    s.extra_time = player[33];
    s.run = get64(player + 34);
    if (!check_player(s, why))
        return false;

    // The maze is judged as the level loader judges a level file: one that cannot be finished (no
    // pill left, a pill out of reach) is refused.
    if (level[5] != MAP_VER) {
        why = "its maze is of level file version " + std::to_string(level[5]) + ", not " + std::to_string(MAP_VER);
        return false;
    }
    LEVEL lv = p->level;
    std::string level_why;
    if (read_level_bytes(level, LEVEL_FILE_SIZE, &lv, false, level_why) != LEVEL_BYTES_OK) {
        why = "its maze: " + level_why;
        return false;
    }
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            const uint8_t *c = level + (LEVEL_FILE_SIZE - 2 - 4 * MAPX * MAPY) + 4 * (y * MAPX + x);
            if (c[1] > 1 || c[2] > 1 || c[3] > 1) {
                why = "its maze: " + cell_words(x, y) + " has a flag byte other than 0 or 1";
                return false;
            }
        }
    }
    if (lv.line_set >= max_linesets)
        lv.line_set = 0;  // a custom line set that is gone: the walls are drawn with the first
    lv.pills = (uint16_t)count_grid_pills(lv);
    take_player(s, p);
    p->level = lv;
    if (maze)
        *maze = SAVED_MAZE_WHOLE;
    if (rules)
        rules->state = random_state;
    return true;
}

bool saved_cells_fit(LEVEL &saved, const LEVEL &file, std::string &why)
{
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            const TILE &s = saved.map[y][x], &f = file.map[y][x];
            const bool same = s.is_pill ? f.is_pill && s.tile == f.tile && s.is_powerpill == f.is_powerpill
                                        : f.is_pill ? s.tile == 0 : s.tile == f.tile;
            if (!same) {
                why = cell_words(x, y) + " of the saved maze is not that of the level";
                return false;
            }
        }
    }
    LEVEL lv = file;
    memcpy(lv.map, saved.map, sizeof lv.map);
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++)
            lv.map[y][x].is_protected = file.map[y][x].is_protected;
    lv.pills = (uint16_t)count_grid_pills(lv);
    const std::vector<MAZE_PROBLEM> problems = maze_problems(lv);
    if (!problems.empty()) {
        why = problems[0].text;
        return false;
    }
    saved = lv;
    return true;
}
