// The pictures and fonts of the pack, drawn by code at build time.
#pragma once

#include "paint.h"

// Each adds its files to `pack` under their paths in the pack.
void make_tiles(PackFiles &pack);   // floor tiles, pills, the line sets of wall pieces
void make_sprites(PackFiles &pack); // Chompa, ghosts, eyes, blue ghosts, shield, bullet, hearts, markers, ice, icon
void make_items(PackFiles &pack);   // pickups and tools
void make_fonts(PackFiles &pack);   // the four bitmap fonts
void make_screens(PackFiles &pack); // intro, title, help, credits, game over (needs items and sprites)
void make_menus(PackFiles &pack);   // menu backgrounds, buttons, Hall of Fame pictures

// How many line sets the pack holds ("Graphics/Lines/Line00.png" ...).
constexpr int LINE_SETS = 12;

// The layouts of the pictures the game cuts into cells, and the tool kinds with their names, cells
// and help lines (shared with the game).
#include "asset_table.h"
#include "tool_table.h"

// Shared figures, drawn in a 50 x 50 box with its top-left at the current origin, so that the
// screens can show the same characters as the play sprites at any scale.
void draw_chompa(cairo_t *cr, double mouth_half_angle_degrees);
// look: 0 down, 1 left, 2 right, 3 up, 4 dazed (frozen or flashing); phase 0-3 moves the hem.
void draw_ghost(cairo_t *cr, RGB body, int look, int phase);
void draw_blue_ghost(cairo_t *cr, int phase);
void draw_ghost_eyes(cairo_t *cr, int look);
// The body colours of the four ghosts, matching the tints of their spawn markers.
extern const RGB GHOST_COLOURS[4];
