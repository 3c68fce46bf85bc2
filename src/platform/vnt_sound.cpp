/*
 * Starts samples through Allegro's default mixer, where one switch then holds or resumes them all
 * together.
 */
#include "vnt_sound.h"

#include "vnt_clock.h"

#include "vnt_main.h"
#include "vnt_media.h"

bool play_sound(ALLEGRO_SAMPLE *sample, float pan, ALLEGRO_SAMPLE_ID *id)
{
    // On this early return `id` is left unwritten, so it names a sound only after true.
    if (!setting.sound_on || !sample || !al_is_audio_installed())
        return false;
    // Also false when every reserved sample slot is busy.
    return al_play_sample(sample, setting.sound_volume, pan, 1.0f, ALLEGRO_PLAYMODE_ONCE, id);
}

bool loop_sound(ALLEGRO_SAMPLE *sample, ALLEGRO_SAMPLE_ID *id, float speed)
{
    if (!setting.sound_on || !sample || !al_is_audio_installed())
        return false;
    return al_play_sample(sample, setting.sound_volume, 0.0f, speed, ALLEGRO_PLAYMODE_LOOP, id);
}

bool play_music(ALLEGRO_SAMPLE *sample, ALLEGRO_SAMPLE_ID *id)
{
    if (!setting.music_on || !sample || !al_is_audio_installed())
        return false;
    // The volume is read once, here: a later change of the setting does not reach music already
    // playing.
    return al_play_sample(sample, setting.music_volume, 0.0f, 1.0f, ALLEGRO_PLAYMODE_LOOP, id);
}

int64_t game_clock()
{
    return redraw_count();
}

void hold_sounds(bool held)
{
    if (!al_is_audio_installed())
        return;
    ALLEGRO_MIXER *mixer = al_get_default_mixer();
    // Stopping the mixer keeps each sample's position, so letting go resumes mid-sound.
    if (mixer)
        al_set_mixer_playing(mixer, !held);
}
