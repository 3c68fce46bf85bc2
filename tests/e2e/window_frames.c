/* Watches what a window shows: reads its picture COUNT times, INTERVAL_MS apart, and prints one
 * line per reading with a checksum of the picture, so that a test can see pictures alternate
 * (a flash) without the game's help. Usage: window_frames WINDOW_ID COUNT INTERVAL_MS */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static int ignore_errors(Display *d, XErrorEvent *e)
{
    (void)d;
    (void)e;
    return 0;
}

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    Display *d = XOpenDisplay(NULL);
    if (!d)
        return 1;
    XSetErrorHandler(ignore_errors);
    Window w = (Window)strtoul(argv[1], NULL, 0);
    int count = atoi(argv[2]);
    long interval = atol(argv[3]);
    for (int i = 0; i < count; i++) {
        XWindowAttributes a;
        unsigned long long hash = 14695981039346656037ULL;
        if (XGetWindowAttributes(d, w, &a)) {
            XImage *img = XGetImage(d, w, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
            if (img) {
                for (int y = 0; y < a.height; y++)
                    for (int x = 0; x < a.width; x++) {
                        hash ^= XGetPixel(img, x, y) & 0xFFFFFF;
                        hash *= 1099511628211ULL;
                    }
                XDestroyImage(img);
            }
        }
        printf("%016llx\n", hash);
        fflush(stdout);
        struct timespec t = {interval / 1000, (interval % 1000) * 1000000L};
        nanosleep(&t, NULL);
    }
    XCloseDisplay(d);
    return 0;
}
