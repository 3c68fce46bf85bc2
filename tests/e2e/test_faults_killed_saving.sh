#!/bin/bash
# The game killed (SIGKILL) at a random moment while the player saves the options over and over:
# the settings file is whole every time, one of the files the game wrote, and the next start
# removes the half-written file the killed write left beside it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"

vantor_workdir
game_settings
sed -i 's/^sound_volume=7$/sound_volume=10/' "$WORK/Vantor.ini"   # room for many steps down
RANDOM=$$
for round in 1 2; do
    # what a write killed half-way leaves (the kills below rarely land inside one)
    printf '[settings]\nvsy' >"$WORK/Vantor.ini.new-Kill0$round"
    vantor_start
    vantor_wait_window
    game_wait_prefix "Bonus levels found: "
    menu_wait_screen main shift >/dev/null
    [ -z "$(cd "$WORK" && ls -A | grep -E '^Vantor\.(ini|sav|hi[012])\.new-[A-Za-z0-9]{6}$')" ] ||
        vantor_fail "round $round: a cut-short write was not removed at the start"
    # Options, the sound volume one step down, Save: once, seen on disk, then over and over
    # until the game is killed at a random moment
    volume=$(sed -n 's/^sound_volume=//p' "$WORK/Vantor.ini")
    timeout 5 xdotool windowfocus --sync "$WIN" key --delay 20 Down Down Down 2>/dev/null
    save_options()
    {
        timeout 5 xdotool key --delay 20 Return 2>/dev/null || return 1
        sleep 0.3
        timeout 5 xdotool key --delay 20 Down Right Return Up Up Return 2>/dev/null || return 1
        sleep 0.3
    }
    # the first save waits for the options screen, so that no key is lost while it opens
    vantor_key Return
    menu_wait_screen options >/dev/null
    timeout 5 xdotool key --delay 20 Down Right Return Up Up Return 2>/dev/null
    deadline=$((SECONDS + E2E_TIMEOUT))
    while [ "$(sed -n 's/^sound_volume=//p' "$WORK/Vantor.ini")" = "$volume" ]; do
        [ $SECONDS -lt $deadline ] || vantor_fail "round $round: the options were never saved"
        sleep 0.3
        [ "$(sed -n 's/^sound_volume=//p' "$WORK/Vantor.ini")" = "$volume" ] || break
        save_options
    done
    ( sleep "$((RANDOM % 2)).$((RANDOM % 10))"; vantor_kill_game KILL ) &
    killer=$!
    while kill -0 "$killer" 2>/dev/null; do
        save_options || break
    done
    wait "$killer"
    wait "$GAME_PID" 2>/dev/null
    GAME_PID=""
    keys=$(sed -n 's/=.*//p' "$WORK/Vantor.ini" | tr '\n' ' ')
    [ "$(head -n 1 "$WORK/Vantor.ini")" = "[settings]" ] &&
        [ "$keys" = "vsync fullscreen shadows frequency sound_on music_on sound_volume music_volume opengl testbed difficulty user_levels suicide " ] ||
        vantor_fail "round $round: the settings file is not whole: $(cat "$WORK/Vantor.ini")"
    grep -q "Error saving" "$WORK/stdout.txt" && vantor_fail "round $round: a save failed"
done
echo PASS
