// The game's sound effects, each one built from oscillators, noise and envelopes.
#include "sound_parts.h"

namespace snd {

namespace {

// Heard every eighth step while Chompa eats: short, round and soft so it never tires.
Wave pill()
{
    Wave w(samples(0.075));
    Phase p;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = (double)i / RATE;
        double hz = 520.0 + 380.0 * std::exp(-t / 0.012);
        double ph = p.step(hz);
        double v = 0.8 * osc_tri(ph) + 0.2 * osc_sine(2.0 * ph);
        w[i] = (float)(v * perc(t, 0.002, 0.022));
    }
    finish_one_shot(w, -7.0, 1.0, 8.0);
    return w;
}

// Moving between menu buttons: a light tick.
Wave menu_select()
{
    Wave w(samples(0.06));
    Phase p;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = (double)i / RATE;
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
        double t = (double)i / RATE;
        bool second = t >= 0.055;
        double hz = second ? 1174.7 : 880.0;
        double ph = p.step(hz);
        double tt = second ? t - 0.055 : t;
        double env = perc(tt, 0.002, second ? 0.035 : 0.02);
        w[i] = (float)((0.7 * osc_pulse(ph, p.dt, 0.5) * 0.5 + 0.6 * osc_sine(ph)) * env);
    }
    OnePole lp;
    for (float &x : w) x = lp.lp(x, 5000.0);
    finish_one_shot(w, -4.0, 0.5, 10.0);
    return w;
}

} // namespace

void make_effects(std::map<std::string, Wave> &m)
{
    m["Sound/Pill.ogg"] = pill();
    m["Sound/Menu_Select.ogg"] = menu_select();
    m["Sound/Menu_Enter.ogg"] = menu_enter();
}

} // namespace snd
