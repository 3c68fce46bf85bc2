#!/bin/bash
# A window size stored larger than the screen: the first start says so once and opens the window
# at the screen's size, and keeps that size in "Vantor.ini"; the next start opens at it without a
# word.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"

vantor_workdir
game_settings
printf '[window]\nwidth=3000\nheight=2000\n' >>"$WORK/Vantor.ini"
vantor_display 1280x720
menu_start
grep -qx "A window of 3000 x 2000 does not fit the screen: it opens at 1280 x 720." "$WORK/stdout.txt" ||
    vantor_fail "the first start did not say that the window was cut down to the screen"
vantor_close
vantor_wait_exit 0
grep -qx 'width=1280' "$WORK/Vantor.ini" && grep -qx 'height=720' "$WORK/Vantor.ini" ||
    vantor_fail "the size that fits was not kept: $(grep -A2 '^\[window\]' "$WORK/Vantor.ini" | tr '\n' ' ')"

menu_start
grep -q "does not fit the screen" "$WORK/stdout.txt" && vantor_fail "the second start says again that the window does not fit"
read -r w h <<<"$(vantor_window_size)"
[ "$w" -le 1280 ] && [ "$h" -le 720 ] || vantor_fail "the second start opened a window of $w x $h"
vantor_close
vantor_wait_exit 0
echo PASS
