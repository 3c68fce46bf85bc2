#!/bin/bash
# A two-player game chosen in the main menu (the player count's key line says that Escape goes
# back): player 1 clears levels 1 and 2, eats pills on level 3 and loses a life there; player 2
# then starts level 1; when the turn comes back, player 1's level 3 is resumed as it was left, its
# eaten pills still gone, without loading the level again.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"

vantor_workdir
game_settings
# Chompa starts heading right along row 1 with nine pills before ghost 1; on levels 1 and 2 the
# ghosts are far enough away for player 1 to switch god mode on and end the level, and on level 1
# player 2's Chompa runs into ghost 1. Level 3 has a second open row, so its maze looks different.
game_custom_level 1 '1=#C.........1_2_3_4_P#'
game_custom_level 2 '1=#C.........1_2_3_4_P#'
game_custom_level 3 '1=#C.........1_2_3_4_P#' '2=#.#' '3=#.....................#'

out="$WORK/stdout.txt"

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

game_start_players 2
# the key line of the player count: Escape goes back there, it does not quit as on the main screen
main_hint=$(menu_pixels "$GAME_MAIN_SHOT" cyan 180,578,620,598)
players_hint=$(menu_pixels "$GAME_PLAYERS_SHOT" cyan 180,578,620,598)
[ "$main_hint" -gt 300 ] && [ "$players_hint" -gt 300 ] && [ "$main_hint" != "$players_hint" ] ||
    vantor_fail "the player count's key line is the main menu's ($main_hint, $players_hint cyan pixels)"

# Player 1: god mode on levels 1 and 2, each ended at once. A screenshot first: it is taken once
# the level banner takes keys.
menu_shot >/dev/null
vantor_key shift F9 Prior
vantor_wait_line "Loading level002.vnt..."
menu_shot >/dev/null
vantor_key shift F9 Prior
vantor_wait_line "Loading level003.vnt..."
fresh=$(menu_shot)      # player 1's level 3 banner, every pill still there
vantor_key shift F10    # god mode off: Chompa eats its way along row 1 into ghost 1
vantor_wait_line "Loading level001.vnt..." 2
second=$(menu_shot)     # player 2's level 1 banner
vantor_key shift        # player 2's Chompa runs into ghost 1
# the turn passes back to player 1: level 3's banner comes again
game_press_until shift 'path = "Levels/level003.png"'
E2E_TIMEOUT=30 vantor_wait_line 'path = "Levels/level003.png"' 2
resumed=$(menu_shot)    # player 1's level 3 banner once more

# The console: each player's level loaded once; level 3 not again for player 1's second life.
[ "$(grep -cxF 'Loading level003.vnt...' "$out")" = 1 ] ||
    vantor_fail "level 3 was loaded $(grep -cxF 'Loading level003.vnt...' "$out") times, expected once"
[ "$(grep -cxF 'Loading level001.vnt...' "$out")" = 2 ] ||
    vantor_fail "level 1 was not loaded exactly once for each player"
order=$(grep -E '^Loading level[0-9]{3}\.vnt\.\.\.$' "$out" | tr '\n' ' ')
[ "$order" = "Loading level001.vnt... Loading level002.vnt... Loading level003.vnt... Loading level001.vnt... " ] ||
    vantor_fail "levels loaded: $order"

# The pills on row 1 next to Chompa's start were eaten before ghost 1 caught it and stay eaten;
# a pill on row 3, which Chompa never reached, is still drawn.
for x in 2 3; do
    [ "$(shot_check pill "$fresh" "$x" 1)" -gt 20 ] || vantor_fail "no pill at ($x, 1) on level 3 at first"
    [ "$(shot_check pill "$resumed" "$x" 1)" = 0 ] || vantor_fail "the pill eaten at ($x, 1) is back"
done
[ "$(shot_check pill "$resumed" 5 3)" -gt 20 ] || vantor_fail "the uneaten pill at (5, 3) is gone"
[ "$(shot_check pill "$second" 2 1)" -gt 20 ] || vantor_fail "player 2's level 1 lacks its first pill"

# The banner ("LEVEL n", "GET READY PLAYER n") and the status bar's "nUP" as the game draws them:
# the resumed banner is player 1's level 3 banner again, not player 2's.
banner="310 282 490 340"
upname="60 4 120 32"
# shellcheck disable=SC2086
{
    [ "$(shot_check same "$fresh" "$resumed" $banner)" = 1 ] || vantor_fail "the resumed banner is not player 1's level 3 banner"
    [ "$(shot_check same "$fresh" "$second" $banner)" = 0 ] || vantor_fail "player 2's banner looks like player 1's"
    [ "$(shot_check same "$fresh" "$resumed" $upname)" = 1 ] || vantor_fail "the status bar does not show 1UP on the resume"
    [ "$(shot_check same "$fresh" "$second" $upname)" = 0 ] || vantor_fail "the status bar shows 1UP on player 2's turn"
}
# player 1 lost one of three lives, player 2 still has three
[ "$(game_hearts "$fresh")" = 3 ] || vantor_fail "player 1 did not start level 3 with three lives"
[ "$(game_hearts "$resumed")" = 2 ] || vantor_fail "player 1 does not resume with two lives"
[ "$(game_hearts "$second")" = 3 ] || vantor_fail "player 2 does not start with three lives"

vantor_close
vantor_wait_exit 0
echo PASS
