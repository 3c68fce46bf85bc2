// The little synthesizer behind the pack's sounds: oscillators, envelopes, filters, noise, and the
// finishing steps (levels, fades, loops) every sound goes through before it is encoded.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace snd {

constexpr int RATE = 44100;
constexpr double PI = 3.14159265358979323846;
constexpr double TAU = 2.0 * PI;

using Wave = std::vector<float>;

// A stereo piece: both channels always have the same length.
struct Stereo {
    Wave l, r;
};

// Noise comes from our own generator so that every build gives the same bytes.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
    uint32_t next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    float uniform() { return (float)(next() >> 8) * (1.0f / 16777216.0f); }
    float bipolar() { return uniform() * 2.0f - 1.0f; }
};

inline int samples(double seconds) { return (int)std::lround(seconds * RATE); }
inline double midi_hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline float db(double decibels) { return (float)std::pow(10.0, decibels / 20.0); }

// Oscillators take a phase in cycles [0, 1). The stepped shapes are smoothed at their edges
// (polyBLEP) so that high notes do not fold back into harsh tones.
inline double poly_blep(double t, double dt)
{
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
inline double osc_sine(double ph) { return std::sin(TAU * ph); }
inline double osc_tri(double ph) { return ph < 0.5 ? 4.0 * ph - 1.0 : 3.0 - 4.0 * ph; }
inline double osc_saw(double ph, double dt) { return 2.0 * ph - 1.0 - poly_blep(ph, dt); }
inline double osc_pulse(double ph, double dt, double duty)
{
    double v = ph < duty ? 1.0 : -1.0;
    v += poly_blep(ph, dt);
    double t2 = ph - duty;
    if (t2 < 0.0) t2 += 1.0;
    v -= poly_blep(t2, dt);
    return v;
}

// A running phase for oscillators whose pitch moves.
struct Phase {
    double ph = 0.0;
    double dt = 0.0;
    double step(double hz)
    {
        double cur = ph;
        dt = hz / RATE;
        ph += dt;
        ph -= std::floor(ph);
        return cur;
    }
};

// One-pole smoothing: a gentle low-pass (and, by difference, high-pass).
struct OnePole {
    float z = 0.0f;
    float lp(float x, double hz)
    {
        float a = (float)(1.0 - std::exp(-TAU * hz / RATE));
        z += a * (x - z);
        return z;
    }
    float hp(float x, double hz) { return x - lp(x, hz); }
};

// State-variable filter (trapezoidal), stable while its cut-off sweeps.
struct Svf {
    double ic1 = 0.0, ic2 = 0.0;
    double low = 0.0, band = 0.0, high = 0.0;
    double last_hz = -1.0, g = 0.0;
    void run(double x, double hz, double q)
    {
        if (hz > RATE * 0.45) hz = RATE * 0.45;
        if (hz < 10.0) hz = 10.0;
        if (hz != last_hz) {
            g = std::tan(PI * hz / RATE);
            last_hz = hz;
        }
        double k = 1.0 / q;
        double a1 = 1.0 / (1.0 + g * (g + k));
        double a2 = g * a1;
        double a3 = g * a2;
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        low = v2;
        band = v1;
        high = x - k * v1 - v2;
    }
};

// Attack-decay-sustain-release level at time t of a note held for `hold` seconds.
inline double adsr(double t, double hold, double a, double d, double s, double r)
{
    if (t < 0.0) return 0.0;
    double lvl;
    if (t < a) lvl = t / a;
    else if (t < a + d) lvl = 1.0 - (1.0 - s) * (t - a) / d;
    else lvl = s;
    if (t >= hold) {
        double held = hold < a ? hold / a : (hold < a + d ? 1.0 - (1.0 - s) * (hold - a) / d : s);
        double rt = t - hold;
        if (rt >= r) return 0.0;
        return held * (1.0 - rt / r);
    }
    return lvl;
}

// A percussive envelope: a short linear attack, then an exponential fall with time constant tau.
inline double perc(double t, double attack, double tau)
{
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// Mixes src into dst at offset; dst grows when the source runs past its end.
inline void mix(Wave &dst, const Wave &src, int offset, float gain)
{
    if (offset < 0) offset = 0;
    if (dst.size() < (size_t)offset + src.size()) dst.resize((size_t)offset + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[(size_t)offset + i] += gain * src[i];
}

// Mixes src into a loop of dst.size() samples, wrapping what runs past the end to the start:
// a note that rings over the loop point then carries on seamlessly into the next pass.
inline void mix_wrap(Wave &dst, const Wave &src, long offset, float gain)
{
    const long n = (long)dst.size();
    if (n == 0) return;
    long pos = ((offset % n) + n) % n;
    for (size_t i = 0; i < src.size(); ++i) {
        dst[(size_t)pos] += gain * src[i];
        if (++pos == n) pos = 0;
    }
}

float peak_of(const Wave &w);
double rms_of(const Wave &w);

// Scales so that the highest peak sits at `peak_db` dBFS.
void normalise(Wave &w, double peak_db);
void normalise(Stereo &s, double peak_db);

// The loudest momentary loudness of a sound, as ears hear it (loudness.h), in LUFS.
double loudness_of(const Wave &w);
double loudness_of(const Stereo &s);

// Sets the loudness: scales so that the loudest momentary loudness is `lufs`, or less where the
// highest peak would pass `ceiling_db` dBFS (a sound with sharp peaks then stays a little under).
// The gain is whole hundredths of a decibel, so that the last bits of the measure never change
// the pack's bytes.
void level_loudness(Wave &w, double lufs, double ceiling_db);
void level_loudness(Stereo &s, double lufs, double ceiling_db);

// A one-shot: drops sub-sonic offset, cuts the silent tail, fades the ends so that neither
// start nor stop clicks, and sets the level.
void finish_one_shot(Wave &w, double peak_db, double fade_in_ms = 1.5, double fade_out_ms = 12.0);

// A loop built periodic: only the offset is taken out (circularly) and the level set.
void finish_loop(Wave &w, double peak_db);
void finish_loop(Stereo &s, double peak_db);

// Small room reverb for one-shots; the tail extends the wave by `tail` seconds.
Wave reverb(const Wave &dry, double mix_level, double room, double tail);

// The same reverb on a loop: run round the loop twice so that the echoes of the end
// fall on the start.
void reverb_loop(Wave &w, double mix_level, double room);

// Filters a loop with a one-pole low-pass or high-pass, run round twice so that the filter's
// memory at the start matches the end.
void lowpass_loop(Wave &w, double hz);
void highpass_loop(Wave &w, double hz);

} // namespace snd
