#!/bin/bash
# The keyboard acceptance run (accept_keyboard_flow.sh: first start through every screen, then a
# game with save, level cleared, lives lost, name entry, load and in-game exit) played by the game of
# the sanitizer build beside this one, built with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer. Any report ends the game with a status other than 0 and leaves its text in the
# game's error output, and either fails the run.
set -u
here=$(cd "$(dirname "$0")" && pwd)
: "${VANTOR_RUN_DIR:?VANTOR_RUN_DIR must name the folder with vantor and Vantor.pak}"
asan=${VANTOR_ASAN_RUN_DIR:-${VANTOR_BUILD_DIR:-$VANTOR_RUN_DIR/..}/../build-asan/run}
[ -x "$asan/vantor" ] || { echo "FAIL: no sanitizer build of the game at $asan/vantor" >&2; exit 1; }
run=$(mktemp -d "${TMPDIR:-/tmp}/vantor-asan-run.XXXXXX")
trap 'rm -rf "$run"' EXIT
ln -s "$(readlink -f "$asan/vantor")" "$run/vantor"
ln -s "$(readlink -f "$VANTOR_RUN_DIR/Vantor.pak")" "$run/Vantor.pak"
export VANTOR_RUN_DIR=$run
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# a slower game: more time for each wait
export VANTOR_E2E_TIMEOUT=${VANTOR_E2E_TIMEOUT:-120}
bash "$here/accept_keyboard_flow.sh" || { echo "FAIL: accept_keyboard_flow.sh under the sanitizers" >&2; exit 1; }
echo PASS
