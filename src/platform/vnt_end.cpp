/*
 * Ends the program through one replaceable handler.
 */
#include "vnt_end.h"

#include <cstdlib>

static PROGRAM_END program_end = nullptr;

void set_program_end(PROGRAM_END end)
{
    program_end = end;
}

void end_program(int status)
{
    if (program_end)
        program_end(status);
    // Reached also when the handler returns, keeping [[noreturn]] true.
    std::exit(status);
}
