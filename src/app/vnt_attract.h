// The attract mode: after 20 s without input on the title or the main menu (the idle show of
// vnt_idle), the game plays a demo level by itself, Chompa steered by the path search, until a key
// or a click brings the menu back.
// A demo keeps no score, writes no file and leaves every setting as it was.
#pragma once

#include <allegro5/allegro.h>
#include <cstdint>

#include "vnt_main.h"
#include "vnt_outcome.h"

#define DEMO_LENGTH (REDRAW_TIMER * 60) // redraw ticks a demo plays at most: one minute

// ---------------------------------------------------------------- the demo's rules
// Everything a demo changes that the game keeps beyond it.
struct DEMO_SAVE {
    PLAYER players[4];
    LEVEL *level;
    uint32_t hiscore;
    int players_in_game;
    bool game_loaded, done, game_over;
    SETTING setting;
    void (*death)(int cplayer);
};
// Keeps the game's state in `saved` and readies player 1 for a demo on its current `level`
// (which the caller loads): three lives, no score, no sound effects, and a catch or a skull that
// end the demo instead of playing the death.
void demo_begin(DEMO_SAVE &saved);
// Places Chompa and the ghosts on the loaded level at redraw count `now`.
void demo_place(int64_t now);
// One step of Chompa at redraw count `now`, steered by the path search whenever it stands on a
// cell centre.
void demo_chompa_step(int64_t now);
// True once the demo level has ended (cleared, left through a tool, or Chompa caught).
bool demo_over();
// Puts back everything demo_begin kept.
void demo_end(const DEMO_SAVE &saved);

// ---------------------------------------------------------------- on the screen
// Plays a demo on the screen until a key or mouse button is released, the demo level ends or a
// minute has passed; what it came to for the program (a closed window). The idle show of the game.
OUTCOME run_attract();
