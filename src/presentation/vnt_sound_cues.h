// The sounds that play asks for, played: each cue's sample, and the background loops.
#pragma once

#include <allegro5/allegro_audio.h>

#include "vnt_cues.h"

// The sample of `sound`, or null when it was not loaded.
ALLEGRO_SAMPLE *cue_sample(SOUND sound);
// Plays the sounds and the background loop that `cues` asks for, then forgets them.
void play_sound_cues();
// Stops whichever background loop plays, and only that: play has ended.
void stop_background_sound();
