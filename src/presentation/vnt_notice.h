// A notice: one line at the top of the screen for a few seconds that tells the player something
// went wrong (a file that could not be written) while the game goes on.
#pragma once

const double NOTICE_TIME = 4.0;  // seconds a notice stays on screen

// Shows `text` at once over the picture on the display, and keeps it for NOTICE_TIME seconds.
void show_notice(const char *text);
// True while a notice is to be shown.
bool notice_on();
// Draws the notice over the current picture while it is on; screens that draw every frame call it
// after their picture.
void draw_notice();
