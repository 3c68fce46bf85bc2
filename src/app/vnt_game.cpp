// The program's entry point: start-up, the high-score tables, the level catalogue, the intro,
// then the game flow, which ends only through shut_down.
#include <cstdio>
#include <cstring>

#include "vnt_attract.h"
#include "vnt_catalogue.h"
#include "vnt_flow.h"
#include "vnt_init.h"
#include "vnt_intro.h"
#include "vnt_death.h"
#include "vnt_editor.h"
#include "vnt_loop.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_hiscore.h"
#include "vnt_idle.h"
#include "vnt_notice.h"
#include "vnt_try.h"
#include "a5_error.h"

// The one option: "--edit [levelNNN]" opens the level editor at start, on that level.
struct OPTIONS {
    bool edit = false;
    const char *edit_level = nullptr;
};

static bool read_options(int argc, char **argv, OPTIONS &o)
{
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--edit") == 0 && !o.edit) {
            o.edit = true;
            if (i + 1 < argc && argv[i + 1][0] != '-') {
                o.edit_level = argv[++i];
                if (edit_level_number(o.edit_level) == 0)
                    return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

int vantor_main(int argc, char **argv)
{
    // Progress lines reach a log or a pipe as they happen, not when the program ends.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    OPTIONS options;
    if (!read_options(argc, argv, options)) {
        std::fprintf(stderr, "usage: vantor [--edit [levelNNN]]\n"
                             "  --edit     open the level editor, on custom or stock level NNN (1 to 999)\n");
        return 2;
    }

    notice_player = show_notice;  // a file that cannot be written is said on screen
    initialize();
    if (init_hiscore())
        shut_down_and_exit(1);
    highscore_initialized = true;

    count_levels();
    idle_show = run_attract;  // the title and the main menu play a demo when left alone
    death_sequence = show_death;  // a lost Chompa is shown: the death sequence, not only its rules
    editor_try = try_level;
    if (options.edit)
        end_unless_going_on(level_editor(options.edit_level));
    else
        end_unless_going_on(intro());
    game_flow();
    shut_down_and_exit(0);
}
