// Banners and prompts that stop the game and talk to the player, and the one wait for the player.
#pragma once

#include <allegro5/allegro.h>

#include "vnt_outcome.h"

// Draws the level banner ("LEVEL n" or "BONUS LEVEL!", "GET READY PLAYER p", "PRESS ANY KEY")
// over the current target; neither flips nor waits. `cplayer` is already counted from 1.
void level_message(int levelnum, int cplayer, bool bonus_level);
// Draws the prompt box with `text_message` (one line per '\n') and the hint over the current
// picture, flips and waits for the player; what the wait came to (a closed window, a failed
// display switch).
OUTCOME message(const char *text_message);
// The prompt box asking `question`, answered with Y or N (Escape says no) or a click on its YES or
// NO; `*yes` is true for yes. OUTCOME_CLOSED when the window was closed instead (no answer).
// `below`, when given, draws the screen the box stands over (with `below_data`), without flipping:
// the box is drawn over it each time, so that after Alt+Enter it stands over that screen again
// and not over the new display's black.
OUTCOME confirm(const char *question, bool *yes, void (*below)(void *) = nullptr, void *below_data = nullptr);
// Where the YES (which 0) and NO (which 1) of the confirmation box lie on the logical screen.
void confirm_choice_area(const char *question, int which, float *x1, float *y1, float *x2, float *y2);
enum WAIT_END {
    WAIT_KEY,        // a key (not Escape) or mouse button let go, or the display switched
    WAIT_ESCAPE,     // Escape let go
    WAIT_TIMED_OUT,  // the time given went by without input
    WAIT_CLOSED,     // the window's close button, pressed during the wait or just before it
    WAIT_BROKEN,     // Alt+Enter, and the new display could not be made (told already)
};
// Waits for a key or mouse button release, or `wait_time` seconds without input when it is not 0
// (a screenshot taken or the mouse moved starts the count again). F12 saves a screenshot and
// keeps waiting. Alt+Enter switches the display mode (every picture is loaded again) and ends the
// wait too. The event that ended the wait stays in `event`, and in `*ended` when given.
WAIT_END wait_for_keypress(double wait_time, ALLEGRO_EVENT *ended = nullptr);
// What a wait's end means for the program: a closed window and a failure end it.
OUTCOME wait_outcome(WAIT_END end);
// Dims the whole logical screen and draws `word` ("PAUSED", or a count "3", "2", "1") large in its
// middle with `hint` (may be null) below it; neither flips nor waits.
void draw_pause(const char *word, const char *hint);
// Draws a small box near the top with `label` and a level of `tenths` out of 10 as a bar of ten
// cells; neither flips nor waits.
void draw_level_meter(const char *label, int tenths);
// Drops the input queued so far (keys and clicks given while an animation played); true when a
// close request was among it, which the caller must honour: the close button ends the program
// wherever it is pressed.
bool drop_input();
// Rests `seconds` between the pictures of an animation, dropping the input that arrives meanwhile
// as drop_input does; true at once when the window's close button was pressed, so that the
// animation ends and the window closes without waiting for the rest of it.
bool rest_unless_closed(double seconds);
