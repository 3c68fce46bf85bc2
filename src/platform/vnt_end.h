// The one way out of the program from inside a screen: the window's close button, or a failure
// that leaves nothing to play with. The app hands over its orderly shut-down at start-up; every
// other part of the game asks for the end here and never exits on its own.
#pragma once

// The app's shut-down: releases everything, writes what must be kept and exits with `status`.
using PROGRAM_END = void (*)(int status);

// Makes `end` the way the program ends; until then it ends with a plain exit.
void set_program_end(PROGRAM_END end);
// Ends the program with `status` the way the app set.
[[noreturn]] void end_program(int status);
