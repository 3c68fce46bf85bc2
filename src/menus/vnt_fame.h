// The Hall of Fame screen: one difficulty's high-score table at a time, over the trophy and two
// slowly turning light flares. Left and Right turn to the other two tables. After a game, every
// result that entered the table of the difficulty played is marked on it, and the players type
// their names into it one after another.
#pragma once

#include "vnt_hiscore.h"
#include "vnt_outcome.h"

#define FAME_PLAYERS 4  // results one game can bring to the table

// One player's result at the end of a game.
struct FAME_RESULT {
    unsigned score;
    int level;   // the level reached
    int player;  // counted from 1
};

// Where a result stands in its table once every result of the game is in.
struct FAME_MARK {
    int place;   // 0 is the best; -1 when it beat no entry, or a better result of the same game
                 // pushed it out again
    int player;  // counted from 1
};

// Enters the results into table `dif` in the order given, each dated `date` and nameless until its
// player types a name. An equal score goes below the entries already there, an earlier player's
// among them. `marks[i]` tells where results[i] ended. Returns how many are in the table.
int enter_results(int dif, const FAME_RESULT *results, int count, const char *date, FAME_MARK *marks);

// What a key let go does to the table on view.
enum FAME_ACTION {
    FAME_LEAVE,        // back to the screen before
    FAME_TURN_BACK,    // the table of the difficulty before, round from Easy to Hard
    FAME_TURN_ON,      // the table of the next difficulty, round from Hard to Easy
    FAME_CLEAR,        // ask, then empty the table on view
    FAME_SCREENSHOT,   // F12
};
FAME_ACTION fame_key(int keycode);
// The difficulty `step` tables away from `dif` (-1 back, +1 on), round the three.
int turn_table(int dif, int step);

// The tables from the main menu, starting with the current difficulty's. OUTCOME_CLOSED when the
// window's close button was pressed, OUTCOME_BROKEN when a picture of the screen is missing (said
// in an error box) or a display switch failed.
OUTCOME hall_of_fame();
// After a game of `count` players (at most FAME_PLAYERS): their results enter the table of the
// current difficulty, the players whose result is in it type their names in turn, the table is
// written, and it stays on view, the new entries marked, until the players leave it.
OUTCOME hall_of_fame_after_game(const FAME_RESULT *results, int count);
