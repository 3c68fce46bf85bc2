// The program's entry point: start-up, the high-score tables, the level catalogue, the intro,
// then the game flow, which ends only through shut_down.
#include <cstdio>

#include "vnt_attract.h"
#include "vnt_catalogue.h"
#include "vnt_flow.h"
#include "vnt_init.h"
#include "vnt_intro.h"
#include "vnt_death.h"
#include "vnt_loop.h"
#include "vnt_main.h"
#include "vnt_media.h"
#include "vnt_hiscore.h"
#include "vnt_idle.h"
#include "vnt_notice.h"
#include "a5_error.h"

int vantor_main()
{
    // Progress lines reach a log or a pipe as they happen, not when the program ends.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    notice_player = show_notice;  // a file that cannot be written is said on screen
    initialize();
    if (init_hiscore())
        shut_down_and_exit(1);
    highscore_initialized = true;

    count_levels();
    idle_show = run_attract;  // the title and the main menu play a demo when left alone
    death_sequence = show_death;  // a lost Chompa is shown: the death sequence, not only its rules
    end_unless_going_on(intro());
    game_flow();
    shut_down_and_exit(0);
}
