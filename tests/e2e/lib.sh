# Helpers every end-to-end test sources: a fresh working folder holding the pack, the real game
# started there under X, keys, the close button, screenshots, error boxes and the exit status.
# Every wait has a time limit, so a hung game fails its test instead of hanging the run.
#
#   source "$(dirname "$0")/lib.sh"
#   vantor_workdir            # $WORK: empty folder with Vantor.pak
#   vantor_start              # the game in $WORK, output in $WORK/stdout.txt
#   vantor_wait_window        # $WIN: the game's window
#   vantor_wait_line "Pak Levels found: 40"
#   vantor_key Escape
#   vantor_close
#   vantor_wait_exit 0
#
# Environment: VANTOR_RUN_DIR (the built game and pack), DISPLAY (an Xvfb is started when it is
# unset), VANTOR_E2E_TIMEOUT (seconds for each wait, default 60), VANTOR_KEEP=1 keeps $WORK.

set -u

: "${VANTOR_RUN_DIR:?VANTOR_RUN_DIR must name the folder with vantor and Vantor.pak}"
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_TIMEOUT=${VANTOR_E2E_TIMEOUT:-60}
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}

WORK=""
WIN=""
GAME_PID=""
EXIT_STATUS=""
OWN_XVFB_PID=""
E2E_TOOLS=""

# ---------------------------------------------------------------- failing and cleaning up

vantor_fail()
{
    echo "FAIL: $*" >&2
    # a game that is gone says how it ended (a status above 128 is a signal: 139 a crash)
    if [ -n "$GAME_PID" ] && ! vantor_running; then
        wait "$GAME_PID" 2>/dev/null
        echo "(the game had ended with status $?)" >&2
    fi
    if [ -n "$WORK" ] && [ -f "$WORK/stdout.txt" ]; then
        echo "---- game output ----" >&2
        tail -n 40 "$WORK/stdout.txt" >&2
        [ -s "$WORK/stderr.txt" ] && { echo "---- game errors ----" >&2; tail -n 20 "$WORK/stderr.txt" >&2; }
    fi
    exit 1
}

vantor_cleanup()
{
    if vantor_running; then
        vantor_kill_game TERM
        sleep 0.2
        vantor_kill_game KILL
    fi
    # Error boxes that a failed test left open belong to the game and went with it.
    # The display number of a server that is gone may soon be another test's: it is forgotten.
    if [ -n "$OWN_XVFB_PID" ]; then
        kill "$OWN_XVFB_PID" 2>/dev/null
        wait "$OWN_XVFB_PID" 2>/dev/null
        OWN_XVFB_PID=""
        unset DISPLAY
    fi
    if [ -n "$WORK" ] && [ "${VANTOR_KEEP:-0}" != 1 ]; then
        rm -rf "$WORK" "$WORK.f12-sent"
    elif [ -n "$WORK" ]; then
        echo "kept $WORK" >&2
    fi
    return 0
}
trap vantor_cleanup EXIT
# A test stopped from outside (a time limit, Ctrl-C) still ends its game and its X server.
trap 'exit 143' TERM HUP
trap 'exit 130' INT

# ---------------------------------------------------------------- X server and helpers

# Uses the X server in $DISPLAY, or starts an Xvfb of its own (SIZE, default 1280x720).
vantor_display()
{
    local size=${1:-1280x720}
    if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
        return 0
    fi
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    OWN_XVFB_PID=$!
    local number=""
    read -r -t "$E2E_TIMEOUT" number <"$fifo"
    rm -f "$fifo"
    [ -n "$number" ] || vantor_fail "Xvfb did not start"
    export DISPLAY=":$number"
}

# Sets $E2E_TOOLS, the helpers' folder of the build tree (or temp folder), and builds the
# close-button helper there.
vantor_tools()
{
    E2E_TOOLS=${VANTOR_BUILD_DIR:-${TMPDIR:-/tmp}}/e2e-tools
    mkdir -p "$E2E_TOOLS" || vantor_fail "cannot make $E2E_TOOLS"
    vantor_build_tool close_window -O1 -lX11
}

