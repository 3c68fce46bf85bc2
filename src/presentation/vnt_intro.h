// The title sequence that runs once after start-up.
#pragma once

#include "vnt_outcome.h"

#define VERSION "v17.05.07 (1925)"  // shown on the title picture

// Unfolds the intro picture with crickets, raises the title with its music, waits for the
// player and fades the title out; leaves the title music playing. OUTCOME_BROKEN when a picture
// or sound of it is missing (said in the error box), OUTCOME_CLOSED when the window was closed.
OUTCOME intro();
