// Feeds arbitrary bytes to the game's own custom line-set loading, the way a player's
// "Custom/LineNN.png" reaches it: read from disk, judged, decoded and cut into the 16 wall pieces
// of the line-set table. A refused file leaves the set that was there; an accepted one gives 16
// independent 32 x 32 pieces, each the picture's region at (32 k, 0).
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vnt_display.h"
#include "vnt_main.h"
#include "vnt_media.h"

// The platform's PNG decoder leaks its row buffer when it gives up half way through a damaged file.
extern "C" const char *__lsan_default_suppressions() { return "leak:liballegro\n"; }

namespace {

const int SET = 7;  // any row of the table: the loader is told which one

char work_dir[] = "/tmp/vnt_fuzz_custom_line_set_XXXXXX";
std::string picture_path;

void remove_work_dir()
{
    std::remove(picture_path.c_str());
    rmdir((std::string(work_dir) + "/Custom").c_str());
    rmdir(work_dir);
}

bool same_pixel(ALLEGRO_COLOR a, ALLEGRO_COLOR b)
{
    unsigned char ar, ag, ab, aa, br, bg, bb, ba;
    al_unmap_rgba(a, &ar, &ag, &ab, &aa);
    al_unmap_rgba(b, &br, &bg, &bb, &ba);
    return ar == br && ag == bg && ab == bb && aa == ba;
}

// The picture as the platform decodes it without the game's checks, to compare the pieces with.
ALLEGRO_BITMAP *decode_directly()
{
    ALLEGRO_FILE *f = al_fopen(picture_path.c_str(), "rb");
    if (!f)
        return nullptr;
    ALLEGRO_BITMAP *b = al_load_bitmap_f(f, ".png");
    al_fclose(f);
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (!al_init() || !al_init_image_addon())
        std::abort();
    // No display: every bitmap, the pieces included, lives in memory.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    if (!mkdtemp(work_dir) || chdir(work_dir) != 0 || mkdir("Custom", 0700) != 0)
        std::abort();
    char name[32];
    std::snprintf(name, sizeof name, "Custom/Line%02d.png", SET);
    picture_path = std::string(work_dir) + "/" + name;
    std::atexit(remove_work_dir);
    // the loader's console lines would drown the fuzzer's
    if (!std::freopen("/dev/null", "w", stdout))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FILE *out = std::fopen(picture_path.c_str(), "wb");
    if (!out)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, out) != size)
        std::abort();
    std::fclose(out);

    // A set already in the row, as a stock set would be.
    ALLEGRO_BITMAP *stock[16];
    for (int k = 0; k < 16; k++) {
        stock[k] = al_create_bitmap(TILE_SIZE, TILE_SIZE);
        if (!stock[k])
            std::abort();
        lines[SET][k] = stock[k];
    }

    const CUSTOM_LINE_SET result = load_custom_line_set(SET);
    if (result == CUSTOM_LINE_SET_BROKEN)
        std::abort();  // only a failed allocation of a 32 x 32 memory bitmap can break a set
    if (result == CUSTOM_LINE_SET_NONE) {
        for (int k = 0; k < 16; k++) {
            if (lines[SET][k] != stock[k])
                std::abort();
        }
    } else {
        // The old pieces were released by the loader; the new ones are the picture's regions.
        ALLEGRO_BITMAP *picture = decode_directly();
        if (!picture || al_get_bitmap_width(picture) < 16 * TILE_SIZE || al_get_bitmap_height(picture) < TILE_SIZE)
            std::abort();
        al_lock_bitmap(picture, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
        // a picture wide enough for it brings the solid piece too; a narrower one leaves it out
        const int pieces = al_get_bitmap_width(picture) >= LINE_PIECES * TILE_SIZE ? LINE_PIECES : 16;
        if (pieces == 16 && lines[SET][SOLID_WALL_PIECE])
            std::abort();
        for (int k = 0; k < pieces; k++) {
            ALLEGRO_BITMAP *piece = lines[SET][k];
            if (!piece || al_get_bitmap_width(piece) != TILE_SIZE || al_get_bitmap_height(piece) != TILE_SIZE ||
                al_get_parent_bitmap(piece) != nullptr)
                std::abort();
            static const int corners[4][2] = {{0, 0}, {TILE_SIZE - 1, 0}, {0, TILE_SIZE - 1}, {TILE_SIZE - 1, TILE_SIZE - 1}};
            for (const auto &c : corners) {
                if (!same_pixel(al_get_pixel(piece, c[0], c[1]), al_get_pixel(picture, TILE_SIZE * k + c[0], c[1])))
                    std::abort();
            }
        }
        al_unlock_bitmap(picture);
        al_destroy_bitmap(picture);
    }

    for (int k = 0; k < LINE_PIECES; k++) {
        if (lines[SET][k])
            al_destroy_bitmap(lines[SET][k]);
        lines[SET][k] = nullptr;
    }
    return 0;
}
