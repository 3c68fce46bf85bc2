#!/bin/bash
# The close button during the intro ends the game with status 0 and writes the three high-score
# tables; a second start reads them back.
source "$(dirname "$0")/lib.sh"

vantor_workdir
vantor_start
vantor_wait_window
vantor_wait_line "Bonus levels found: 4"
# Return ends the wait on the loading screen and the intro unfolds; the screenshot lands once the
# intro picture rests.
vantor_key Return
shot=$(vantor_screenshot) || exit 1
vantor_close
vantor_wait_exit 0
vantor_compare_output "$(dirname "$0")/startup_first_run.expected"
for d in 0 1 2; do
    [ "$(stat -c %s "$WORK/Vantor.hi$d" 2>/dev/null)" = 169 ] || vantor_fail "Vantor.hi$d missing or not 169 bytes"
done

# The tables survive a second run unchanged, and the folders are not created again.
cp "$WORK/Vantor.hi1" "$WORK/first.hi1"
: >"$WORK/stdout.txt"
vantor_start
vantor_wait_window
vantor_wait_line "Bonus levels found: 4"
grep -q "not detected" "$WORK/stdout.txt" && vantor_fail "folders reported missing on the second run"
vantor_close
vantor_wait_exit 0
cmp -s "$WORK/Vantor.hi1" "$WORK/first.hi1" || vantor_fail "the high-score table changed without a game"
echo PASS
