// Levels, fades, loops and reverb shared by every sound of the pack.
#include "sound_synth.h"

#include <algorithm>

#include "loudness.h"

namespace snd {

float peak_of(const Wave &w)
{
    float p = 0.0f;
    for (float x : w) p = std::max(p, std::fabs(x));
    return p;
}

double rms_of(const Wave &w)
{
    if (w.empty()) return 0.0;
    double s = 0.0;
    for (float x : w) s += (double)x * x;
    return std::sqrt(s / (double)w.size());
}

void normalise(Wave &w, double peak_db)
{
    float p = peak_of(w);
    if (p <= 0.0f) return;
    float g = db(peak_db) / p;
    for (float &x : w) x *= g;
}

void normalise(Stereo &s, double peak_db)
{
    float p = std::max(peak_of(s.l), peak_of(s.r));
    if (p <= 0.0f) return;
    float g = db(peak_db) / p;
    for (float &x : s.l) x *= g;
    for (float &x : s.r) x *= g;
}

double loudness_of(const Wave &w)
{
    return loudest_momentary_lufs(w.data(), w.size(), 1, RATE);
}

double loudness_of(const Stereo &s)
{
    std::vector<float> both(s.l.size() * 2);
    for (size_t i = 0; i < s.l.size(); ++i) {
        both[2 * i] = s.l[i];
        both[2 * i + 1] = s.r[i];
    }
    return loudest_momentary_lufs(both.data(), s.l.size(), 2, RATE);
}

namespace {

// The gain, in whole hundredths of a decibel, that brings loudness `now` to `lufs` without taking
// the peak `peak` past `ceiling_db`; 0 dB for a silent sound.
float gain_to(double now, float peak, double lufs, double ceiling_db)
{
    if (!std::isfinite(now) || peak <= 0.0f) return 1.0f;
    const double want = std::min(lufs - now, ceiling_db - 20.0 * std::log10((double)peak));
    return db(std::floor(want * 100.0) / 100.0);
}

} // namespace

void level_loudness(Wave &w, double lufs, double ceiling_db)
{
    const float g = gain_to(loudness_of(w), peak_of(w), lufs, ceiling_db);
    for (float &x : w) x *= g;
}

void level_loudness(Stereo &s, double lufs, double ceiling_db)
{
    const float g = gain_to(loudness_of(s), std::max(peak_of(s.l), peak_of(s.r)), lufs, ceiling_db);
    for (float &x : s.l) x *= g;
    for (float &x : s.r) x *= g;
}

void finish_one_shot(Wave &w, double peak_db, double fade_in_ms, double fade_out_ms)
{
    if (w.empty()) return;
    // a slow high-pass takes out any offset left by asymmetric shapes
    OnePole dc;
    for (float &x : w) x = dc.hp(x, 15.0);

    // cut the tail once it has fallen 66 dB below the peak: nobody hears it, and it only
    // keeps a voice busy
    float p = peak_of(w);
    size_t end = w.size();
    while (end > 0 && std::fabs(w[end - 1]) < p * 0.0005f) --end;
    end = std::min(w.size(), end + (size_t)samples(0.005));
    w.resize(end);

    size_t fin = std::min(w.size(), (size_t)samples(fade_in_ms / 1000.0));
    for (size_t i = 0; i < fin; ++i) w[i] *= (float)i / (float)fin;
    size_t fout = std::min(w.size(), (size_t)samples(fade_out_ms / 1000.0));
    for (size_t i = 0; i < fout; ++i) {
        double k = (double)i / (double)fout; // 0 at the very end
        w[w.size() - 1 - i] *= (float)(k * k);
    }
    normalise(w, peak_db);
}

static void remove_mean(Wave &w)
{
    if (w.empty()) return;
    double m = 0.0;
    for (float x : w) m += x;
    m /= (double)w.size();
    for (float &x : w) x -= (float)m;
}

// A loop is also played from its start, straight out of silence, each time the game starts it:
// turning it so that it begins where the wave is near zero and moving slowly keeps that start
// from clicking. Turning a periodic wave leaves its join as clean as before. `reach` bounds the
// turn (music then begins at most 45 ms off its downbeat).
static void start_near_zero(Wave &l, Wave *r, long reach)
{
    const long n = (long)l.size();
    if (n < 2) return;
    reach = std::min(reach, n / 2);
    auto at = [&](const Wave &w, long i) { return w[(size_t)(((i % n) + n) % n)]; };
    auto roughness = [&](const Wave &w, long k) { return std::fabs(at(w, k)) + 2.0f * std::fabs(at(w, k) - at(w, k - 1)); };
    long best = 0;
    float best_score = 1e30f;
    for (long k = -reach; k <= reach; ++k) {
        float score = roughness(l, k) + (r ? roughness(*r, k) : 0.0f);
        if (score < best_score) {
            best_score = score;
            best = k;
        }
    }
    long shift = ((best % n) + n) % n;
    std::rotate(l.begin(), l.begin() + shift, l.end());
    if (r) std::rotate(r->begin(), r->begin() + shift, r->end());
}

void finish_loop(Wave &w, double peak_db)
{
    remove_mean(w);
    start_near_zero(w, nullptr, (long)w.size());
    normalise(w, peak_db);
}

void finish_loop(Stereo &s, double peak_db)
{
    remove_mean(s.l);
    remove_mean(s.r);
    start_near_zero(s.l, &s.r, 2000);
    normalise(s, peak_db);
}

namespace {

// Comb and all-pass sections of a small Schroeder room.
struct Comb {
    std::vector<float> buf;
    size_t pos = 0;
    float store = 0.0f;
    float run(float x, float feedback, float damp)
    {
        float y = buf[pos];
        store = y * (1.0f - damp) + store * damp;
        buf[pos] = x + store * feedback;
        if (++pos == buf.size()) pos = 0;
        return y;
    }
};

struct Allpass {
    std::vector<float> buf;
    size_t pos = 0;
    float run(float x)
    {
        float b = buf[pos];
        float y = b - x;
        buf[pos] = x + b * 0.5f;
        if (++pos == buf.size()) pos = 0;
        return y;
    }
};

struct Room {
    Comb comb[4];
    Allpass ap[2];
    float feedback, damp;
    explicit Room(double room)
    {
        static const int comb_len[4] = {1557, 1617, 1491, 1422};
        static const int ap_len[2] = {556, 225};
        for (int i = 0; i < 4; ++i) comb[i].buf.assign((size_t)comb_len[i], 0.0f);
        for (int i = 0; i < 2; ++i) ap[i].buf.assign((size_t)ap_len[i], 0.0f);
        feedback = (float)(0.70 + 0.28 * room);
        damp = 0.35f;
    }
    float run(float x)
    {
        float in = x * 0.25f;
        float y = 0.0f;
        for (auto &c : comb) y += c.run(in, feedback, damp);
        for (auto &a : ap) y = a.run(y);
        return y;
    }
};

} // namespace

Wave reverb(const Wave &dry, double mix_level, double room, double tail)
{
    Wave out(dry.size() + (size_t)samples(tail), 0.0f);
    Room r(room);
    for (size_t i = 0; i < out.size(); ++i) {
        float x = i < dry.size() ? dry[i] : 0.0f;
        out[i] = x + (float)mix_level * r.run(x);
    }
    return out;
}

void reverb_loop(Wave &w, double mix_level, double room)
{
    if (w.empty()) return;
    Room r(room);
    // enough passes for the echoes to settle (a few seconds), the last pass is kept
    int passes = 2 + (int)(4.0 * RATE / (double)w.size());
    Wave wet(w.size());
    for (int p = 0; p < passes; ++p)
        for (size_t i = 0; i < w.size(); ++i) wet[i] = r.run(w[i]);
    for (size_t i = 0; i < w.size(); ++i) w[i] += (float)mix_level * wet[i];
}

void lowpass_loop(Wave &w, double hz)
{
    OnePole f;
    int passes = 2 + (int)(RATE / (double)std::max<size_t>(1, w.size()));
    Wave out(w.size());
    for (int p = 0; p < passes; ++p)
        for (size_t i = 0; i < w.size(); ++i) out[i] = f.lp(w[i], hz);
    w = out;
}

void highpass_loop(Wave &w, double hz)
{
    OnePole f;
    int passes = 2 + (int)(RATE / (double)std::max<size_t>(1, w.size()));
    Wave out(w.size());
    for (int p = 0; p < passes; ++p)
        for (size_t i = 0; i < w.size(); ++i) out[i] = f.hp(w[i], hz);
    w = out;
}

} // namespace snd
