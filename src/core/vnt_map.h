// Mazes: cell coordinates, cells and the level record as held in memory.
#pragma once

#include <cstdint>

#define MAP_ID "Kelpo"  // magic at the start of every level file
#define MAP_VER 3       // newest level file version
#define MAPX 23         // maze columns
#define MAPY 17         // maze rows

#define NO_TELEPORT 99  // teleport cell value meaning "this level has none"

struct MAP {
    uint8_t x;
    uint8_t y;
};

struct TILE {
    uint8_t tile;       // pill picture 1..40 in a pill cell; else 0 floor, 1..16 wall piece + 1
    bool is_pill;
    bool is_powerpill;
    bool is_protected;  // read from version 3 files; no rule uses it
};

struct LEVEL {
    char map_id[6];
    uint8_t map_ver;
    bool validated;
    uint8_t line_set;
    MAP player;
    MAP ghost[4];
    MAP pickup;
    MAP teleport[2];
    uint8_t background;
    TILE map[MAPY][MAPX];  // map[y][x]
    uint16_t pills;        // pills and power pills still to be eaten
};

extern bool game_loaded;
extern int max_linesets;

struct GHOST;
// Fills `path_node` with each open cell's step distance to `dest` (wrapping at the edges).
void get_path(int path_node[MAPY][MAPX], LEVEL *lp, MAP dest);
// The direction code a ghost takes next towards `dest`: 0 down, 1 left, 2 right, 3 up, 4 none.
int dir(LEVEL *lp, GHOST *g, MAP *dest, bool random_dir);
