// Feeds arbitrary text to the settings reader as "Vantor.ini" in the working folder.
#include <allegro5/allegro.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "vnt_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = al_init();
    if (!ready)
        return 0;
    FILE *f = std::fopen("Vantor.ini", "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    SETTING s{};
    if (!load_config(&s))
        std::abort();
    // whatever the file holds, the values used as indices, shifts and gains are usable
    if (s.difficulty < 0 || s.difficulty > 2 || s.suicide < 0 || s.suicide > 1)
        std::abort();
    if (!(s.sound_volume >= 0.0f && s.sound_volume <= 1.0f) ||
        !(s.music_volume >= 0.0f && s.music_volume <= 1.0f))
        std::abort();
    return 0;
}
