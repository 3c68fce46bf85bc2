// Feeds arbitrary bytes to the saved-game reader: a game it takes must be one the rules can play in
// a maze that can be finished, with a rules' generator that can draw, and what the game then saves
// must read back as the same game.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "level_text.h"
#include "vnt_savegame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static PLAYER p, again;
    p = PLAYER{};
    std::string why;
    SAVED_MAZE maze;
    RANDOM_SOURCE random = {0x5EED};
    if (!decode_savegame(data, size, &p, why, &maze, &random)) {
        if (why.empty())
            std::abort();
        return 0;
    }
    if (p.lives < 1 || p.lives > MAX_LIVES || p.oldlives < 0 || p.oldlives > MAX_LIVES || p.clevel < 1 ||
        p.clevel > 999 || p.oldlevel < 0 || p.pvalue < 1000 || p.pvalue > 20000 || p.extra < 0 || p.extra > 31 ||
        p.energy < 0 || p.energy > MAX_ENERGY || p.score > MAX_SAVED_SCORE || p.oldscore != p.score)
        std::abort();
    if (p.level.pills != count_grid_pills(p.level) || p.level.pills == 0)
        std::abort();
    for (int y = 0; y < MAPY; y++)
        for (int x = 0; x < MAPX; x++) {
            const TILE &t = p.level.map[y][x];
            if (t.is_pill ? (t.tile < 1 || t.tile > 40) : t.tile > 16)
                std::abort();
        }
    if (maze == SAVED_MAZE_CELLS_ONLY) {
        if (random.state != 0)  // the first format never held the generator
            std::abort();
        return 0;  // the markers come from a level file: the game then judges the whole maze
    }
    if (!maze_problems(p.level).empty() || p.level.line_set >= (max_linesets > 0 ? max_linesets : 1))
        std::abort();

    // what the game would save of it is the same game, its generator too (state 0: the file held
    // none, and none is written)
    const std::vector<uint8_t> saved = encode_savegame(&p, &p.level, random);
    again = PLAYER{};
    RANDOM_SOURCE random_again = {0x5EED};
    if (!decode_savegame(saved.data(), saved.size(), &again, why, nullptr, &random_again))
        std::abort();
    if (random_again.state != random.state || encode_savegame(&again, &again.level, random_again) != saved)
        std::abort();
    return 0;
}
