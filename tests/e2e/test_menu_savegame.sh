#!/bin/bash
# A game saved from the in-game menu survives a restart: Load brings back the level, the lives, the
# score and the eaten pills; a damaged saved game is refused with "THE SAVED GAME IS DAMAGED" (in a
# box that no button of the menu shows round) and kept aside as "Vantor.sav.damaged", and one whose
# level number lies past the last level is refused with "THE SAVED GAME'S LEVEL IS GONE" and left
# in place.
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
cp "$WORK/Vantor.sav" "$WORK/first.sav"
vantor_close
vantor_wait_exit 0

# "VSAV", version 2, the player's section at 6 (fields from 14), the maze's at 56 (a level file from
# 64), the rules' generator's at 1655 (its state from 1663)
python3 - "$WORK/first.sav" <<'PY' || vantor_fail "the saved game does not hold five lives on level 1 with pills eaten and points"
import struct, sys
b = open(sys.argv[1], "rb").read()
assert b[:6] == b"VSAV\x02\x00" and b[6:10] == b"PLYR" and b[56:60] == b"MAZE", b[:64]
assert len(b) == 64 + 1591 + 16 and b[1655:1663] == b"RAND\x08\x00\x00\x00", (len(b), b[1655:1663])
assert struct.unpack("<Q", b[1663:1671])[0] != 0, "a generator standing at 0"
lives, oldlives, clevel = struct.unpack("<iii", b[14:26])
score = struct.unpack("<I", b[43:47])[0]
pills = struct.unpack("<H", b[64 + 1589:64 + 1591])[0]
cells = sum(1 for i in range(64 + 25, 64 + 1589, 4) if b[i + 1])
assert lives == 5 and clevel == 1, (lives, clevel)
assert pills == cells and 0 < pills, (pills, cells)
assert score > 0, score
PY

# Start again and load: lives, level, score and eaten pills are back
rm -f "$WORK/stdout.txt"
menu_start
vantor_key Down Return
vantor_wait_line "Resuming level001.vnt as saved."
shot=$(menu_shot)
[ "$(game_hearts "$shot")" = 5 ] || vantor_fail "the loaded game does not show five lives"
[ "$(game_score_pixels "$shot")" != "$(game_score_pixels "$fresh")" ] || vantor_fail "the loaded game starts at 0 points"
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
assert len(b) == len(a)
assert a[14:18] == b[14:18] and a[22:26] == b[22:26], "lives or level differ"  # oldlives is reset at a level start
assert a[48:56] == b[48:56], "the loaded game is another game"
sa, sb = struct.unpack("<I", a[43:47])[0], struct.unpack("<I", b[43:47])[0]
eaten_then = [i for i in range(64 + 25, 64 + 1589, 4) if not a[i + 1]]
assert all(not b[i + 1] for i in eaten_then), "a pill eaten before the save is back"
pa, pb = struct.unpack("<H", a[64 + 1589:64 + 1591]), struct.unpack("<H", b[64 + 1589:64 + 1591])
assert pa[0] - 5 <= pb[0] <= pa[0], (pa, pb)
assert sa <= sb <= sa + 10 * (pa[0] - pb[0]), (sa, sb)
PY

# A saved game that is one byte short is refused; so is one on level 41 of 40, which stays
head -c 1654 "$WORK/first.sav" >"$WORK/Vantor.sav"
rm -f "$WORK/stdout.txt"
menu_start
vantor_key Down Return
game_wait_prefix 'vnt_main('
grep -q '"Vantor.sav" is not a saved game that can be played: a section runs past the end of the file.' "$WORK/stdout.txt" ||
    vantor_fail "no console line saying why the saved game was refused"
sleep 1
# the box stands over the menu's background alone: none of the menu's buttons shows round it
shot=$(menu_shot)
read -r text play quit <<<"$(menu_pixels "$shot" green 250,270,550,300 blue 272,36,528,84 blue 272,516,528,564)"
[ "$text" -gt 150 ] && [ "$play" -lt 100 ] && [ "$quit" -lt 100 ] ||
    vantor_fail "the box over the menu: $text green pixels of text, $play and $quit blue of the Play and Quit buttons"
vantor_key Return  # dismisses "THE SAVED GAME IS DAMAGED"
menu_wait_screen main >/dev/null
head -c 1654 "$WORK/first.sav" | cmp -s - "$WORK/Vantor.sav.damaged" || vantor_fail "the damaged saved game was not kept aside"
python3 - "$WORK/first.sav" "$WORK/Vantor.sav" <<'PY' || vantor_fail "cannot write a saved game of level 41"
import struct, sys
b = bytearray(open(sys.argv[1], "rb").read())
b[22:26] = struct.pack("<i", 41)
open(sys.argv[2], "wb").write(b)
PY
cp "$WORK/Vantor.sav" "$WORK/level41.sav"
vantor_key Return
game_wait_prefix '"Vantor.sav" cannot be played: its level number 41 is past the last level, 40.'
sleep 1
shot=$(menu_shot)
[ "$(menu_pixels "$shot" green 150,270,650,300)" -gt 150 ] || vantor_fail "no box says why the game was refused"
vantor_key Return  # dismisses "THE SAVED GAME'S LEVEL IS GONE"
menu_wait_screen main >/dev/null
cmp -s "$WORK/level41.sav" "$WORK/Vantor.sav" || vantor_fail "the saved game of a level that is gone was not left in place"
vantor_key Escape
vantor_wait_exit 0
echo PASS
