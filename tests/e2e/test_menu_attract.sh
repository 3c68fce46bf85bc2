#!/bin/bash
# Left alone for 20 seconds, the main menu plays a demo (the maze with Chompa eating its way and
# "DEMO - PRESS ANY KEY"); a key brings the menu back, with its key line. The demo writes no file;
# a window resized while it plays keeps its size for the next start.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"

vantor_workdir
# test mode keeps the demo away, so this player's settings have it off
game_settings
sed -i 's/^testbed=1$/testbed=0/' "$WORK/Vantor.ini"
menu_hiscore_file "$WORK/Vantor.hi1" "Ana:91000:7:MAR 07, 2018" "Bob:5000:2:APR 01, 2019" \
    "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965"
menu_start
mkdir -p "$WORK/before"
cp "$WORK/Vantor.ini" "$WORK/Vantor.hi1" "$WORK/before/"

# the main menu shows its keys along the bottom edge
shot=$(menu_shot)
[ "$(menu_pixels "$shot" cyan 150,570,650,595)" -gt 150 ] || vantor_fail "no key line under the main menu"

# no input: the demo starts after 20 seconds (the last input was the screenshot key)
[ "$(menu_screen "$shot")" = main ] || vantor_fail "the menu did not wait"
vantor_wait_line "Attract mode: a demo plays."
# the table's entries keep no run here: the demo is the data pack's run
vantor_wait_line "The demo is the data pack's demo run."
shot=$(menu_shot)
[ "$(menu_screen "$shot")" != main ] || vantor_fail "the menu still shows while the demo plays"
line=$(menu_pixels "$shot" yellow 200,36,600,64)
maze=$(menu_pixels "$shot" lit 32,32,768,576)
[ "$line" -gt 150 ] || vantor_fail "no DEMO - PRESS ANY KEY line"
[ "$maze" -gt 20000 ] || vantor_fail "no maze in the demo"
cp "$shot" "$WORK/demo1.png"
# Chompa moves by itself: the score of the demo rises
sleep 2
shot=$(menu_shot)
[ "$(game_score_pixels "$shot")" -gt "$(game_score_pixels "$WORK/demo1.png")" ] || vantor_fail "the demo does not play"

# the window resized while the demo plays keeps its size: it is written at the end
timeout "$E2E_TIMEOUT" xdotool windowsize --sync "$WIN" 1000 700 || vantor_fail "cannot resize the window"
sleep 0.5

# any key ends it and the menu is back
grep -qx "Attract mode: the demo is over." "$WORK/stdout.txt" && vantor_fail "the demo ended by itself within seconds"
vantor_key Return
vantor_wait_line "Attract mode: the demo is over."
menu_wait_screen main >/dev/null
for f in Vantor.ini Vantor.hi1; do
    cmp -s "$WORK/before/$f" "$WORK/$f" || vantor_fail "the demo changed $f"
done
[ ! -e "$WORK/Vantor.sav" ] || vantor_fail "the demo saved a game"

vantor_key Escape
vantor_wait_exit 0
cmp -s "$WORK/before/Vantor.hi1" "$WORK/Vantor.hi1" || vantor_fail "Vantor.hi1 changed by the end of the program"
# only the window's size was added
diff <(cat "$WORK/before/Vantor.ini"; printf '[window]\nwidth=1000\nheight=700\n') "$WORK/Vantor.ini" >&2 ||
    vantor_fail "Vantor.ini does not keep the window resized during the demo, and only that"
echo PASS
