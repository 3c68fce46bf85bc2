#!/bin/bash
# Escape on the level banner opens the in-game menu, as in play; its Exit (Escape again) abandons
# the game: straight to the high-score check for the player, without play, then the main menu
# again. A new game starts afresh on level 1, and eating its last pill clears it: the walls flash
# three times (the maze and its bare floor take turns on the screen), then the next level is
# loaded. (What a clear pays, and that leaving pays nothing: the replays and unit_test_flow.)
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"

vantor_workdir
game_settings
# Chompa starts facing the one pill of the level; the ghosts are too far away to matter
game_custom_level 1 '1=#C.______1_2_3_4__P#'
game_start_one_player

game_screenshot >/dev/null   # the level banner is up
vantor_key Escape
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(menu_pixels "$(menu_shot)" blue 322,236,476,380)" -gt 3000 ]; do
    [ $SECONDS -lt $deadline ] || vantor_fail "Escape on the banner did not open the in-game menu"
    sleep 0.5
done
grep -qF -- "-> Checking highscore table..." "$WORK/stdout.txt" && vantor_fail "the game was abandoned at once"
vantor_key Escape            # the menu's Exit
vantor_wait_line "-> Checking highscore table..."
vantor_wait_line "->    ...for player 1"
menu_wait_screen fame >/dev/null
vantor_key shift             # leave the table
menu_wait_screen main >/dev/null
vantor_key Return            # the main menu: play again
menu_wait_screen players >/dev/null
vantor_key Return
vantor_wait_line "Loading level001.vnt..." 2
shot=$(game_screenshot)      # the new game's banner
[ "$(game_hearts "$shot")" = 3 ] || vantor_fail "the new game does not start with 3 lives"
[ "$(game_score_pixels "$shot")" -gt 0 ] || vantor_fail "no score shown"

# the level cleared: the frames of the window while it flashes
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
