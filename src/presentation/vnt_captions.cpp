#include "vnt_captions.h"

#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <cstdio>

#include "vnt_callout.h"
#include "vnt_layout.h"
#include "vnt_main.h"
#include "vnt_media.h"

namespace {

const int RIM = 2;              // pixels of dark rim round a line drawn over the maze
const int TABLE_GAP = 24;       // the players' table lies this far below the banner box
const int NEWS_GAP = 24;        // the banner news lies this far above it
const int MENU_HINT_Y = 580;    // top of the main menu's key line, below the buttons' frame
const int OPTION_HINT_Y = 484;  // top of the options screen's hint line, between the panel and the buttons
const int TITLE_HINT_Y = 486;   // top of "PRESS ANY KEY" on the title, between its frame and the version

ALLEGRO_COLOR yellow() { return al_map_rgb_f(1.0f, 0.85f, 0.0f); }
ALLEGRO_COLOR white() { return al_map_rgb_f(1.0f, 1.0f, 1.0f); }
ALLEGRO_COLOR cyan() { return al_map_rgb_f(0.5f, 1.0f, 1.0f); }

// Text readable over any picture: a dark rim, then the text.
void rimmed_text(const ALLEGRO_FONT *font, ALLEGRO_COLOR colour, float x, float y, const char *text)
{
    const ALLEGRO_COLOR rim = al_map_rgb(0, 0, 0);
    for (int dy = -RIM; dy <= RIM; dy += RIM)
        for (int dx = -RIM; dx <= RIM; dx += RIM)
            if (dx || dy)
                al_draw_text(font, rim, x + dx, y + dy, ALLEGRO_ALIGN_CENTRE, text);
    al_draw_text(font, colour, x, y, ALLEGRO_ALIGN_CENTRE, text);
}

// A dark rounded box round a block of `rows` lines of `width` pixels, centred on x 400.
void box_around(float top, int width, int rows, float line)
{
    const float left = 400 - width / 2.0f - 14, right = 400 + width / 2.0f + 14;
    const float bottom = top + rows * line + 10;
    al_draw_filled_rounded_rectangle(left, top - 8, right, bottom, 10, 10, al_map_rgba_f(0, 0, 0.1f, 0.85f));
    al_draw_rounded_rectangle(left, top - 8, right, bottom, 10, 10, al_map_rgb_f(0.25f, 0.25f, 1.0f), 3);
}

const char *const OPTION_HINTS[] = {
    "Play in a window.",                                                     // S_WINDOWED
    "Fill the screen with a borderless window.",                             // S_FSWINDOW
    "Take over the whole screen in its own mode.",                           // S_FULLSCREEN
    "Sound effects on or off.",                                              // S_SOUND
    "Sound effects quieter.",                                                // B_LSOUND
    "Sound effects louder.",                                                 // B_RSOUND
    "Music on or off.",                                                      // S_MUSIC
    "Music quieter.",                                                        // B_LMUSIC
    "Music louder.",                                                         // B_RMUSIC
    "Shadows under walls, pills and actors. Off is faster on slow machines.", // S_SHADOWS
    "Draw through OpenGL; the display starts anew when you save.",        // S_OPENGL
    "Easy: the ghosts roam the maze at random.",                             // S_DIFFEASY
    "Medium: now and then the ghosts take the way to you.",                  // S_DIFFMED
    "Hard: the ghosts hunt you, each in its own way.",                       // S_DIFFHARD
    "Also play your own levels from the Custom folder.",                     // S_USERLEVELS
    "Double speed for all; fright and tools last half as long.",             // S_SUICIDE
    "Put every option back to its first-run value.",                        // B_DEFAULTS
    "Keep these options and leave.",                                         // B_SAVE
    "Leave without keeping the changes.",                                   // B_EXIT
    "Calm fades instead of flashing and blinking.",                          // S_CALM
    "Give each ghost its own mark, so they differ by more than colour.",     // S_MARKS
    "Choose the keys of play, for all players or for each one.",           // B_CONTROLS
};

}  // namespace

const char *option_hint(int selection)
{
    if (selection < 0 || selection >= (int)(sizeof OPTION_HINTS / sizeof OPTION_HINTS[0]))
        return nullptr;
    return OPTION_HINTS[selection];
}

void draw_callout(int64_t now)
{
    const int rise = callout_rise(now);
    if (rise < 0)
        return;
    const int half = al_get_text_width(font_verdana, callout.text) / 2;
    // kept whole inside the maze, whatever cell it rises from
    const int x = CLAMP(callout.x, half + RIM, MAZE_W - half - RIM);
    const int y = CLAMP(callout.y - rise, RIM, MAZE_H - al_get_font_line_height(font_verdana) - RIM);
    rimmed_text(font_verdana, yellow(), x, y, callout.text);
}

void draw_banner_extras(int cplayer)
{
    const int th = al_get_font_ascent(font_verdana_bmp);
    const float line = al_get_font_line_height(font_verdana_bmp) + 4;
    if (banner_news[0]) {
        const float top = 293 - th - NEWS_GAP - line;
        box_around(top, al_get_text_width(font_verdana_bmp, banner_news), 1, line);
        al_draw_text(font_verdana_bmp, yellow(), 400, top, ALLEGRO_ALIGN_CENTRE, banner_news);
    }
    if (players_in_game < 2)
        return;
    char rows[4][64];
    int width = 0;
    for (int i = 0; i < players_in_game && i < 4; i++) {
        const PLAYER &p = player[i];
        // the player whose turn it is stands between arrows
        if (p.lives > 0)
            std::snprintf(rows[i], sizeof rows[i], "%s PLAYER %d  %9lu  LIVES %d %s", i == cplayer ? ">>" : "  ",
                          i + 1, (unsigned long)p.score, p.lives, i == cplayer ? "<<" : "  ");
        else
            std::snprintf(rows[i], sizeof rows[i], "   PLAYER %d  %9lu  GAME OVER   ", i + 1, (unsigned long)p.score);
        width = MAX(width, al_get_text_width(font_verdana_bmp, rows[i]));
    }
    const float top = 315 + 2 * th + TABLE_GAP;
    box_around(top, width, MIN(players_in_game, 4), line);
    for (int i = 0; i < players_in_game && i < 4; i++)
        al_draw_text(font_verdana_bmp, i == cplayer ? yellow() : white(), 400, top + i * line, ALLEGRO_ALIGN_CENTRE,
                     rows[i]);
}

void draw_title_hint()
{
    rimmed_text(font_verdana, yellow(), 400, TITLE_HINT_Y, "PRESS ANY KEY");
}

const char *menu_hint(bool escape_goes_back)
{
    return escape_goes_back ? "UP / DOWN: CHOOSE     ENTER: SELECT     ESCAPE: BACK"
                            : "UP / DOWN: CHOOSE     ENTER: SELECT     ESCAPE: QUIT";
}

void draw_menu_hint(bool escape_goes_back)
{
    rimmed_text(font_verdana_bmp, cyan(), 400, MENU_HINT_Y, menu_hint(escape_goes_back));
}

void draw_option_hint(int selection)
{
    const char *hint = option_hint(selection);
    if (hint)
        rimmed_text(font_verdana_bmp, cyan(), 400, OPTION_HINT_Y, hint);
}
