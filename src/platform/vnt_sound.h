// The one way the game plays a sound effect or music.
#pragma once

#include <allegro5/allegro_audio.h>

// Plays `sample` once at the sound volume with `pan`, if sound is on and the sample was loaded.
bool play_sound(ALLEGRO_SAMPLE *sample, float pan = 0.0f, ALLEGRO_SAMPLE_ID *id = nullptr);
// Plays `sample` in a loop at the sound volume and `speed`, if sound is on and the sample was loaded.
bool loop_sound(ALLEGRO_SAMPLE *sample, ALLEGRO_SAMPLE_ID *id, float speed = 1.0f);
// Plays `sample` in a loop at the music volume, if music is on and the sample was loaded.
bool play_music(ALLEGRO_SAMPLE *sample, ALLEGRO_SAMPLE_ID *id);
// The game clock's redraw count: the clock of every duration in play.
int64_t game_clock();
// Holds every sound and the music where they are (true), or lets them play on from there (false).
void hold_sounds(bool held);
