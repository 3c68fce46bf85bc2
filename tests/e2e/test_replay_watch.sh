#!/bin/bash
# vantor --replay FILE watches a recorded game on the play screen: the picture at one replay instant
# is the same at x1 and at x8; Escape leaves; watching leaves no file behind; a file that cannot be
# played is said on one line with exit status 1, before any window opens.
source "$(dirname "$0")/lib.sh"

REPLAY=$VANTOR_SOURCE_DIR/tests/replays/tools_medium.vrp
vantor_workdir
cp "$REPLAY" "$WORK/run.vrp"

# the same instant, 6 s into play, watched at x1 and at x8 (Right three times on the first banner)
shots=()
for speed in 1 8; do
    VANTOR_ARGS="--replay run.vrp --pause-at 6" vantor_start
    vantor_wait_window
    vantor_wait_line "Replay: 1 player(s), 110.0 s of play."
    [ "$speed" = 8 ] && vantor_key Right Right Right
    vantor_wait_line "Replay paused at 6.000 s."
    shot=$(vantor_screenshot)
    mv "$shot" "$WORK/at_x$speed.png"
    shots+=("$WORK/at_x$speed.png")
    vantor_key Escape
    vantor_wait_line "Replay: left."
    vantor_wait_exit 0
done
cmp -s "${shots[0]}" "${shots[1]}" || vantor_fail "the picture at 6 s differs between x1 and x8"
[ "$(vantor_png_size "${shots[0]}")" != "" ] || vantor_fail "no picture"
[ -n "${VANTOR_SHOTS:-}" ] && cp "${shots[@]}" "$VANTOR_SHOTS/"

# watching keeps no score, no game and no replay of its own
for f in Replays Vantor.hi0 Vantor.hi1 Vantor.hi2 Vantor.sav; do
    [ -e "$WORK/$f" ] && vantor_fail "watching left $f behind"
done

# files that cannot be played: one line each, status 1, no window
head -c 60 "$REPLAY" >"$WORK/cut.vrp"
printf 'not a replay at all' >"$WORK/junk.vrp"
for f in missing.vrp cut.vrp junk.vrp; do
    (cd "$WORK" && "$VANTOR_RUN_DIR/vantor" --replay "$f" >"$WORK/bad.txt" 2>&1)
    status=$?
    [ $status = 1 ] || vantor_fail "--replay $f: exit status $status, not 1"
    [ "$(wc -l <"$WORK/bad.txt")" = 1 ] || vantor_fail "--replay $f: not one line: $(cat "$WORK/bad.txt")"
done
grep -q 'no replay "missing.vrp"' <(cd "$WORK" && "$VANTOR_RUN_DIR/vantor" --replay missing.vrp) ||
    vantor_fail "a missing replay is not named"
