#!/bin/bash
# The game built with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer (the sanitizer
# build beside this one) goes through the main menu by keyboard (two refused loads, a game of one
# player) and plays three levels among damaged files of every kind; any report ends it with a
# status other than 0, which fails the flow. (The longer menu walk, test_menu_keyboard.sh, is
# clean too when run the same way, but doubles the time.)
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
for flow in faults_damaged_flow.sh; do
    bash "$here/$flow" || { echo "FAIL: $flow under the sanitizers" >&2; exit 1; }
done
echo PASS
