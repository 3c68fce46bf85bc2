#include "a5_error.h"

#include <allegro5/allegro_native_dialog.h>
#include <cstdio>

void a5_error(const char *func, int line, ALLEGRO_DISPLAY *display, const char *message)
{
    char text[256];
    std::snprintf(text, sizeof text, "%s(%d): %s", func, line, message);
    // A player without a desktop session, and every log, still learns what went wrong.
    std::printf("%s\n", text);
    std::fflush(stdout);
    al_show_native_message_box(display, "Error", "Error", text, nullptr, ALLEGRO_MESSAGEBOX_ERROR);
}

void (*notice_player)(const char *text);

void tell_player(const char *text)
{
    if (notice_player)
        notice_player(text);
}
