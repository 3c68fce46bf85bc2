#!/bin/bash
# No "Vantor.pak" in the working folder: the folders and the settings file are made (they come
# first), then the error box reports the pack, and the game ends with status 1 without a display
# and without high-score files.
source "$(dirname "$0")/lib.sh"

vantor_workdir none
vantor_start
vantor_dismiss_error "PHSYFS_init() failed."
vantor_wait_exit 1
expected=$( { vantor_expected "$(dirname "$0")/startup_first_run.expected" | sed '/^Loading line graphics/,$d'
              echo "initialize(LINE): PHSYFS_init() failed."; } )
diff -u <(echo "$expected") <(vantor_masked_output) >&2 || vantor_fail "output differs (- expected, + game)"
[ -f "$WORK/Vantor.ini" ] || vantor_fail "no Vantor.ini"
ls "$WORK"/Vantor.hi* >/dev/null 2>&1 && vantor_fail "high-score files were written"
echo PASS