# Builds the helper NAME in $E2E_TOOLS from tests/e2e/NAME.c with the compiler arguments that
# follow, unless it is there and newer than its source.
vantor_build_tool()
{
    local name=$1
    local tool="$E2E_TOOLS/$name"
    shift
    if [ ! -x "$tool" ] || [ "$E2E_DIR/$name.c" -nt "$tool" ]; then
        cc -o "$tool.$$" "$E2E_DIR/$name.c" "$@" || vantor_fail "cannot build $name"
        mv -f "$tool.$$" "$tool"
    fi
}

# Counts pixels of colour kinds in rectangles of the logical screen of screenshot SHOT, whatever
# its size and letterbox: SHOT KIND X0,Y0,X1,Y1... [KIND X0,Y0,X1,Y1...], one count per rectangle
# on one line (the kinds are accept_pixels.c's).
vantor_pixels()
{
    [ -n "$E2E_TOOLS" ] || vantor_tools
    # shellcheck disable=SC2046
    vantor_build_tool accept_pixels -O2 $(pkg-config --cflags --libs allegro-5 allegro_image-5)
    "$E2E_TOOLS/accept_pixels" screen "$@"
}

# ---------------------------------------------------------------- working folder and game

# Makes $WORK, an empty working folder holding the pack (a link to PACK, default the built one).
vantor_workdir()
{
    local pack=${1:-$VANTOR_RUN_DIR/Vantor.pak}
    WORK=$(mktemp -d "${TMPDIR:-/tmp}/vantor-e2e.XXXXXX")
    if [ "$pack" != none ]; then
        [ -f "$pack" ] || vantor_fail "no pack at $pack"
        ln -s "$(readlink -f "$pack")" "$WORK/Vantor.pak"
    fi
}

# Writes into FILE a copy of the built pack without the members named after it.
vantor_pack_without()
{
    local file=$1
    shift
    cp "$VANTOR_RUN_DIR/Vantor.pak" "$file" || vantor_fail "cannot copy the pack"
    zip -q -d "$file" "$@" || vantor_fail "cannot remove $* from the pack copy"
}

