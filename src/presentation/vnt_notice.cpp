#include "vnt_notice.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <string>

#include "vnt_main.h"
#include "vnt_media.h"

namespace {
std::string notice_text;
double notice_until;  // in seconds of al_get_time
const float NOTICE_TOP = 4;  // above the maze, over the top bar of the play screen
}  // namespace

bool notice_on()
{
    return notice_until > 0.0 && al_get_time() < notice_until;
}

void draw_notice()
{
    if (!notice_on() || !font_verdana_bmp)
        return;
    const int tw = al_get_text_width(font_verdana_bmp, notice_text.c_str());
    const int th = al_get_font_line_height(font_verdana_bmp);
    const float left = WIDTH / 2 - tw / 2 - 12, right = WIDTH / 2 + tw / 2 + 12;
    al_draw_filled_rectangle(left, NOTICE_TOP, right, NOTICE_TOP + th + 10, al_map_rgb(0, 0, 0));
    al_draw_rectangle(left + 0.5f, NOTICE_TOP + 0.5f, right - 0.5f, NOTICE_TOP + th + 9.5f, al_map_rgb(255, 0, 0), 1);
    al_draw_text(font_verdana_bmp, al_map_rgb(255, 0, 0), WIDTH / 2, NOTICE_TOP + 5, ALLEGRO_ALIGN_CENTRE,
                 notice_text.c_str());
}

void show_notice(const char *text)
{
    notice_text = text;
    notice_until = al_get_time() + NOTICE_TIME;
    if (!game_display)
        return;
    // The display keeps what is drawn: a screen that draws only when something changes keeps the
    // notice until then, and one that draws every frame draws it again itself.
    ALLEGRO_STATE state;
    al_store_state(&state, ALLEGRO_STATE_TARGET_BITMAP);
    al_set_target_backbuffer(game_display);
    draw_notice();
    al_flip_display();
    al_restore_state(&state);
}
