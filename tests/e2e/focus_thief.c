/* A small window that takes the keyboard focus from the game, as another program would: it maps a
 * 64 x 64 window in the screen's bottom right corner, prints its id and runs until killed, taking every key
 * pressed while it has the focus. Usage: focus_thief */
#include <X11/Xlib.h>
#include <stdio.h>

int main(void)
{
    Display *d = XOpenDisplay(NULL);
    if (!d)
        return 1;
    const int screen = DefaultScreen(d);
    Window w = XCreateSimpleWindow(d, RootWindow(d, screen), DisplayWidth(d, screen) - 64,
                                   DisplayHeight(d, screen) - 64, 64, 64, 0, BlackPixel(d, screen),
                                   WhitePixel(d, screen));
    XSelectInput(d, w, KeyPressMask | KeyReleaseMask | StructureNotifyMask);
    XMapWindow(d, w);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == MapNotify)
            break;
    }
    printf("%lu\n", (unsigned long)w);
    fflush(stdout);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
    }
}
