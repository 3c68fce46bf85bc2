// What the player asks of Chompa, sampled by the frame loop for each step: the way wished, the run
// key and the fire key. The attract demo steers by filling in the same record.
#pragma once

struct PLAY_INPUT {
    int direction;  // way wished: -1 none, 0 up, 1 down, 2 left, 3 right; it outlives the key
    bool run;       // a run key is down
    bool fire;      // the fire key is held: the gun shoots
};

// Nothing wished, nothing held.
inline constexpr PLAY_INPUT NO_INPUT = {-1, false, false};
