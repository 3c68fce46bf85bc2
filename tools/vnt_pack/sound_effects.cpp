// The game's sound effects, each one built from oscillators, noise and envelopes.
//
// Levels: effects heard again and again (pill, diamond, typing, the background loops) sit well
// below the one-off events (explosion, fanfares), so that a whole level of pills does not tire
// and a rare event still stands out.
#include "sound_parts.h"

#include <algorithm>

namespace snd {

namespace {

double time_of(size_t i) { return (double)i / RATE; }

// An FM bell: modulator at `ratio` times the pitch, its depth fading faster than the tone.
Wave bell(double hz, double seconds, double ratio, double index, double tau)
{
    Wave w(samples(seconds));
    for (size_t i = 0; i < w.size(); ++i) {
        double t = time_of(i);
        double env = perc(t, 0.002, tau);
        double mod = index * std::exp(-t / (tau * 0.4)) * std::sin(TAU * hz * ratio * t);
        w[i] = (float)(env * std::sin(TAU * hz * t + mod));
    }
    return w;
}

// A plucked string (Karplus-Strong): a burst of our own noise circling a damped delay line.
Wave pluck(double hz, double seconds, uint32_t seed, double damping)
{
    Wave w(samples(seconds));
    size_t n = std::max<size_t>(2, (size_t)std::lround(RATE / hz));
    std::vector<float> line(n);
    Rng rng(seed);
    for (float &x : line) x = rng.bipolar();
    // soften the burst so that the string starts round rather than scratchy
    for (size_t k = 1; k < n; ++k) line[k] = 0.5f * (line[k] + line[k - 1]);
    size_t pos = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        size_t next = pos + 1 == n ? 0 : pos + 1;
        float y = line[pos];
        line[pos] = (float)(damping * 0.5 * (line[pos] + line[next]));
        w[i] = y;
        pos = next;
    }
    return w;
}

// A square-ish lead note with a quick attack and a short decay to a sustain.
Wave chip_note(double hz, double seconds, double duty, double release)
{
    Wave w(samples(seconds + release));
    Phase p;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = time_of(i);
        double vib = 1.0 + 0.004 * std::sin(TAU * 6.0 * t) * std::min(1.0, t / 0.15);
        double ph = p.step(hz * vib);
        double env = adsr(t, seconds, 0.004, 0.08, 0.6, release);
        w[i] = (float)(env * osc_pulse(ph, p.dt, duty));
    }
    return w;
}

void lowpass(Wave &w, double hz)
{
    OnePole a, b;
    for (float &x : w) x = b.lp(a.lp(x, hz), hz);
}

// ---------------------------------------------------------------- eating

// Heard every eighth step while Chompa eats: short, round and soft so it never tires.
Wave pill()
{
    Wave w(samples(0.075));
    Phase p;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = time_of(i);
        double hz = 520.0 + 380.0 * std::exp(-t / 0.012);
        double ph = p.step(hz);
        double v = 0.8 * osc_tri(ph) + 0.2 * osc_sine(2.0 * ph);
        w[i] = (float)(v * perc(t, 0.002, 0.022));
    }
    finish_one_shot(w, -7.0, 1.0, 8.0);
    return w;
}

// The pill sound while a diamond tool is in force: a glassy ting, just as short.
Wave diamond()
{
    Wave w(samples(0.16));
    for (size_t i = 0; i < w.size(); ++i) {
        double t = time_of(i);
        double v = std::sin(TAU * 2637.0 * t) * perc(t, 0.001, 0.045) +
                   0.5 * std::sin(TAU * 3951.1 * t) * perc(t, 0.001, 0.03) +
                   0.25 * std::sin(TAU * 7280.0 * t) * perc(t, 0.001, 0.012);
        w[i] = (float)v;
    }
    finish_one_shot(w, -8.0, 0.5, 15.0);
    return w;
}

