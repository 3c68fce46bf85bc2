// Help and credits: one picture per page, each shown until a key or click; Escape leaves.
#include "vnt_help.h"

#include <allegro5/allegro.h>
#include <cstdio>

#include "a5_error.h"
#include "vnt_banner.h"
#include "vnt_main.h"
#include "vnt_media.h"

namespace {

// Shows pages 1..count of `pattern`; a missing page reports `failure` (as `func`) and ends the screen.
OUTCOME show_pages(const char *pattern, int count, const char *func, const char *failure)
{
    for (int n = 1; n <= count; n++) {
        char path[TEXT_BUFFER];
        std::snprintf(path, sizeof path, pattern, n);
        ALLEGRO_BITMAP *page = al_load_bitmap(path);
        if (!page) {
            a5_error(func, __LINE__, game_display, failure);
            return OUTCOME_GO_ON;
        }
        al_set_target_backbuffer(game_display);
        al_draw_bitmap(page, 0, 0, 0);
        al_flip_display();
        al_destroy_bitmap(page);
        const WAIT_END end = wait_for_keypress(0);
        if (end != WAIT_KEY)
            return wait_outcome(end);
    }
    return OUTCOME_GO_ON;
}

}  // namespace

OUTCOME help()
{
    return show_pages("Graphics/Help/Help_%1d.png", HELP_SCREEN_COUNT, "help", "Failed to load Help screen.");
}

OUTCOME credits()
{
    return show_pages("Graphics/Credits/Credits_%1d.png", CREDITS_SCREEN_COUNT, "credits",
               "Failed to load Credits screen.");
}
