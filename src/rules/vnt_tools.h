// Pickups and tools on the pickup cell, the tool effects and the gun's bullet.
#pragma once

#include <allegro5/allegro_audio.h>
#include <cstdint>

// A sound an item rule asks for: nothing when `sample` is null.
struct ITEM_SOUND {
    ALLEGRO_SAMPLE *sample;
    float pan;
};

// Once per drawn frame while Chompa lives on a normal level: items appear and expire, tool effects
// end when their time is up, and the shown item is drawn onto the current target.
void pickup_check(int cplayer);
// The rule half of pickup_check at redraw count `now`; returns the sound of an item put out.
ITEM_SOUND update_items(int cplayer, int64_t now);
// Draws the shown pickup or tool on the pickup cell (the drawing half of pickup_check).
void draw_items();

// Chompa stands on the pickup cell: collects what lies there and plays its sound.
void collect_item(int cplayer);
// The rule half of collect_item at redraw count `now`; returns the sound to play.
ITEM_SOUND take_item(int cplayer, int64_t now);

// Ends every tool effect; a tool still lying on the cell disappears and the bullet is grounded.
void reset_active_tools();
// Brings Chompa's and the ghosts' step rates back to normal once no tool effect is shown.
void restore_speed();

// Fires the gun if GUN is in force and no bullet flies.
void activate_bullet();
// One step of the bullet's flight with its hits on the ghosts.
void move_bullet(int cplayer);

// A RANDOM tool turns into this: any kind but RANDOM itself and the kinds the catalogue cannot serve.
int draw_random_tool();
// The catalogue cannot serve this kind: BONUS without bonus levels, JUMP without a second level.
bool tool_unavailable(int kind);

// The death the SKULL tool brings; player_dies in the game, replaceable where no display exists.
extern void (*skull_death)(int cplayer);