// Power pill: the ghosts turn, so a bright arpeggio climbs over a rising sweep.
Wave power_pill()
{
    Wave w(samples(0.55), 0.0f);
    const double notes[] = {57, 60, 64, 69, 72, 76, 81};
    for (int k = 0; k < 7; ++k) {
        Wave n = chip_note(midi_hz(notes[k]), 0.05, 0.25, 0.06);
        for (size_t i = 0; i < n.size(); ++i) n[i] *= (float)perc(time_of(i), 0.002, 0.06);
        mix(w, n, samples(0.055 * k), 0.55f);
    }
    Phase p;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = time_of(i);
        double ph = p.step(180.0 * std::pow(2.0, 2.2 * t / 0.55));
        w[i] += (float)(0.45 * osc_tri(ph) * adsr(t, 0.4, 0.01, 0.1, 0.8, 0.15));
    }
    lowpass(w, 7000.0);
    finish_one_shot(w, -3.0);
    return w;
}

// Three ways of swallowing a ghost, chosen at random so a chain of them stays lively.
Wave eat_ghost(int variant)
{
    Wave w;
    if (variant == 0) {
        // a gulp that shoots upwards with a fast warble
        w.assign(samples(0.42), 0.0f);
        Phase p;
        for (size_t i = 0; i < w.size(); ++i) {
            double t = time_of(i);
            double hz = 220.0 * std::pow(2.0, 3.0 * std::min(1.0, t / 0.32)) *
                        (1.0 + 0.04 * std::sin(TAU * 28.0 * t));
            double ph = p.step(hz);
            double v = 0.6 * osc_pulse(ph, p.dt, 0.5) + 0.5 * osc_sine(ph);
            w[i] = (float)(v * adsr(t, 0.3, 0.005, 0.05, 0.8, 0.12));
        }
        lowpass(w, 4500.0);
    } else if (variant == 1) {
        // three falling zaps through a resonant filter
        w.assign(samples(0.5), 0.0f);
        const double start[3] = {1400.0, 1100.0, 850.0};
        for (int k = 0; k < 3; ++k) {
            Wave z(samples(0.16));
            Phase p;
            Svf f;
            for (size_t i = 0; i < z.size(); ++i) {
                double t = time_of(i);
                double hz = start[k] * std::exp(-t / 0.06);
                if (hz < 120.0) hz = 120.0;
                double ph = p.step(hz);
                f.run(osc_saw(ph, p.dt), hz * 3.0, 4.0);
                z[i] = (float)(f.low * perc(t, 0.002, 0.05));
            }
            mix(w, z, samples(0.12 * k), 1.0f - 0.15f * (float)k);
        }
    } else {
        // a springy boing: the pitch bounces and settles
        w.assign(samples(0.5), 0.0f);
        Phase p;
        for (size_t i = 0; i < w.size(); ++i) {
            double t = time_of(i);
            double hz = 700.0 + 450.0 * std::exp(-t / 0.15) * std::sin(TAU * 11.0 * t);
            double ph = p.step(hz);
            double v = 0.7 * osc_tri(ph) + 0.3 * osc_sine(2.0 * ph);
            w[i] = (float)(v * perc(t, 0.003, 0.14));
        }
    }
    // the three differ in shape; these levels make them equally loud
    const double level[3] = {-8.5, -1.5, -5.5};
    finish_one_shot(w, level[variant]);
    return w;
}

// Eating a pickup, and the sound most tools make when taken: a bite and a rising chime.
Wave eat_pickup()
{
    Wave w(samples(0.32), 0.0f);
    Rng rng(0x51AB);
    Svf f;
    for (size_t i = 0; i < (size_t)samples(0.03); ++i) {
        double t = time_of(i);
        f.run(rng.bipolar(), 900.0, 1.5);
        w[i] += (float)(0.6 * f.band * perc(t, 0.001, 0.008));
    }
    Wave a = bell(midi_hz(84), 0.15, 2.0, 1.5, 0.05);
    Wave b = bell(midi_hz(91), 0.25, 2.0, 1.5, 0.08);
    mix(w, a, samples(0.02), 0.7f);
    mix(w, b, samples(0.08), 0.8f);
    finish_one_shot(w, -4.0);
    return w;
}

// ---------------------------------------------------------------- life and death

