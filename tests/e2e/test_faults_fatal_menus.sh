#!/bin/bash
# The main menu's pictures and sounds, each missing or damaged in a pack of its own. They load after
# the high-score tables were read, so each failure, reported in an error box or on the console,
# ends the game with status 1 and the three tables written. (The intro and the options screen:
# test_faults_fatal_screens.sh.)
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"
source "$(dirname "$0")/fatal_lib.sh"

# pack change(s) | last line of the game's output (source lines masked)
cases=(
"-Graphics/Buttons/Play.png|vnt_main(LINE): Error loading Play.png."
"-Graphics/Buttons/Load.png|vnt_main(LINE): Error loading Load.png."
"-Graphics/Buttons/Hall_Of_Fame.png|vnt_main(LINE): Error loading Hall_Of_Fame.png."
"-Graphics/Buttons/Options.png|vnt_main(LINE): Error loading Options.png."
"-Graphics/Buttons/Help.png|vnt_main(LINE): Error loading Help.png."
"-Graphics/Buttons/Credits.png|vnt_main(LINE): Error loading Credits.png."
"-Graphics/Buttons/Website.png|vnt_main(LINE): Error loading Website.png."
"-Graphics/Buttons/Quit.png|vnt_main(LINE): Error loading Quit.png."
"-Graphics/Buttons/1_Player.png|vnt_main(LINE): Error loading 1_Player.png."
"-Graphics/Buttons/2_Player.png|vnt_main(LINE): Error loading 2_Player.png."
"-Graphics/Buttons/3_Player.png|vnt_main(LINE): Error loading 3_Player.png."
"-Graphics/Buttons/4_Player.png|vnt_main(LINE): Error loading 4_Player.png."
"cut:Graphics/Buttons/Quit.png|vnt_main(LINE): Error loading Quit.png."
"-Graphics/Menu_Background.png|main_menu(LINE): Failed to load Menu_Background.png"
"-Sound/Menu_Select.ogg|main_menu(LINE): Failed to load Menu_Select.ogg"
"junk:Sound/Menu_Enter.ogg|main_menu(LINE): Failed to load Menu_Enter.ogg"
)

fatal_run_cases fatal_to_the_end yes "" "${cases[@]}"

echo PASS
