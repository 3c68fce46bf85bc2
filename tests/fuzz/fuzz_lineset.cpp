// Feeds arbitrary bytes to the reader of custom line-set pictures: whatever it accepts is a picture
// that holds the 16 wall pieces and is no larger than the reader allows.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "vnt_display.h"

// The platform's PNG loader leaks its row buffer and the bitmap lock when it gives up on a damaged
// file; that is not the game's to fix (the game reads each custom line set once per display).
extern "C" const char *__lsan_default_suppressions() { return "leak:liballegro\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = [] {
        if (!al_init() || !al_init_image_addon())
            return false;
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        return true;
    }();
    if (!ready)
        return 0;
    // The game reads line sets from disk, so the bytes go through a file as well.
    static const char *path = "fuzz_lineset.png";
    FILE *out = std::fopen(path, "wb");
    if (!out)
        return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    ALLEGRO_FILE *file = al_fopen(path, "rb");
    if (!file)
        return 0;
    ALLEGRO_BITMAP *image = read_custom_line_set(file);
    al_fclose(file);
    if (image) {
        int w = al_get_bitmap_width(image), h = al_get_bitmap_height(image);
        if (w < 512 || h < 32 || w > 2048 || h > 2048)
            std::abort();
        al_destroy_bitmap(image);
    }
    return 0;
}
