#!/bin/bash
# Keys let go while play stands count as let go when it goes on, whatever the key map gives them:
# with Run on Left Shift, Chompa runs while Shift is held (the energy bar drains), and stops
# running when Shift was let go during a pause, or while another window had the focus.
# The level: one row open at both edges, so Chompa runs through the wrap for as long as the test
# lasts; it holds no pill that Chompa eats (eating fills the energy), and god mode (a test-mode
# key) keeps the ghosts harmless.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"

THIEF_PID=""
trap '[ -n "$THIEF_PID" ] && kill "$THIEF_PID" 2>/dev/null; vantor_cleanup' EXIT

# The energy bar's orange inside its outline, in logical pixels: about 1450 when full, 0 when empty.
energy_of()
{
    game_count_pixels "$1" lit 603 583 735 594
}

# Runs xdotool with these commands (keys held down and let go, the focus given), in one go.
xdo()
{
    timeout "$E2E_TIMEOUT" xdotool "$@" || vantor_fail "xdotool $* failed"
}

vantor_workdir
game_settings
printf '[controls]\nrun=Left Shift\n' >>"$WORK/Vantor.ini"
game_custom_level 1 12="__________C____________" 13="#P.####################" \
    14="#12####################" 15="#34####################"
game_start_one_player
game_screenshot >/dev/null  # the level banner is up
vantor_key Left F9 F5       # Chompa runs left for ever, god mode, a full tank
full=$(energy_of "$(game_screenshot)")
[ "$full" -gt 1200 ] || vantor_fail "the energy bar is not full after F5: $full"

# Shift held runs: a second of it takes most of the energy
xdo windowfocus --sync "$WIN" keydown shift
sleep 1
ran=$(energy_of "$(game_screenshot)")
xdo keyup shift
[ "$ran" -lt $((full / 2)) ] || vantor_fail "Left Shift held does not run: $ran of $full energy pixels left"

# Shift held into a pause and let go there: after the count Chompa walks, the tank stays full
vantor_key F5
xdo windowfocus --sync "$WIN" keydown shift key p
sleep 0.5
xdo keyup shift
vantor_key p
sleep 2.5  # the count of 3, 2, 1, then a second of play
after_pause=$(energy_of "$(game_screenshot)")
[ "$after_pause" -gt $((full * 3 / 4)) ] ||
    vantor_fail "Chompa still runs after Shift was let go in a pause: $after_pause of $full energy pixels"

# Shift held while another window takes the focus, let go there: play pauses, and once it goes on
# again Chompa walks
vantor_build_tool focus_thief -O1 -lX11
coproc THIEF { exec "$E2E_TOOLS/focus_thief"; }
THIEF_PID=$THIEF_PID
read -r -t "$E2E_TIMEOUT" thief <&"${THIEF[0]}" || vantor_fail "the focus thief has no window"
vantor_key F5
xdo windowfocus --sync "$WIN" keydown shift windowfocus --sync "$thief"
sleep 1  # the game pauses once the focus has been away for half a second
xdo keyup shift
vantor_key p  # the focus back to the game, and play on after the count
sleep 2.5
after_focus=$(energy_of "$(game_screenshot)")
[ "$after_focus" -gt $((full * 3 / 4)) ] ||
    vantor_fail "Chompa still runs after Shift was let go in another window: $after_focus of $full energy pixels"

vantor_close
vantor_wait_exit 0
echo PASS
