#!/bin/bash
# Chompa's last life lost leads to the high-score check, for player 1 alone, and the Hall of Fame
# takes the name; the game is kept as a replay that ends, headless, with player 1's game over on
# level 1. A game that enters the Hall of Fame keeps its run beside the table: Down chooses the
# entry, Enter plays it on the play screen, Escape comes back to the table with the same entry
# chosen. The run watched with --replay shows the same picture at one instant at x1 and at x8. A
# run cut short cannot be played: the table says why on one line and stays. Left alone, the title
# plays the run. (Three lives, one attempt each, on one load of the level: the replay
# game_over_hard.)
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"

vantor_workdir
game_settings
sed -i "s/^testbed=1$/testbed=0/" "$WORK/Vantor.ini"  # the title's demo waits only outside test mode
game_custom_level 1 '1=#C...1_2_3_4______.P#'
game_start_one_player
E2E_TIMEOUT=90 game_press_until shift "-> Checking highscore table..."
vantor_wait_line "->    ...for player 1"
sleep 1
timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$WIN" type --delay 80 "Ada" || vantor_fail "cannot type the name"
vantor_key Return
sleep 1
runs=("$WORK"/Replays/fame1-*.vrp)
[ ${#runs[@]} = 1 ] && [ -s "${runs[0]}" ] || vantor_fail "the entry kept no run: $(ls "$WORK/Replays")"
cmp -s "${runs[0]}" "$WORK/Replays/last.vrp" || vantor_fail "the entry's run is not the game's replay"
run=${runs[0]}
[ "$(grep -c '^->    ...for player' "$WORK/stdout.txt")" = 1 ] || vantor_fail "the table was shown for another player"
game_replay_last
grep -q '^player 1: score [0-9]*, lives 0, level 1$' "$WORK/replay.txt" ||
    vantor_fail "the replay does not end with player 1's game over: $(cat "$WORK/replay.txt")"

vantor_key Down
table=$(game_screenshot)
vantor_key Return
vantor_wait_line "Watching the run of entry 1 of the MEDIUM table."
sleep 2
watched=$(game_screenshot)
vantor_key Escape
vantor_wait_line "Replay: left."
sleep 1
again=$(game_screenshot)
[ -n "${VANTOR_SHOTS:-}" ] && cp "$table" "$VANTOR_SHOTS/fame_table.png" && cp "$watched" "$VANTOR_SHOTS/fame_watch.png" &&
    cp "$again" "$VANTOR_SHOTS/fame_again.png"

# a run cut short: Enter says why on one line, and the table stays
cp "$run" "$WORK/whole.vrp"
head -c 40 "$WORK/whole.vrp" >"$run"
vantor_key Return
vantor_wait_line "Watching the run of entry 1 of the MEDIUM table."
game_wait_prefix "The run cannot be played: "
vantor_running || vantor_fail "a run cut short ended the game"
[ -s "$run" ] || vantor_fail "the table lost the entry's run file"

# a run recorded with another level file than the one here: it says which level differs
cp "$WORK/whole.vrp" "$run"
cp "$WORK/Custom/level001.vnt" "$WORK/level001.kept"
game_custom_level 1 '1=#C....1_2_3_4_____.P#'
vantor_key Return
vantor_wait_line "The run cannot be played: This replay was recorded with other level files (level 1 differs)."
vantor_running || vantor_fail "a run of other level files ended the game"
mv "$WORK/level001.kept" "$WORK/Custom/level001.vnt"

# after 20 s without input the title's demo is the best run of the table: any key ends it
files() { (cd "$WORK" && find . -path ./Screenshots -prune -o -type f ! -name 'std*.txt' -printf '%p %s %T@\n' | sort); }
before=$(files)
vantor_key shift
E2E_TIMEOUT=60 vantor_wait_line "The demo is the run of entry 1 of the table."
sleep 1
demo=$(game_screenshot)
[ -n "${VANTOR_SHOTS:-}" ] && cp "$demo" "$VANTOR_SHOTS/fame_demo.png"
vantor_key Return
vantor_wait_line "Attract mode: the demo is over."
[ "$(files)" = "$before" ] || vantor_fail "the demo wrote a file: $(diff <(echo "$before") <(files))"
vantor_close
vantor_wait_exit 0

# the same instant of the run at x1 and at x8
shots=()
for speed in 1 8; do
    VANTOR_ARGS="--replay whole.vrp --pause-at 1.5" vantor_start
    vantor_wait_window
    [ "$speed" = 8 ] && vantor_key Right Right Right
    vantor_wait_line "Replay paused at 1.500 s."
    shot=$(vantor_screenshot)
    mv "$shot" "$WORK/fame_x$speed.png"
    shots+=("$WORK/fame_x$speed.png")
    vantor_key Escape
    vantor_wait_exit 0
done
cmp -s "${shots[0]}" "${shots[1]}" || vantor_fail "the run at 1.5 s differs between x1 and x8"
[ -n "${VANTOR_SHOTS:-}" ] && cp "${shots[@]}" "$VANTOR_SHOTS/"
exit 0