// An extra life: a happy electric-piano arpeggio that rings out.
Wave new_life()
{
    Wave w(samples(1.3), 0.0f);
    const double notes[] = {72, 76, 79, 84, 88, 91};
    for (int k = 0; k < 6; ++k) {
        Wave n = bell(midi_hz(notes[k]), 0.9, 1.0, 2.0, 0.25);
        mix(w, n, samples(0.075 * k), 0.5f);
    }
    // the top two notes again, together, to land on
    mix(w, bell(midi_hz(84), 0.8, 1.0, 1.5, 0.3), samples(0.5), 0.35f);
    mix(w, bell(midi_hz(91), 0.8, 1.0, 1.5, 0.3), samples(0.5), 0.35f);
    w = reverb(w, 0.25, 0.5, 0.6);
    finish_one_shot(w, -3.0);
    return w;
}

// Caught: a wobbling tone spirals down over the death animation, then two small pops.
Wave player_death()
{
    Wave w(samples(1.75), 0.0f);
    Phase p;
    const double fall = 1.35;
    for (size_t i = 0; i < (size_t)samples(fall); ++i) {
        double t = time_of(i);
        double k = t / fall;
        double hz = 880.0 * std::pow(2.0, -3.2 * k) * (1.0 + (0.03 + 0.05 * k) * std::sin(TAU * 9.0 * t));
        double ph = p.step(hz);
        double v = 0.6 * osc_pulse(ph, p.dt, 0.5 - 0.35 * k) + 0.4 * osc_tri(ph);
        w[i] = (float)(v * (1.0 - 0.45 * k) * std::min(1.0, (fall - t) / 0.03));
    }
    for (int k = 0; k < 2; ++k) {
        Wave pop(samples(0.12));
        Phase q;
        for (size_t i = 0; i < pop.size(); ++i) {
            double t = time_of(i);
            double ph = q.step(300.0 * std::exp(-t / 0.03) + 60.0);
            pop[i] = (float)(osc_sine(ph) * perc(t, 0.002, 0.03));
        }
        mix(w, pop, samples(1.4 + 0.17 * k), 0.8f);
    }
    lowpass(w, 5000.0);
    finish_one_shot(w, -7.0);
    return w;
}

// Game over: the ghosts' laugh. A buzzing voice through the formants of an open "ah",
// each "ha" a little lower, with breath before the voice and a room around it.
Wave laugh()
{
    const int syllables = 7;
    Wave w(samples(2.3), 0.0f);
    Rng rng(0x6A6A);
    Phase p;
    Svf f1, f2, f3;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = time_of(i);
        int s = std::min(syllables - 1, (int)(t / 0.2));
        double st = t - 0.2 * s;
        bool last = s == syllables - 1;
        double len = last ? 0.6 : 0.12;
        double f0 = 250.0 * std::pow(0.93, s) * (1.0 - 0.12 * std::min(1.0, st / len)) *
                    (1.0 + 0.02 * std::sin(TAU * 5.5 * t));
        double ph = p.step(f0);
        // a touch of sub-octave growl makes it a ghost rather than a person
        double voice = osc_saw(ph, p.dt) + 0.35 * std::sin(TAU * ph * 0.5 + 0.3);
        double breath = rng.bipolar();
        double h = st < 0.035 ? 1.0 : std::exp(-(st - 0.035) / 0.02);
        double v_env = st < 0.03 ? 0.0 : adsr(st - 0.03, len - 0.03, 0.015, 0.04, 0.8, last ? 0.5 : 0.03);
        double src = voice * v_env + breath * (0.5 * h + 0.08 * v_env);
        f1.run(src, 780.0, 6.0);
        f2.run(src, 1180.0, 7.0);
        f3.run(src, 2700.0, 9.0);
        w[i] = (float)(f1.band + 0.7 * f2.band + 0.25 * f3.band);
    }
    w = reverb(w, 0.2, 0.7, 0.9);
    finish_one_shot(w, -3.0);
    return w;
}

// ---------------------------------------------------------------- level end

// The walls flash three times, 0.6 s apart, each with this short chime.
Wave end_level_1()
{
    Wave w = bell(midi_hz(88), 0.45, 3.0, 1.2, 0.09);
    mix(w, bell(midi_hz(95), 0.35, 3.0, 0.8, 0.06), 0, 0.4f);
    finish_one_shot(w, -4.0);
    return w;
}

