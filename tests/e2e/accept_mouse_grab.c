/* Keeps what a window shows while the game cannot take a screenshot of its own (a pause before
 * it quits, an animation): reads the window's picture COUNT times, INTERVAL_MS apart, and writes
 * every picture that differs from the one before as DIR/grab_NNN.ppm (binary PPM), keeping only the
 * last KEEP of them. Stops early once the window is gone; prints how many pictures differed.
 * Usage: accept_mouse_grab WINDOW_ID DIR COUNT INTERVAL_MS KEEP */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static int ignore_errors(Display *d, XErrorEvent *e)
{
    (void)d;
    (void)e;
    return 0;
}

/* Position of the lowest set bit of a colour mask, to pull 8-bit channels out of a pixel. */
static int shift_of(unsigned long mask)
{
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        s++;
    }
    return s;
}

int main(int argc, char **argv)
{
    if (argc != 6)
        return 2;
    Display *d = XOpenDisplay(NULL);
    if (!d)
        return 1;
    XSetErrorHandler(ignore_errors);
    Window w = (Window)strtoul(argv[1], NULL, 0);
    const char *dir = argv[2];
    int count = atoi(argv[3]);
    long interval = atol(argv[4]);
    int keep = atoi(argv[5]);
    unsigned long long last = 0;
    int written = 0;
    for (int i = 0; i < count; i++) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable)
            break;
        XImage *img = XGetImage(d, w, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
        if (!img)
            break;
        int rs = shift_of(img->red_mask), gs = shift_of(img->green_mask), bs = shift_of(img->blue_mask);
        size_t size = (size_t)a.width * (size_t)a.height * 3;
        unsigned char *rgb = malloc(size);
        if (!rgb) {
            XDestroyImage(img);
            return 1;
        }
        unsigned long long hash = 14695981039346656037ULL;
        unsigned char *p = rgb;
        for (int y = 0; y < a.height; y++)
            for (int x = 0; x < a.width; x++) {
                unsigned long px = XGetPixel(img, x, y);
                *p++ = (unsigned char)(px >> rs);
                *p++ = (unsigned char)(px >> gs);
                *p++ = (unsigned char)(px >> bs);
                hash ^= px & 0xFFFFFF;
                hash *= 1099511628211ULL;
            }
        XDestroyImage(img);
        if (written == 0 || hash != last) {
            char path[4096];
            snprintf(path, sizeof path, "%s/grab_%03d.ppm", dir, written);
            FILE *f = fopen(path, "wb");
            if (!f) {
                free(rgb);
                return 1;
            }
            fprintf(f, "P6\n%d %d\n255\n", a.width, a.height);
            fwrite(rgb, 1, size, f);
            fclose(f);
            written++;
            last = hash;
            if (keep > 0 && written > keep) {
                snprintf(path, sizeof path, "%s/grab_%03d.ppm", dir, written - 1 - keep);
                remove(path);
            }
        }
        free(rgb);
        struct timespec t = {interval / 1000, (interval % 1000) * 1000000L};
        nanosleep(&t, NULL);
    }
    XCloseDisplay(d);
    printf("%d\n", written);
    return 0;
}
