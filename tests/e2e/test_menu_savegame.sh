#!/bin/bash
# A game saved from the in-game menu survives a restart: Load brings back the level, the lives and
# the eaten pills, with the score at 0; a damaged saved game is refused with "THE SAVED GAME IS
# DAMAGED" (in a box that no button of the menu shows round) and kept aside as
# "Vantor.sav.damaged".
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"

vantor_workdir
game_settings
menu_start
vantor_key Return
menu_wait_screen players >/dev/null
vantor_key Return
vantor_wait_line "Loading level001.vnt..."
fresh=$(menu_shot)  # F12 is taken once the level banner waits for a key
vantor_key Right F9 F11  # test mode: ghosts cannot catch Chompa, five lives
sleep 1.5
vantor_key Escape
sleep 1
vantor_key Down Return
menu_wait_file "$WORK/Vantor.sav"
sleep 1
vantor_key Return  # dismisses "SAVE GAME SUCCESSFUL"
vantor_wait_line "Save game successful."
[ "$(stat -c %s "$WORK/Vantor.sav")" = 1204 ] || vantor_fail "the saved game is not 1204 bytes"
cp "$WORK/Vantor.sav" "$WORK/first.sav"
vantor_close
vantor_wait_exit 0

python3 - "$WORK/first.sav" <<'PY' || vantor_fail "the saved game does not hold five lives on level 1 with pills eaten"
import struct, sys
b = open(sys.argv[1], "rb").read()
lives, oldlives, clevel = struct.unpack("<iii", b[0:12])
pills = struct.unpack("<H", b[1202:1204])[0]
cells = sum(1 for i in range(29, 1202, 3) if b[i + 1])
assert lives == 5 and clevel == 1, (lives, clevel)
assert pills == cells and 0 < pills, (pills, cells)
PY

# Start again and load: lives, level and eaten pills are back, the score starts at 0
rm -f "$WORK/stdout.txt"
menu_start
vantor_key Down Return
vantor_wait_line "Loading level001.vnt..."
shot=$(menu_shot)
[ "$(game_hearts "$shot")" = 5 ] || vantor_fail "the loaded game does not show five lives"
[ "$(game_score_pixels "$shot")" = "$(game_score_pixels "$fresh")" ] || vantor_fail "the loaded game does not start at 0 points"
vantor_key shift F9  # shift starts play without steering, so Chompa eats nothing however slow the keys
vantor_key Escape
sleep 1
rm -f "$WORK/Vantor.sav"
vantor_key Down Return
menu_wait_file "$WORK/Vantor.sav"
sleep 1
vantor_key Return
vantor_wait_line "Save game successful."
vantor_close
vantor_wait_exit 0
python3 - "$WORK/first.sav" "$WORK/Vantor.sav" <<'PY' || vantor_fail "the loaded game is not the saved one"
import struct, sys
a, b = (open(f, "rb").read() for f in sys.argv[1:3])
assert len(b) == 1204
assert a[0:4] == b[0:4] and a[8:12] == b[8:12], "lives or level differ"  # oldlives is reset at a level start
eaten_then = [i for i in range(29, 1202, 3) if not a[i + 1]]
assert all(not b[i + 1] for i in eaten_then), "a pill eaten before the save is back"
pa, pb = struct.unpack("<H", a[1202:]), struct.unpack("<H", b[1202:])
assert pa[0] - 5 <= pb[0] <= pa[0], (pa, pb)
PY

# A saved game that is one byte short is refused
head -c 1203 "$WORK/first.sav" >"$WORK/Vantor.sav"
rm -f "$WORK/stdout.txt"
menu_start
vantor_key Down Return
game_wait_prefix 'vnt_main('
grep -q '"Vantor.sav" is not a saved game that can be played: it is 1203 bytes long, not 1204.' "$WORK/stdout.txt" ||
    vantor_fail "no console line saying why the saved game was refused"
sleep 1
# the box stands over the menu's background alone: none of the menu's buttons shows round it
shot=$(menu_shot)
read -r text play quit <<<"$(menu_pixels "$shot" green 250,270,550,300 blue 272,36,528,84 blue 272,516,528,564)"
[ "$text" -gt 150 ] && [ "$play" -lt 100 ] && [ "$quit" -lt 100 ] ||
    vantor_fail "the box over the menu: $text green pixels of text, $play and $quit blue of the Play and Quit buttons"
vantor_key Return  # dismisses "THE SAVED GAME IS DAMAGED"
menu_wait_screen main >/dev/null
head -c 1203 "$WORK/first.sav" | cmp -s - "$WORK/Vantor.sav.damaged" || vantor_fail "the damaged saved game was not kept aside"
vantor_key Escape
vantor_wait_exit 0
echo PASS
