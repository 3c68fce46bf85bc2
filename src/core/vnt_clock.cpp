// The game clock: periods in whole units, and pace changes that keep the last step's instant.
#include "vnt_clock.h"

#include <cmath>

GAME_CLOCK game_time;

int32_t clock_period(double pace)
{
    // Written as a negation so that NaN, like zero or a negative pace, gives one step a second.
    if (!(pace > 0.0))
        return CLOCK_RATE;
    // Rounds to the nearest unit: 90 steps a second give 100 units, 7 give 1286.
    const double units = std::floor(CLOCK_RATE / pace + 0.5);
    return units < 1.0 ? 1 : units > CLOCK_RATE * 60.0 ? CLOCK_RATE * 60 : (int32_t)units;
}

void reset_clock(double chompa_pace, double ghost_pace)
{
    game_time = GAME_CLOCK{};
    game_time.chompa_period = clock_period(chompa_pace);
    game_time.ghost_period = clock_period(ghost_pace);
    game_time.redraw_next = REDRAW_UNITS;
    game_time.chompa_next = game_time.chompa_period;
    game_time.ghost_next = game_time.ghost_period;
}

static void repace(int32_t &period, int64_t last, int64_t &next, double pace)
{
    period = clock_period(pace);
    next = last + period;
    // A shorter period can put the step in the past: last 100, period 50 and now 200 give 150,
    // which becomes 201.
    if (next <= game_time.now)
        next = game_time.now + 1;
}

void set_chompa_pace(double pace)
{
    repace(game_time.chompa_period, game_time.chompa_last, game_time.chompa_next, pace);
}

void set_ghost_pace(double pace)
{
    repace(game_time.ghost_period, game_time.ghost_last, game_time.ghost_next, pace);
}
