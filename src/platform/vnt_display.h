// The display and every picture and font of the game.
#pragma once

#include <allegro5/allegro.h>

// Creates the display from the settings and loads all pictures and fonts from the pack.
// `reset_display` false is the first call: it clears the picture pointers and shows the loading
// screen; true rebuilds after shutdown_display. A display mode the screen cannot give falls back
// to the full-screen window, then a window (said once, and stored). Any other failure (no display
// at all, a picture or font missing from the pack) is told in an error box or on the console and
// returns false: the game cannot go on, and its caller ends it.
bool init_display(bool reset_display);
// The display flags of a "fullscreen" setting: 0 window, 1 full-screen window, 2 full screen.
int display_mode_flags(int mode);
// How the game shows in that mode, for the player: "in a window", ...
const char *display_mode_name(int mode);
// Reads a custom line-set picture from `file`: a PNG at least 512 x 32 (the 16 joining wall
// pieces; 544 x 32 or more adds the solid piece 16) and at most 2048 x 2048, judged from its
// header before anything is decoded. Null for anything else.
ALLEGRO_BITMAP *read_custom_line_set(ALLEGRO_FILE *file);
enum CUSTOM_LINE_SET { CUSTOM_LINE_SET_NONE, CUSTOM_LINE_SET_LOADED, CUSTOM_LINE_SET_BROKEN };
// Reads "Custom/LineNN.png" for set n through the current file interface (the disk's) and cuts it
// into lines[n] in place of what was there. NONE when the file is missing or refused (lines[n] is
// left alone), BROKEN when a wall piece could not be made (lines[n] is then incomplete).
CUSTOM_LINE_SET load_custom_line_set(int n);
// Makes al_load_bitmap decode every PNG into memory before it becomes a display bitmap, so that a
// picture cut short fails to load without leaving a locked bitmap behind. Needs the image addon.
bool use_whole_png_loader();
// How many displays have been made since the start. A picture a screen keeps that it drew for an
// earlier count was drawn on a display that is gone: the screen draws it again.
int display_serial();
// Closes the window at once: the display is detached from the event queue and destroyed, and the
// pictures made for it move into memory, to be released after. Safe without a display.
void close_window();
// Releases every font and picture, detaches the display from the event queue and destroys it.
// Safe with any of them missing.
void shutdown_display();
// After ALLEGRO_EVENT_DISPLAY_RESIZE of the game's display: acknowledges it, fits the logical
// screen into the new size with bars, shows what was on the screen there, and keeps the size of a
// window as the one to open with. False (nothing done) for every other event.
bool follow_resize(const ALLEGRO_EVENT &ev);
// A new picture of the whole display as it shows now, one pixel for one (null when it cannot be
// made). The target bitmap is left as it was.
ALLEGRO_BITMAP *display_copy();
// A new 800 x 600 picture of the logical screen as the display shows it now, at any display size
// (null when it cannot be made). The target bitmap is left as it was.
ALLEGRO_BITMAP *logical_screen_copy();
// True when the window's size changed since it was last written to the settings file.
extern bool window_size_changed;
// True for Alt+Enter (either Enter key) pressed.
bool window_mode_key(const ALLEGRO_EVENT &ev);
// Switches between a window and a full-screen window (full screen goes to a window) by making the
// display again, and stores the mode and the window size in the settings file. Every picture is
// loaded afresh: the caller draws its screen again. False when the new display could not be made
// (told already): the game cannot go on.
bool switch_window_mode();
