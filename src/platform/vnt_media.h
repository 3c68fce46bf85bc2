// The Allegro side of the game's objects: the display, the timers, the event queue, and every
// picture, font and sound, with the pictures of the actors and items the records describe.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>

#include "vnt_main.h"

// ---------------------------------------------------------------- display and timers
// Created at start-up, released at shut-down.
extern ALLEGRO_DISPLAY *game_display;   // the game's display
extern ALLEGRO_TIMER *redraw_timer;     // 500 beats per second: each beat moves the game clock on
                                        // by the real time gone (vnt_clock.h)

// ---------------------------------------------------------------- events
extern ALLEGRO_EVENT_QUEUE *event_queue;
extern ALLEGRO_EVENT event;
extern ALLEGRO_STATE state;

// ---------------------------------------------------------------- pictures and fonts
// Loaded by init_display, released by shutdown_display.
extern ALLEGRO_FONT *font_amaze, *font_verdana, *font_verdana_bmp, *font_radio_space_bold,
    *font_fatfont_grn, *font_fatfont_red, *font_digital;
extern ALLEGRO_BITMAP *icon;
extern ALLEGRO_BITMAP *background[20];
extern ALLEGRO_BITMAP *pills[5][8];
// Wall pieces of a line set: pieces 0..15 join the side neighbours by the bits of their number
// (1 up, 2 right, 4 down, 8 left); piece 16 is the inside of a solid block of wall, whose quarters
// fill the corners between three neighbouring walls. Sets made before there was a piece 16 leave
// it null and draw as they always did.
#define LINE_PIECES 17
#define SOLID_WALL_PIECE 16
extern ALLEGRO_BITMAP *lines[100][LINE_PIECES];
extern ALLEGRO_BITMAP *ghost_sheet, *blue_eyes_sheet;
extern ALLEGRO_BITMAP *ghost_eyes[4], *blue_ghost[4];
extern ALLEGRO_BITMAP *ice_cube;
extern ALLEGRO_BITMAP *heart[2];
extern ALLEGRO_BITMAP *ghost_spawn, *teleport, *pickup_spawn;
extern ALLEGRO_BITMAP *levelmap;
extern ALLEGRO_BITMAP *shield;

// ---------------------------------------------------------------- sounds
// Loaded at start-up in this order, released at shut-down.
extern ALLEGRO_SAMPLE *sfx_pill, *sfx_ppill, *sfx_ghost1, *sfx_ghost2, *sfx_ghost3, *sfx_new_life,
    *sfx_death, *sfx_laugh, *sfx_end_of_level1, *sfx_end_of_level2, *sfx_pickup, *sfx_tool_pickup,
    *sfx_eat_pickup, *sfx_type, *sfx_background1, *sfx_background2, *sfx_heaven, *sfx_anthem,
    *sfx_diamond, *sfx_boom, *sfx_freeze, *sfx_precious, *sfx_camera, *sfx_teleport, *music_main;
extern ALLEGRO_SAMPLE_ID music_id, sample_id;
extern bool sample_id_on;

// ---------------------------------------------------------------- actors and items
// Loaded by init_display, released by shutdown_display.
extern ALLEGRO_BITMAP *chompa_sheet;             // "Graphics/Chompa.png"
extern ALLEGRO_BITMAP *chompa_bitmap[25];        // by chompa.cur_img: 0..3 mouth cycle, 4..24 death
extern ALLEGRO_BITMAP *ghost_bitmap[4][5];       // eyes down, left, right, up; 4 frozen/flashing
extern ALLEGRO_BITMAP *pickup_sheet;
extern ALLEGRO_BITMAP *pickup_bitmap[MAX_PICKUPS];
extern ALLEGRO_BITMAP *tool_sheet;
extern ALLEGRO_BITMAP *tool_bitmap[MAX_TOOLS];   // kind k is tool_bitmap[k - 1]
extern ALLEGRO_BITMAP *bullet_bitmap;
extern ALLEGRO_SAMPLE *sfx_bullet;
