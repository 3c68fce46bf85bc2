#!/bin/bash
# Runs a command with an X server of its own (Xvfb on a free display number), so that tests that need
# a display can run side by side: with_xvfb.sh COMMAND [ARGS...]. The server ends with the command.
set -u
fifo=$(mktemp -u "${TMPDIR:-/tmp}/vantor-xvfb.XXXXXX")
mkfifo "$fifo" || exit 1
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$fifo"' EXIT
number=""
read -r -t 60 number <"$fifo"
[ -n "$number" ] || { echo "with_xvfb: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"
unset XAUTHORITY
"$@"
