/* Plays the one part of a window manager that full-screen windows need: a window that asks for
 * the full-screen state (a _NET_WM_STATE message to the root window) is made as large as the
 * screen. Test servers run without a window manager, where such a window keeps its size.
 * Runs until killed. Usage: fullscreen_wm */
#include <X11/Xlib.h>

int main(void)
{
    Display *d = XOpenDisplay(NULL);
    if (!d)
        return 1;
    Window root = DefaultRootWindow(d);
    const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
    const Atom fullscreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type != ClientMessage || e.xclient.message_type != state)
            continue;
        /* data.l[0]: 0 remove, 1 add, 2 toggle; l[1] and l[2] the states concerned */
        if ((Atom)e.xclient.data.l[1] != fullscreen && (Atom)e.xclient.data.l[2] != fullscreen)
            continue;
        if (e.xclient.data.l[0] == 0)
            continue; /* the program itself gives its window the old size back */
        XMoveResizeWindow(d, e.xclient.window, 0, 0, (unsigned)DisplayWidth(d, DefaultScreen(d)),
                          (unsigned)DisplayHeight(d, DefaultScreen(d)));
        XFlush(d);
    }
}
