#!/bin/bash
# The intro's pictures and sound and the options screen's pictures, each missing or damaged in a
# pack of its own. They load after the high-score tables were read, so each failure, reported in an
# error box or on the console, ends the game with status 1 and the three tables written. (The main
# menu: test_faults_fatal_menus.sh.)
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"
source "$(dirname "$0")/fatal_lib.sh"

# pack change(s) | last line of the game's output (source lines masked)
cases=(
"-Sound/Crickets.ogg|intro(LINE): Failed to load Crickets.ogg"
"-Graphics/Intro.png|intro(LINE): Failed to load Intro.png"
"cut:Graphics/Intro.png|intro(LINE): Failed to load Intro.png"
"-Graphics/Title.png|intro(LINE): Failed to load Title.png"
)

fatal_run_cases fatal_to_the_end yes "" "${cases[@]}"

# The options screen loads its pictures and sounds when it opens.
options_cases=(
"-Graphics/Buttons/Button.png|vnt_options(LINE): Error loading Button.png."
"-Graphics/Options_Background.png|options_menu(LINE): Failed to load Options_Background.png"
)
to_options()
{
    vantor_wait_window
    game_wait_prefix "Bonus levels found: "
    menu_wait_screen main shift >/dev/null
    vantor_key Down Down Down Return
}
fatal_run_cases to_options yes "options screen, " "${options_cases[@]}"
echo PASS
