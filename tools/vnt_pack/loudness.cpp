#include "loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <vector>

double loudest_momentary_lufs(const float *interleaved, size_t frames, unsigned channels, unsigned rate)
{
    if (channels < 1 || channels > 2 || rate == 0) return NAN;
    ebur128_state *st = ebur128_init(channels, rate, EBUR128_MODE_M);
    if (!st) return NAN;
    if (channels == 1) ebur128_set_channel(st, 0, EBUR128_DUAL_MONO);

    // the window starts out over silence (the measure's buffer is zeros); the sound is followed by
    // a whole window of silence, so that its end is measured as fully as its start
    const size_t hop = rate / 100, window = rate * 4 / 10;
    const std::vector<float> silence(hop * channels, 0.0f);
    double loudest = -HUGE_VAL;
    bool ok = true;
    for (size_t at = 0; ok && at < frames + window; at += hop) {
        const size_t n = at < frames ? std::min(hop, frames - at) : hop;
        const float *from = at < frames ? interleaved + at * channels : silence.data();
        double m;
        ok = ebur128_add_frames_float(st, from, n) == EBUR128_SUCCESS &&
             ebur128_loudness_momentary(st, &m) == EBUR128_SUCCESS;
        if (ok) loudest = std::max(loudest, m);
    }
    ebur128_destroy(&st);
    return ok ? loudest : NAN;
}
