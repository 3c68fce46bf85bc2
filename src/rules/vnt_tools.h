// Pickups and tools on the pickup cell, the tool effects and the gun's bullet.
#pragma once

#include <cstdint>

#include "vnt_cues.h"

// A sound an item rule asks for: nothing when `sound` is SOUND_NONE.
struct ITEM_SOUND {
    SOUND sound;
    float pan;
};

// Every redraw tick while Chompa lives on a normal level, at redraw count `now`: items appear and
// expire and tool effects end when their time is up; returns the sound of an item put out.
ITEM_SOUND update_items(int cplayer, int64_t now);

// Chompa stands on the pickup cell at redraw count `now`: collects what lies there and asks for
// its sound.
void collect_item(int cplayer, int64_t now);
// The rule half of collect_item at redraw count `now`; returns the sound to play.
ITEM_SOUND take_item(int cplayer, int64_t now);

// Ends every tool effect; a tool still lying on the cell disappears and the bullet is grounded.
void reset_active_tools();
// The tool whose icon and time bar are shown (the first in force from RANDOM to SPEED), or OFF.
int tool_in_force();
// Brings Chompa's and the ghosts' step rates back to normal once no tool effect is shown.
void restore_speed();

// Fires the gun if GUN is in force and no bullet flies.
void activate_bullet();
// One step of the bullet's flight with its hits on the ghosts, at redraw count `now`.
void move_bullet(int cplayer, int64_t now);

// A RANDOM tool turns into this: any kind but RANDOM itself and the kinds the catalogue cannot serve.
int draw_random_tool();
// The catalogue cannot serve this kind: BONUS without bonus levels, JUMP without a second level.
bool tool_unavailable(int kind);

