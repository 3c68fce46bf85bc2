// The pieces that make_sounds() puts together: the encoder, the effects and the music.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sound_synth.h"

namespace snd {

using Bytes = std::vector<unsigned char>;

// Ogg Vorbis (VBR, quality 0 to 1) of a mono or stereo wave at 44100 Hz. The stream serial is
// fixed by the caller, so the same wave always gives the same bytes.
Bytes encode_ogg(const Wave &mono, uint32_t serial, float quality);
Bytes encode_ogg(const Stereo &stereo, uint32_t serial, float quality);

// Every sound by pack path, before encoding.
void make_effects(std::map<std::string, Wave> &mono);
void make_music(std::map<std::string, Stereo> &stereo);

} // namespace snd
