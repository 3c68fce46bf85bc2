#!/bin/bash
# A game that enters the Hall of Fame when its run cannot be kept (Replays is not a folder that can
# be written): the score is still in the table, and the player is told on screen that the run was
# not kept, in a box over the table that goes with a key; the table stays usable.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"

vantor_workdir
game_settings
game_custom_level 1 '1=#C...1_2_3_4______.P#'
# (the tests run as root, whom a read-only folder does not stop: a file stands where the folder goes)
printf 'not a folder\n' >"$WORK/Replays"
game_start_one_player
E2E_TIMEOUT=90 game_press_until shift "-> Checking highscore table..."
vantor_wait_line "->    ...for player 1"
sleep 1
timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$WIN" type --delay 80 "Ada" || vantor_fail "cannot type the name"
vantor_key Return
sleep 1
told=$(game_screenshot)
vantor_key Return  # the box goes
sleep 1
table=$(game_screenshot)
[ -n "${VANTOR_SHOTS:-}" ] && cp "$told" "$VANTOR_SHOTS/fame_unkept.png" && cp "$table" "$VANTOR_SHOTS/fame_unkept_table.png"
# the box stands in the middle of the screen over the table, and is gone once a key is pressed
# (its line is green, its hint cyan)
read -r box_told hint_told <<<"$(vantor_pixels "$told" green 220,282,580,300 cyan 300,300,500,316)"
read -r box_after hint_after <<<"$(vantor_pixels "$table" green 220,282,580,300 cyan 300,300,500,316)"
cmp -s "$told" "$table" && vantor_fail "no box told that the run was not kept"
[ "$box_told" -gt $((box_after + 200)) ] && [ "$hint_told" -gt $((hint_after + 50)) ] ||
    vantor_fail "no message box over the table: $box_told green and $hint_told cyan pixels with it, $box_after and $hint_after without"
# the score is kept: the entry with its name is in the table's file
grep -aq "Ada" "$WORK/Vantor.hi1" || vantor_fail "the entry is not in the medium table"
[ -f "$WORK/Replays" ] || vantor_fail "the file in the folder's place was touched"
vantor_running || vantor_fail "the game ended"
vantor_close
vantor_wait_exit 0
grep -aq "Ada" "$WORK/Vantor.hi1" || vantor_fail "the entry was lost at the end"
exit 0