# Starts the game in $WORK in the background (with the options in VANTOR_ARGS); its output goes
# to $WORK/stdout.txt.
vantor_start()
{
    vantor_display
    vantor_tools
    [ -n "$WORK" ] || vantor_workdir
    # what a first start makes, so that a start tried once more finds the folder as it was
    GAME_NEW_FILES=()
    local f
    for f in Screenshots Custom Vantor.ini; do
        [ -e "$WORK/$f" ] || GAME_NEW_FILES+=("$WORK/$f")
    done
    rm -f "$WORK.f12-sent"  # the presses of screenshots asked of a game before this one
    GAME_ARGS=${VANTOR_ARGS:-}  # kept for a start tried once more
    # shellcheck disable=SC2086  # VANTOR_ARGS: the game's own options, words apart
    (cd "$WORK" && exec "$VANTOR_RUN_DIR/vantor" $GAME_ARGS >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
    vantor_adopt_game $!
    GAME_RESTARTABLE=1
}

# Process ids come round again soon on a busy machine (a game's threads take them too), so the
# game is known by its id and the moment it started: a signal never reaches a stranger that took
# the id of a game gone long ago (another test's game, say).
vantor_started_at()
{
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
    stat=${stat##*) }
    # shellcheck disable=SC2086
    set -- $stat
    echo "${20}"
}

# Takes the process PID, just started in the background, as the game under test.
vantor_adopt_game()
{
    GAME_PID=$1
    GAME_STARTED=$(vantor_started_at "$1")
    EXIT_STATUS=""
}

vantor_running()
{
    [ -n "$GAME_PID" ] && [ -n "${GAME_STARTED:-}" ] && [ "$(vantor_started_at "$GAME_PID")" = "$GAME_STARTED" ]
}

# Sends SIGNAL to the game under test, if it still runs.
vantor_kill_game()
{
    vantor_running && kill -s "$1" "$GAME_PID" 2>/dev/null
    return 0
}

# Finds the window titled exactly NAME (default Vantor) within the time limit; sets $WIN.
vantor_wait_window()
{
    local name=${1:-Vantor}
    local deadline=$((SECONDS + E2E_TIMEOUT))
    WIN=""
    while [ $SECONDS -lt $deadline ]; do
        WIN=$(xdotool search --all --onlyvisible --pid "$GAME_PID" --name "^${name}\$" 2>/dev/null | head -n 1)
        [ -n "$WIN" ] && return 0
        # The software renderer of a heavily loaded test machine now and then refuses a new OpenGL
        # display; that is the machine's, not the game's, so such a start is tried once more.
        if [ "${GAME_RESTARTABLE:-0}" = 1 ] && grep -q "Create display failed." "$WORK/stdout.txt" 2>/dev/null; then
            echo "note: the X server refused the display; starting the game once more" >&2
            vantor_kill_game KILL
            wait "$GAME_PID" 2>/dev/null
            [ ${#GAME_NEW_FILES[@]} -eq 0 ] || rm -rf "${GAME_NEW_FILES[@]}"
            VANTOR_ARGS=$GAME_ARGS vantor_start  # with the options of the start that failed
            GAME_RESTARTABLE=0
            deadline=$((SECONDS + E2E_TIMEOUT))
        fi
        sleep 0.1
    done
    vantor_fail "no window named $name"
}

# Waits until the game's output holds the whole line TEXT (at least COUNT times, default 1).
vantor_wait_line()
{
    local text=$1 count=${2:-1}
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while [ $SECONDS -lt $deadline ]; do
        local found
        found=$(grep -cxF -- "$text" "$WORK/stdout.txt" 2>/dev/null)
        [ "${found:-0}" -ge "$count" ] && return 0
        if ! vantor_running; then
            found=$(grep -cxF -- "$text" "$WORK/stdout.txt" 2>/dev/null)
            [ "${found:-0}" -ge "$count" ] && return 0
            vantor_fail "the game ended without printing: $text"
        fi
        sleep 0.1
    done
    vantor_fail "no line: $text"
}

# Presses and releases each key (xdotool key names) in the game's window.
vantor_key()
{
    [ -n "$WIN" ] || vantor_fail "vantor_key before vantor_wait_window"
    timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$WIN" || vantor_fail "cannot focus the window"
    local k
    for k in "$@"; do
        timeout "$E2E_TIMEOUT" xdotool key --delay 50 "$k" || vantor_fail "cannot press $k"
        sleep 0.1
    done
}

# Clicks mouse button 1 at display pixel (X, Y) of the game's window.
vantor_click()
{
    timeout "$E2E_TIMEOUT" xdotool mousemove --window "$WIN" --sync "$1" "$2" click 1 ||
        vantor_fail "cannot click at $1,$2"
}

# The window's close button.
vantor_close()
{
    [ -n "$WIN" ] || vantor_fail "vantor_close before vantor_wait_window"
    timeout "$E2E_TIMEOUT" "$E2E_TOOLS/close_window" "$WIN" || vantor_fail "cannot close the window"
}

# Waits for the game to end and checks that its exit status is EXPECTED (when given).
vantor_wait_exit()
{
    local expected=${1:-}
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while vantor_running && [ $SECONDS -lt $deadline ]; do
        sleep 0.1
    done
    if vantor_running; then
        vantor_fail "the game did not end"
    fi
    wait "$GAME_PID"
    EXIT_STATUS=$?
    GAME_PID=""
    if [ -n "$expected" ] && [ "$EXIT_STATUS" != "$expected" ]; then
        vantor_fail "exit status $EXIT_STATUS, expected $expected"
    fi
}

# Waits until the PNG file FILE is written whole: a PNG ends with its IEND chunk.
vantor_png_wait()
{
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while [ "$(tail -c 8 "$1" 2>/dev/null | head -c 4)" != IEND ]; do
        [ $SECONDS -lt $deadline ] || vantor_fail "the screenshot $1 was never written whole"
        sleep 0.05
    done
}

# Presses F12 and prints the path of the screenshot the game saved for it. The game drops input
# that arrives while an animation plays, so F12 is pressed again every two seconds until the game
# says "Screenshot saved: PATH". Only a picture saved after this call began counts, and a press of
# an earlier call still on its way is let through first: either would show the screen as it was
# before the test's last step. The key is pressed by ${SHOT_PRESS:-vantor_key}.
vantor_screenshot()
{
    local press=${SHOT_PRESS:-vantor_key} sent=0 saved from line
    [ -f "$WORK.f12-sent" ] && sent=$(cat "$WORK.f12-sent")
    local settle=$((SECONDS + 2))
    while saved=$(grep -c '^Screenshot saved: ' "$WORK/stdout.txt"); [ "$saved" -lt "$sent" ] && [ $SECONDS -lt $settle ]; do
        sleep 0.05
    done
    sent=$saved  # presses the game dropped are never answered
    from=$(wc -l <"$WORK/stdout.txt")
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while [ $SECONDS -lt $deadline ]; do
        vantor_running || vantor_fail "the game ended before a screenshot was taken"
        $press F12
        sent=$((sent + 1))
        echo "$sent" >"$WORK.f12-sent"
        local tries=20
        while [ $tries -gt 0 ]; do
            line=$(tail -n +$((from + 1)) "$WORK/stdout.txt" | grep -m 1 '^Screenshot saved: ')
            if [ -n "$line" ]; then
                local shot="$WORK/${line#Screenshot saved: }"
                [ -f "$shot" ] || vantor_fail "the game says it saved $shot, which is not there"
                echo "$shot"
                return 0
            fi
            sleep 0.1
            tries=$((tries - 1))
        done
    done
    vantor_fail "no screenshot appeared"
}

# Prints "WIDTH HEIGHT" of the game's window.
vantor_window_size()
{
    local geometry
    geometry=$(timeout "$E2E_TIMEOUT" xdotool getwindowgeometry --shell "$WIN") || vantor_fail "no window geometry"
    echo "$(echo "$geometry" | sed -n 's/^WIDTH=//p') $(echo "$geometry" | sed -n 's/^HEIGHT=//p')"
}

# Prints "WIDTH HEIGHT" of a PNG file, read from its header.
vantor_png_size()
{
    local w h
    w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    echo "$w $h"
}

# Waits for the error box, checks that it names TEXT (when given, through the game's output,
# which repeats every error box), and dismisses it with Return.
vantor_dismiss_error()
{
    local text=${1:-}
    local box=""
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while [ $SECONDS -lt $deadline ]; do
        box=$(xdotool search --all --onlyvisible --pid "$GAME_PID" --name '^Error$' 2>/dev/null | head -n 1)
        [ -n "$box" ] && break
        vantor_running || vantor_fail "the game ended before its error box showed"
        sleep 0.1
    done
    [ -n "$box" ] || vantor_fail "no error box"
    if [ -n "$text" ]; then
        grep -qF -- "$text" "$WORK/stdout.txt" || vantor_fail "the error box does not say: $text"
    fi
    timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$box" || vantor_fail "cannot focus the error box"
    timeout "$E2E_TIMEOUT" xdotool key Return || vantor_fail "cannot press Return in the error box"
}

# Prints the game's output with the parts that change from build to build masked: the library
# version and the source line numbers of reports.
vantor_masked_output()
{
    sed -E -e 's/^Allegro version: [0-9]+\.[0-9]+\.[0-9]+$/Allegro version: X.Y.Z/' \
        -e 's/^([a-z_0-9]+)\([0-9]+\): /\1(LINE): /' \
        -e 's/^(Replay kept in .*: player [0-9]) has [0-9]+ points on level [0-9]+\.$/\1 has N points on level L./' \
        -e '/^Screenshot saved: /d' \
        "$WORK/stdout.txt"
}

# Prints the number of line sets in the built pack (Graphics/Lines/Line00.png, Line01.png, ...
# without a gap), the figure the game reports at start-up.
vantor_pack_line_sets()
{
    local listing n=0
    listing=$(unzip -Z1 "$VANTOR_RUN_DIR/Vantor.pak") || vantor_fail "cannot list the pack"
    while grep -qx "Graphics/Lines/Line$(printf %02d $n).png" <<<"$listing"; do
        n=$((n + 1))
    done
    echo "$n"
}

# Prints an expected-output file with @LINE_SETS@ and @LAST_LINE_SET@ filled in from the pack.
vantor_expected()
{
    local sets
    sets=$(vantor_pack_line_sets) || exit 1
    sed -e "s/@LINE_SETS@/$sets/" -e "s/@LAST_LINE_SET@/$((sets - 1))/" "$1"
}

# Fails unless the game's masked output equals the expected text EXPECTED (a file).
vantor_compare_output()
{
    local expected=$1
    if ! diff -u <(vantor_expected "$expected") <(vantor_masked_output) >&2; then
        vantor_fail "the game's output differs from $(basename "$expected") (- expected, + game)"
    fi
}
