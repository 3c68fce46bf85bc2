#!/bin/bash
# The game ends in order whatever asks it to: the close button pressed while the first window (a
# full-screen one) is still loading, Ctrl-C (SIGINT) while it loads, SIGTERM after the window was
# resized (the size is kept for the next start) and SIGHUP in the main menu, reached past a pipe
# where a custom level should be. Each ends with status 0, as the close button does, and the
# tables are written.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"

tables_written()
{
    local f
    for f in Vantor.hi0 Vantor.hi1 Vantor.hi2; do
        [ -s "$WORK/$f" ] || vantor_fail "$f was not written at the end ($1)"
    done
}

fresh_folder()
{
    [ -n "$WORK" ] && rm -rf "$WORK"
    vantor_workdir
}

# Fills Custom/ with 40 custom line sets of 2048 x 2048 pixels: the loading screen then stays for
# seconds after the window shows, long enough to press the close button on it.
slow_loading()
{
    mkdir -p "$WORK/Custom"
    python3 - "$WORK/Custom/Line00.png" <<'PY' || vantor_fail "cannot write a line set"
import struct, sys, zlib
w = h = 2048
rows = b"".join(b"\x00" + b"\x80\x40\x20\xff" * w for _ in range(h))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
    local i
    for i in $(seq 1 39); do
        cp "$WORK/Custom/Line00.png" "$WORK/Custom/Line$(printf %02d "$i").png"
    done
}

# ---- a first start: the close button while the full-screen window shows "Loading..."
# (the window shows before Allegro has made the display whole: a close sent then is Allegro's
# alone to drop; the game hears its window from the line sets' loading on, which comes after)
fresh_folder
slow_loading
vantor_start
vantor_wait_window
vantor_wait_line "Loading line graphics."
sleep 1
grep -q "^Custom line sets found:" "$WORK/stdout.txt" && echo "note: the loading was over before the close" >&2
vantor_close
vantor_wait_exit 0
tables_written "closed while loading"
grep -q "^fullscreen=1$" "$WORK/Vantor.ini" || vantor_fail "the first start was not in a full-screen window"

# ---- Ctrl-C while loading
fresh_folder
slow_loading
vantor_start
vantor_wait_window
sleep 1
vantor_kill_game INT
vantor_wait_exit 0
grep -qx "Signal 2 (Interrupt): the game ends as when its window is closed." "$WORK/stdout.txt" ||
    vantor_fail "SIGINT was not said"
tables_written "SIGINT"

# ---- SIGTERM after a resize: the window's size is written
fresh_folder
game_settings
menu_start
timeout "$E2E_TIMEOUT" xdotool windowsize --sync "$WIN" 1000 700 || vantor_fail "cannot resize the window"
shot=$(menu_shot)
[ "$(vantor_png_size "$shot")" = "1000 700" ] || vantor_fail "the game did not follow the resize"
vantor_kill_game TERM
vantor_wait_exit 0
grep -qx "Signal 15 (Terminated): the game ends as when its window is closed." "$WORK/stdout.txt" ||
    vantor_fail "SIGTERM was not said"
[ "$(sed -n '/^\[window\]$/,$p' "$WORK/Vantor.ini")" = "$(printf '[window]\nwidth=1000\nheight=700')" ] ||
    vantor_fail "the resized window was not kept: $(cat "$WORK/Vantor.ini")"
tables_written "SIGTERM"

# ---- SIGHUP in the main menu, after a start with a pipe where a custom level should be
fresh_folder
game_settings
mkdir "$WORK/Custom"
mkfifo "$WORK/Custom/level001.vnt"
menu_start
grep -qxF '"Custom/level001.vnt" is not a regular file: the game does not read it.' "$WORK/stdout.txt" ||
    vantor_fail "the pipe among the custom levels was not said"
grep -qx "Custom Levels found: 0" "$WORK/stdout.txt" || vantor_fail "the pipe was counted as a custom level"
vantor_kill_game HUP
vantor_wait_exit 0
grep -qx "Signal 1 (Hangup): the game ends as when its window is closed." "$WORK/stdout.txt" ||
    vantor_fail "SIGHUP was not said"
tables_written "SIGHUP"
echo PASS
