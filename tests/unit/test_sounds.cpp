// Every sound and tune of the built data pack: it decodes, it fits the moment it is played in,
// it does not clip, one-shots start and stop quietly, and loops join their end to their start.
#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_physfs.h>
#include <physfs.h>

#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

enum Kind { ONE_SHOT, LOOP };

struct Expect {
    const char *path;
    Kind kind;
    double min_seconds, max_seconds;
    const char *why;
};

// The lengths follow from where each sound plays.
const Expect sounds[] = {
    {"Sound/Pill.ogg", ONE_SHOT, 0.03, 0.13, "a pill every 8 steps at 60 steps a second: done before the next"},
    {"Sound/Power_Pill.ogg", ONE_SHOT, 0.1, 1.5, ""},
    {"Sound/Eat_Ghost1.ogg", ONE_SHOT, 0.1, 1.0, "ghosts can be eaten in quick succession"},
    {"Sound/Eat_Ghost2.ogg", ONE_SHOT, 0.1, 1.0, "ghosts can be eaten in quick succession"},
    {"Sound/Eat_Ghost3.ogg", ONE_SHOT, 0.1, 1.0, "ghosts can be eaten in quick succession"},
    {"Sound/New_Life.ogg", ONE_SHOT, 0.3, 3.0, ""},
    {"Sound/Player_Death.ogg", ONE_SHOT, 1.0, 3.6, "the death animation lasts 1.68 s, then 2 s rest"},
    {"Sound/Laugh.ogg", ONE_SHOT, 0.5, 6.0, ""},
    {"Sound/End_Level_1.ogg", ONE_SHOT, 0.05, 0.6, "played three times, 0.6 s apart"},
    {"Sound/End_Level_2.ogg", ONE_SHOT, 0.3, 4.0, ""},
    {"Sound/Pickup.ogg", ONE_SHOT, 0.1, 2.0, ""},
    {"Sound/Tool.ogg", ONE_SHOT, 0.1, 2.0, ""},
    {"Sound/Eat_Pickup.ogg", ONE_SHOT, 0.05, 1.0, ""},
    {"Sound/Type.ogg", LOOP, 0.1, 1.0, "a key click that also loops as the tool clock"},
    {"Sound/Background1.ogg", LOOP, 0.5, 10.0, "loops through play"},
    {"Sound/Background2.ogg", LOOP, 0.5, 10.0, "loops while ghosts are scared"},
    {"Sound/Heaven.ogg", ONE_SHOT, 0.3, 5.0, ""},
    {"Sound/Anthem.ogg", ONE_SHOT, 0.5, 6.0, ""},
    {"Sound/Diamond.ogg", ONE_SHOT, 0.03, 0.2, "replaces the pill sound while a diamond is in force"},
    {"Sound/Boom.ogg", ONE_SHOT, 0.3, 4.0, ""},
    {"Sound/Freeze.ogg", ONE_SHOT, 0.3, 4.0, ""},
    {"Sound/Precious.ogg", ONE_SHOT, 0.3, 5.0, ""},
    {"Sound/Camera.ogg", ONE_SHOT, 0.05, 1.0, ""},
    {"Sound/Teleport.ogg", ONE_SHOT, 0.1, 1.5, ""},
    {"Sound/Title.ogg", LOOP, 30.0, 180.0, "the title music"},
    {"Sound/Bullet.ogg", ONE_SHOT, 0.05, 0.6, "the gun refires as soon as the bullet is gone"},
    {"Sound/High_Score.ogg", LOOP, 15.0, 180.0, "the Hall of Fame music"},
    {"Sound/Crickets.ogg", LOOP, 2.0, 60.0, "loops under the intro picture"},
    {"Sound/Menu_Select.ogg", ONE_SHOT, 0.02, 0.3, "moving between buttons"},
    {"Sound/Menu_Enter.ogg", ONE_SHOT, 0.02, 0.5, "pressing a button"},
};

// One channel of a decoded sample, as floats in [-1, 1].
using Channel = std::vector<float>;

struct Decoded {
    unsigned frequency = 0;
    std::vector<Channel> channels;
};

class PackSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(al_init());
        // loading a sample needs the audio system; ALSOFT_DRIVERS=null gives a silent device
        setenv("ALSOFT_DRIVERS", "null", 0);
        ASSERT_TRUE(al_install_audio());
        ASSERT_TRUE(al_init_acodec_addon());
        const char *run = std::getenv("VANTOR_RUN_DIR");
        ASSERT_NE(run, nullptr) << "VANTOR_RUN_DIR is not set";
        std::string pack = std::string(run) + "/Vantor.pak";
        ASSERT_NE(PHYSFS_init(nullptr), 0);
        ASSERT_NE(PHYSFS_mount(pack.c_str(), "/", 1), 0) << "cannot mount " << pack;
        al_set_physfs_file_interface();
    }
    static void TearDownTestSuite()
    {
        al_set_standard_file_interface();
        PHYSFS_deinit();
        al_uninstall_audio();
    }

    static bool decode(const char *path, Decoded &out)
    {
        ALLEGRO_SAMPLE *s = al_load_sample(path);
        if (!s) return false;
        out.frequency = al_get_sample_frequency(s);
        unsigned frames = al_get_sample_length(s);
        int chans = (int)al_get_channel_count(al_get_sample_channels(s));
        ALLEGRO_AUDIO_DEPTH depth = al_get_sample_depth(s);
        out.channels.assign((size_t)chans, Channel(frames));
        const void *data = al_get_sample_data(s);
        for (unsigned i = 0; i < frames; ++i) {
            for (int c = 0; c < chans; ++c) {
                size_t k = (size_t)i * (size_t)chans + (size_t)c;
                float v = 0.0f;
                if (depth == ALLEGRO_AUDIO_DEPTH_INT16) v = ((const int16_t *)data)[k] / 32768.0f;
                else if (depth == ALLEGRO_AUDIO_DEPTH_FLOAT32) v = ((const float *)data)[k];
                else ADD_FAILURE() << path << ": unexpected sample depth " << depth;
                out.channels[(size_t)c][i] = v;
            }
        }
        al_destroy_sample(s);
        return true;
    }
};

float peak(const Channel &x)
{
    float p = 0.0f;
    for (float v : x) p = std::max(p, std::fabs(v));
    return p;
}

// Looks for a click where a loop joins its end to its start. Every sample is predicted from the
// 16 before it (linear prediction fitted to the whole loop, reading round the join); what the
// prediction misses is the surprise in the sound. A loop cut off mid-wave, or one whose end
// lands on the wrong part of a wave, surprises most right at the join. A good loop's join
// surprises no more than the notes and drum hits inside it do, or at least stays far below the
// loop's own level (the encoder's slight noise there is inaudible).
void expect_seamless(const char *path, int c, const Channel &x)
{
    const long n = (long)x.size();
    const int order = 16, window = 16;
    ASSERT_GT(n, 20L * window);
    auto at = [&](long i) { return (double)x[(size_t)(i < 0 ? i + n : i)]; }; // i >= -n

    std::vector<double> r(order + 1, 0.0);
    for (int k = 0; k <= order; ++k) {
        double sum = 0.0;
        for (long i = 0; i < k; ++i) sum += at(i) * at(i - k);
        for (long i = k; i < n; ++i) sum += (double)x[(size_t)i] * x[(size_t)(i - k)];
        r[(size_t)k] = sum;
    }
    ASSERT_GT(r[0], 0.0) << path << " is silent";
    // Levinson-Durbin: the predictor a[1..order] from the autocorrelation
    std::vector<double> a(order + 1, 0.0), prev;
    a[0] = 1.0;
    double err = r[0] * (1.0 + 1e-9);
    for (int i = 1; i <= order; ++i) {
        double acc = r[(size_t)i];
        for (int j = 1; j < i; ++j) acc += a[(size_t)j] * r[(size_t)(i - j)];
        double k = -acc / err;
        prev = a;
        for (int j = 1; j < i; ++j) a[(size_t)j] = prev[(size_t)j] + k * prev[(size_t)(i - j)];
        a[(size_t)i] = k;
        err *= 1.0 - k * k;
    }
    // squared prediction error of every sample, the first ones predicted across the join
    std::vector<double> miss((size_t)n);
    for (long i = 0; i < n; ++i) {
        double v = x[(size_t)i];
        for (int k = 1; k <= order; ++k) v += a[(size_t)k] * (i >= k ? (double)x[(size_t)(i - k)] : at(i - k));
        miss[(size_t)i] = v * v;
    }
    auto surprise = [&](long start) {
        double e = 0.0;
        for (long i = start; i < start + window; ++i) e += miss[(size_t)(i < 0 ? i + n : i)];
        return e;
    };
    const double join = std::max(surprise(-window / 2), surprise(0));
    double inside = 0.0;
    for (long s = 4 * window; s + 5 * window < n; s += window / 2) inside = std::max(inside, surprise(s));
    const double level = r[0] / (double)n * window; // the loop's own energy in a window
    EXPECT_LE(join, std::max(4.0 * inside, 1e-3 * level))
        << path << " channel " << c << ": the loop clicks where its end meets its start (surprise " << join
        << " at the join, at most " << inside << " inside, loop level " << level << ")";
}

