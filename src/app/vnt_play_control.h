// What play and its pause share: the game clocks, the keys held, the direction keys, the in-game
// menu over play and the display made again.
#pragma once

#include <allegro5/allegro.h>

#include "vnt_course.h"
#include "vnt_game_menu.h"
#include "vnt_outcome.h"
#include "vnt_play_input.h"

extern bool pressed_key[ALLEGRO_KEY_MAX];  // keys held down in play

// What ended play for the program as a whole deep inside it (the window closed on the in-game
// menu, a picture that could not be drawn): play stops at once and the game hands it up to the
// program. OUTCOME_GO_ON while play may go on.
extern OUTCOME play_outcome;
// Play ends for the program with `outcome` (the first one given stands).
void end_play(OUTCOME outcome);

// The way (0 up, 1 down, 2 left, 3 right) a key steers player `cplayer` to, or -1: the player's
// keys, and the arrow keys always.
int direction_of(int keycode, int cplayer);
// The heartbeat of play: while it stands, no game time passes. Once it starts again, the game clock
// goes on from where it stood, whatever time went by meanwhile.
void stop_game_timers();
void start_game_timers();
// Moves the game clock on by the real time gone since the last heartbeat and runs the steps due,
// for player `cplayer`; `mover` as advance_play. A gap longer than the clock's leap moves nothing.
// False, with nothing moved, when the game went on after it was stopped from outside (SIGSTOP and
// SIGCONT): the caller pauses play.
bool drive_clock(int cplayer, void (*mover)(int64_t now) = nullptr);
// Real time went by that play must not count (a screenshot written, a setting stored).
void hold_clock();
// A run key went down (`down`) or up: the rules start or end run mode at once.
void run_key(bool down, int cplayer);
// The fire key is held (`down`) or let go.
void fire_key(bool down, int cplayer);
// True while player `cplayer` holds down one of the keys of `control`.
bool control_held(int control, int cplayer);
// The keys are no longer the game's (the focus went away, the pad was unplugged): every key held
// counts as let go at once, and the run ends.
void let_go_every_key(int cplayer);
// Play goes on after it stood (a pause, the in-game menu): a key let go meanwhile, whatever it
// does in the key map, counts as let go, and the run follows the run keys as they are held now.
void keys_as_they_are(int cplayer);
// Draws the present play picture into the back buffer for something that reads it there (the
// screenshot, the in-game menu's background): after skipped frames and flips the back buffer may
// hold an older picture. The next tick draws and shows the frame again.
void draw_to_read(int cplayer);
// The in-game menu as the frame loop opens it: game_menu in the game, replaceable in tests.
extern GAME_MENU_RESULT (*pause_menu)(int cplayer);
// Opens the in-game menu over the play screen with the sounds stopped, the timers left as they
// are; true when the player left the game from it (every player's game is then over). A closed
// window, or a menu that cannot be shown, ends play for the program (end_play).
bool menu_over_play(int cplayer);
// After the display was made again: the maze picture of `cplayer`'s level is drawn afresh, the
// pointer hidden again, and the next frame drawn in full.
void display_made_again(int cplayer);
