/*
 * Holds the single definition of each Allegro object the game shares; as globals they start
 * zeroed, so a picture, font or sound reads as null until it is loaded.
 */
#include "vnt_media.h"

ALLEGRO_DISPLAY *game_display;
ALLEGRO_TIMER *redraw_timer;

// run_screen waits on this queue and takes each event into a local of its own, not into the global
// below.
ALLEGRO_EVENT_QUEUE *event_queue;
ALLEGRO_EVENT event;
ALLEGRO_STATE state;

ALLEGRO_FONT *font_amaze, *font_verdana, *font_verdana_bmp, *font_radio_space_bold, *font_fatfont_grn,
    *font_fatfont_red, *font_digital;
ALLEGRO_BITMAP *icon;
ALLEGRO_BITMAP *background[20];
ALLEGRO_BITMAP *pills[5][8];
// Piece 5, for example, is 1 + 4: a wall joined above and below.
ALLEGRO_BITMAP *lines[100][LINE_PIECES];
ALLEGRO_BITMAP *ghost_sheet, *blue_eyes_sheet;
ALLEGRO_BITMAP *ghost_eyes[4], *blue_ghost[4];
ALLEGRO_BITMAP *ice_cube;
ALLEGRO_BITMAP *heart[2];
ALLEGRO_BITMAP *ghost_spawn, *teleport, *pickup_spawn;
ALLEGRO_BITMAP *levelmap;
ALLEGRO_BITMAP *shield;

ALLEGRO_SAMPLE *sfx_pill, *sfx_ppill, *sfx_ghost1, *sfx_ghost2, *sfx_ghost3, *sfx_new_life, *sfx_death,
    *sfx_laugh, *sfx_end_of_level1, *sfx_end_of_level2, *sfx_pickup, *sfx_tool_pickup, *sfx_eat_pickup,
    *sfx_type, *sfx_background1, *sfx_background2, *sfx_heaven, *sfx_anthem, *sfx_diamond, *sfx_boom,
    *sfx_freeze, *sfx_precious, *sfx_camera, *sfx_teleport, *music_main;
ALLEGRO_SAMPLE_ID music_id, sample_id;
bool sample_id_on;

ALLEGRO_BITMAP *chompa_sheet;
ALLEGRO_BITMAP *chompa_bitmap[25];
ALLEGRO_BITMAP *ghost_bitmap[4][5];
ALLEGRO_BITMAP *pickup_sheet;
ALLEGRO_BITMAP *pickup_bitmap[MAX_PICKUPS];
ALLEGRO_BITMAP *tool_sheet;
// Kinds count from 1: kind 1 is slot 0, and kind 0 would index before the array.
ALLEGRO_BITMAP *tool_bitmap[MAX_TOOLS];
ALLEGRO_BITMAP *bullet_bitmap;
ALLEGRO_SAMPLE *sfx_bullet;