// A level (or a bonus level) is done: a short victory jingle.
Wave end_level_2()
{
    struct N {
        double at, len, midi;
    };
    const N tune[] = {{0.00, 0.09, 72}, {0.10, 0.09, 76}, {0.20, 0.09, 79}, {0.30, 0.18, 84},
                      {0.50, 0.09, 79}, {0.60, 0.60, 84}};
    const N bass[] = {{0.00, 0.28, 48}, {0.30, 0.18, 55}, {0.50, 0.09, 52}, {0.60, 0.60, 48}};
    Wave w(samples(1.6), 0.0f);
    for (const N &n : tune) {
        mix(w, chip_note(midi_hz(n.midi), n.len, 0.25, 0.12), samples(n.at), 0.45f);
        mix(w, chip_note(midi_hz(n.midi - 5), n.len, 0.5, 0.12), samples(n.at), 0.18f);
    }
    for (const N &n : bass) {
        Wave b(samples(n.len + 0.1));
        Phase p;
        for (size_t i = 0; i < b.size(); ++i) {
            double ph = p.step(midi_hz(n.midi));
            b[i] = (float)(osc_tri(ph) * adsr(time_of(i), n.len, 0.005, 0.1, 0.7, 0.1));
        }
        mix(w, b, samples(n.at), 0.6f);
    }
    lowpass(w, 6000.0);
    w = reverb(w, 0.2, 0.5, 0.5);
    finish_one_shot(w, -3.0);
    return w;
}

// ---------------------------------------------------------------- items

// A pickup appears on its cell: a sprinkle of high glints.
Wave pickup_appears()
{
    Wave w(samples(0.7), 0.0f);
    const double notes[] = {84, 88, 91, 86, 93, 96, 91, 98};
    for (int k = 0; k < 8; ++k)
        mix(w, bell(midi_hz(notes[k]), 0.2, 2.0, 0.6, 0.04), samples(0.04 * k), 0.35f + 0.04f * (float)k);
    w = reverb(w, 0.3, 0.55, 0.4);
    finish_one_shot(w, -5.0);
    return w;
}

// A tool appears: a two-chord "ta-daa" in a buzzy square, unlike the pickup's glints.
Wave tool_appears()
{
    Wave w(samples(0.7), 0.0f);
    const double first[] = {67, 71, 74};
    const double second[] = {74, 78, 81};
    for (double m : first) mix(w, chip_note(midi_hz(m), 0.08, 0.125, 0.05), 0, 0.3f);
    for (double m : second) mix(w, chip_note(midi_hz(m), 0.3, 0.25, 0.15), samples(0.11), 0.3f);
    lowpass(w, 5500.0);
    w = reverb(w, 0.15, 0.4, 0.3);
    finish_one_shot(w, -4.0);
    return w;
}

// ---------------------------------------------------------------- tools

// Shields: a soft choir chord swells and glows.
Wave heaven()
{
    Wave w(samples(2.2), 0.0f);
    const double chord[] = {60, 64, 67, 72, 74, 79};
    const double detune[] = {-0.08, 0.0, 0.09};
    for (int k = 0; k < 6; ++k) {
        for (int d = 0; d < 3; ++d) {
            Phase p;
            p.ph = 0.33 * d + 0.1 * k;
            double hz = midi_hz(chord[k] + detune[d]);
            for (size_t i = 0; i < w.size(); ++i) {
                double t = time_of(i);
                double ph = p.step(hz * (1.0 + 0.003 * std::sin(TAU * (4.5 + 0.3 * d) * t)));
                w[i] += (float)(0.08 * osc_saw(ph, p.dt) * adsr(t, 1.4, 0.35, 0.3, 0.8, 0.75));
            }
        }
    }
    // shape the buzz into a sung "ah"
    Wave v(w.size());
    Svf f1, f2;
    for (size_t i = 0; i < w.size(); ++i) {
        f1.run(w[i], 750.0, 3.0);
        f2.run(w[i], 1200.0, 4.0);
        v[i] = (float)(f1.band + 0.6 * f2.band + 0.15 * w[i]);
    }
    // glitter on top
    const double glint[] = {96, 100, 103, 108};
    for (int k = 0; k < 4; ++k) mix(v, bell(midi_hz(glint[k]), 0.4, 2.0, 0.5, 0.12), samples(0.15 + 0.22 * k), 0.12f);
    v = reverb(v, 0.5, 0.85, 1.2);
    finish_one_shot(v, -3.0, 5.0, 40.0);
    return v;
}

