#!/bin/bash
# Starts that once shut the player out or wrote over another game's files: settings asking for an
# exclusive full screen the display cannot give (the game falls back, says so once and keeps the
# mode that worked; in a game of two players the in-game Save answers that saving is for one-player
# games and writes nothing), a second copy of the game started in the same folder (it says so in a box,
# writes nothing and ends with status 1), and a folder the game cannot write to (the start-up lines
# say that the folders could not be made).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"

# ---- exclusive full screen, which the virtual display cannot give at 800 x 600
vantor_workdir
game_settings
sed -i 's/^fullscreen=0$/fullscreen=2/' "$WORK/Vantor.ini"
vantor_start
vantor_wait_window
game_wait_prefix "Bonus levels found: "
grep -q "Create display failed." "$WORK/stdout.txt" && vantor_fail "the display was refused"
fallback=$(grep -c '^The display cannot be made in full screen; the game plays in a .* instead\.$' "$WORK/stdout.txt")
[ "$fallback" = 1 ] || vantor_fail "the fallback was not said once: $(cat "$WORK/stdout.txt")"
mode=$(sed -n 's/^fullscreen=//p' "$WORK/Vantor.ini")
[ "$mode" = 1 ] || [ "$mode" = 0 ] || vantor_fail "the mode that worked was not kept: fullscreen=$mode"
grep -qx "testbed=1" "$WORK/Vantor.ini" || vantor_fail "the other settings were not kept"

# ---- a game of two players: Save in the in-game menu is refused with a prompt
menu_wait_screen main shift >/dev/null
vantor_key Return
sleep 1.5
vantor_key Down Return
vantor_wait_line "Loading level001.vnt..."
menu_shot >/dev/null           # F12 is taken once the level banner waits for a key
vantor_key shift
sleep 1
vantor_key Escape
sleep 1
vantor_key Down Return
vantor_wait_line "Save game refused: SAVING IS FOR ONE-PLAYER GAMES."
[ ! -e "$WORK/Vantor.sav" ] || vantor_fail "a game of two players was saved"
grep -q "SAVE GAME SUCCESSFUL\|Save game successful" "$WORK/stdout.txt" && vantor_fail "the refused save was called successful"
vantor_key shift               # the prompt goes; the in-game menu stays open

# ---- a second copy in the same folder
cp "$WORK/Vantor.ini" "$WORK/ini.before"
: >"$WORK/second.txt"
before=$(cd "$WORK" && ls -A | sort)
(cd "$WORK" && exec "$VANTOR_RUN_DIR/vantor" >"$WORK/second.txt" 2>&1) &
second=$!
box=""
deadline=$((SECONDS + E2E_TIMEOUT))
while [ -z "$box" ] && [ $SECONDS -lt $deadline ] && kill -0 "$second" 2>/dev/null; do
    box=$(xdotool search --all --onlyvisible --pid "$second" --name '^Error$' 2>/dev/null | head -n 1)
    sleep 0.1
done
[ -n "$box" ] || vantor_fail "the second copy showed no box"
timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$box" key Return || vantor_fail "cannot answer the box"
status=0
wait "$second" || status=$?
[ "$status" = 1 ] || vantor_fail "the second copy ended with status $status, expected 1"
grep -qx "Vantor is already running in this folder; this copy ends without writing anything." "$WORK/second.txt" ||
    vantor_fail "the second copy did not say why it ended: $(cat "$WORK/second.txt")"
cmp -s "$WORK/ini.before" "$WORK/Vantor.ini" || vantor_fail "the second copy changed the settings"
[ "$(cd "$WORK" && ls -A | sort)" = "$before" ] || vantor_fail "the second copy made files"
vantor_running || vantor_fail "the first copy ended"
vantor_close
vantor_wait_exit 0
vantor_cleanup
WORK=""

# ---- a folder the game cannot write to: the game runs as the user nobody when the test is root
vantor_workdir none
cp "$(readlink -f "$VANTOR_RUN_DIR/Vantor.pak")" "$WORK/Vantor.pak"
mkdir "$WORK/run"
cp "$VANTOR_RUN_DIR/vantor" "$WORK/run/vantor"
chmod -R a+rX "$WORK"
chmod a-w "$WORK"
run_as=()
if [ "$(id -u)" = 0 ]; then
    run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
    if [ -n "${XAUTHORITY:-}" ] && [ -f "$XAUTHORITY" ]; then
        cp "$XAUTHORITY" "$WORK/run/xauth" && chmod 644 "$WORK/run/xauth"
        run_as=(env XAUTHORITY="$WORK/run/xauth" "${run_as[@]}")
    fi
fi
vantor_display
vantor_tools
out=$(mktemp "${TMPDIR:-/tmp}/vantor-ro-out.XXXXXX")
trap 'chmod u+w "$WORK" 2>/dev/null; rm -f "$out"; vantor_cleanup' EXIT
(cd "$WORK" && exec "${run_as[@]}" "$WORK/run/vantor" >"$out" 2>&1) &
vantor_adopt_game $!
vantor_wait_window
deadline=$((SECONDS + E2E_TIMEOUT))
until grep -q "^Bonus levels found: " "$out"; do
    [ $SECONDS -lt $deadline ] || vantor_fail "no start-up lines: $(cat "$out")"
    sleep 0.1
done
for folder in Screenshots Custom; do
    grep -qE "^\"$folder\" not detected, creating\\.\\.\\. failed(: .*)?\\.\$" "$out" ||
        vantor_fail "the failed folder $folder was not said: $(grep -F "\"$folder\"" "$out")"
done
grep -q "creating... done" "$out" && vantor_fail "a folder that could not be made was said to be made"
vantor_close
vantor_wait_exit 0
rm -f "$out"
chmod u+w "$WORK"
echo PASS
