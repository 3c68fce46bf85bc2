#!/bin/bash
# The GUN tool forced with the test-mode key G: once collected its icon shows in the status bar and
# its name with the key to use rises from the pickup cell ("GUN: SPACE TO FIRE", yellow, for two
# seconds), and holding SPACE fires bullets that shoot the ghosts for points.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"

vantor_workdir
game_settings
# Chompa waits on the pickup cell at the end of a corridor, the ghosts gather behind it (harmless
# in god mode); the one pill lies out of the way below the ghosts' corner
game_custom_level 1 '1=#1234______________CP#' '2=#.#'
game_start_one_player

banner=$(game_screenshot)
vantor_key shift F9 g
# the tool appears 16 seconds after the level start and Chompa stands on its cell; its effect lasts
# 12, its name shows for 2: pictures are taken four times a second until one shows both the icon
# in the status bar and the name over the maze's top right, where the pickup cell is
( while :; do timeout 5 xdotool key F12 >/dev/null 2>&1; sleep 0.25; done ) &
burst=$!
deadline=$((SECONDS + E2E_TIMEOUT))
named=""
until [ -n "$named" ]; do
    if [ $SECONDS -ge $deadline ]; then
        kill "$burst"
        vantor_fail "no picture shows the gun taken and named"
    fi
    # pictures taken within one second share a name: the one of the second before is complete
    shot=$(ls -t "$WORK"/Screenshots/*.png 2>/dev/null | sed -n 2p)
    if [ -n "$shot" ]; then
        read -r icon name <<<"$(game_count_pixels "$shot" lit 768 0 800 32 yellow 420 32 768 54 2>/dev/null)"
        [ "${icon:-0}" -ge 100 ] && [ "${name:-0}" -gt 300 ] && named=$shot
    fi
    sleep 0.3
done
kill "$burst"
wait "$burst" 2>/dev/null
# turn back along the corridor towards the ghosts, firing all the way, until a ghost is shot: the
# ghosts wander between the corridor and the corner below it, so a hit may take a few bursts, and
# the gun lasts 12 seconds from its pickup
timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$WIN" keydown space key Left || vantor_fail "cannot hold SPACE"
# (the icon was seen above; it is not looked for again here, since under a loaded machine the
# slow screenshots can outlast the gun's 12 seconds)
# "        0" shows one digit; a shot ghost is worth 1000 to 4999, four digits at least
firing=$((SECONDS + 10))
hit=""
while [ -z "$hit" ] && [ $SECONDS -lt $firing ]; do
    sleep 1
    shot=$(game_screenshot)
    [ "$(game_score_pixels "$shot")" -gt $(($(game_score_pixels "$banner") * 3)) ] && hit=$shot
done
timeout "$E2E_TIMEOUT" xdotool keyup space || vantor_fail "cannot release SPACE"
[ -n "$hit" ] || vantor_fail "no ghost was shot"

vantor_close
vantor_wait_exit 0
