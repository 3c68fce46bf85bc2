// The title tune and the high-score tune: a small sequencer playing melody, bass, chords and
// drums. Every note is laid onto the loop with wrap-around, so a note or an echo that rings over
// the end carries on at the start and the tune loops without a seam.
#include "sound_parts.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace snd {

namespace {

double time_of(size_t i) { return (double)i / RATE; }

// ---------------------------------------------------------------- score reading

// "A4", "C#5", "Bb3" -> MIDI note number; -1 for anything else.
int note_number(const std::string &name)
{
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2) return -1;
    char c = (char)std::toupper((unsigned char)name[0]);
    if (c < 'A' || c > 'G') return -1;
    int n = base[c - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++n;
        ++i;
    } else if (name[i] == 'b') {
        --n;
        ++i;
    }
    if (i >= name.size() || !std::isdigit((unsigned char)name[i])) return -1;
    int octave = name[i] - '0';
    return 12 * (octave + 1) + n;
}

// A chord name ("Am", "F", "G7", "E") as its root (octave 2, for the bass) and its tones.
struct Chord {
    int root = 45;
    int third = 4;
    bool seventh = false;
};

Chord chord_of(const std::string &name)
{
    Chord c;
    std::string root = name.substr(0, 1);
    size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) root += name[i++];
    c.root = note_number(root + "2");
    if (c.root < 40) c.root += 12; // keep the bass between E2 and D#3
    if (i < name.size() && name[i] == 'm') {
        c.third = 3;
        ++i;
    }
    c.seventh = i < name.size() && name[i] == '7';
    return c;
}

std::vector<std::string> words(const std::string &s)
{
    std::istringstream in(s);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// A note laid out on the grid: start and length in sixteenth steps.
struct Event {
    int step, length, midi;
};

// Reads one melody line per bar: eighth notes, "-" holds the note before, "." is a rest.
std::vector<Event> read_melody(const std::vector<std::string> &bars)
{
    std::vector<Event> out;
    int step = 0;
    for (const std::string &bar : bars) {
        for (const std::string &w : words(bar)) {
            if (w == "-") {
                if (!out.empty() && out.back().step + out.back().length == step) out.back().length += 2;
            } else if (w != ".") {
                int n = note_number(w);
                if (n >= 0) out.push_back({step, 2, n});
            }
            step += 2;
        }
    }
    return out;
}

// ---------------------------------------------------------------- instruments

// The title's lead: two pulse waves a hair apart, a delayed vibrato, a soft filter.
Wave lead_pulse(double hz, double seconds)
{
    const double release = 0.09;
    Wave w(samples(seconds + release));
    Phase a, b;
    Svf f;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = time_of(i);
        double vib = 1.0 + 0.006 * std::sin(TAU * 5.5 * t) * std::clamp((t - 0.12) / 0.2, 0.0, 1.0);
        double pa = a.step(hz * vib);
        double pb = b.step(hz * vib * 1.003);
        double v = 0.5 * osc_pulse(pa, a.dt, 0.25) + 0.35 * osc_pulse(pb, b.dt, 0.5);
        double env = adsr(t, seconds, 0.006, 0.12, 0.65, release);
        f.run(v, 2200.0 + 2500.0 * env, 0.8);
        w[i] = (float)(f.low * env);
    }
    return w;
}

// The high-score tune's lead: an electric piano (FM) with a gentle tremolo.
Wave lead_piano(double hz, double seconds)
{
    const double release = 0.25;
    Wave w(samples(seconds + release));
    for (size_t i = 0; i < w.size(); ++i) {
        double t = time_of(i);
        double env = adsr(t, seconds, 0.003, 0.5, 0.45, release) * (0.9 + 0.1 * std::sin(TAU * 4.0 * t));
        double index = 1.6 * std::exp(-t / 0.18) + 0.25;
        double mod = index * std::sin(TAU * hz * t);
        double tine = 0.15 * std::sin(TAU * hz * 7.0 * t) * std::exp(-t / 0.02);
        w[i] = (float)(env * (std::sin(TAU * hz * t + mod) + tine));
    }
    return w;
}

// Bass: saw and square through a filter that opens on each note and closes, a rounded pluck.
Wave bass_note(double hz, double seconds, double brightness)
{
    const double release = 0.05;
    Wave w(samples(seconds + release));
    Phase p;
    Svf f;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = time_of(i);
        double ph = p.step(hz);
        double v = 0.6 * osc_saw(ph, p.dt) + 0.4 * osc_pulse(ph, p.dt, 0.5);
        double env = adsr(t, seconds, 0.004, 0.15, 0.7, release);
        f.run(v, hz * (1.5 + brightness * std::exp(-t / 0.07)), 1.3);
        w[i] = (float)(f.low * env + 0.35 * std::sin(TAU * ph) * env);
    }
    return w;
}

