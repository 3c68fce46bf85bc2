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
