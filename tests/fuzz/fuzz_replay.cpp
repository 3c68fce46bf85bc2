// Feeds arbitrary bytes to the replay reader: a replay it takes has its settings, levels and events
// in range, and writes back to the very same bytes (the format has one way to write each replay).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vnt_replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    REPLAY r;
    std::string why;
    if (!decode_replay(data, size, r, why)) {
        if (why.empty() || why.find('\n') != std::string::npos)
            std::abort();  // one line, always
        return 0;
    }
    if (r.players < 1 || r.players > 4 || r.difficulty > 2 || r.saved_game.size() > REPLAY_MAX_SAVE)
        std::abort();
    int64_t last = 0;
    for (const REPLAY_EVENT &e : r.events) {
        if (e.instant < last || e.kind < REPLAY_INPUT || e.kind > REPLAY_COMMAND)
            std::abort();
        last = e.instant;
    }
    if (r.end_instant < last)
        std::abort();
    const std::vector<uint8_t> again = encode_replay(r);
    if (again.size() != size || std::memcmp(again.data(), data, size) != 0)
        std::abort();
    return 0;
}