// A short chord-tone blip for the arpeggio.
Wave arp_note(double hz, double seconds)
{
    Wave w(samples(seconds + 0.03));
    Phase p;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = time_of(i);
        double ph = p.step(hz);
        w[i] = (float)(osc_pulse(ph, p.dt, 0.125) * perc(t, 0.002, 0.05) * std::min(1.0, (seconds + 0.03 - t) / 0.01));
    }
    OnePole lp;
    for (float &x : w) x = lp.lp(x, 3500.0);
    return w;
}

// A soft sustained chord pad: detuned saws under a dark filter.
Wave pad_note(double hz, double seconds)
{
    const double release = 0.3;
    Wave w(samples(seconds + release));
    Phase a, b;
    b.ph = 0.37;
    Svf f;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = time_of(i);
        double v = osc_saw(a.step(hz * 0.997), a.dt) + osc_saw(b.step(hz * 1.003), b.dt);
        f.run(v, 1200.0, 0.7);
        w[i] = (float)(f.low * adsr(t, seconds, 0.15, 0.3, 0.8, release));
    }
    return w;
}

Wave kick()
{
    Wave w(samples(0.35));
    Phase p;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = time_of(i);
        double ph = p.step(45.0 + 110.0 * std::exp(-t / 0.03));
        w[i] = (float)(osc_sine(ph) * perc(t, 0.001, 0.12) + 0.3 * osc_sine(ph * 3.0) * perc(t, 0.0005, 0.006));
    }
    return w;
}

Wave snare(uint32_t seed)
{
    Wave w(samples(0.25));
    Rng rng(seed);
    Svf f;
    Phase p;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = time_of(i);
        f.run(rng.bipolar(), 2200.0, 0.9);
        double tone = osc_sine(p.step(190.0 - 30.0 * std::min(1.0, t / 0.05))) * perc(t, 0.001, 0.04);
        w[i] = (float)(0.8 * (f.band + 0.3 * f.high) * perc(t, 0.001, 0.07) + 0.6 * tone);
    }
    return w;
}

Wave hat(uint32_t seed, double decay)
{
    Wave w(samples(decay * 6.0));
    Rng rng(seed);
    Svf f;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = time_of(i);
        f.run(rng.bipolar(), 8000.0, 0.8);
        w[i] = (float)(f.high * perc(t, 0.0005, decay));
    }
    return w;
}

// ---------------------------------------------------------------- the sequencer

// The loop being written: a few mono buses, mixed to stereo at the end.
struct Track {
    Wave lead, arp, bass, pad, drums_l, drums_r;
    explicit Track(size_t n) : lead(n, 0.0f), arp(n, 0.0f), bass(n, 0.0f), pad(n, 0.0f), drums_l(n, 0.0f), drums_r(n, 0.0f) {}
};

struct Song {
    double bpm;
    std::vector<std::string> chords; // one word per half bar, "" repeats the chord before
    std::vector<std::string> melody; // one line of eighths per bar
    std::vector<std::string> drums;  // pattern name per bar: "main", "fill", "light", "break"
    Wave (*lead)(double, double);
    float lead_gain, arp_gain, pad_gain, bass_gain, drum_gain;
    uint32_t seed;
};

// Drum lanes in sixteenths: kick, snare, closed hat, open hat. Upper case is an accent.
struct Pattern {
    const char *kick, *snare, *hat, *open;
};

Pattern pattern_of(const std::string &name)
{
    if (name == "fill")
        return {"X.....x.x.x.....", "....X.......XxXX", "x.x.x.x.x.x.....", "................"};
    if (name == "light")
        return {"X.........x.....", "....X.......X...", "..x...x...x...x.", "................"};
    if (name == "break")
        return {"X...............", "............x.xX", "x.x.x.x.x.x.x.x.", "..............x."};
    return {"X.....x.X.......", "....X.......X...", "x.X.x.X.x.X.x.X.", "..............x."};
}

