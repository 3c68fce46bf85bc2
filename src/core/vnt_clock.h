// The game clock: one count of play time on which every redraw tick, Chompa step and ghost step
// falls at a fixed instant, so that the course of a game never depends on the machine's load.
#pragma once

#include <cstdint>

#define CLOCK_RATE 9000                           // clock units per second: every step rate of the game
                                                  // (500, 180, 120, 90, 60, 30 a second) is whole units
#define REDRAW_UNITS (CLOCK_RATE / 500)           // 18 units between redraw ticks (REDRAW_TIMER a second)
#define CLOCK_MAX_LEAP CLOCK_RATE                 // one second: a longer gap in real time is not caught up, play pauses
                                                  // up at once; a loaded machine's stalls are shorter

#define CLOCK_STEP_UNITS (CLOCK_RATE / 60)      // 150 units between steps at the normal pace

struct GAME_CLOCK {
    int64_t now = 0;                             // units of play since the game began; stands outside play
    int64_t redraw_next = REDRAW_UNITS;          // instant of the next redraw tick
    int64_t chompa_next = CLOCK_STEP_UNITS;      // instant of Chompa's next step
    int64_t ghost_next = CLOCK_STEP_UNITS;       // instant of the ghosts' next step
    int64_t chompa_last = 0;                     // instant of Chompa's last step (or of the clock's start)
    int64_t ghost_last = 0;                      // instant of the ghosts' last step (or of the clock's start)
    int32_t chompa_period = CLOCK_STEP_UNITS;    // units between Chompa's steps, never below 1
    int32_t ghost_period = CLOCK_STEP_UNITS;     // units between the ghosts' steps, never below 1
    int64_t redraw_ticks = 0;                    // counts since the game began
    int64_t chompa_steps = 0;
    int64_t ghost_steps = 0;
};

// Written by the play rules as they step; reset when a game starts.
extern GAME_CLOCK game_time;

// Units between steps at `pace` steps a second (never less than one).
int32_t clock_period(double pace);
// The clock at 0 with Chompa and the ghosts at the paces given (steps a second).
void reset_clock(double chompa_pace, double ghost_pace);
// A new pace of Chompa's or the ghosts' steps: the next step comes one new period after the last
// one, never before the next instant.
void set_chompa_pace(double pace);
void set_ghost_pace(double pace);
// The redraw count of the clock: the time every rule measures its durations in.
inline int64_t redraw_count()
{
    return game_time.now / REDRAW_UNITS;
}
