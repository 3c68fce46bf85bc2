// Start-up and shut-down of the whole program.
#pragma once

#include <string>

#include "vnt_outcome.h"

// Brings up the platform, settings, pack, queue, display, timers and sounds; fatal on failure.
void initialize();
// Releases everything in order and writes the high-score tables; safe at any point of start-up.
void shut_down();
// shut_down, then exit with `status`.
[[noreturn]] void shut_down_and_exit(int status);
// What the app does with the outcome a screen, wait or animation handed up: nothing when the game
// goes on; otherwise shut_down, then exit with its status (0 for a closed window, 1 for a failure).
void end_unless_going_on(OUTCOME outcome);
// The error box's text when the data pack at `path` cannot be mounted: it is missing, cannot be
// read, or is damaged.
std::string pack_problem(const char *path);
