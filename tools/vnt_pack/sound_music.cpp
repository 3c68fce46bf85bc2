// The title tune and the high-score tune: a small sequencer playing melody, bass, chords and drums.
#include "sound_parts.h"

namespace snd {

void make_music(std::map<std::string, Stereo> &)
{
}

} // namespace snd
