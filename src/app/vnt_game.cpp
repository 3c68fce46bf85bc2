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
#include "vnt_watch.h"
#include "vnt_fame_runs.h"
#include <cstdlib>
#include <string>
#include "a5_error.h"

// The options: "--edit [levelNNN]" opens the level editor at start, on that level; "--replay FILE"
// watches a replay and quits ("--pause-at SECONDS" stops it there, paused).
struct OPTIONS {
    bool edit = false;
    const char *edit_level = nullptr;
    const char *replay = nullptr;
    double pause_at = -1.0;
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
        } else if (std::strcmp(argv[i], "--replay") == 0 && !o.replay && i + 1 < argc) {
            o.replay = argv[++i];
        } else if (std::strcmp(argv[i], "--pause-at") == 0 && i + 1 < argc) {
            char *end;
            o.pause_at = std::strtod(argv[++i], &end);
            if (*end || !(o.pause_at >= 0.0 && o.pause_at < 1e9))
                return false;
        } else {
            return false;
        }
    }
    return !(o.edit && o.replay) && (o.replay || o.pause_at < 0.0);
}

// The program ends here and nowhere else: everything is let go in order, the high-score tables
// written, then `status`.
static int ended(int status)
{
    shut_down();
    return status;
}

int vantor_main(int argc, char **argv)
{
    // Progress lines reach a log or a pipe as they happen, not when the program ends.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    OPTIONS options;
    if (!read_options(argc, argv, options)) {
        std::fprintf(stderr, "usage: vantor [--edit [levelNNN] | --replay FILE [--pause-at SECONDS]]\n"
                             "  --edit     open the level editor, on custom or stock level NNN (1 to 999)\n"
                             "  --replay   watch a replay file (Replays/last.vrp: the last game), then quit\n");
        return 2;
    }

    notice_player = show_notice;  // a file that cannot be written is said on screen
    REPLAY replay;
    if (options.replay) {
        // a file that cannot be played is said before any window opens
        std::string why;
        if (!read_replay(options.replay, replay, why)) {
            std::printf("%s\n", why.c_str());
            return 1;
        }
        if (!initialize())
            return ended(1);
        const OUTCOME counted = count_levels();
        if (counted != OUTCOME_GO_ON)
            return ended(exit_status(counted));
        death_sequence = show_death;
        if (options.pause_at >= 0.0)
            watch_pause_at = (int64_t)(options.pause_at * CLOCK_RATE + 0.5);
        // no table is opened: watching keeps no score
        const WATCH_END end = watch_replay(replay, "", why);
        if (end == WATCH_FAILED)
            std::printf("%s\n", why.c_str());
        return ended(end == WATCH_FAILED || end == WATCH_BROKEN ? 1 : 0);
    }
    if (!initialize() || init_hiscore())
        return ended(1);
    highscore_initialized = true;
    keep_fame_runs();

    OUTCOME outcome = count_levels();
    idle_show = run_title_demo;  // the title and the main menu play a demo when left alone
    death_sequence = show_death;  // a lost Chompa is shown: the death sequence, not only its rules
    editor_try = try_level;
    if (outcome == OUTCOME_GO_ON)
        outcome = options.edit ? level_editor(options.edit_level) : intro();
    if (outcome == OUTCOME_GO_ON)
        outcome = game_flow();
    return ended(exit_status(outcome));
}
