// Waiting screens that grow tired: after a while without input the title and the main menu show
// something else (the game's demo) and come back afterwards.
#pragma once

#include <allegro5/allegro.h>

#include "vnt_banner.h"

#define IDLE_SECONDS 20.0  // seconds without input before the idle show starts

// What the waiting screens show when the player has been idle; nothing when null. The game sets
// it to its attract mode. What the show came to for the program (a closed window).
extern OUTCOME (*idle_show)();

// A screen that may run the idle show calls this when it opens and after the show, and idle_due
// for every event it takes: true once IDLE_SECONDS have passed without a key, a click or a mouse
// move, and only while there is a show to run and test mode is off.
void idle_watch_reset();
bool idle_due(const ALLEGRO_EVENT &ev);
// Waits like wait_for_keypress(0), but gives up after IDLE_SECONDS when there is an idle show:
// WAIT_TIMED_OUT when it gave up, else how the wait ended (the player, a closed window, a failure).
WAIT_END idle_wait();
