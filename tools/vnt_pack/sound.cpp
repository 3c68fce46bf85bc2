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

    // Loudness as ears hear it: the loudest momentary loudness (EBU R128, loudness.h), so that a
    // long sound is not made louder at its height than a short one. The effects sit together,
    // none jumping out and none lost; the pill, heard every few steps, and the diamond that
    // stands in for it sit a little under the rest. The tool clock ticks twice a second for as
    // long as a tool lasts, at half the effects' gain: heard, but under them. The hunting siren
    // plays all through a level, so it stays well under everything, and the loop of scared
    // ghosts under the events it goes with. The tunes sit under the effects, level with each
    // other, and the crickets of the intro picture with them. Nothing comes within 1 dB of full
    // scale.
    const double ceiling = -1.0, effects = -18.0, tunes = effects - 6.0;
    static const std::map<std::string, double> own_level = {
        {"Sound/Pill.ogg", effects - 1.5},        {"Sound/Diamond.ogg", effects - 1.5},
        {"Sound/Type.ogg", effects - 4.0},        {"Sound/Background1.ogg", effects - 9.0},
        {"Sound/Background2.ogg", effects - 7.0}, {"Sound/Crickets.ogg", tunes},
    };
    for (auto &[path, wave] : mono) {
        auto own = own_level.find(path);
        snd::level_loudness(wave, own != own_level.end() ? own->second : effects, ceiling);
    }
    for (auto &[path, piece] : stereo) snd::level_loudness(piece, tunes, ceiling);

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
