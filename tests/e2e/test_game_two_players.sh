#!/bin/bash
# Two players on the screen. The player count's key line says that Escape goes back. The level
# banner lists both players' scores and lives, the player whose turn it is marked in yellow, and the
# status bar both scores with 1UP or 2UP underlined. Player 2's first banner is its own (its maze
# whole, three hearts); when the turn comes back, player 1's banner and status bar are drawn again
# as they were, its eaten pill still gone and one heart fewer. After the last life of both, one
# Hall of Fame shows both new entries marked, and the players type their names into it one after
# the other; the table is written with both. (Whose turn it is, what is loaded and what resumed:
# the replays' two_players and four_players_fast.)
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"

# Checks on screenshots of the logical 800 x 600 screen. "pill SHOT X Y" prints the number of
# pill-coloured pixels in the middle of maze cell (X, Y); "same A B X0 Y0 X1 Y1" prints 1 when the
# rectangle is pixel for pixel the same in both screenshots, else 0.
shot_check()
{
    python3 - "$MENU_PIXELS" "$@" <<'PY' || vantor_fail "cannot read the screenshots $*"
import sys
src = open(sys.argv[1]).read().rsplit("\nmain()", 1)[0]
exec(src)
cache = {}
def pixel(path, x, y):
    if path not in cache:
        w, h, bpp, rows = read_png(path)
        s = min(w / 800.0, h / 600.0)
        cache[path] = (bpp, rows, s, (w - 800 * s) / 2, (h - 600 * s) / 2)
    bpp, rows, s, ox, oy = cache[path]
    X, Y = int(ox + x * s), int(oy + y * s)
    return tuple(rows[Y][X * bpp:X * bpp + 3])
what = sys.argv[2]
if what == "pill":
    path, cx, cy = sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
    x0, y0 = 32 + 32 * cx + 8, 32 + 32 * cy + 8
    n = 0
    for y in range(y0, y0 + 16):
        for x in range(x0, x0 + 16):
            r, g, b = pixel(path, x, y)
            n += r > 190 and g > 160 and b > 120
    print(n)
else:
    a, b = sys.argv[3], sys.argv[4]
    x0, y0, x1, y1 = map(int, sys.argv[5:9])
    print(int(all(pixel(a, x, y) == pixel(b, x, y) for y in range(y0, y1) for x in range(x0, x1))))
PY
}

vantor_workdir
game_settings
# Chompa eats one pill and runs into the first ghost
game_custom_level 1 '1=#C.1_2_3_4_______.P#'
game_start_players 2
# the key line of the player count: Escape goes back there, it does not quit as on the main screen
main_hint=$(menu_pixels "$GAME_MAIN_SHOT" cyan 180,578,620,598)
players_hint=$(menu_pixels "$GAME_PLAYERS_SHOT" cyan 180,578,620,598)
[ "$main_hint" -gt 300 ] && [ "$players_hint" -gt 300 ] && [ "$main_hint" != "$players_hint" ] ||
    vantor_fail "the player count's key line is the main menu's ($main_hint, $players_hint cyan pixels)"

# under the banner: player 1's row in yellow, player 2's in white
shot=$(game_screenshot)
read -r mine theirs <<<"$(menu_pixels "$shot" yellow 260,370,540,392 260,392,540,414)"
read -r mine_white theirs_white <<<"$(menu_pixels "$shot" white 260,370,540,392 260,392,540,414)"
[ "$mine" -gt 100 ] && [ "$theirs" -lt 20 ] || vantor_fail "player 1 is not marked on the banner ($mine, $theirs)"
[ "$theirs_white" -gt 100 ] && [ "$mine_white" -lt 20 ] || vantor_fail "player 2's row is missing ($theirs_white)"

# the status bar shows both players' scores, 1UP at the maze's left end and 2UP at its right end,
# the player at the keys underlined in yellow; once player 1 has lost a life it is player 2's turn
underlines()
{
    game_count_pixels "$1" yellow 32 27 300 31 yellow 500 27 768 31
}
read -r mark1 mark2 <<<"$(underlines "$shot")"
read -r digits1 digits2 <<<"$(game_count_pixels "$shot" lit 32 4 300 27 lit 500 4 768 27)"
[ "$mark1" -gt 100 ] && [ "$mark2" -lt 10 ] || vantor_fail "1UP is not marked in the status bar ($mark1, $mark2)"
[ "$digits1" -gt 50 ] && [ "$digits2" -gt 50 ] || vantor_fail "not both scores in the status bar ($digits1, $digits2)"
fresh="$WORK/fresh.png"
cp "$shot" "$fresh"
vantor_key shift       # player 1's Chompa eats the pill at (2, 1) and runs into ghost 1
vantor_wait_line "Loading level001.vnt..." 2
second=$(game_screenshot)   # player 2's first banner
cp "$second" "$WORK/second.png"
second="$WORK/second.png"
read -r mark1 mark2 <<<"$(underlines "$second")"
[ "$mark2" -gt 100 ] && [ "$mark1" -lt 10 ] || vantor_fail "2UP is not marked in the status bar on player 2's turn ($mark1, $mark2)"
vantor_key shift       # player 2's Chompa runs into ghost 1 too
# the turn comes back to player 1: its third banner of level 1 (one preview per attempt)
vantor_wait_line 'path = "Levels/level001.png"' 3
resumed=$(game_screenshot)  # player 1's banner once more

