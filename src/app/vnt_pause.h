// The pause of play: every game clock stands and every sound holds until the player goes on, and
// play then goes on after a count of 3, 2, 1.
#pragma once

enum PAUSE_REASON {
    PAUSE_KEY,    // the player pressed a pause key
    PAUSE_FOCUS,  // the game's window lost the focus
    PAUSE_PAD,    // the game pad went away
};

// True for the keys that pause play and let it go on: P and Pause.
bool pause_key(int keycode);
// Pauses the play of `cplayer` and returns when it goes on: the pause key starts the count (and
// stops it again), Escape opens the in-game menu, whose Resume starts the count and whose Exit
// leaves the game. Direction keys pressed meanwhile give Chompa its next heading.
void pause_play(PAUSE_REASON why, int cplayer);
