// Trying the level editor's maze in the real game: one player, three lives, the current
// difficulty, no god mode. Escape, the level's end or the last life lost comes back to the editor,
// and everything the game keeps (players, scores, settings) is as it was before.
#include "vnt_try.h"

#include <allegro5/allegro_audio.h>
#include <cstdio>

#include "vnt_attract.h"
#include "vnt_banner.h"
#include "vnt_callout.h"
#include "vnt_draw.h"
#include "vnt_flow.h"
#include "vnt_hiscore.h"
#include "vnt_init.h"
#include "vnt_loop.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_sound.h"
#include "vnt_sound_cues.h"

OUTCOME try_level(const LEVEL &lv, int number)
{
    DEMO_SAVE saved;
    demo_begin(saved);
    // unlike a demo, a try is the game itself: heard, and a caught Chompa dies as in play
    setting.sound_on = saved.setting.sound_on;
    death_sequence = saved.death;
    PLAYER &p = player[0];
    p.level = lv;
    p.clevel = p.oldlevel = number;
    p.god_mode = false;
    level = &p.level;
    hiscore = get_hiscore(setting.difficulty, 0);
    if (al_is_audio_installed())
        al_stop_samples();
    clear_callouts();
    start_paces();
    trying_level = true;
    al_hide_mouse_cursor(game_display);

    const char *end = "the level was left";
    for (;;) {
        init_variables();
        p.oldlives = p.lives;
        level = &p.level;
        place_actors(0, game_clock());
        draw_map(0);
        level_started(0);
        show_banner(0);
        const int way = frame_loop(0);
        if (play_outcome != OUTCOME_GO_ON) {
            // the window was closed, or a picture failed: the program ends, the editor first
            trying_level = false;
            demo_end(saved);
            return play_outcome;
        }
        stop_background_sound();
        if (sample_id_on) {
            al_stop_sample(&sample_id);
            sample_id_on = false;
        }
        if (way == LOOP_ABANDON)
            break;
        const int settled = settle_attempt(0, way);
        if (settled & SETTLED_LEVEL_CLEAR) {
            end = "the level was cleared";
            break;
        }
        if (game_over) {
            end = "every life was lost";
            break;
        }
        // a tool that jumps to another level or a bonus level ends the try too
        if (p.bonus_level != 0 || p.clevel != number)
            break;
    }
    std::printf("Level editor: the try is over: %s\n", end);
    trying_level = false;
    demo_end(saved);
    if (al_is_audio_installed())
        al_stop_samples();
    play_music(music_main, &music_id);
    frame_invalidate();
    // keys held or pressed as play ended are not the editor's
    if (drop_input())
        return OUTCOME_CLOSED;
    al_show_mouse_cursor(game_display);
    return OUTCOME_GO_ON;
}
