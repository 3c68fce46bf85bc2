/* Reads the game's screenshots for the acceptance run, fast enough to look at every screen.
 *
 *   accept_pixels match SHOT PICTURE X,Y X0,Y0,X1,Y1 ...
 *       For each rectangle of the logical 800 x 600 screen (end exclusive), the share in
 *       thousandths of its pixels whose colour in SHOT lies within 12 per channel of PICTURE drawn
 *       unscaled with its top-left corner at (X, Y); pixels where the picture is not opaque, or
 *       that it does not cover, are left out.
 *   accept_pixels count SHOT KIND X0,Y0,X1,Y1 ...
 *       For each rectangle, the number of pixels of KIND: yellow, white, blue, red, green, lit,
 *       cyan, black, pure_red, pure_green, pure_yellow, entry, fame_grey, fame_blue (black for r + g + b below
 *       30; the pure colours of text; entry for the dark green of the name-entry box; the Hall of
 *       Fame's empty places and level lines), one per logical pixel.
 *   accept_pixels screen SHOT KIND X0,Y0,X1,Y1 ... [KIND X0,Y0,X1,Y1 ...]
 *       The same counts taken over the screenshot's own pixels that the rectangles cover (at a
 *       scale of 2 a logical pixel counts four times); a KIND stands for the rectangles after it.
 *       Besides the kinds above, status_yellow: the status bar's yellow.
 *
 * The logical screen is found inside a screenshot of any size as the game places it (scaled to
 * fit, centred between letterbox bars). One count or share per rectangle, on one line. */
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef struct {
    int w, h;
    unsigned char *rgba; /* w * h * 4 bytes, rows top first */
} PICTURE;

