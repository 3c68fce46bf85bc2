// Feeds arbitrary bytes to the saved-game reader: a game it takes must be one the rules can play,
// and must save back to the same bytes apart from the flag bytes, which save as 0 or 1, a run's
// energy debt, which saves as 0, and the pill count, which is the number of pill cells.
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

    // What the game writes back: the flag bytes as 0 or 1, the energy debt of a run step (down to
    // -3) paid off as 0, and the pill count recounted from the pill cells.
    uint8_t want[SAVE_FILE_SIZE];
    std::memcpy(want, data, SAVE_FILE_SIZE);
    int32_t energy;
    std::memcpy(&energy, data + 25, sizeof energy);
    if (energy < 0) {
        energy = 0;
        std::memcpy(want + 25, &energy, sizeof energy);
    }
    unsigned pills = 0;
    for (size_t i = 29; i < 1202; i++) {
        const bool flag = (i - 29) % 3 != 0;
        if (flag)
            want[i] = data[i] != 0;
        if ((i - 29) % 3 == 1 && data[i] != 0)
            pills++;
    }
    want[24] = data[24] != 0;
    want[1202] = (uint8_t)(pills & 0xff);
    want[1203] = (uint8_t)(pills >> 8);
    if (p.level.pills != pills)
        std::abort();

    uint8_t again[SAVE_FILE_SIZE];
    encode_savegame(&p, &p.level, again);
    if (std::memcmp(again, want, SAVE_FILE_SIZE) != 0)
        std::abort();
    return 0;
}