// Goldleaf: a short brass fanfare over timpani.
Wave anthem()
{
    struct N {
        double at, len, midi;
    };
    const N tune[] = {{0.00, 0.12, 67}, {0.14, 0.12, 67}, {0.28, 0.12, 67}, {0.42, 0.55, 72},
                      {1.00, 0.25, 76}, {1.28, 0.12, 74}, {1.42, 0.9, 79}};
    const N harmony[] = {{0.42, 0.55, 64}, {1.00, 0.25, 67}, {1.28, 0.12, 65}, {1.42, 0.9, 71}};
    Wave w(samples(2.8), 0.0f);
    auto brass = [&](const N &n, float gain) {
        Wave b(samples(n.len + 0.2));
        Phase p;
        Svf f;
        double hz = midi_hz(n.midi);
        for (size_t i = 0; i < b.size(); ++i) {
            double t = time_of(i);
            double env = adsr(t, n.len, 0.03, 0.1, 0.75, 0.18);
            double vib = 1.0 + 0.005 * std::sin(TAU * 5.0 * t) * std::min(1.0, t / 0.3);
            double ph = p.step(hz * vib);
            // the brighter the louder, as a horn does
            f.run(osc_saw(ph, p.dt), hz * (1.5 + 5.0 * env), 1.2);
            b[i] = (float)(f.low * env);
        }
        mix(w, b, samples(n.at), gain);
    };
    for (const N &n : tune) brass(n, 0.55f);
    for (const N &n : harmony) brass(n, 0.35f);
    const double drums[] = {0.42, 1.0, 1.42, 1.55};
    for (double at : drums) {
        Wave d(samples(0.6));
        for (size_t i = 0; i < d.size(); ++i) {
            double t = time_of(i);
            d[i] = (float)(std::sin(TAU * (70.0 + 30.0 * std::exp(-t / 0.05)) * t) * perc(t, 0.003, 0.18));
        }
        mix(w, d, samples(at), 0.5f);
    }
    w = reverb(w, 0.3, 0.7, 0.8);
    finish_one_shot(w, -2.0);
    return w;
}

// Dynamite: a thump, a roar that darkens as it dies, and falling debris.
Wave boom()
{
    Wave w(samples(1.9), 0.0f);
    Rng rng(0xB00B5);
    Svf f;
    OnePole smooth;
    Phase p;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = time_of(i);
        double cut = 150.0 + 5000.0 * std::exp(-t / 0.12);
        f.run(rng.bipolar(), cut, 0.9);
        double roar = f.low * perc(t, 0.004, 0.45);
        double ph = p.step(35.0 + 70.0 * std::exp(-t / 0.08));
        double thump = osc_sine(ph) * perc(t, 0.002, 0.25);
        w[i] = (float)(0.9 * roar + 0.9 * thump);
    }
    // crackles: sparse clicks that thin out
    for (int k = 0; k < 40; ++k) {
        double at = 0.05 + 1.2 * std::pow(rng.uniform(), 1.8);
        size_t pos = (size_t)samples(at);
        float amp = 0.25f * (float)std::exp(-at / 0.5) * (0.5f + rng.uniform());
        for (size_t i = 0; i < 80 && pos + i < w.size(); ++i) w[pos + i] += amp * rng.bipolar() * (float)std::exp(-(double)i / 15.0);
    }
    for (float &x : w) x = smooth.lp(x, 9000.0);
    finish_one_shot(w, -1.5, 0.5, 60.0);
    return w;
}

// Freeze: a frosty hiss sweeps down while icy bells fall, ending in a crack of ice.
Wave freeze()
{
    Wave w(samples(1.5), 0.0f);
    Rng rng(0x1CE);
    Svf f;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = time_of(i);
        double cut = 2200.0 + 7000.0 * std::exp(-t / 0.35);
        f.run(rng.bipolar(), cut, 8.0);
        w[i] = (float)(0.35 * f.band * adsr(t, 0.8, 0.05, 0.2, 0.7, 0.5));
    }
    const double notes[] = {100, 96, 93, 89, 84, 81};
    for (int k = 0; k < 6; ++k) mix(w, bell(midi_hz(notes[k]), 0.5, 3.53, 1.8, 0.12), samples(0.07 * k), 0.3f);
    Svf c;
    size_t at = (size_t)samples(0.78);
    for (size_t i = 0; i < (size_t)samples(0.08) && at + i < w.size(); ++i) {
        double t = time_of(i);
        c.run(rng.bipolar(), 3200.0, 2.0);
        w[at + i] += (float)(0.7 * c.band * perc(t, 0.0005, 0.012));
    }
    w = reverb(w, 0.3, 0.7, 0.6);
    finish_one_shot(w, -3.0);
    return w;
}

