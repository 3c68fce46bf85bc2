// The frame loop: one attempt at a level, from the level banner until the level ends or Chompa is lost.
#pragma once

#include <allegro5/allegro.h>

#include "vnt_play_control.h"

extern double focus_lost_at;               // al_get_time() when the window lost the focus in play, or 0
// A maze of the level editor is being tried: the menu key (Escape) ends play at once instead of
// opening the in-game menu, so a try never saves or leaves a game.
extern bool trying_level;

// Ways out of the frame loop.
#define LOOP_DONE 1       // the level has ended (`done`)
#define LOOP_DEAD 2       // Chompa was lost
#define LOOP_ABANDON 3    // the game was left with Exit in the in-game menu, on the banner or in play

// Waits on the level banner, then plays player `cplayer`'s level until it ends; returns the way out.
int frame_loop(int cplayer);
// The way out of the frame loop that the game's state gives once play has stopped.
int loop_way_out();
// Draws the play screen of `cplayer` with the level banner over it and shows it.
void show_banner(int cplayer);

// The parts of the loop, one per kind of input; the loop calls them for every event it takes.
// Keys do what player `cplayer`'s keys in `controls` say; the arrow keys always steer.
// The key that dismissed the level banner may give Chompa its first heading.
void banner_key(int keycode, int cplayer = 0);
// A key pressed during play: directions, run mode, in-game menu, screenshot and the test-mode keys.
void play_key_down(int keycode, int cplayer);
// A key released during play: run mode ends with a run key.
void play_key_up(int keycode, int cplayer = 0);
// Sets the Chompa timer to chompa_rate().
void apply_chompa_rate();
// What a caught Chompa goes through once its step is over: lose_life (nothing shown) unless the
// game sets the death sequence; the attract demo shows nothing and takes nothing.
extern void (*death_sequence)(int cplayer);
// The death sequence as the game shows it (player_dies); a window closed during it, or a picture
// that failed, ends the program there.
void show_death(int cplayer);
// Applies what the rules asked for in the last step: a caught Chompa's death first, then the end
// of the level stops play (`done`), the new step paces go to the timers, the sounds and the background loop to presentation; then the cues
// are empty again.
void apply_cues();
// Hands one event of the queue to the step, key or frame it belongs to, at the redraw count of
// its handling, and applies the cues of the step.
void play_event(const ALLEGRO_EVENT &ev, int cplayer);
// The rules of one redraw tick, run for every tick whether a frame is drawn or not: items appear
// and expire, tool effects end, the freeze ends once no ghost is frozen, labels rise and fade,
// the tick sound follows the tool bar and normal speeds return once no tool is in force.
void redraw_tick(int cplayer);
// Draws and shows the play frame when it would differ from the one on the screen (`always`: in
// any case), and keeps the frame rate of the frames drawn.
void draw_tick(int cplayer, bool always);
