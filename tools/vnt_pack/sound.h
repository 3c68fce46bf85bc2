// The pack's sounds and music, synthesized from code and encoded as Ogg Vorbis.
#pragma once

#include <map>
#include <string>
#include <vector>

// Every sound of the pack by its path inside the pack ("Sound/Pill.ogg" ...), as Ogg Vorbis bytes.
// The same call always gives the same bytes.
std::map<std::string, std::vector<unsigned char>> make_sounds();
