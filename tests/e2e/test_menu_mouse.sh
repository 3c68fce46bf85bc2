#!/bin/bash
# The whole way by mouse: Read Me hands the README to xdg-open (and when xdg-open fails, a box says
# where the file is), a switch clicked once on the options screen is saved, the Hall of Fame view
# ends on a click, a two-player game is chosen and left through the in-game menu's Exit, player 1's
# score asks for a name that the medium table keeps after Quit.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"

# centre of main-menu row ROW (0 Play .. 7 Level Editor, 8 Quit), of player-count row N, in window pixels (800 x 600)
row_y() { echo $((36 + 60 * $1 + 24)); }

vantor_workdir
game_settings
# a stand-in browser opener that records what it was given
mkdir -p "$WORK/bin"
cat >"$WORK/bin/xdg-open" <<SH
#!/bin/sh
[ -e "$WORK/fail_open" ] && exit 4
printf '%s\n' "\$#" "\$@" >"$WORK/opened.txt"
SH
chmod +x "$WORK/bin/xdg-open"
cp "$VANTOR_SOURCE_DIR/README.md" "$WORK/README.md"  # as the build and the launcher place it
PATH="$WORK/bin:$PATH" menu_start

# Read Me: the README of the working folder reaches xdg-open as its one argument; the menu stays
vantor_click 400 "$(row_y 6)"
deadline=$((SECONDS + E2E_TIMEOUT))
while [ ! -s "$WORK/opened.txt" ] && [ $SECONDS -lt $deadline ]; do sleep 0.2; done
[ "$(head -n 1 "$WORK/opened.txt")" = 1 ] || vantor_fail "xdg-open did not get exactly one argument"
[ "$(sed -n 2p "$WORK/opened.txt")" = "$(cd "$WORK" && pwd -P)/README.md" ] ||
    vantor_fail "xdg-open was not given the README: $(cat "$WORK/opened.txt")"
menu_shot=$(menu_wait_screen main)
# xdg-open that cannot open it: a box on the menu says so until a key is pressed
touch "$WORK/fail_open"
vantor_click 400 "$(row_y 6)"
deadline=$((SECONDS + E2E_TIMEOUT))
until grep -q "xdg-open could not open .*/README.md$" "$WORK/stdout.txt"; do
    [ $SECONDS -lt $deadline ] || vantor_fail "the failed xdg-open was not reported"
    sleep 0.2
done
sleep 0.5
shot=$(menu_shot)
# the box's message is green text, which the menu itself does not show
box_text=$(( $(menu_pixels "$shot" green 100,240,700,360) - $(menu_pixels "$menu_shot" green 100,240,700,360) ))
[ "$box_text" -gt 150 ] || vantor_fail "no box says that the README could not be opened ($box_text)"
# on two lines, the second the file's place, over the menu's background alone (no button round it)
read -r first_line place play quit <<<"$(menu_pixels "$shot" green 100,258,700,272 green 100,272,700,286 \
    blue 272,36,528,84 blue 272,516,528,564)"
[ "$first_line" -gt 150 ] && [ "$place" -gt 150 ] && [ "$play" -lt 100 ] && [ "$quit" -lt 100 ] ||
    vantor_fail "the README box: $first_line and $place green pixels in its lines, $play and $quit blue of Play and Quit"
vantor_key Return
menu_wait_screen main >/dev/null

# Options: Shadows clicked once, then Save
vantor_click 400 "$(row_y 3)"
menu_wait_screen options >/dev/null
vantor_click 136 250
sleep 0.5
vantor_click 398 556
menu_wait_screen main >/dev/null
grep -qx 'shadows=0' "$WORK/Vantor.ini" || vantor_fail "the clicked switch was not saved: $(cat "$WORK/Vantor.ini")"
grep -qx 'fullscreen=0' "$WORK/Vantor.ini" || vantor_fail "the display mode changed"

# Hall of Fame: a click ends the view
vantor_click 400 "$(row_y 2)"
menu_wait_screen fame >/dev/null
vantor_click 400 300
menu_wait_screen main >/dev/null

# Play, two players
vantor_click 400 "$(row_y 0)"
menu_wait_screen players >/dev/null
vantor_click 400 $((113 + 64 + 24))
vantor_wait_line "Loading level001.vnt..."
menu_shot >/dev/null  # F12 is taken once the level banner waits for a key
vantor_key Right F9  # F9: ghosts cannot catch Chompa (test mode)
sleep 1.5  # player 1 eats a few pills
vantor_key Escape
sleep 1
shot=$(menu_shot)
[ "$(menu_pixels "$shot" blue 322,236,476,380)" -gt 3000 ] || vantor_fail "the in-game menu is not showing"
vantor_click 399 350  # Exit
# one table for both players: player 1 types a name, player 2 has no points to enter
vantor_wait_line "->    ...for player 2"
sleep 2
timeout "$E2E_TIMEOUT" xdotool type --delay 80 "Mo" || vantor_fail "cannot type the name"
vantor_key Return
sleep 1.5
vantor_click 400 300  # the table, its new entry named, until a click
menu_wait_screen main >/dev/null

vantor_click 400 "$(row_y 8)"
vantor_wait_exit 0
python3 - "$WORK/Vantor.hi1" <<'PY' || vantor_fail "Vantor.hi1 does not hold the typed name first"
import struct, sys
data = open(sys.argv[1], "rb").read()
n = struct.unpack("<I", data[4:8])[0]
name = data[8:8 + n]
score = struct.unpack("<I", data[8 + n:12 + n])[0]
assert name == b"Mo" and score > 0, (name, score)
PY
echo PASS
