// Makes the desktop icons (hicolor sizes) from the game's own icon inside the data pack.
// Usage: vnt_icons <Vantor.pak> <output folder>
// Writes <output folder>/<n>x<n>/apps/vantor.png for every size a desktop asks for.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_physfs.h>
#include <physfs.h>

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vnt_icons <Vantor.pak> <output folder>\n");
        return 1;
    }
    if (!al_init() || !al_init_image_addon()) {
        std::fprintf(stderr, "vnt_icons: cannot start Allegro\n");
        return 1;
    }
    if (!PHYSFS_init(argv[0]) || !PHYSFS_mount(argv[1], "/", 1)) {
        std::fprintf(stderr, "vnt_icons: cannot open %s\n", argv[1]);
        return 1;
    }
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP | ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR);
    al_set_physfs_file_interface();
    ALLEGRO_BITMAP *source = al_load_bitmap("Graphics/Vantor_Icon.png");
    al_set_standard_file_interface();
    if (!source) {
        std::fprintf(stderr, "vnt_icons: no Graphics/Vantor_Icon.png in %s\n", argv[1]);
        return 1;
    }
    const int sw = al_get_bitmap_width(source), sh = al_get_bitmap_height(source);
    const int sizes[] = {16, 24, 32, 48, 64, 128, 256};
    for (int n : sizes) {
        // Shrink in halving steps so that small icons stay smooth rather than aliased.
        ALLEGRO_BITMAP *step = al_clone_bitmap(source);
        int w = sw, h = sh;
        while (w / 2 >= n && h / 2 >= n) {
            ALLEGRO_BITMAP *half = al_create_bitmap(w / 2, h / 2);
            al_set_target_bitmap(half);
            al_clear_to_color(al_map_rgba(0, 0, 0, 0));
            al_draw_scaled_bitmap(step, 0, 0, w, h, 0, 0, w / 2, h / 2, 0);
            al_destroy_bitmap(step);
            step = half;
            w /= 2;
            h /= 2;
        }
        ALLEGRO_BITMAP *out = al_create_bitmap(n, n);
        al_set_target_bitmap(out);
        al_clear_to_color(al_map_rgba(0, 0, 0, 0));
        // keep the aspect ratio, centred on a square canvas
        const float s = (float)n / (w > h ? w : h);
        const float dw = w * s, dh = h * s;
        al_draw_scaled_bitmap(step, 0, 0, w, h, (n - dw) / 2, (n - dh) / 2, dw, dh, 0);
        const std::string dir = std::string(argv[2]) + "/" + std::to_string(n) + "x" + std::to_string(n) + "/apps";
        std::filesystem::create_directories(dir);
        const std::string path = dir + "/vantor.png";
        if (!al_save_bitmap(path.c_str(), out)) {
            std::fprintf(stderr, "vnt_icons: cannot write %s\n", path.c_str());
            return 1;
        }
        al_set_target_bitmap(nullptr);
        al_destroy_bitmap(out);
        al_destroy_bitmap(step);
    }
    al_destroy_bitmap(source);
    PHYSFS_deinit();
    return 0;
}
