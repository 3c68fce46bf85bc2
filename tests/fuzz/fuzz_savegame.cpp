// Feeds arbitrary bytes to the saved-game reader: a game it takes must be one the rules can play,
// and must save back to the same bytes apart from the flag bytes, which save as 0 or 1.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vnt_game_menu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static PLAYER p;
    p = PLAYER{};
    std::string why;
    if (!decode_savegame(data, size, &p, why)) {
        if (why.empty())
            std::abort();
        return 0;
    }
    if (size != SAVE_FILE_SIZE || p.lives < 1 || p.lives > MAX_LIVES || p.clevel < 1 ||
        p.level.pills > MAX_GRID_PILLS || p.energy < 0 || p.energy > MAX_ENERGY)
        std::abort();
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++) {
            const TILE &t = p.level.map[y][x];
            if (t.is_pill ? (t.tile < 1 || t.tile > 40) : t.tile > 16)
                std::abort();
        }

    uint8_t again[SAVE_FILE_SIZE];
    encode_savegame(&p, &p.level, again);
    for (size_t i = 0; i < SAVE_FILE_SIZE; i++) {
        const bool flag = i == 24 || (i >= 29 && i < 1202 && (i - 29) % 3 != 0);
        const uint8_t want = flag ? (data[i] != 0) : data[i];
        if (again[i] != want)
            std::abort();
    }
    return 0;
}