static PICTURE load(const char *path)
{
    PICTURE p = {0, 0, NULL};
    ALLEGRO_BITMAP *b = al_load_bitmap(path);
    if (!b) {
        fprintf(stderr, "accept_pixels: cannot read %s\n", path);
        exit(2);
    }
    p.w = al_get_bitmap_width(b);
    p.h = al_get_bitmap_height(b);
    p.rgba = malloc((size_t)p.w * p.h * 4);
    ALLEGRO_LOCKED_REGION *r = al_lock_bitmap(b, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    if (!p.rgba || !r) {
        fprintf(stderr, "accept_pixels: cannot read the pixels of %s\n", path);
        exit(2);
    }
    for (int y = 0; y < p.h; y++)
        memcpy(p.rgba + (size_t)y * p.w * 4, (const unsigned char *)r->data + (ptrdiff_t)y * r->pitch,
               (size_t)p.w * 4);
    al_unlock_bitmap(b);
    al_destroy_bitmap(b);
    return p;
}

static void rect_of(const char *arg, int *x0, int *y0, int *x1, int *y1)
{
    if (sscanf(arg, "%d,%d,%d,%d", x0, y0, x1, y1) != 4) {
        fprintf(stderr, "accept_pixels: not a rectangle: %s\n", arg);
        exit(2);
    }
}

static int kind_test(const char *kind, int r, int g, int b)
{
    if (!strcmp(kind, "yellow"))
        return r > 190 && g > 160 && b < 110;
    if (!strcmp(kind, "white"))
        return r > 200 && g > 200 && b > 200;
    if (!strcmp(kind, "blue"))
        return b > 150 && r < 100;
    if (!strcmp(kind, "red"))
        return r > 150 && g < 100 && b < 100;
    if (!strcmp(kind, "green"))
        return g > 150 && r < 100 && b < 100;
    if (!strcmp(kind, "cyan"))
        return r > 100 && r < 170 && g > 220 && b > 220;
    if (!strcmp(kind, "status_yellow"))
        return r > 180 && g > 150 && b < 80;
    if (!strcmp(kind, "lit"))
        return r + g + b > 60;
    if (!strcmp(kind, "black"))
        return r + g + b < 30;
    /* the pure text colours of the Hall of Fame, which its tinted light flares never reach: a
     * flare dark enough in two channels is too dark in the third */
    if (!strcmp(kind, "pure_red"))
        return r > 240 && g < 20 && b < 20;
    if (!strcmp(kind, "pure_green"))
        return r < 50 && g > 240 && b < 50;
    if (!strcmp(kind, "pure_yellow"))
        return r > 240 && g > 240 && b < 20;
    if (!strcmp(kind, "entry")) /* the dark green of the Hall of Fame's name-entry box */
        return r < 30 && g > 80 && g < 112 && b < 30;
    /* the Hall of Fame's place of an empty row (120 120 135) and level and date line (160 200 255),
     * which the flares, dimmed under the table's panel, never reach */
    if (!strcmp(kind, "fame_grey"))
        return r >= 110 && r <= 130 && g >= 110 && g <= 130 && b >= 125 && b <= 145;
    if (!strcmp(kind, "fame_blue"))
        return r >= 145 && r <= 175 && g >= 185 && g <= 215 && b >= 240;
    fprintf(stderr, "accept_pixels: no colour kind %s\n", kind);
    exit(2);
}

/* Where logical pixel (lx, ly) lies in the screenshot, taking the centre of its scaled square. */
static const unsigned char *shot_pixel(const PICTURE *s, double scale, double ox, double oy, int lx, int ly)
{
    int x = (int)(ox + lx * scale + scale / 2);
    int y = (int)(oy + ly * scale + scale / 2);
    if (x < 0 || y < 0 || x >= s->w || y >= s->h)
        return NULL;
    return s->rgba + ((size_t)y * s->w + x) * 4;
}

int main(int argc, char **argv)
{
    if (argc < 4 || !al_init() || !al_init_image_addon()) {
        fprintf(stderr, "usage: accept_pixels match SHOT PICTURE X,Y RECT... | count SHOT KIND RECT... | "
                        "screen SHOT KIND RECT... [KIND RECT...]\n");
        return 2;
    }
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
    PICTURE shot = load(argv[2]);
    double sx = shot.w / 800.0, sy = shot.h / 600.0;
    double scale = sx < sy ? sx : sy;
    double ox = (shot.w - 800 * scale) / 2, oy = (shot.h - 600 * scale) / 2;

    if (!strcmp(argv[1], "count")) {
        const char *kind = argv[3];
        for (int i = 4; i < argc; i++) {
            int x0, y0, x1, y1;
            long n = 0;
            rect_of(argv[i], &x0, &y0, &x1, &y1);
            for (int ly = y0; ly < y1; ly++)
                for (int lx = x0; lx < x1; lx++) {
                    const unsigned char *p = shot_pixel(&shot, scale, ox, oy, lx, ly);
                    if (p)
                        n += kind_test(kind, p[0], p[1], p[2]);
                }
            printf(i + 1 < argc ? "%ld " : "%ld\n", n);
        }
        return 0;
    }
    if (!strcmp(argv[1], "screen")) {
        const char *kind = NULL;
        int first = 1;
        for (int i = 3; i < argc; i++) {
            if (!strchr(argv[i], ',')) {
                kind = argv[i];
                continue;
            }
            int x0, y0, x1, y1;
            long n = 0;
            rect_of(argv[i], &x0, &y0, &x1, &y1);
            if (!kind) {
                fprintf(stderr, "accept_pixels: no colour kind before %s\n", argv[i]);
                return 2;
            }
            for (int y = (int)(oy + y0 * scale); y < (int)(oy + y1 * scale); y++)
                for (int x = (int)(ox + x0 * scale); x < (int)(ox + x1 * scale); x++) {
                    if (x < 0 || y < 0 || x >= shot.w || y >= shot.h)
                        continue;
                    const unsigned char *p = shot.rgba + ((size_t)y * shot.w + x) * 4;
                    n += kind_test(kind, p[0], p[1], p[2]);
                }
            printf(first ? "%ld" : " %ld", n);
            first = 0;
        }
        printf("\n");
        return 0;
    }
    if (!strcmp(argv[1], "match") && argc >= 5) {
        /* the picture as it is in the pack: no premultiplied alpha, so opaque means alpha 255 */
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP | ALLEGRO_NO_PREMULTIPLIED_ALPHA);
        PICTURE pic = load(argv[3]);
        int px, py;
        if (sscanf(argv[4], "%d,%d", &px, &py) != 2) {
            fprintf(stderr, "accept_pixels: not a place: %s\n", argv[4]);
            return 2;
        }
        for (int i = 5; i < argc; i++) {
            int x0, y0, x1, y1;
            long same = 0, total = 0;
            rect_of(argv[i], &x0, &y0, &x1, &y1);
            for (int ly = y0; ly < y1; ly++)
                for (int lx = x0; lx < x1; lx++) {
                    int qx = lx - px, qy = ly - py;
                    if (qx < 0 || qy < 0 || qx >= pic.w || qy >= pic.h)
                        continue;
                    const unsigned char *q = pic.rgba + ((size_t)qy * pic.w + qx) * 4;
                    const unsigned char *p = shot_pixel(&shot, scale, ox, oy, lx, ly);
                    if (!p || q[3] != 255)
                        continue;
                    total++;
                    same += abs(p[0] - q[0]) <= 12 && abs(p[1] - q[1]) <= 12 && abs(p[2] - q[2]) <= 12;
                }
            printf(i + 1 < argc ? "%ld " : "%ld\n", total ? same * 1000 / total : 0L);
        }
        return 0;
    }
    fprintf(stderr, "accept_pixels: unknown command %s\n", argv[1]);
    return 2;
}
