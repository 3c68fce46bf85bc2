#!/bin/bash
# The accessibility switches: on the options screen each option explains itself in a hint line;
# Ghost Marks switched on and saved lands in the settings file's own section, [settings] as it
# was; in play every ghost wears its own mark (the marks' shapes, the scared look and the calm end
# of a fright are pixel-checked in the frame's render test).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"

vantor_workdir
game_settings
printf '[accessibility]\nreduced_flashing=1\n' >>"$WORK/Vantor.ini"
head -n 14 "$WORK/Vantor.ini" >"$WORK/settings.before"
# the four ghosts start in row 3 (columns 1, 3, 5, 7), Chompa and the pills in row 1
game_custom_level 1 '1=#C..........P#' '2=#_#' '3=#1_2_3_4#'
menu_start

# Options; round up from the first switch past Defaults to Suicide Speed, and right of it is
# Ghost Marks, which says what it does
vantor_key Down Down Down Return
menu_wait_screen options >/dev/null
vantor_key Up Up Right
shot=$(menu_shot)
[ "$(menu_pixels "$shot" cyan 40,481,760,503)" -gt 150 ] || vantor_fail "no hint line under the options"
vantor_key Return Down Return  # Ghost Marks on, then Save below it
menu_wait_screen main >/dev/null
head -n 14 "$WORK/Vantor.ini" | cmp -s - "$WORK/settings.before" || vantor_fail "[settings] changed"
[ "$(tail -n +15 "$WORK/Vantor.ini")" = "$(printf '[accessibility]\nreduced_flashing=1\nghost_marks=1')" ] ||
    vantor_fail "the accessibility section reads: $(tail -n +15 "$WORK/Vantor.ini")"

# a game (the menu comes back on Options: up to Play): on the banner each ghost wears a white mark
vantor_key Up Up Up Return
menu_wait_screen players >/dev/null
vantor_key Return
vantor_wait_line "Loading level001.vnt..."
shot=$(game_screenshot)
for x in 80 144 208 272; do
    [ "$(menu_pixels "$shot" white $((x - 7)),124,$((x + 7)),134)" -gt 15 ] || vantor_fail "no mark on the ghost at x $x"
done
vantor_close
vantor_wait_exit 0
echo PASS
