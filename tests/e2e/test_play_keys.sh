#!/bin/bash
# Play keys in the real game, seen on its own screenshots: the key that dismisses the level banner
# gives Chompa its first heading, the arrow keys steer it (a reversal at once, a turn where the way
# opens), Escape pauses play under the in-game menu and Resume carries on. Before the game, the
# Controls page of the options gives "down" the key K, Save writes it to Vantor.ini, and K steers;
# the page's Pad column shows a pad's button chosen in Vantor.ini (white) beside a usual one (grey),
# and Save keeps it.
# The level: one corridor with Chompa in it and a column going up from its right end; the ghosts
# start in a box below the corridor's left end, and god mode (a test-mode key) keeps them harmless.
# The pickup cell lies off Chompa's way, so an item put out while a slow machine runs the test is
# never collected, and so does one pill, so the level never ends.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"

# Logical position "X Y" of Chompa on a screenshot: the middle of its yellow (pills are paler),
# looked for only on its way (the corridor and the column), away from the pickup cell, whose
# items can be yellow too, and from the in-game menu.
chompa_at()
{
    python3 - "$MENU_PIXELS" "$1" <<'PY'
import sys
exec(open(sys.argv[1]).read().rsplit("\nmain()", 1)[0])
width, height, bpp, rows = read_png(sys.argv[2])
scale = min(width / 800.0, height / 600.0)
ox, oy = (width - 800 * scale) / 2, (height - 600 * scale) / 2
sx = sy = n = 0
for y in range(int(oy + 32 * scale), int(oy + 576 * scale)):
    for x in range(int(ox + 32 * scale), int(ox + 768 * scale)):
        lx, ly = (x - ox) / scale, (y - oy) / scale
        on_way = (400 <= ly < 464 and not (lx < 112 and ly >= 436)) or 688 <= lx < 752
        if not on_way:
            continue
        r, g, b = rows[y][x * bpp:x * bpp + 3]
        if r > 200 and g > 150 and b < 90:
            sx, sy, n = sx + x, sy + y, n + 1
if n < 100:
    print("none none")
else:
    print("%d %d" % ((sx / n - ox) / scale, (sy / n - oy) / scale))
PY
}

shot_of()
{
    local what=$1 shot
    shot=$(game_screenshot) || exit 1
    cp "$shot" "$WORK/$what.png"
    chompa_at "$shot"
}

vantor_workdir
game_settings
printf '[controls]\npad1=USB Gamepad\npad1.fire=Button 1\n' >>"$WORK/Vantor.ini"
game_custom_level 1 \
    1="#####################.#" 2="#####################.#" 3="#####################.#" \
    4="#####################.#" 5="#####################.#" 6="#####################.#" \
    7="#####################.#" 8="#####################.#" 9="#####################.#" \
    10="#####################.#" 11="#####################.#" \
    12="#..........C..........#" 13="#P.####################" \
    14="#12####################" 15="#34####################"
vantor_start
game_tools
vantor_wait_window
game_wait_prefix "Bonus levels found: "
menu_wait_screen main shift >/dev/null
# Options (keys wait in the queue while a screen sets up); Controls is right of Shadows, three
# rows down. On the page, Down and Enter wait for down's new key, and K is
# taken with a green message.
vantor_key Down Down Down Return Down Down Down Right Return Down Return k
shot=$(menu_shot)
read -r who ring <<<"$(menu_pixels "$shot" yellow 330,88,420,110 220,160,370,208)"
volume=$(menu_pixels "$shot" red 400,135,460,175)
taken=$(menu_pixels "$shot" green 300,470,500,492)
[ "$who" -gt 30 ] && [ "$volume" = 0 ] && [ "$ring" -gt 100 ] && [ "$taken" -gt 20 ] ||
    vantor_fail "no Controls page with \"All players\", the focus on down's key and K taken: $who $volume $ring $taken"
read -r chosen usual <<<"$(menu_pixels "$shot" white 530,314,640,342 530,278,640,306)"
[ "$chosen" -gt 20 ] && [ "$usual" = 0 ] ||
    vantor_fail "the Pad column does not show fire's chosen button in white beside run's usual one: $chosen $usual"
