// How a screen, a wait or an animation ended for the program as a whole. Screens, waits and
// pictures hand it up to their callers; only the app ends the program.
#pragma once

enum OUTCOME {
    OUTCOME_GO_ON,   // the game goes on
    OUTCOME_CLOSED,  // the player closed the window: the program ends with status 0
    OUTCOME_BROKEN,  // a failure, already reported, left nothing to play with: status 1
};

// The exit status the program ends with for an outcome other than OUTCOME_GO_ON.
inline int exit_status(OUTCOME outcome)
{
    return outcome == OUTCOME_BROKEN ? 1 : 0;
}