TEST_F(PackSounds, EveryPathDecodesWithItsLengthLevelAndEnds)
{
    for (const Expect &e : sounds) {
        SCOPED_TRACE(e.path);
        Decoded d;
        ASSERT_TRUE(decode(e.path, d)) << e.path << " is missing or does not decode";
        ASSERT_FALSE(d.channels.empty());
        EXPECT_EQ(d.frequency, 44100u);
        const Channel &first = d.channels[0];
        double seconds = (double)first.size() / d.frequency;
        EXPECT_GE(seconds, e.min_seconds) << e.why;
        EXPECT_LE(seconds, e.max_seconds) << e.why;

        for (size_t c = 0; c < d.channels.size(); ++c) {
            const Channel &x = d.channels[c];
            float p = peak(x);
            // full scale is 32767/32768: anything reaching it was clipped
            EXPECT_LT(p, 0.995f) << "channel " << c << " reaches full scale";
            EXPECT_GT(p, 0.03f) << "channel " << c << " is all but silent";
            if (x.empty()) continue;
            if (e.kind == ONE_SHOT) {
                // faded in and out: playing it never starts or stops with a click
                EXPECT_LT(std::fabs(x.front()), 0.05f) << "starts with a jump";
                EXPECT_LT(std::fabs(x.back()), 0.01f) << "stops with a jump";
            } else {
                expect_seamless(e.path, (int)c, x);
            }
        }
    }
}

// Loudness as RMS over the whole sound, all channels together, in dB of full scale.
double rms_db(const Decoded &d)
{
    double s = 0.0;
    size_t n = 0;
    for (const Channel &x : d.channels) {
        for (float v : x) s += (double)v * v;
        n += x.size();
    }
    return 10.0 * std::log10(s / (double)std::max<size_t>(n, 1) + 1e-20);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
}

// The loudest momentary loudness (EBU R128) of a decoded sound, measured as the pack tool levels it.
double momentary_lufs(const Decoded &d)
{
    const size_t frames = d.channels[0].size(), chans = d.channels.size();
    std::vector<float> both(frames * chans);
    for (size_t i = 0; i < frames; ++i)
        for (size_t c = 0; c < chans; ++c) both[i * chans + c] = d.channels[c][i];
    return loudest_momentary_lufs(both.data(), frames, (unsigned)chans, d.frequency);
}

// Levelled as ears hear it, by the loudest momentary loudness: every effect within 3 LU of the
// median effect, so that none jumps out and none is lost; the two tunes 4 to 8 LU under the
// effects; the tool clock, which plays at half the effects' gain (6 dB under), still no more than
// 12 LU under them, and never over them. Prints the table.
TEST_F(PackSounds, EffectsAndTunesAreLevelledByLoudness)
{
    std::vector<double> effects;
    std::vector<std::pair<std::string, double>> table;
    for (const Expect &e : sounds) {
        Decoded d;
        ASSERT_TRUE(decode(e.path, d)) << e.path;
        const double l = momentary_lufs(d);
        ASSERT_TRUE(std::isfinite(l)) << e.path << " cannot be measured";
        table.push_back({e.path, l});
        if (e.kind == ONE_SHOT) effects.push_back(l);
    }
    ASSERT_GT(effects.size(), 20u);
    const double typical = median(effects);
    std::printf("%-24s %8s %8s\n", "sound", "LUFS", "LU");
    for (const auto &[path, l] : table) std::printf("%-24s %8.1f %+8.1f\n", path.c_str() + 6, l, l - typical);
    std::printf("%-24s %8.1f\n", "median of the effects", typical);

    for (size_t i = 0; i < table.size(); ++i) {
        const auto &[path, l] = table[i];
        if (sounds[i].kind == ONE_SHOT) {
            EXPECT_NEAR(l, typical, 3.0) << path << " against the median effect";
        } else if (path == "Sound/Title.ogg" || path == "Sound/High_Score.ogg") {
            EXPECT_GE(l, typical - 8.0) << path << " is lost under the effects";
            EXPECT_LE(l, typical - 4.0) << path << " does not sit under the effects";
        } else if (path == "Sound/Type.ogg") {
            const double half_gain = 20.0 * std::log10(0.5);
            EXPECT_GE(l + half_gain, typical - 12.0) << "the tool clock's tick is hard to hear";
            EXPECT_LE(l, typical) << "the tick is louder than the effects";
        }
    }
}

