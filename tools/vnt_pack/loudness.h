// How loud a sound seems: the loudest momentary loudness of EBU R128 (K-weighted, over 400 ms),
// measured by libebur128. The pack is levelled by it, and its test measures the built pack by it.
#pragma once

#include <cstddef>

// The loudest momentary loudness, in LUFS, of `frames` frames of `channels` (1 or 2) interleaved
// channels at `rate` Hz: the 400 ms window moves 10 ms at a time over the sound with silence on
// either side, so a sound shorter than the window counts as itself plus silence. One channel is a
// mono sound heard from both speakers, as the game plays it. -HUGE_VAL for silence, NAN when the
// measure cannot be made.
double loudest_momentary_lufs(const float *interleaved, size_t frames, unsigned channels, unsigned rate);