// Precious: a harp sweeps up two octaves into a shimmering chord.
Wave precious()
{
    Wave w(samples(2.0), 0.0f);
    const double scale[] = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96};
    for (int k = 0; k < 11; ++k) mix(w, pluck(midi_hz(scale[k]), 1.0, 0x9000u + (uint32_t)k, 0.996), samples(0.045 * k), 0.35f);
    const double chord[] = {84, 88, 91, 96};
    for (int k = 0; k < 4; ++k) mix(w, bell(midi_hz(chord[k]), 1.1, 1.0, 1.0, 0.35), samples(0.52), 0.22f);
    w = reverb(w, 0.35, 0.75, 0.9);
    finish_one_shot(w, -3.0);
    return w;
}

// The camera shutter: a click, a tiny whirr, a second click.
Wave camera()
{
    Wave w(samples(0.3), 0.0f);
    Rng rng(0xCA3E);
    auto click = [&](double at, float gain) {
        Svf f;
        size_t pos = (size_t)samples(at);
        for (size_t i = 0; i < (size_t)samples(0.03); ++i) {
            double t = time_of(i);
            f.run(rng.bipolar(), 4200.0, 1.6);
            // mostly the snap of the blades, a little of the body's knock
            double thunk = std::sin(TAU * 160.0 * t) * perc(t, 0.001, 0.008);
            w[pos + i] += gain * (float)((2.5 * f.band * perc(t, 0.0003, 0.005)) + 0.25 * thunk);
        }
    };
    // a few milliseconds of silence first: the encoder smears so sharp a snap slightly ahead of
    // itself, and the file must still begin at rest
    click(0.004, 1.0f);
    Svf wf;
    for (size_t i = (size_t)samples(0.025); i < (size_t)samples(0.1); ++i) {
        double t = time_of(i);
        wf.run(rng.bipolar(), 2500.0, 3.0);
        w[i] += (float)(0.12 * wf.band * (0.6 + 0.4 * std::sin(TAU * 140.0 * t)));
    }
    click(0.104, 0.8f);
    finish_one_shot(w, -4.0, 0.3, 10.0);
    return w;
}

// Teleport: a swooping, fluttering rise, as if Chompa were pulled through the maze.
Wave teleport()
{
    Wave w(samples(0.6), 0.0f);
    Phase car, mod;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = time_of(i);
        double k = std::min(1.0, t / 0.45);
        double hz = 250.0 * std::pow(2.0, 3.2 * k);
        double m = osc_sine(mod.step(hz * 0.5)) * 3.0 * (1.0 - 0.7 * k);
        double ph = car.step(hz);
        double v = std::sin(TAU * ph + m);
        double flutter = 0.65 + 0.35 * std::sin(TAU * 32.0 * t);
        w[i] = (float)(v * flutter * adsr(t, 0.42, 0.01, 0.05, 0.9, 0.17));
    }
    // a quick echo to widen it
    Wave e = w;
    mix(w, e, samples(0.07), 0.35f);
    lowpass(w, 8000.0);
    finish_one_shot(w, -4.0);
    return w;
}

// The gun: a laser "pew".
Wave bullet()
{
    Wave w(samples(0.22), 0.0f);
    Phase p;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = time_of(i);
        double hz = 220.0 + 1600.0 * std::exp(-t / 0.045);
        double ph = p.step(hz);
        w[i] = (float)((0.6 * osc_pulse(ph, p.dt, 0.25) + 0.4 * osc_tri(ph)) * perc(t, 0.001, 0.06));
    }
    lowpass(w, 7000.0);
    finish_one_shot(w, -5.0);
    return w;
}

// ---------------------------------------------------------------- ticks and menus