// The siren under normal play is heard for as long as a level lasts: softer than the effects by
// far, and moving: no second of it comes back unchanged within the loop, which is long enough not
// to be learnt by heart.
TEST_F(PackSounds, TheHuntingSirenIsSoftAndNeverRepeatsWithinItsLoop)
{
    Decoded siren;
    ASSERT_TRUE(decode("Sound/Background1.ogg", siren));
    const Channel &x = siren.channels[0];
    EXPECT_GE(x.size(), 6u * 44100u) << "a short loop repeats too often";
    Decoded pill;
    ASSERT_TRUE(decode("Sound/Power_Pill.ogg", pill));
    EXPECT_LE(rms_db(siren), rms_db(pill) - 8.0);
    // normalised correlation of the first second with each later second, at every shift of up
    // to half a second: a loop of a repeating phrase would find its first second again
    const size_t sec = 44100;
    double best = 0.0;
    for (size_t start = sec / 2; start + sec <= x.size(); start += 441) {
        double xy = 0.0, xx = 0.0, yy = 0.0;
        for (size_t i = 0; i < sec; i += 3) {
            xy += (double)x[i] * x[start + i];
            xx += (double)x[i] * x[i];
            yy += (double)x[start + i] * x[start + i];
        }
        best = std::max(best, xy / std::sqrt(xx * yy + 1e-30));
    }
    EXPECT_LT(best, 0.9) << "the siren's first second comes back within its loop";
}

// A loop's join is no bigger a step than the steps inside it: the sample after the join follows
// the last one as closely as 99 in 100 samples follow theirs.
TEST_F(PackSounds, LoopsStepAcrossTheirJoinLikeInsideThem)
{
    for (const Expect &e : sounds) {
        if (e.kind != LOOP) continue;
        Decoded d;
        ASSERT_TRUE(decode(e.path, d)) << e.path;
        for (size_t c = 0; c < d.channels.size(); ++c) {
            const Channel &x = d.channels[c];
            std::vector<float> steps;
            for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
            std::sort(steps.begin(), steps.end());
            const float typical = steps[steps.size() * 99 / 100];
            EXPECT_LE(std::fabs(x.front() - x.back()), std::max(typical, 1e-4f))
                << e.path << " channel " << c << " steps across its join";
        }
    }
}

TEST_F(PackSounds, RepeatedSoundsStayBelowTheEventsTheyAccompany)
{
    auto loudness = [](const char *path) {
        Decoded d;
        return decode(path, d) ? momentary_lufs(d) : -200.0;
    };
    // pills and the background loops go on all through a level; the rare events must stand out
    const double pill = loudness("Sound/Pill.ogg");
    const double back1 = loudness("Sound/Background1.ogg");
    const double back2 = loudness("Sound/Background2.ogg");
    for (const char *event : {"Sound/Power_Pill.ogg", "Sound/Eat_Ghost1.ogg", "Sound/Eat_Ghost2.ogg",
                              "Sound/Eat_Ghost3.ogg", "Sound/New_Life.ogg", "Sound/Player_Death.ogg",
                              "Sound/Boom.ogg", "Sound/Eat_Pickup.ogg"}) {
        double l = loudness(event);
        EXPECT_GT(l, pill) << event << " is quieter than a pill";
        EXPECT_GT(l, std::max(back1, back2) + 3.0) << event << " would drown in the background loop";
    }
    EXPECT_GT(pill, std::max(back1, back2)) << "pills would drown in the background loop";
}

} // namespace
