// The help and credits pages: full-screen pictures paged with any key or click.
#pragma once

#include "vnt_outcome.h"

#define HELP_SCREEN_COUNT 5     // "Graphics/Help/Help_1.png" .. "Help_5.png"
#define CREDITS_SCREEN_COUNT 4  // "Graphics/Credits/Credits_1.png" .. "Credits_4.png"

// Shows the help pages; Escape ends them early. A missing page is said in an error box and ends
// the pages; a closed window or a failed display switch is handed up.
OUTCOME help();
// Shows the credits pages, as help does.
OUTCOME credits();
