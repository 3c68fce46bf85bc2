// The pictures of the pack that the game cuts into cells, one row each: where it lies in the pack
// and how it is laid out. The pack builder draws each picture to this layout and the game cuts
// it by the same rows, so the two cannot disagree.
#pragma once

// ROW(id, path, cell, columns, count): a picture of `count` square cells of `cell` pixels, `columns`
// to a row, filled row by row from the top left (a lone picture is one cell of its own size).
// In the order the game loads them.
#define VANTOR_ASSETS(ROW)                                          \
    ROW(ASSET_ICON,         "Graphics/Vantor_Icon.png",  64, 1, 1)   \
    ROW(ASSET_BACKGROUNDS,  "Graphics/Backgrounds.png",  32, 20, 20) \
    ROW(ASSET_PILLS,        "Graphics/Pill_Sheet.png",   32, 8, 40)  \
    ROW(ASSET_PICKUPS,      "Graphics/Pickups.png",      50, 5, 35)  \
    ROW(ASSET_TOOLS,        "Graphics/Tools.png",        50, 5, 25)  \
    ROW(ASSET_SHIELD,       "Graphics/Shield.png",       75, 1, 1)   \
    ROW(ASSET_BULLET,       "Graphics/Bullet.png",       15, 1, 1)   \
    ROW(ASSET_HEART_BLUE,   "Graphics/Heart_Blue.png",   24, 1, 1)   \
    ROW(ASSET_HEART_RED,    "Graphics/Heart_Red.png",    24, 1, 1)   \
    ROW(ASSET_GHOST_SPAWN,  "Graphics/Ghost_Spawn.png",  32, 1, 1)   \
    ROW(ASSET_TELEPORT,     "Graphics/Teleport.png",     32, 1, 1)   \
    ROW(ASSET_PICKUP_SPAWN, "Graphics/Pickup_Spawn.png", 32, 1, 1)   \
    ROW(ASSET_CHOMPA,       "Graphics/Chompa.png",       50, 5, 25)  \
    ROW(ASSET_GHOSTS,       "Graphics/Ghosts.png",       50, 5, 20)  \
    ROW(ASSET_BLUE_EYES,    "Graphics/Blue_Eyes.png",    50, 4, 8)   \
    ROW(ASSET_ICE_CUBE,     "Graphics/Ice_Cube.png",     70, 1, 1)

#define VANTOR_ASSET_ID(id, path, cell, columns, count) id,
enum ASSET_ID { VANTOR_ASSETS(VANTOR_ASSET_ID) ASSET_COUNT };
#undef VANTOR_ASSET_ID

struct ASSET {
    const char *path;
    int cell;     // edge of a cell in pixels
    int columns;  // cells to a row
    int count;    // cells in all
};

#define VANTOR_ASSET_ROW(id, path, cell, columns, count) {path, cell, columns, count},
inline constexpr ASSET ASSETS[] = {VANTOR_ASSETS(VANTOR_ASSET_ROW)};
#undef VANTOR_ASSET_ROW

static_assert(sizeof ASSETS / sizeof ASSETS[0] == ASSET_COUNT, "one row per picture");

// The picture's size in pixels.
constexpr int asset_width(const ASSET &a) { return a.cell * a.columns; }
constexpr int asset_height(const ASSET &a) { return a.cell * ((a.count + a.columns - 1) / a.columns); }
// The top-left corner of cell i.
constexpr int asset_cell_x(const ASSET &a, int i) { return a.cell * (i % a.columns); }
constexpr int asset_cell_y(const ASSET &a, int i) { return a.cell * (i / a.columns); }
