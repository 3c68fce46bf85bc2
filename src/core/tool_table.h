// Every kind of tool, one row each: what it is called, where its picture lies, what it sounds
// like, the test-mode key that puts it out next, what it does and what the help pages say of it.
// The game, its rules, the pack builder (the tool sheet and the help pages) all read these rows.
#pragma once

#include "vnt_cues.h"

// ROW(kind, name, cell, sound, cheat, effect, help), in the order of the kinds, from 1:
//   name    as the help pages print it and the play screen calls it out
//   cell    its picture's cell in "Graphics/Tools.png" (five to a row)
//   sound   what taking it sounds like; SOUND_NONE: the sound of any item taken
//   cheat   the letter that puts it out next in test mode, or 0
//   effect  the rules' function that applies it (src/rules/vnt_tools.cpp)
//   help    its line on the help pages (the gun's names the player's fire key: the game writes it)
#define VANTOR_TOOLS(ROW)                                                                                   \
    ROW(RANDOM,       "Random",        0,  SOUND_NONE,          0,   tool_random,    "turns into any other tool")  \
    ROW(SHIELDS,      "Shields",       1,  SOUND_HEAVEN,        'X', tool_shields,   "ghosts pass through you")    \
    ROW(PRESENT,      "Present",       2,  SOUND_NONE,          'O', tool_lasting,   "each pill worth 1000-4999")  \
    ROW(BLUE_DIAMOND, "Blue diamond",  3,  SOUND_NONE,          0,   tool_lasting,   "each pill worth 1000")       \
    ROW(PINK_DIAMOND, "Pink diamond",  4,  SOUND_NONE,          0,   tool_lasting,   "each pill worth 2000")       \
    ROW(BONUS,        "Bonus level",   5,  SOUND_END_OF_LEVEL2, 'N', tool_bonus,     "off to a bonus level")       \
    ROW(TIMES2,       "Points x2",     6,  SOUND_NONE,          0,   tool_lasting,   "all points doubled")         \
    ROW(TIMES5,       "Points x5",     7,  SOUND_NONE,          0,   tool_lasting,   "all points times five")      \
    ROW(TIMES7,       "Points x7",     8,  SOUND_NONE,          0,   tool_lasting,   "all points times seven")     \
    ROW(FREEZE,       "Freeze",        9,  SOUND_FREEZE,        'F', tool_freeze,    "freezes every ghost")        \
    ROW(AUTISM,       "Puzzle",        10, SOUND_NONE,          'U', tool_puzzle,    "30000 points")               \
    ROW(PRECIOUS,     "Precious ring", 11, SOUND_PRECIOUS,      0,   tool_precious,  "50000 points")               \
    ROW(GOLDLEAF,     "Gold leaf",     12, SOUND_ANTHEM,        0,   tool_gold_leaf, "40000 points")               \
    ROW(DYNAMITE,     "Dynamite",      13, SOUND_BOOM,          'Y', tool_dynamite,  "blows up every ghost")       \
    ROW(JUMP,         "Jump",          14, SOUND_NONE,          'J', tool_jump,      "jumps to a random level")    \
    ROW(EXTRA_E,      "Letter E",      15, SOUND_NONE,          0,   tool_letter,    "letter E of EXTRA")          \
    ROW(EXTRA_X,      "Letter X",      16, SOUND_NONE,          0,   tool_letter,    "letter X of EXTRA")          \
    ROW(EXTRA_T,      "Letter T",      17, SOUND_NONE,          0,   tool_letter,    "letter T of EXTRA")          \
    ROW(EXTRA_R,      "Letter R",      18, SOUND_NONE,          0,   tool_letter,    "letter R of EXTRA")          \
    ROW(EXTRA_A,      "Letter A",      19, SOUND_NONE,          0,   tool_letter,    "letter A of EXTRA")          \
    ROW(GUN,          "Gun",           20, SOUND_NONE,          'G', tool_lasting,   "")                           \
    ROW(GLUE,         "Glue",          21, SOUND_NONE,          'B', tool_glue,      "ghosts at half speed")       \
    ROW(SPEED,        "Speed",         22, SOUND_NONE,          'H', tool_speed,     "you run 1.5 times faster")   \
    ROW(TIME,         "Time",          23, SOUND_NONE,          'M', tool_time,      "later tools last longer")    \
    ROW(SKULL,        "Skull",         24, SOUND_NONE,          0,   tool_skull,     "beware: costs a life!")

#define VANTOR_TOOL_KIND(kind, name, cell, sound, cheat, effect, help) kind,
enum TOOLS {
    OFF = 0,  // no tool
    VANTOR_TOOLS(VANTOR_TOOL_KIND)
};
#undef VANTOR_TOOL_KIND

#define MAX_TOOLS 25  // tool kinds 1..25 and tool pictures

struct TOOL_ROW {
    TOOLS kind;
    const char *name;
    int cell;
    SOUND sound;
    char cheat;
    const char *help;
};

#define VANTOR_TOOL_ROW(kind, name, cell, sound, cheat, effect, help) {kind, name, cell, sound, cheat, help},
// Tool kind k is TOOL_TABLE[k - 1].
inline constexpr TOOL_ROW TOOL_TABLE[] = {VANTOR_TOOLS(VANTOR_TOOL_ROW)};
#undef VANTOR_TOOL_ROW

static_assert(sizeof TOOL_TABLE / sizeof TOOL_TABLE[0] == MAX_TOOLS, "one row per tool kind");

// Each row stands at its kind's place, its cell lies on the sheet, and no two share a cell or a key.
constexpr bool tool_table_sound()
{
    for (int i = 0; i < MAX_TOOLS; i++) {
        const TOOL_ROW &r = TOOL_TABLE[i];
        if (r.kind != i + 1 || r.cell < 0 || r.cell >= MAX_TOOLS || (r.cheat && (r.cheat < 'A' || r.cheat > 'Z')))
            return false;
        for (int j = 0; j < i; j++)
            if (TOOL_TABLE[j].cell == r.cell || (r.cheat && TOOL_TABLE[j].cheat == r.cheat))
                return false;
    }
    return true;
}
static_assert(tool_table_sound(), "tool rows in kind order, on distinct cells of the sheet, with distinct keys");
