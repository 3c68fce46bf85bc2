#!/bin/bash
# Eating the last pill clears the level: the walls flash three times (the maze and its bare floor
# take turns on the screen), then the next level is loaded. (What the clear pays: the replays'
# level_cleared_easy and levels_ended.)
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"

vantor_workdir
game_settings
# Chompa starts facing the one pill of the level; the ghosts are too far away to matter
game_custom_level 1 '1=#C.______1_2_3_4__P#'
game_start_one_player

game_screenshot >/dev/null  # the level banner is up
frames="$WORK/frames.txt"
"$E2E_TOOLS/window_frames" "$WIN" 80 40 >"$frames" &
watcher=$!
vantor_key shift
wait "$watcher"
vantor_wait_line "Loading level002.vnt..."

# the longest stretch in which the screen switched back and forth between two pictures
runs=$(uniq "$frames" | awk '{ r[NR] = $1 }
    END {
        best = NR > 0 ? 1 : 0; len = 1
        for (i = 2; i <= NR; i++) {
            if (i > 2 && r[i] == r[i - 2]) len++; else len = 2
            if (len > best) best = len
        }
        print best
    }')
[ "$runs" -ge 6 ] || vantor_fail "no flash: two pictures took turns only $runs times"

vantor_close
vantor_wait_exit 0
