// The frame loop: one attempt at a level, from the level banner until the level ends or Chompa is lost.
#pragma once

#include <allegro5/allegro.h>

#include "vnt_play_control.h"

extern double focus_lost_at;               // al_get_time() when the window lost the focus in play, or 0
// A maze of the level editor is being tried: the menu key (Escape) ends play at once instead of
// opening the in-game menu, so a try never saves or leaves a game.
extern bool trying_level;

// Waits on the level banner, then plays player `cplayer`'s level until it ends; returns the way out.
// A closed window or a failure stops play at once, with play_outcome saying which.
int frame_loop(int cplayer);
// Draws the play screen as the player sees it (the volume meter and a notice over it) into the back
// buffer, for a screenshot.
void play_screenshot(int cplayer);
// Draws the play screen of `cplayer` with the level banner over it and shows it.
void show_banner(int cplayer);

// The parts of the loop, one per kind of input; the loop calls them for every event it takes.
// Keys do what player `cplayer`'s keys in `controls` say; the arrow keys always steer.
// The key that dismissed the level banner may give Chompa its first heading.
void banner_key(int keycode, int cplayer = 0);
// A key pressed during play: directions, run mode, in-game menu and the test-mode keys (the
// screenshot key is the event pump's).
void play_key_down(int keycode, int cplayer);
// A key released during play: run mode ends with a run key.
void play_key_up(int keycode, int cplayer = 0);
// The death sequence as the game shows it (player_dies); a window closed during it, or a picture
// that failed, ends play for the program (end_play).
void show_death(int cplayer);
// Applies what the rules asked for in the last step (settle_cues): a caught Chompa's death first,
// then the end of the level stops play (`done`), the new step paces go to the clock, the keys held
// are let go, the sounds and the background loop go to presentation; then the cues are empty.
void apply_cues();
// Hands one event of the queue to the key or frame it belongs to, after the event pump's handler
// of every screen (a pad read as keys, a resized window, Alt+Enter, the screenshot key); a
// heartbeat moves the game clock on and runs the steps due.
void play_event(const ALLEGRO_EVENT &ev, int cplayer);
// The rules of one redraw tick at the clock's present count (redraw_rules), with the tick sound
// following the tool bar and the cues applied.
void redraw_tick(int cplayer);
// The tool-time tick sound plays while a tool's time bar is shown.
void follow_tick_sound();
// Draws and shows the play frame when it would differ from the one on the screen (`always`: in
// any case), and keeps the frame rate of the frames drawn.
void draw_tick(int cplayer, bool always);
