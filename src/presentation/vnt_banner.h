// Banners and prompts that stop the game and talk to the player, and the one wait for the player.
#pragma once

// Draws the level banner ("LEVEL n" or "BONUS LEVEL!", "GET READY PLAYER p", "PRESS ANY KEY")
// over the current target; neither flips nor waits. `cplayer` is already counted from 1.
void level_message(int levelnum, int cplayer, bool bonus_level);
// Draws the prompt box with `text_message` and the hint over the current picture, flips and
// waits for the player.
void message(const char *text_message);
// The prompt box asking `question`, answered with Y or N (Escape says no) or a click on its YES or
// NO; true for yes. A closed window ends the program (status 0).
bool confirm(const char *question);
// Where the YES (which 0) and NO (which 1) of the confirmation box lie on the logical screen.
void confirm_choice_area(const char *question, int which, float *x1, float *y1, float *x2, float *y2);
// Waits for a key or mouse button release, or `wait_time` seconds without input when it is not 0
// (a screenshot taken or the mouse moved starts the count again); true only for Escape. F12 saves
// a screenshot and keeps waiting; a closed window ends the program (status 0).
// Alt+Enter switches the display mode (every picture is loaded again) and ends the wait too.
// The event that ended the wait stays in `event`.
bool wait_for_keypress(double wait_time);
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
