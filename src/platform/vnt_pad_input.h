// Game pads through Allegro's joystick driver: plugged in or out at any time, and read as keys, so
// that play and every screen that takes keys take the pad too.
#pragma once

#include <allegro5/allegro.h>

#include "vnt_pad.h"

// How a pad's buttons read: in the menus the d-pad gives the arrow keys, A and Start Enter, B and
// Back Escape; in play the d-pad gives the arrow keys (which always steer), and A, the shoulders or
// triggers, Start and Back the first keys of fire, run, pause and the in-game menu of the player
// whose turn it is. Buttons chosen on the Controls page for a pad of that name do their control in
// place of the usual ones (in the menus, fire's and pause's give Enter, the menu's Escape).
enum PAD_KEYS { PAD_AS_MENU_KEYS, PAD_AS_PLAY_KEYS };

// The file of SDL-format game controller mappings that a player may put beside the settings.
extern const char *const PAD_MAPPINGS_FILE;  // "gamecontrollerdb.txt"

// Installs the joystick driver and puts its events in `queue`; false (and no pad) when it cannot.
// Where the game's Allegro reads SDL's mappings, those of PAD_MAPPINGS_FILE are read first.
bool pad_install(ALLEGRO_EVENT_QUEUE *queue);
// The name of pad `id` as its driver gives it ("Game pad" when it gives none): the name its
// buttons are kept under.
const char *pad_name(ALLEGRO_JOYSTICK *id);
// The pad that was pressed or moved last, or else one that is plugged in, or else the first whose
// buttons were chosen; "" when there is none.
const char *pad_in_use();
// In play, the event a pad that went away becomes.
extern const ALLEGRO_EVENT_TYPE PAD_GONE_EVENT;

// Rewrites the joystick event `*ev` as the key press or release it stands for and returns true;
// false leaves it alone (a stick's drift inside the dead zone, a button with no role, any other
// event). A stick turned from one way to another presses the new way's key. A pad plugged in or
// out makes the driver look again; a pad that goes away lets go of everything it held, and in
// play becomes a PAD_GONE_EVENT, on which play lets go of every key and pauses.
bool pad_event_as_key(ALLEGRO_EVENT *ev, PAD_KEYS mode, int cplayer);
// What stick `stick` of pad `id` is for: the left stick (the first stick, or the first analog one
// of two axes: a pad that Allegro maps to the usual layout has its d-pad first) and a d-pad or hat
// (a digital stick of two axes) steer; a single analog axis is a trigger; anything else (the right
// stick) is not read.
PAD_STICK_KIND pad_stick_kind(ALLEGRO_JOYSTICK *id, int stick);
// The key a role stands for in `mode` (0 for none).
int pad_role_key(int role, PAD_KEYS mode, int cplayer);
