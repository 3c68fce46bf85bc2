/* Watches for the game's loading screen: waits for a window named "Vantor", then reads the middle
 * of its picture every millisecond until something other than black shows there (the word
 * "Loading..." is drawn in the middle of the screen). Prints the milliseconds from START_NS (a
 * CLOCK_REALTIME time in nanoseconds, taken just before the game was launched) to the window and
 * to the loading screen, or exits with 1 after 60 s.
 * Usage: loading_probe START_NS */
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

static double ms_since(long long start_ns)
{
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return ((long long)t.tv_sec * 1000000000LL + t.tv_nsec - start_ns) / 1e6;
}

/* True when the window's name (WM_NAME or _NET_WM_NAME, in any encoding) is "Vantor". */
static int is_named(Display *d, Window w, Atom net_wm_name)
{
    XTextProperty p;
    int found = 0;
    if (XGetWMName(d, w, &p) && p.value) {
        found = p.nitems == 6 && memcmp(p.value, "Vantor", 6) == 0;
        XFree(p.value);
    }
    if (!found && XGetTextProperty(d, w, &p, net_wm_name) && p.value) {
        found = p.nitems == 6 && memcmp(p.value, "Vantor", 6) == 0;
        XFree(p.value);
    }
    return found;
}

/* The first window below `w` named "Vantor", or 0. */
static Window find_named(Display *d, Window w, Atom net_wm_name)
{
    if (is_named(d, w, net_wm_name))
        return w;
    Window root, parent, *children = NULL;
    unsigned int n = 0;
    Window hit = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n && !hit; i++)
            hit = find_named(d, children[i], net_wm_name);
        if (children)
            XFree(children);
    }
    return hit;
}

static void nap(void)
{
    struct timespec t = {0, 1000000};
    nanosleep(&t, NULL);
}

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const long long start = atoll(argv[1]);
    Display *d = XOpenDisplay(NULL);
    if (!d)
        return 2;
    XSetErrorHandler(ignore_errors);
    const Atom net_wm_name = XInternAtom(d, "_NET_WM_NAME", False);
    Window w = 0;
    while (!(w = find_named(d, DefaultRootWindow(d), net_wm_name))) {
        if (ms_since(start) > 60000)
            return 1;
        nap();
    }
    const double window_ms = ms_since(start);
    for (;;) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, w, &a) && a.width > 0 && a.height > 0) {
            /* a band across the middle, where the word is drawn */
            const int bw = a.width / 4, bh = a.height / 30 + 1;
            XImage *img = XGetImage(d, w, (a.width - bw) / 2, (a.height - bh) / 2, bw, bh, AllPlanes, ZPixmap);
            if (img) {
                int lit = 0;
                for (int y = 0; y < bh && !lit; y++)
                    for (int x = 0; x < bw && !lit; x++)
                        lit = (XGetPixel(img, x, y) & 0xffffff) != 0;
                XDestroyImage(img);
                if (lit) {
                    printf("%.0f %.0f\n", window_ms, ms_since(start));
                    return 0;
                }
            }
        }
        if (ms_since(start) > 60000)
            return 1;
        nap();
    }
}