// A key press in the name entry, and (looped) the clock ticking while a tool lasts: one tick
// at the start of half a second, so the loop ticks twice a second.
Wave type_tick()
{
    Wave w(samples(0.5), 0.0f);
    Rng rng(0x7E7E);
    Svf f;
    for (size_t i = 0; i < (size_t)samples(0.025); ++i) {
        double t = time_of(i);
        f.run(rng.bipolar(), 3400.0, 3.0);
        double ping = std::sin(TAU * 1900.0 * t) * perc(t, 0.0005, 0.006);
        w[i] = (float)((0.8 * f.band * perc(t, 0.0003, 0.003) + 0.5 * ping));
    }
    // the whole half second is kept: the silence after the tick is the loop's rhythm
    normalise(w, -9.0);
    for (size_t i = 0; i < (size_t)samples(0.0005); ++i) w[i] *= (float)i / (float)samples(0.0005);
    return w;
}

// Moving between menu buttons: a light tick.
Wave menu_select()
{
    Wave w(samples(0.06));
    Phase p;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = time_of(i);
        double ph = p.step(1320.0);
        w[i] = (float)((osc_sine(ph) + 0.25 * osc_sine(2.0 * ph)) * perc(t, 0.001, 0.014));
    }
    finish_one_shot(w, -6.0, 0.5, 6.0);
    return w;
}

// Pressing a button: two rising notes, brighter than the select tick.
Wave menu_enter()
{
    Wave w(samples(0.16));
    Phase p;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = time_of(i);
        bool second = t >= 0.055;
        double ph = p.step(second ? 1174.7 : 880.0);
        double tt = second ? t - 0.055 : t;
        double env = perc(tt, 0.002, second ? 0.035 : 0.02);
        w[i] = (float)((0.35 * osc_pulse(ph, p.dt, 0.5) + 0.6 * osc_sine(ph)) * env);
    }
    lowpass(w, 6000.0);
    finish_one_shot(w, -6.0, 0.5, 10.0);
    return w;
}

// ---------------------------------------------------------------- loops

// While the ghosts hunt: a soft siren that rises and falls three times every two seconds and
// never quite repeats within its eight seconds: its pitch wanders, the swing deepens and eases,
// and its tone brightens and darkens, each at its own slow pace, so that it can go on for an
// hour without tiring. Every one of those motions completes whole cycles over the loop, and the
// mean pitch gives a whole number of waves (3200), so the loop's end meets its start exactly.
Wave background1()
{
    const double len = 8.0;
    const double centre = 400.0; // whole cycles per loop
    const double sweep = 1.5;    // rises and falls per second: 12 per loop
    Wave w(samples(len));
    double cyc = 0.0;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = time_of(i);
        double slow = TAU * t / len; // once round the loop
        double drift = 22.0 * std::sin(slow) + 9.0 * std::sin(2.0 * slow + 1.0);
        double depth = 42.0 + 16.0 * std::sin(3.0 * slow + 0.5);
        double rise = std::sin(TAU * sweep * t);
        double bright = 0.5 + 0.5 * std::sin(2.0 * slow + 2.0);
        double v = std::sin(TAU * cyc) + (0.08 + 0.14 * bright) * std::sin(TAU * 2.0 * cyc) +
                   0.04 * bright * std::sin(TAU * 3.0 * cyc);
        double swell = (0.86 + 0.14 * rise) * (0.9 + 0.1 * std::sin(5.0 * slow));
        w[i] = (float)(v * swell);
        cyc += (centre + drift + depth * rise) / RATE;
    }
    lowpass_loop(w, 1800.0);
    finish_loop(w, -17.0);
    return w;
}

// While the ghosts are scared: a quicker, lower warble that pulses; the game plays it faster
// as the maze empties.
Wave background2()
{
    const double len = 1.0;
    const double base = 262.0; // whole cycles in the one-second loop
    const double wob = 8.0;    // wobbles per second
    Wave w(samples(len));
    for (size_t i = 0; i < w.size(); ++i) {
        double t = time_of(i);
        double cyc = base * t - 40.0 / (TAU * wob) * std::cos(TAU * wob * t);
        double ph = cyc - std::floor(cyc);
        double v = 0.55 * osc_pulse(ph, (base + 40.0) / RATE, 0.5) + 0.5 * std::sin(TAU * cyc);
        double pulse = 0.55 + 0.45 * std::cos(TAU * wob * t);
        w[i] = (float)(v * pulse);
    }
    lowpass_loop(w, 2200.0);
    finish_loop(w, -17.0);
    return w;
}

