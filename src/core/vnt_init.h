// Start-up and shut-down of the whole program.
#pragma once

// Brings up the platform, settings, pack, queue, display, timers and sounds; fatal on failure.
void initialize();
// Releases everything in order and writes the high-score tables; safe at any point of start-up.
void shut_down();
// shut_down, then exit with `status`.
[[noreturn]] void shut_down_and_exit(int status);