cp "$shot" "$WORK/controls.png"
# back to the options, and Save (five rows down from Controls, then right of Defaults) writes the
# section
vantor_key Escape Down Down Down Down Down Right Return
menu_wait_screen main >/dev/null
grep -qx "down=K, Pad 2" "$WORK/Vantor.ini" || vantor_fail "Vantor.ini has no down=K: $(cat "$WORK/Vantor.ini")"
grep -qx "pad1.fire=Button 1" "$WORK/Vantor.ini" || vantor_fail "Save lost the pad's button: $(cat "$WORK/Vantor.ini")"
# the main menu is back on Options: three up is Play
vantor_key Up Up Up Return
menu_wait_screen players >/dev/null
vantor_key Return
vantor_wait_line "Loading level001.vnt..."

# A key held down since before the banner's wait is let go without ending it: RIGHT goes down in
# the in-game menu opened over the banner, Resume brings the banner back, RIGHT comes up there.
shot_of menu >/dev/null
vantor_key Escape
timeout "$E2E_TIMEOUT" xdotool keydown Right || vantor_fail "cannot hold RIGHT down"
vantor_key Return
shot_of held >/dev/null
timeout "$E2E_TIMEOUT" xdotool keyup Right || vantor_fail "cannot let RIGHT go"
sleep 1

# Chompa starts on cell (11, 12): logical (400, 432)
read -r x0 y0 < <(shot_of banner)
[ "$x0" != none ] || vantor_fail "Chompa not found on the banner screenshot"
[ $((x0 - 400)) -le 8 ] && [ $((400 - x0)) -le 8 ] && [ $((y0 - 432)) -le 8 ] && [ $((432 - y0)) -le 8 ] ||
    vantor_fail "Chompa at $x0,$y0 before play, expected 400,432"

# the banner key LEFT sends Chompa left, without a wish; F9 is god mode
vantor_key Left F9
read -r x1 y1 < <(shot_of left)
[ "$x1" != none ] && [ "$x1" -lt $((x0 - 16)) ] || vantor_fail "after the banner key LEFT Chompa is at $x1,$y1, not left of $x0"

# RIGHT reverses at once; Chompa runs to the end of the corridor (cell 21, x 720) and stops there
vantor_key Right
sleep 4.5  # from the left end at most 640 pixels at 240 a second
read -r x2 y2 < <(shot_of right)
[ "$x2" != none ] && [ "$x2" -gt 700 ] && [ $((y2 - 432)) -le 8 ] && [ $((432 - y2)) -le 8 ] ||
    vantor_fail "after RIGHT Chompa is at $x2,$y2, expected the corridor's right end near 720,432"

# UP turns into the column; Escape soon after freezes Chompa under the in-game menu
vantor_key Up Escape
sleep 0.5
read -r x3 y3 < <(shot_of paused1)
sleep 1.5
read -r x4 y4 < <(shot_of paused2)
[ "$x3" != none ] && [ "$y3" -lt $((432 - 8)) ] || vantor_fail "after UP Chompa is at $x3,$y3, not up the column"
[ "$x3 $y3" = "$x4 $y4" ] || vantor_fail "Chompa moved while the in-game menu was open: $x3,$y3 then $x4,$y4"

# Enter on Resume: play goes on with the same wish, up the column
vantor_key Return
sleep 1
read -r x5 y5 < <(shot_of resumed)
[ "$x5" != none ] && [ "$y5" -lt $((y4 - 32)) ] || vantor_fail "after Resume Chompa is at $x5,$y5, not further up than $y4"

# K, down's key now, reverses Chompa at once (or sends it down from the column's top), back toward
# the corridor
read -r x6 y6 < <(shot_of up_again)
vantor_key k
sleep 0.5
read -r x7 y7 < <(shot_of down)
[ "$x7" != none ] && [ "$y7" -gt $((y6 + 16)) ] || vantor_fail "after K Chompa is at $x7,$y7, not below $y6"

vantor_close
vantor_wait_exit 0
echo "PASS"
