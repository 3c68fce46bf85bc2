// Placeholder game flow until the menus and the turn loop are in: holds the title picture and
// ends the program on Escape or a closed window.
#include "vnt_flow.h"

#include "vnt_init.h"
#include "vnt_main.h"

void game_flow()
{
    for (;;) {
        al_wait_for_event(event_queue, &event);
        if (event.type == ALLEGRO_EVENT_DISPLAY_CLOSE ||
            (event.type == ALLEGRO_EVENT_KEY_UP && event.keyboard.keycode == ALLEGRO_KEY_ESCAPE))
            shut_down_and_exit(0);
    }
}