Stereo render(const Song &song, int bars)
{
    const long step = std::lround(RATE * 60.0 / song.bpm / 4.0); // one sixteenth, in samples
    const long length = step * 16 * bars;
    Track tr((size_t)length);
    const double step_s = (double)step / RATE;

    // chords, half a bar each
    std::vector<Chord> chord((size_t)bars * 2);
    std::string last = "Am";
    for (size_t i = 0; i < chord.size(); ++i) {
        if (i < song.chords.size() && !song.chords[i].empty()) last = song.chords[i];
        chord[i] = chord_of(last);
    }

    // melody
    for (const Event &e : read_melody(song.melody)) {
        Wave n = song.lead(midi_hz(e.midi), e.length * step_s * 0.92);
        mix_wrap(tr.lead, n, e.step * step, 1.0f);
    }

    // bass: root and octave in a driving eighth pattern, the fifth before the change
    const int bass_line[8] = {0, 0, 12, 0, 0, 12, 7, 12};
    for (int half = 0; half < bars * 2; ++half) {
        const Chord &c = chord[(size_t)half];
        for (int k = 0; k < 4; ++k) {
            int off = bass_line[(half % 2) * 4 + k];
            Wave n = bass_note(midi_hz(c.root + off), step_s * 1.6, k == 0 ? 8.0 : 5.0);
            mix_wrap(tr.bass, n, (long)(half * 8 + k * 2) * step, k == 0 ? 1.0f : 0.8f);
        }
    }

    // arpeggio in sixteenths over the chord, two octaves up, and a pad holding it
    for (int half = 0; half < bars * 2; ++half) {
        const Chord &c = chord[(size_t)half];
        const int tones[4] = {0, c.third, 7, c.seventh ? 10 : 12};
        const int order[8] = {0, 1, 2, 3, 2, 1, 0, 2};
        for (int k = 0; k < 8; ++k) {
            int midi = c.root + 24 + tones[order[k]];
            Wave n = arp_note(midi_hz(midi), step_s * 0.7);
            mix_wrap(tr.arp, n, (long)(half * 8 + k) * step, k % 2 ? 0.7f : 1.0f);
        }
        for (int k = 0; k < 3; ++k) {
            Wave n = pad_note(midi_hz(c.root + 12 + tones[k]), 8 * step_s * 0.95);
            mix_wrap(tr.pad, n, (long)half * 8 * step, 1.0f);
        }
    }

    // drums
    const Wave bd = kick();
    const Wave sd[2] = {snare(song.seed + 1), snare(song.seed + 2)};
    const Wave hh[2] = {hat(song.seed + 3, 0.018), hat(song.seed + 4, 0.02)};
    const Wave oh = hat(song.seed + 5, 0.09);
    for (int bar = 0; bar < bars; ++bar) {
        Pattern p = pattern_of((size_t)bar < song.drums.size() ? song.drums[(size_t)bar] : "main");
        for (int s = 0; s < 16; ++s) {
            long at = (long)(bar * 16 + s) * step;
            auto hit = [&](const char *lane, const Wave &w, float gain, float pan) {
                char c = lane[s];
                if (c == '.') return;
                float g = gain * (std::isupper((unsigned char)c) ? 1.0f : 0.65f);
                mix_wrap(tr.drums_l, w, at, g * (1.0f - pan));
                mix_wrap(tr.drums_r, w, at, g * (1.0f + pan));
            };
            hit(p.kick, bd, 1.0f, 0.0f);
            hit(p.snare, sd[s % 2], 0.55f, 0.05f);
            hit(p.hat, hh[s % 2], 0.22f, 0.3f);
            hit(p.open, oh, 0.18f, 0.3f);
        }
    }

    // a room around the melody and the arpeggio
    Wave send((size_t)length);
    for (size_t i = 0; i < send.size(); ++i) send[i] = tr.lead[i] * song.lead_gain + 0.5f * tr.arp[i] * song.arp_gain;
    Wave room = send;
    reverb_loop(room, 1.0, 0.5);
    for (size_t i = 0; i < room.size(); ++i) room[i] -= send[i]; // keep only the echoes

    // the melody answers itself a dotted eighth later on the right, and again on the left
    const long echo = 3 * step;
    auto lead_at = [&](long i) { return tr.lead[(size_t)(((i % length) + length) % length)]; };

    // bass and drums stay in the middle; the melody leans left, the arpeggio right
    Stereo out;
    out.l.assign((size_t)length, 0.0f);
    out.r.assign((size_t)length, 0.0f);
    for (size_t i = 0; i < (size_t)length; ++i) {
        float mid = tr.bass[i] * song.bass_gain + tr.pad[i] * song.pad_gain;
        float lead = tr.lead[i] * song.lead_gain;
        float echo_r = 0.28f * lead_at((long)i - echo) * song.lead_gain;
        float echo_l = 0.12f * lead_at((long)i - 2 * echo) * song.lead_gain;
        float arp = tr.arp[i] * song.arp_gain;
        out.l[i] = mid + 0.62f * lead + 0.38f * arp + tr.drums_l[i] * song.drum_gain + 0.12f * room[i] + echo_l;
        out.r[i] = mid + 0.38f * lead + 0.62f * arp + tr.drums_r[i] * song.drum_gain + 0.12f * room[(i + 331) % room.size()] + echo_r;
    }
    // round off the loudest drum hits so the tune can sit louder without clipping
    normalise(out, 3.0);
    for (float &x : out.l) x = std::tanh(x);
    for (float &x : out.r) x = std::tanh(x);
    finish_loop(out, -1.5);
    return out;
}

