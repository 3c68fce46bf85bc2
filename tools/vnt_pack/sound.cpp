// The pack's sounds and music: synthesized, levelled and encoded as Ogg Vorbis.
#include "sound.h"

#include "sound_parts.h"

std::map<std::string, std::vector<unsigned char>> make_sounds()
{
    std::map<std::string, snd::Wave> mono;
    std::map<std::string, snd::Stereo> stereo;
    snd::make_effects(mono);
    snd::make_music(stereo);

    // Each stream gets its own fixed serial, taken from its place in the (sorted) list.
    std::map<std::string, std::vector<unsigned char>> out;
    uint32_t serial = 0x564E5400u; // "VNT"
    for (const auto &[path, wave] : mono) out[path] = snd::encode_ogg(wave, ++serial);
    for (const auto &[path, piece] : stereo) out[path] = snd::encode_ogg(piece, ++serial);
    return out;
}
