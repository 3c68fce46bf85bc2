// Feeds arbitrary bytes to the high-score reader; a table it accepts must write and read back the same.
#include <allegro5/allegro.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "vnt_hiscore.h"

namespace {

// Owns its bytes, so a row taken before the file is read back doesn't depend on the live table
// that the read refills.
struct Copy {
    std::vector<char> name;
    uint32_t score;
    int32_t level;
    std::vector<char> time;
};

void take(std::vector<Copy> &out, int dif)
{
    out.clear();
    for (int i = 0; i < NUM_SCORES; i++) {
        const HISCORES *e = hiscore_entry(dif, i);
        const char *n = al_cstr(e->name);
        // The name is copied by its byte size, so a zero byte inside it is kept and compared; the
        // time ends at its first zero.
        out.push_back({std::vector<char>(n, n + al_ustr_size(e->name)), e->score, e->level,
                       std::vector<char>(e->time, e->time + std::strlen(e->time))});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = al_init() && !init_hiscore();  // tables with names, from the empty folder
    if (!ready)
        return 0;
    const HI_READ result = read_hiscore_image(data, size, 1);
    // Runs before the result is looked at, so a refused image must also leave every row with a
    // name and a terminated time.
    for (int i = 0; i < NUM_SCORES; i++) {
        const HISCORES *e = hiscore_entry(1, i);
        // memchr looks at no more than TIME_LEN bytes and comes first, so strlen runs only once a
        // terminator is known to exist.
        if (!e->name || std::memchr(e->time, 0, TIME_LEN) == nullptr || std::strlen(e->time) > TIME_LEN - 1)
            std::abort();
    }
    if (result != HI_READ_OK)
        return 0;

    std::vector<Copy> before, after;
    take(before, 1);
    ALLEGRO_FILE *f = al_fopen("round.hi", "wb");
    if (!f || !write_hiscore_file(f, 1))
        std::abort();
    // Closing flushes buffered bytes to disk before the file is reopened for reading.
    al_fclose(f);
    f = al_fopen("round.hi", "rb");
    if (!f || read_hiscore_file(f, 1) != HI_READ_OK)
        std::abort();
    al_fclose(f);
    take(after, 1);
    for (int i = 0; i < NUM_SCORES; i++) {
        if (before[i].name != after[i].name || before[i].score != after[i].score ||
            before[i].level != after[i].level || before[i].time != after[i].time)
            std::abort();
    }
    return 0;
}
