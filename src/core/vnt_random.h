// The game's random numbers: a small generator with fixed arithmetic, so that a game played from
// the same seed and the same input takes the same course on every machine.
#pragma once

#include <cstdint>

struct RANDOM_SOURCE {
    uint64_t state;  // never 0 once seeded
};

// The rules' own generator: seeded when a game starts, part of the game state (saved games and
// replays carry it). Nothing outside the rules draws from it.
extern RANDOM_SOURCE rules_random;
// The rules' generator as the saved game being loaded brought it: a loaded game draws on from
// there (begin_game). State 0 when the file had none (an older game's): the game then starts from
// a fresh seed.
extern RANDOM_SOURCE saved_random;
// The generator of everything that does not change play: menus, the Hall of Fame's rays, sounds.
extern RANDOM_SOURCE look_random;

// Sets `source` to start from `seed` (any value, 0 included).
void seed_random(RANDOM_SOURCE &source, uint64_t seed);
// The next number of `source`, 0 .. 2^31 - 1 (the range of the C library's rand on this platform).
int next_random(RANDOM_SOURCE &source);
// The next number of the rules' generator: what the rules draw with.
inline int rules_rand()
{
    return next_random(rules_random);
}
// The next number of the look generator.
inline int look_rand()
{
    return next_random(look_random);
}
