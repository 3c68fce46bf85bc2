// SIGTERM, SIGHUP and SIGINT (a session that ends, a terminal closed, Ctrl-C) end the game the way
// its close button does: every screen reads a close request from the event queue and shuts down
// in order, so the window's size, the tables and the settings are written as at any other end.
#pragma once

#include <allegro5/allegro.h>

// Catches the three signals from now on. Call once, first thing at start-up.
void catch_quit_signals();
// Makes the close requests of the signals arrive in `queue` as ALLEGRO_EVENT_DISPLAY_CLOSE events;
// a signal caught before is delivered at once.
void deliver_quit_signals(ALLEGRO_EVENT_QUEUE *queue);

// SIGCONT: a game stopped from outside (Ctrl-Z and fg in a terminal, kill -STOP and -CONT) goes on.
// Catches it from now on.
void catch_continue_signal();
// True once for every time the game went on after being stopped, since the last call.
bool went_on_after_stop();
