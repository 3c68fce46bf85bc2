// The help and credits pages: full-screen pictures paged with any key or click.
#pragma once

#include <string>
#include <vector>

#include "vnt_controls.h"
#include "vnt_outcome.h"

#define HELP_SCREEN_COUNT 5     // "Graphics/Help/Help_1.png" .. "Help_5.png"
#define CREDITS_SCREEN_COUNT 4  // "Graphics/Credits/Credits_1.png" .. "Credits_4.png"

// Shows the help pages; Escape ends them early. A missing page is said in an error box and ends
// the pages; a closed window or a failed display switch is handed up.
OUTCOME help();
// Shows the credits pages, as help does.
OUTCOME credits();

// One row of the controls page: the keys, as the Controls page names them, and what they do.
struct HELP_ROW {
    std::string keys;
    std::string what;
};
// The rows of the controls page for the keys `c` gives every player (`SHARED_KEYS`), from the
// arrow keys to the keys of the menus.
std::vector<HELP_ROW> help_key_rows(const CONTROLS &c);
// The players (numbered from 1) who have keys of their own, as the controls page says under its
// rows ("Player 2 has keys of their own: Options, Controls."), or empty when nobody has.
std::string help_own_keys_note(const CONTROLS &c);
// The lines of the other help pages that name a key: the run key on the first page, the fire key
// under the gun on the tool pages.
std::string help_run_line(const CONTROLS &c);
std::string help_gun_line(const CONTROLS &c);
