// Start-up and shut-down of the whole program.
#pragma once

#include <string>

// Brings up the platform, settings, pack, queue, display, timers and sounds; fatal on failure.
void initialize();
// Releases everything in order and writes the high-score tables; safe at any point of start-up.
void shut_down();
// shut_down, then exit with `status`.
[[noreturn]] void shut_down_and_exit(int status);
// The error box's text when the data pack at `path` cannot be mounted: it is missing, cannot be
// read, or is damaged.
std::string pack_problem(const char *path);
