// Start-up and shut-down of the whole program.
#pragma once

#include <string>

#include "vnt_outcome.h"

// Brings up the platform, settings, pack, queue, display, timers and sounds; false on a failure,
// told already (an error box), after which the program ends with status 1.
bool initialize();
// Releases everything in order and writes the high-score tables; safe at any point of start-up.
void shut_down();
// The error box's text when the data pack at `path` cannot be mounted: it is missing, cannot be
// read, or is damaged.
std::string pack_problem(const char *path);