// Night under the intro picture: crickets at several distances over a faint breeze.
// Everything is laid onto the loop with wrap-around, so chirps and breeze run on across the
// loop point.
Wave crickets()
{
    const double len = 8.0;
    Wave w(samples(len), 0.0f);
    Rng rng(0xC41C);

    // the breeze: soft low noise, filtered round the loop so it has no seam
    Wave breeze(w.size());
    for (float &x : breeze) x = rng.bipolar();
    lowpass_loop(breeze, 400.0);
    lowpass_loop(breeze, 400.0);
    normalise(breeze, -30.0);
    for (size_t i = 0; i < w.size(); ++i) w[i] += breeze[i] * (float)(0.8 + 0.2 * std::sin(TAU * time_of(i) / len));

    struct Cricket {
        double hz, pulse_rate, period, gain;
        int pulses;
    };
    const Cricket all[] = {
        {4400.0, 38.0, 0.62, 1.0, 3},  // close
        {4750.0, 45.0, 0.81, 0.55, 4}, // a little further
        {3950.0, 32.0, 1.13, 0.35, 3}, // across the field
        {5100.0, 50.0, 0.47, 0.22, 2}, // far away
    };
    for (const Cricket &c : all) {
        // one chirp: a few quick pulses of a pure high tone
        Wave chirp(samples((c.pulses + 0.5) / c.pulse_rate));
        for (size_t i = 0; i < chirp.size(); ++i) {
            double t = time_of(i);
            double pp = std::fmod(t * c.pulse_rate, 1.0);
            double gate = pp < 0.6 && t * c.pulse_rate < c.pulses ? std::sin(PI * pp / 0.6) : 0.0;
            chirp[i] = (float)(std::sin(TAU * c.hz * t) * gate * gate);
        }
        double at = rng.uniform() * c.period;
        while (at < len) {
            // now and then a cricket pauses for a breath
            if (rng.uniform() > 0.12) mix_wrap(w, chirp, samples(at), (float)(c.gain * (0.8 + 0.2 * rng.uniform())));
            at += c.period * (0.92 + 0.16 * rng.uniform());
        }
    }
    finish_loop(w, -6.0);
    return w;
}

} // namespace

void make_effects(std::map<std::string, Wave> &m)
{
    m["Sound/Pill.ogg"] = pill();
    m["Sound/Power_Pill.ogg"] = power_pill();
    m["Sound/Eat_Ghost1.ogg"] = eat_ghost(0);
    m["Sound/Eat_Ghost2.ogg"] = eat_ghost(1);
    m["Sound/Eat_Ghost3.ogg"] = eat_ghost(2);
    m["Sound/New_Life.ogg"] = new_life();
    m["Sound/Player_Death.ogg"] = player_death();
    m["Sound/Laugh.ogg"] = laugh();
    m["Sound/End_Level_1.ogg"] = end_level_1();
    m["Sound/End_Level_2.ogg"] = end_level_2();
    m["Sound/Pickup.ogg"] = pickup_appears();
    m["Sound/Tool.ogg"] = tool_appears();
    m["Sound/Eat_Pickup.ogg"] = eat_pickup();
    m["Sound/Type.ogg"] = type_tick();
    m["Sound/Background1.ogg"] = background1();
    m["Sound/Background2.ogg"] = background2();
    m["Sound/Heaven.ogg"] = heaven();
    m["Sound/Anthem.ogg"] = anthem();
    m["Sound/Diamond.ogg"] = diamond();
    m["Sound/Boom.ogg"] = boom();
    m["Sound/Freeze.ogg"] = freeze();
    m["Sound/Precious.ogg"] = precious();
    m["Sound/Camera.ogg"] = camera();
    m["Sound/Teleport.ogg"] = teleport();
    m["Sound/Bullet.ogg"] = bullet();
    m["Sound/Crickets.ogg"] = crickets();
    m["Sound/Menu_Select.ogg"] = menu_select();
    m["Sound/Menu_Enter.ogg"] = menu_enter();
}

} // namespace snd