# Player 1's pill at (2, 1) was eaten before ghost 1 caught it and stays eaten; the pill at (17, 1),
# which Chompa never reached, is still drawn; player 2's maze is whole.
[ "$(shot_check pill "$fresh" 2 1)" -gt 20 ] || vantor_fail "no pill at (2, 1) on player 1's first banner"
[ "$(shot_check pill "$resumed" 2 1)" = 0 ] || vantor_fail "the pill player 1 ate at (2, 1) is back"
[ "$(shot_check pill "$resumed" 17 1)" -gt 20 ] || vantor_fail "player 1's uneaten pill at (17, 1) is gone"
[ "$(shot_check pill "$second" 2 1)" -gt 20 ] || vantor_fail "player 2's level 1 lacks its first pill"
# The banner ("LEVEL n", "GET READY PLAYER n") and the status bar's "nUP" as the game draws them:
# the resumed banner is player 1's banner again, not player 2's.
banner="310 282 490 340"
upname="60 4 120 32"
# shellcheck disable=SC2086
{
    [ "$(shot_check same "$fresh" "$resumed" $banner)" = 1 ] || vantor_fail "the resumed banner is not player 1's banner"
    [ "$(shot_check same "$fresh" "$second" $banner)" = 0 ] || vantor_fail "player 2's banner looks like player 1's"
    [ "$(shot_check same "$fresh" "$resumed" $upname)" = 1 ] || vantor_fail "the status bar does not show 1UP on the resume"
    [ "$(shot_check same "$fresh" "$second" $upname)" = 0 ] || vantor_fail "the status bar shows 1UP on player 2's turn"
}
# player 1 lost one of three lives, player 2 still has three
[ "$(game_hearts "$fresh")" = 3 ] || vantor_fail "player 1 does not start with three lives"
[ "$(game_hearts "$second")" = 3 ] || vantor_fail "player 2 does not start with three lives"
[ "$(game_hearts "$resumed")" = 2 ] || vantor_fail "player 1 does not resume with two lives"

E2E_TIMEOUT=150 game_press_until shift "-> Checking highscore table..."
vantor_wait_line "->    ...for player 2"

# Checks the Hall of Fame in SHOT while player TYPING (0 when nobody) types a name: the name-entry
# box over that player's row only, both rows marked P1 and P2 in yellow, both scores red.
fame_expect()
{
    local shot=$1 typing=$2 i
    read -r -a got <<<"$(menu_pixels "$shot" entry 167,134,573,157 entry 167,196,573,219 \
        pure_yellow 100,136,128,153 pure_yellow 100,198,128,215 pure_red 590,136,690,153 pure_red 590,198,690,215 \
        pure_yellow 140,496,660,520)"
    for i in 1 2; do
        if [ "$i" = "$typing" ]; then
            [ "${got[i - 1]}" -gt 7000 ] || vantor_fail "no name-entry box over player $i's row (${got[*]})"
        else
            [ "${got[i - 1]}" = 0 ] || vantor_fail "a name-entry box over player $i's row (${got[*]})"
        fi
        [ "${got[i + 1]}" -gt 20 ] || vantor_fail "player $i's row is not marked P$i (${got[*]})"
        [ "${got[i + 3]}" -gt 40 ] || vantor_fail "player $i's score is not red (${got[*]})"
    done
    if [ "$typing" = 0 ]; then
        [ "${got[6]}" = 0 ] || vantor_fail "the name prompt stays after both names (${got[*]})"
    else
        [ "${got[6]}" -gt 1000 ] || vantor_fail "no name prompt for player $typing (${got[*]})"
    fi
}
# both scored the one pill: player 1 first, player 2 below with the same score
sleep 1
fame_expect "$(menu_wait_screen fame)" 1
vantor_key A n n Return
sleep 0.5
shot=$(menu_wait_screen fame)
fame_expect "$shot" 2
[ "$(menu_pixels "$shot" pure_red 170,136,300,153)" -gt 60 ] || vantor_fail "player 1's name is not in the table"
vantor_key B e n Return
sleep 0.5
fame_expect "$(menu_wait_screen fame)" 0
vantor_key Escape
menu_wait_screen main >/dev/null
today=$(LC_ALL=C date +'%b %d, %Y' | tr '[:lower:]' '[:upper:]')
menu_hiscore_file "$WORK/want.hi1" "Ann:100:1:$today" "Ben:100:1:$today" "empty:0:0:JAN 20, 1965" \
    "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965"
# the entries, then the game of each (drawn at random): one game for each player, none for the rest
python3 - "$WORK/want.hi1" "$WORK/Vantor.hi1" <<'PY' || vantor_fail "Vantor.hi1 does not hold both names"
import struct, sys
want, got = (open(f, "rb").read() for f in sys.argv[1:3])
assert got[:len(want)] == want, got
tag, *runs = struct.unpack("<4s5Q", got[len(want):])
assert tag == b"RUNS" and runs[0] and runs[1] and runs[0] != runs[1] and runs[2:] == [0, 0, 0], runs
PY

vantor_close
vantor_wait_exit 0
