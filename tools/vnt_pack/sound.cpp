// The pack's sounds and music: synthesized, levelled and encoded as Ogg Vorbis.
#include "sound.h"

#include "sound_parts.h"

#include <set>

std::map<std::string, std::vector<unsigned char>> make_sounds()
{
    std::map<std::string, snd::Wave> mono;
    std::map<std::string, snd::Stereo> stereo;
    snd::make_effects(mono);
    snd::make_music(stereo);

    // Loudness, by RMS over the whole sound (peaks say little about how loud a sound seems).
    // The effects sit together so that none jumps out and none gets lost; the pill, heard every
    // few steps, and the diamond that stands in for it sit at the soft end. The tool clock ticks
    // twice a second for as long as a tool lasts: heard, but below the effects. The hunting
    // siren plays all through a level, so it stays well under everything. The tunes sit under
    // the effects, level with each other. Nothing comes within 1 dB of full scale.
    const double ceiling = -1.0, effects = -19.0;
    static const std::map<std::string, double> own_level = {
        {"Sound/Pill.ogg", effects - 2.5}, {"Sound/Diamond.ogg", effects - 2.5},
        {"Sound/Type.ogg", -30.0},        {"Sound/Background1.ogg", -28.0},
    };
    static const std::set<std::string> as_made = {"Sound/Background2.ogg", "Sound/Crickets.ogg"};
    for (auto &[path, wave] : mono) {
        if (as_made.count(path)) continue;
        auto own = own_level.find(path);
        snd::level_rms(wave, own != own_level.end() ? own->second : effects, ceiling);
    }
    for (auto &[path, piece] : stereo) snd::level_rms(piece, effects - 5.0, ceiling);

    // The encoder is least exact at the very start and end of a stream, which is where a loop
    // joins itself; a higher quality keeps that join clean. One-shots fade in and out there.
    static const std::set<std::string> loops = {
        "Sound/Background1.ogg", "Sound/Background2.ogg", "Sound/Crickets.ogg", "Sound/Type.ogg",
        "Sound/Title.ogg",       "Sound/High_Score.ogg",
    };
    auto quality = [&](const std::string &path) { return loops.count(path) ? 0.6f : 0.35f; };

    // Each stream gets its own fixed serial, taken from its place in the (sorted) list.
    std::map<std::string, std::vector<unsigned char>> out;
    uint32_t serial = 0x564E5400u; // "VNT"
    for (const auto &[path, wave] : mono) out[path] = snd::encode_ogg(wave, ++serial, quality(path));
    for (const auto &[path, piece] : stereo) out[path] = snd::encode_ogg(piece, ++serial, quality(path));
    return out;
}
