// What one step of play reports for the platform to act on: the sounds to play, the new step
// paces, the background loop, a caught Chompa and the end of the level. The rules fill it in; the frame loop applies it
// after each step and empties it.
#pragma once

// The sounds a rule can ask for; presentation knows the sample of each.
enum SOUND {
    SOUND_NONE = 0,
    SOUND_PILL,
    SOUND_POWER_PILL,
    SOUND_GHOST1,        // the three cries of an eaten ghost
    SOUND_GHOST2,
    SOUND_GHOST3,
    SOUND_NEW_LIFE,
    SOUND_TELEPORT,
    SOUND_DIAMOND,       // a pill worth a diamond
    SOUND_PICKUP,        // a pickup appears
    SOUND_TOOL_PICKUP,   // a tool appears
    SOUND_EAT_PICKUP,    // an item is taken
    SOUND_HEAVEN,
    SOUND_END_OF_LEVEL2,
    SOUND_FREEZE,
    SOUND_PRECIOUS,
    SOUND_ANTHEM,
    SOUND_BOOM,
    SOUND_BULLET,
    SOUND_COUNT
};

// The background loop a step asks for.
enum BACKGROUND_CUE {
    BACKGROUND_UNCHANGED = 0,
    BACKGROUND_CHASE,   // the chasing loop, the scared one stopped
    BACKGROUND_SCARED   // the scared loop (again) at `background_speed`, the chasing one stopped
};

struct SOUND_CUE {
    SOUND sound;
    float pan;
};

#define MAX_SOUND_CUES 16  // sounds one step can ask for; more are dropped

struct CUES {
    SOUND_CUE sound[MAX_SOUND_CUES];
    int sounds;                  // cues in `sound`
    double chompa_pace;          // new steps per second of Chompa's timer; 0 = unchanged
    double ghost_pace;           // new steps per second of the ghosts' timer; 0 = unchanged
    bool release_keys;           // every key counts as released: Chompa was lost
    bool caught;                 // Chompa was caught (by a chasing ghost or the skull): the death is
                                 // to be shown and the life taken, before the step's other cues
    int caught_player;           // whose Chompa was caught
    bool level_over;             // the level ended: its last pill eaten, left by a tool, or a bonus
                                 // level lost; play stops once this step's events are handled
    BACKGROUND_CUE background;
    float background_speed;      // playing speed of the scared loop
};

// Written by the rules during a step, emptied by the frame loop once applied.
extern CUES cues;

// Reports the end of the level.
inline void cue_level_over()
{
    cues.level_over = true;
}

// Asks for `sound` at stereo `pan` (-1 left .. 1 right).
inline void cue_sound(SOUND sound, float pan)
{
    if (sound != SOUND_NONE && cues.sounds < MAX_SOUND_CUES)
        cues.sound[cues.sounds++] = {sound, pan};
}
