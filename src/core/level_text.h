// Readable text mazes: compiling them into level files, decompiling level files, validating mazes.
// Free of Allegro, so that the level tool and the pack builder share it with the game.
//
// The text format (see README, "Custom levels"): header keys, then a 23 x 17 grid of cell
// characters, each row led by its row number, with an optional column ruler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vnt_map.h"

// ---------------------------------------------------------------- level file layout
#define LEVEL_FILE_SIZE 1591       // bytes of a version 3 file
#define LEVEL_FILE_SIZE_OLD 1196   // bytes of a version 0, 1 or 2 file
#define LAST_LINE_SET 99           // line sets the game can hold (custom LineNN.png included)
#define LAST_BACKGROUND 19         // floor pictures 0..19
#define LAST_WALL_TILE 16          // wall pieces 0..15 are tiles 1..16
#define LAST_PILL_TILE 24          // pill pictures 1..24 show normal pills
#define FIRST_POWER_PILL_TILE 25   // pill pictures 25..40 show power pills
#define LAST_POWER_PILL_TILE 40

// Cell characters of the text grid.
#define CELL_WALL '#'
#define CELL_PILL '.'
#define CELL_POWER_PILL 'o'
#define CELL_FLOOR '_'
#define CELL_START 'C'
#define CELL_PICKUP 'P'
#define CELL_TELEPORT 'T'
// ghost spawns are '1' to '4' (ghost 0 to 3)

enum LEVEL_BYTES {
    LEVEL_BYTES_OK,
    LEVEL_BYTES_BAD_HEADER,  // not "Kelpo", or a version above 3
    LEVEL_BYTES_SHORT,       // shorter than its version's length
    LEVEL_BYTES_BAD_VALUE    // a coordinate, picture or wall piece the game cannot use
};

// A fault of a maze at one cell, in words that name the cell.
struct CELL_PROBLEM {
    MAP cell;
    std::string text;
};

// The faults that would trap actors or leave the game guessing, which both the game's loader and
// the level tool refuse: an open edge cell whose partner across the wrap is a wall (a row open at
// column 0 must be open at column 22, a column open at row 0 open at row 16), and a teleport cell
// without its partner. Empty when there is none.
std::vector<CELL_PROBLEM> maze_problems(const LEVEL &lv);
// The words for a teleport cell that has no partner.
std::string lone_teleport_text(MAP cell);

// Reads the bytes of a level file (any version 0..3) into `lp`. The whole file is checked before
// anything is stored: on failure `lp` is untouched and `why` tells what is wrong (a maze with
// maze_problems is refused as LEVEL_BYTES_BAD_VALUE with the first of them). With
// `header_only` the grid and the pill count of `lp` are kept (a resumed saved game). `line_set`
// is stored as the file holds it.
LEVEL_BYTES read_level_bytes(const uint8_t *bytes, size_t size, LEVEL *lp, bool header_only,
                             std::string &why);

// The bytes of `lv` as a version 3 level file.
std::vector<uint8_t> write_level_bytes(const LEVEL &lv);

// The pills and power pills lying in the grid of `lv`.
int count_grid_pills(const LEVEL &lv);

// Wall piece (0..15) of the wall cell (x, y): bit 1 wall above, 2 right, 4 below, 8 left.
// Neighbours across the wrap do not count, so walls at the maze edge look closed.
int wall_piece(const LEVEL &lv, int x, int y);

// The text maze of `lv`, headed by the comment `title`: what decompile_level writes, and what
// compile_level_text turns back into the same bytes when the maze has no problem. A kind of pill
// the maze holds none of is given the picture `pill_tile` or `power_tile`.
std::string level_to_text(const LEVEL &lv, const std::string &title, int pill_tile = 1,
                          int power_tile = FIRST_POWER_PILL_TILE);

// Reads the text maze into `lv` without judging the maze (for previews of drafts). Fills the
// wall pieces, pill pictures and the pill count. False on any syntax problem, with messages.
bool parse_level_text(const std::string &text, const std::string &source_name, LEVEL &lv,
                      std::string &errors);

// Compiles the text maze `text` into the bytes of a version 3 level file. On any problem returns
// false and appends one message per problem ("<source_name>:<line>:<column>: ...") to `errors`.
bool compile_level_text(const std::string &text, const std::string &source_name,
                        std::vector<uint8_t> &file, std::string &errors);

// The text maze of a level file (any version 0..3). False, with a message, for bytes the game
// would refuse.
bool decompile_level(const std::vector<uint8_t> &file, const std::string &source_name,
                     std::string &text, std::string &errors);

// Checks a level file as the compiler checks text, plus its stored pill count. Line and column
// of each message refer to the text that decompile_level gives for the file.
bool validate_level_file(const std::vector<uint8_t> &file, const std::string &source_name,
                         std::string &errors);

// `text` with every control byte but line feed and tab written as "\xNN", fit for a terminal
// whatever a broken file held.
std::string escape_control_bytes(const std::string &text);
