#!/bin/bash
# Saving a new display mode on the options screen rebuilds the display (every picture is loaded
# again) and the main menu comes back on it; the mode is in the settings file.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"

vantor_workdir
game_settings
menu_start
shot=$(menu_shot)
[ "$(vantor_png_size "$shot")" = "800 600" ] || vantor_fail "the window is $(vantor_png_size "$shot"), not 800 x 600"
vantor_key Down Down Down Return
menu_wait_screen options >/dev/null
vantor_key Right Return  # Fullscreen Window, right of Windowed
vantor_key Up Return     # round from the display row to Save below it
vantor_wait_line "Loading line graphics." 2
vantor_wait_window
menu_wait_screen main >/dev/null
grep -qx 'fullscreen=1' "$WORK/Vantor.ini" || vantor_fail "the display mode was not saved"
vantor_close
vantor_wait_exit 0
echo PASS
