/* Compares a screenshot of the game with a reference picture of the same size, pixel by pixel.
 *
 *   shot_compare SHOT REFERENCE [X0,Y0,X1,Y1 ...]
 *
 * The rectangles (logical 800 x 600 screen, end exclusive, found in the screenshot where the game's
 * letterbox puts them) are left out: places whose picture the test cannot foretell. A pixel
 * differs when one of its channels is more than 8 levels off. Prints how many pixels differ and
 * the first of them; exits 0 when none does, 1 when some do, 2 when the pictures cannot be read
 * or are not of one size. */
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <stdio.h>
#include <stdlib.h>

#define TOLERANCE 8

typedef struct {
    int x0, y0, x1, y1; /* display pixels, end exclusive */
} AREA;

static ALLEGRO_BITMAP *load(const char *path)
{
    ALLEGRO_BITMAP *b = al_load_bitmap_flags(path, ALLEGRO_NO_PREMULTIPLIED_ALPHA);
    if (!b) {
        fprintf(stderr, "shot_compare: cannot read %s\n", path);
        exit(2);
    }
    return b;
}

int main(int argc, char **argv)
{
    if (argc < 3 || !al_init() || !al_init_image_addon()) {
        fprintf(stderr, "usage: shot_compare SHOT REFERENCE [X0,Y0,X1,Y1 ...]\n");
        return 2;
    }
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
    ALLEGRO_BITMAP *shot = load(argv[1]), *reference = load(argv[2]);
    const int w = al_get_bitmap_width(shot), h = al_get_bitmap_height(shot);
    if (w != al_get_bitmap_width(reference) || h != al_get_bitmap_height(reference)) {
        fprintf(stderr, "shot_compare: %s is %d x %d, the reference %d x %d\n", argv[1], w, h,
                al_get_bitmap_width(reference), al_get_bitmap_height(reference));
        return 2;
    }
    const double sx = w / 800.0, sy = h / 600.0, scale = sx < sy ? sx : sy;
    const double ox = (w - 800 * scale) / 2, oy = (h - 600 * scale) / 2;
    const int areas = argc - 3;
    AREA *left_out = calloc(areas > 0 ? areas : 1, sizeof *left_out);
    for (int i = 0; i < areas; i++) {
        int x0, y0, x1, y1;
        if (sscanf(argv[3 + i], "%d,%d,%d,%d", &x0, &y0, &x1, &y1) != 4) {
            fprintf(stderr, "shot_compare: not a rectangle: %s\n", argv[3 + i]);
            return 2;
        }
        left_out[i] = (AREA){(int)(ox + x0 * scale), (int)(oy + y0 * scale), (int)(ox + x1 * scale + 1),
                             (int)(oy + y1 * scale + 1)};
    }

    ALLEGRO_LOCKED_REGION *a = al_lock_bitmap(shot, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    ALLEGRO_LOCKED_REGION *b = al_lock_bitmap(reference, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    long differ = 0;
    int first_x = -1, first_y = -1;
    for (int y = 0; y < h; y++) {
        const unsigned char *pa = (const unsigned char *)a->data + (ptrdiff_t)y * a->pitch;
        const unsigned char *pb = (const unsigned char *)b->data + (ptrdiff_t)y * b->pitch;
        for (int x = 0; x < w; x++) {
            int skip = 0;
            for (int i = 0; i < areas && !skip; i++)
                skip = x >= left_out[i].x0 && x < left_out[i].x1 && y >= left_out[i].y0 && y < left_out[i].y1;
            if (skip)
                continue;
            for (int c = 0; c < 3; c++)
                if (abs(pa[4 * x + c] - pb[4 * x + c]) > TOLERANCE) {
                    if (differ++ == 0)
                        first_x = x, first_y = y;
                    break;
                }
        }
    }
    if (differ)
        printf("%ld of %d pixels differ, the first at %d,%d\n", differ, w * h, first_x, first_y);
    else
        printf("the same picture\n");
    return differ ? 1 : 0;
}
