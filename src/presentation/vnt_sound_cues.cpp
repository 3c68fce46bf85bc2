/*
 * Turns the requests gathered in `cues` into sound: the queued effects are looked up and played in
 * order, then the background loop is switched if a change was asked for. Requests are cleared once
 * served, so calling again without new cues plays nothing. The two loop ids and their flags are
 * shared between switching loops and stopping them when play ends.
 */
#include "vnt_sound_cues.h"

#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_play.h"
#include "vnt_sound.h"

ALLEGRO_SAMPLE *cue_sample(SOUND sound)
{
    switch (sound) {
    case SOUND_PILL: return sfx_pill;
    case SOUND_POWER_PILL: return sfx_ppill;
    case SOUND_GHOST1: return sfx_ghost1;
    case SOUND_GHOST2: return sfx_ghost2;
    case SOUND_GHOST3: return sfx_ghost3;
    case SOUND_NEW_LIFE: return sfx_new_life;
    case SOUND_TELEPORT: return sfx_teleport;
    case SOUND_DIAMOND: return sfx_diamond;
    case SOUND_PICKUP: return sfx_pickup;
    case SOUND_TOOL_PICKUP: return sfx_tool_pickup;
    case SOUND_EAT_PICKUP: return sfx_eat_pickup;
    case SOUND_HEAVEN: return sfx_heaven;
    case SOUND_END_OF_LEVEL2: return sfx_end_of_level2;
    case SOUND_FREEZE: return sfx_freeze;
    case SOUND_PRECIOUS: return sfx_precious;
    case SOUND_ANTHEM: return sfx_anthem;
    case SOUND_BOOM: return sfx_boom;
    case SOUND_BULLET: return sfx_bullet;
    case SOUND_NONE:
    case SOUND_COUNT: break;
    }
    // SOUND_NONE, SOUND_COUNT and a value outside the enum end up here too.
    return nullptr;
}

// ---------------------------------------------------------------- background loops

static ALLEGRO_SAMPLE_ID back1, back2;
// Each flag keeps loop_sound's result for its id; stop_back leaves the id alone while the flag is
// false.
static bool back1_on = false, back2_on = false;

static void stop_back(ALLEGRO_SAMPLE_ID *id, bool *on)
{
    if (*on)
        al_stop_sample(id);
    *on = false;
}

void stop_background_sound()
{
    stop_back(&back1, &back1_on);
    stop_back(&back2, &back2_on);
    backplay = 0;
}

void play_sound_cues()
{
    for (int i = 0; i < cues.sounds; i++)
        play_sound(cue_sample(cues.sound[i].sound), cues.sound[i].pan);
    cues.sounds = 0;

    switch (cues.background) {
    case BACKGROUND_CHASE:
        stop_back(&back2, &back2_on);
        back1_on = loop_sound(sfx_background1, &back1);
        break;
    case BACKGROUND_SCARED:
        stop_back(&back1, &back1_on);
        // The scared loop itself is stopped as well, so a repeated request restarts it at the
        // current background_speed.
        stop_back(&back2, &back2_on);
        back2_on = loop_sound(sfx_background2, &back2, cues.background_speed);
        break;
    case BACKGROUND_UNCHANGED:
        break;
    }
    cues.background = BACKGROUND_UNCHANGED;
}
