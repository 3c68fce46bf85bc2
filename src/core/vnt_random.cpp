// The game's random numbers: xorshift64* with its state spread by one splitmix64 round at seeding.
#include "vnt_random.h"

RANDOM_SOURCE rules_random = {0x9E3779B97F4A7C15ull};
RANDOM_SOURCE saved_random = {0};
RANDOM_SOURCE look_random = {0x2545F4914F6CDD1Dull};

void seed_random(RANDOM_SOURCE &source, uint64_t seed)
{
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    source.state = z != 0 ? z : 0x9E3779B97F4A7C15ull;  // xorshift stands still at 0
}

int next_random(RANDOM_SOURCE &source)
{
    uint64_t x = source.state;
    x ^= x >> 12;
    x ^= x << 25;
    x ^= x >> 27;
    source.state = x;
    return (int)((x * 0x2545F4914F6CDD1Dull) >> 33);  // the high 31 bits are the best ones
}
