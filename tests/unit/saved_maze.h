// A maze a saved game can be played in, for the saved-game tests: walls round the edge, every cell
// inside open, and the markers on open cells away from the edge.
#pragma once

#include <cstring>

#include "level_text.h"
#include "vnt_main.h"

// Makes `lv` playable around the pills already on its cells: the edge becomes wall, a wall inside
// becomes floor, the markers go to their usual cells and the pill count follows the cells.
inline void make_playable(LEVEL &lv)
{
    std::memcpy(lv.map_id, MAP_ID, sizeof lv.map_id);
    lv.map_ver = MAP_VER;
    for (int y = 0; y < MAPY; y++) {
        for (int x = 0; x < MAPX; x++) {
            TILE &t = lv.map[y][x];
            if (x == 0 || y == 0 || x == MAPX - 1 || y == MAPY - 1)
                t = TILE{(uint8_t)(1 + (x + y) % 16), false, false, false};
            else if (!t.is_pill)
                t.tile = 0;
        }
    }
    lv.player = {11, 9};
    lv.ghost[0] = {9, 7};
    lv.ghost[1] = {10, 7};
    lv.ghost[2] = {12, 7};
    lv.ghost[3] = {13, 7};
    lv.pickup = {11, 11};
    lv.teleport[0] = lv.teleport[1] = {NO_TELEPORT, NO_TELEPORT};
    lv.pills = (uint16_t)count_grid_pills(lv);
}