// ---------------------------------------------------------------- the tunes

// The title tune in A minor: a driving chiptune, 16 bars at 120 beats a minute (32 s).
Stereo title()
{
    Song s;
    s.bpm = 120.0;
    s.chords = {"Am", "", "F", "", "C", "", "G", "",  "Am", "", "F",  "", "G",  "", "E", "",
                "F",  "", "G", "", "Em", "", "Am", "", "Dm", "", "Am", "", "F", "E", "E7", ""};
    s.melody = {
        "A4 - C5 E5 A5 - G5 E5", // Am
        "F5 - E5 C5 A4 - C5 -",  // F
        "G4 C5 E5 G5 - E5 D5 C5", // C
        "D5 - - B4 G4 - B4 D5",  // G
        "A4 - C5 E5 A5 - G5 E5", // Am
        "F5 - A5 - G5 F5 E5 D5", // F
        "D5 - G5 - F5 E5 D5 B4", // G
        "G#4 - B4 - E5 - - .",   // E
        "C5 - F5 - A5 - G5 F5",  // F
        "B4 - D5 - G5 - F5 D5",  // G
        "E5 - G5 - B5 - A5 G5",  // Em
        "A5 - - - E5 - C5 -",    // Am
        "D5 - F5 - A5 - F5 D5",  // Dm
        "C5 - E5 - A5 - E5 C5",  // Am
        "F5 - A5 F5 E5 - D5 B4", // F E
        "G#4 - B4 - E5 - D5 B4", // E7, back to the top
    };
    s.drums = {"main", "main", "main", "main", "main", "main", "main", "fill",
               "light", "light", "light", "break", "main", "main", "main", "fill"};
    s.lead = lead_pulse;
    s.lead_gain = 0.4f;
    s.arp_gain = 0.15f;
    s.pad_gain = 0.06f;
    s.bass_gain = 0.6f;
    s.drum_gain = 0.8f;
    s.seed = 0x717E;
    return render(s, 16);
}

// The Hall of Fame tune in C major: brighter and calmer, an electric piano over a light beat.
Stereo high_score()
{
    Song s;
    s.bpm = 104.0;
    s.chords = {"C", "", "Am", "", "F", "", "G",  "",  "C", "", "Am", "", "Dm", "G", "C", "",
                "F", "", "G",  "", "Em", "", "Am", "", "F", "", "G",  "", "C",  "", "G7", ""};
    s.melody = {
        "G4 - C5 - E5 - G5 -",   // C
        "A5 - G5 - E5 - C5 -",   // Am
        "F5 - A5 - C6 - A5 F5",  // F
        "G5 - - - D5 - B4 -",    // G
        "C5 - E5 - G5 - C6 -",   // C
        "B5 - A5 - E5 - A5 -",   // Am
        "F5 - A5 - G5 F5 D5 B4", // Dm G
        "C5 - - - . . G4 -",     // C
        "A4 - C5 - F5 - A5 -",   // F
        "G5 - F5 - D5 - B4 -",   // G
        "E5 - G5 - B5 - G5 E5",  // Em
        "A5 - - - C6 - A5 -",    // Am
        "A5 - C6 - A5 - F5 -",   // F
        "B5 - D6 - B5 - G5 -",   // G
        "C6 - G5 - E5 - C5 -",   // C
        "D5 - F5 - B5 - G5 -",   // G7, back to the top
    };
    s.drums = {"light", "light", "light", "light", "main", "main", "main", "fill",
               "light", "light", "light", "light", "main", "main", "main", "fill"};
    s.lead = lead_piano;
    s.lead_gain = 0.5f;
    s.arp_gain = 0.12f;
    s.pad_gain = 0.06f;
    s.bass_gain = 0.55f;
    s.drum_gain = 0.6f;
    s.seed = 0x415C;
    return render(s, 16);
}

} // namespace

void make_music(std::map<std::string, Stereo> &m)
{
    m["Sound/Title.ogg"] = title();
    m["Sound/High_Score.ogg"] = high_score();
}

} // namespace snd
