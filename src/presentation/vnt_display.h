// The display and every picture and font of the game.
#pragma once

// Creates the display from the settings and loads all pictures and fonts from the pack.
// `reset_display` false is the first call: it clears the picture pointers and shows the loading
// screen; true rebuilds after shutdown_display. Every failure ends the program.
void init_display(bool reset_display);
// Releases every font and picture, detaches the display from the event queue and destroys it.
// Safe with any of them missing.
void shutdown_display();
