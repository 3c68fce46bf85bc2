#!/bin/bash
# A pack without the bullet's sound: every other sound loads, then the error box names the missing
# one, and after it is dismissed the game ends with status 1 without writing high-score files
# (the tables were never read).
source "$(dirname "$0")/lib.sh"

vantor_workdir none
vantor_pack_without "$WORK/Vantor.pak" Sound/Bullet.ogg
vantor_start
vantor_dismiss_error "initialize("
vantor_wait_exit 1
expected=$( { vantor_expected "$(dirname "$0")/startup_first_run.expected" | sed '/^Pak Levels/,$d'
              echo "initialize(LINE): Failed to load bullet.sound"; } )
diff -u <(echo "$expected") <(vantor_masked_output) >&2 || vantor_fail "output differs (- expected, + game)"
ls "$WORK"/Vantor.hi* >/dev/null 2>&1 && vantor_fail "high-score files were written"
echo PASS
