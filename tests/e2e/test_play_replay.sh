#!/bin/bash
# A game stopped from outside pauses when it goes on. The same game, recorded and replayed: about
# 30 s of a real game in the real window (steering keys, a held run key, a forced gun fired, the
# test mode's extra lives, a pause and, on hard, the ghosts' catches) is left through the in-game
# menu; its Replays/last.vrp, played headless by vnt_replay, ends with the score and level the game
# reported. Then a second game is played the same way while two processes keep both cores busy, so
# that its real timing differs: its replay too ends as the game reported, and each game's replay,
# played again under the same load, gives the same state hash (the first game's the same trace).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"

vantor_workdir
game_settings
sed -i 's/^difficulty=1$/difficulty=2/' "$WORK/Vantor.ini"
tool=${VANTOR_BUILD_DIR:-}/tools/vnt_replay/vnt_replay
[ -x "$tool" ] || vantor_fail "no replay player at $tool"

# game GAMES (of play_game) is over: the high-score check has begun for it
over() { [ "$(grep -cxF -- "-> Checking highscore table..." "$WORK/stdout.txt")" -ge "$games" ]; }
# KEY held down for SECONDS; like every wait of the harness, a key that an X server does not take
# in time fails the script instead of hanging it
hold()
{
    timeout "$E2E_TIMEOUT" xdotool keydown "$1" || vantor_fail "cannot press $1"
    sleep "$2"
    timeout "$E2E_TIMEOUT" xdotool keyup "$1" || vantor_fail "cannot let go of $1"
}

# One game of about 30 s from its first banner, left through the in-game menu unless the ghosts
# ended it first; then the Hall of Fame's name entry and back to the main menu.
play_game()
{
    local games=$1 start=$SECONDS
    vantor_key Right F11 G
    local ways=(Up Left Down Right Up Right Down Left)
    local i=0
    while [ $((SECONDS - start)) -lt 30 ] && ! over; do
        vantor_key "${ways[$((i % 8))]}"
        case $((i % 8)) in
        2) hold Control_L 1.2 ;;
        4) hold space 1.5 ;;
        6) vantor_key p; sleep 1; vantor_key p; sleep 2 ;;  # the pause, and its count of 3, 2, 1
        *) sleep 0.7 ;;
        esac
        i=$((i + 1))
    done
    # Escape opens the in-game menu (on a banner too) and Escape again is its Exit; a key pressed
    # during a death sequence is dropped, so Escape is pressed until the game is over
    local tries=0
    while ! over && [ $tries -lt 12 ]; do
        vantor_key Escape
        sleep 1.5
        tries=$((tries + 1))
    done
    vantor_wait_line "-> Checking highscore table..." "$games"
    vantor_wait_line "->    ...for player 1" "$games"
    sleep 1
    # a score on the empty tables asks for a name; none leaves the table at a key
    if grep '^Replay kept in' "$WORK/stdout.txt" | sed -n "${games}p" | grep -q ' has 0 points'; then
        vantor_key shift
    else
        vantor_key R e p Return
        sleep 1
        vantor_key shift
    fi
}

# The replay kept by game GAMES ends, headless, as that game reported; prints its state hash.
check_replay()
{
    local games=$1
    local said
    said=$(grep '^Replay kept in Replays/last.vrp: player 1 has' "$WORK/stdout.txt" | sed -n "${games}p")
    [ -n "$said" ] || vantor_fail "game $games reported no replay"
    local score level
    score=$(echo "$said" | sed -E 's/.* has ([0-9]+) points on level ([0-9]+)\./\1/')
    level=$(echo "$said" | sed -E 's/.* has ([0-9]+) points on level ([0-9]+)\./\2/')
    cp "$WORK/Replays/last.vrp" "$WORK/game$games.vrp"
    timeout "$E2E_TIMEOUT" "$tool" --dir "$WORK" "$WORK/game$games.vrp" >"$WORK/replay$games.txt" 2>&1 ||
        vantor_fail "the replay of game $games does not end as the game did: $(cat "$WORK/replay$games.txt")"
    grep -qx "player 1: score $score, lives [0-9]*, level $level" "$WORK/replay$games.txt" ||
        vantor_fail "game $games ended with $score points on level $level, its replay: $(cat "$WORK/replay$games.txt")"
    grep '^state hash ' "$WORK/replay$games.txt"
}

game_start_one_player
game_screenshot >/dev/null  # the level banner is up
# A game stopped for a while (Ctrl-Z and fg) does not play the stopped time at once when it goes
# on: it stands paused, the picture still, until the player plays on. (God mode meanwhile.)
vantor_key Right F9
moving1=$(game_screenshot)
sleep 0.5
moving2=$(game_screenshot)
cmp -s "$moving1" "$moving2" && vantor_fail "play did not start"
kill -STOP "$GAME_PID"
sleep 3
kill -CONT "$GAME_PID"
sleep 1
first=$(game_screenshot)
sleep 1
second=$(game_screenshot)
cmp -s "$first" "$second" || vantor_fail "the game went on at once after it was stopped"
vantor_key p F10
sleep 2
play_game 1
quiet_hash=$(check_replay 1) || exit 1

# Two burners keep both cores busy from here to the end of the script. They are niced, so that
# the scripts beside this one in a parallel test run lose little; each ends by itself after the
# time this part can take at most, and all are ended when the script ends, however it ends.
busy=()
for n in 1 2; do
    nice -n 19 bash -c 'while [ $SECONDS -lt 300 ]; do :; done' </dev/null >/dev/null 2>&1 &
    busy+=($!)
done
stop_busy() { [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null; busy=(); }
trap 'stop_busy; vantor_cleanup' EXIT

# the second game, under load, from the main menu the first one went back to
menu_wait_screen main >/dev/null
vantor_key Return
menu_wait_screen players >/dev/null
vantor_key Return
vantor_wait_line "Loading level001.vnt..." 2
play_game 2
loaded_hash=$(check_replay 2) || exit 1

# each game's replay again, under load: the same end, step for step
timeout "$E2E_TIMEOUT" "$tool" --dir "$WORK" "$WORK/game2.vrp" >"$WORK/again_loaded.txt" 2>&1 ||
    vantor_fail "the replay of the game played under load does not end as the game did a second time"
[ "$(grep '^state hash ' "$WORK/again_loaded.txt")" = "$loaded_hash" ] ||
    vantor_fail "the replay of the game played under load gave another hash the second time"
timeout "$E2E_TIMEOUT" "$tool" --dir "$WORK" --trace 500 "$WORK/game1.vrp" >"$WORK/again1.txt" 2>&1 ||
    vantor_fail "the replay played again under load does not end as the game did: $(cat "$WORK/again1.txt")"
timeout "$E2E_TIMEOUT" "$tool" --dir "$WORK" --trace 500 "$WORK/game1.vrp" >"$WORK/again2.txt" 2>&1 ||
    vantor_fail "the replay played a third time does not end as the game did"
stop_busy
[ "$(grep '^state hash ' "$WORK/again1.txt")" = "$quiet_hash" ] || vantor_fail "the replay gave another hash under load"
cmp -s "$WORK/again1.txt" "$WORK/again2.txt" || vantor_fail "two runs of the replay part ways: $(diff "$WORK/again1.txt" "$WORK/again2.txt" | head -3)"

vantor_close
vantor_wait_exit 0
