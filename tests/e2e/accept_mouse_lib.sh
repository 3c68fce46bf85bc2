# Helpers of the mouse acceptance run: clicks at places of the logical 800 x 600 screen mapped onto
# the game's window, screenshots checked against the pack's own pictures, pictures of the window
# kept while the game cannot take screenshots, and the game's output compared line by line.
# Source after lib.sh, game_lib.sh and menu_lib.sh.

AM_CHECK="$E2E_DIR/accept_mouse_check.py"
AM_DIR=""       # the pack's pictures and level 1, the shots taken, expected files
AM_SCALE=1      # the logical screen inside the window: scale and offsets
AM_OX=0
AM_OY=0
AM_GRAB_PID=""

am_cleanup()
{
    if [ -n "$AM_GRAB_PID" ]; then
        kill "$AM_GRAB_PID" 2>/dev/null
        wait "$AM_GRAB_PID" 2>/dev/null
    fi
    if [ -n "$AM_DIR" ] && [ "${VANTOR_KEEP:-0}" != 1 ]; then
        rm -rf "$AM_DIR"
    elif [ -n "$AM_DIR" ]; then
        echo "kept $AM_DIR" >&2
    fi
    vantor_cleanup
}

# Makes $AM_DIR beside the working folder, unpacks the pictures and level 1 of the pack into it,
# and builds the window grabber.
am_setup()
{
    AM_DIR=$(mktemp -d "${TMPDIR:-/tmp}/vantor-accept.XXXXXX")
    trap am_cleanup EXIT
    mkdir -p "$AM_DIR/pack" "$AM_DIR/shots"
    unzip -q "$VANTOR_RUN_DIR/Vantor.pak" 'Graphics/*' 'Levels/level001.vnt' -d "$AM_DIR/pack" ||
        vantor_fail "cannot unpack the pack's pictures"
    vantor_tools
    vantor_build_tool accept_mouse_grab -O2 -lX11
}

# Reads the window's size and works out where the logical screen lies in it, as the game does:
# the largest scale that fits, centred.
am_geometry()
{
    local w h
    read -r w h <<<"$(vantor_window_size)"
    read -r AM_SCALE AM_OX AM_OY <<<"$(awk -v w="$w" -v h="$h" 'BEGIN {
        s = w / 800; if (h / 600 < s) s = h / 600
        printf "%.6f %.6f %.6f\n", s, (w - 800 * s) / 2, (h - 600 * s) / 2 }')"
}

# Prints the window pixel "X Y" of the logical point (LX, LY).
am_xy()
{
    awk -v x="$1" -v y="$2" -v s="$AM_SCALE" -v ox="$AM_OX" -v oy="$AM_OY" \
        'BEGIN { printf "%d %d\n", ox + (x + 0.5) * s, oy + (y + 0.5) * s }'
}

# Moves the pointer to the logical point (LX, LY) and waits until it is there. (xdotool's own
# --sync waits for the pointer to move, which it never does when it is there already.)
am_hover()
{
    local x y wx wy
    read -r x y <<<"$(am_xy "$1" "$2")"
    read -r wx wy <<<"$(timeout "$E2E_TIMEOUT" xdotool getwindowgeometry --shell "$WIN" | sed -n 's/^[XY]=//p' | tr '\n' ' ')"
    timeout "$E2E_TIMEOUT" xdotool mousemove --window "$WIN" "$x" "$y" || vantor_fail "cannot move to $1,$2"
    local tries=50
    while [ $tries -gt 0 ]; do
        [ "$(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | tr '\n' ' ')" = "$((wx + x)) $((wy + y)) " ] && return 0
        sleep 0.05
        tries=$((tries - 1))
    done
    vantor_fail "the pointer did not get to $1,$2"
}

# Clicks mouse button 1 at the logical point (LX, LY).
am_click()
{
    am_hover "$1" "$2"
    timeout "$E2E_TIMEOUT" xdotool click 1 || vantor_fail "cannot click at $1,$2"
}

# Presses mouse button 1 at the logical point (LX, LY) and holds it; am_release lets it go.
am_press()
{
    am_hover "$1" "$2"
    timeout "$E2E_TIMEOUT" xdotool mousedown 1 || vantor_fail "cannot press at $1,$2"
}

am_release()
{
    timeout "$E2E_TIMEOUT" xdotool mouseup 1 || vantor_fail "cannot release the mouse button"
}

# Clicks at the logical point (LX, LY) and presses KEYS at once after it, in one go, so that the
# keys reach the game before its first step after the click.
am_click_keys()
{
    am_hover "$1" "$2"
    shift 2
    timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$WIN" click 1 key --delay 20 "$@" ||
        vantor_fail "cannot click and press $*"
}

# Takes a screenshot with F12 and prints the path of a numbered copy named after NAME. F12 is
# pressed again every second until a picture appears: the game drops keys during animations.
am_shot()
{
    local shot
    rm -f "$WORK/Screenshots"/*.png  # the first picture of a second has no number
    shot=$(vantor_screenshot) || exit 1
    [[ "$(basename "$shot")" =~ ^Vantor_20[0-9]{6}_[0-2][0-9][0-5][0-9][0-6][0-9]\.png$ ]] ||
        vantor_fail "a screenshot is named $(basename "$shot")"
    # numbered by the copies already there: this runs in a subshell, which keeps no counter
    local copy
    copy="$AM_DIR/shots/$(printf %03d $(($(ls "$AM_DIR/shots" | wc -l) + 1)))-$1.png"
    cp "$shot" "$copy" || vantor_fail "cannot copy $shot"
    [ "${VANTOR_TRACE:-0}" = 1 ] && echo "$SECONDS s: $(basename "$copy")" >&2
    echo "$copy"
}

# Runs the checks of accept_mouse_check.py's "look" on the picture SHOT; prints the failed ones.
am_look()
{
    local shot=$1
    shift
    python3 "$AM_CHECK" look "$shot" "$AM_DIR/pack" "$@"
}

# Takes screenshots until one passes every CHECK (the screen may still be on its way); prints its
# path. NAME names the screen in the copies and in the failure.
am_expect()
{
    local name=$1
    shift
    local deadline=$((SECONDS + E2E_TIMEOUT)) shot report
    while :; do
        shot=$(am_shot "$name") || exit 1
        if report=$(am_look "$shot" "$@"); then
            echo "$shot"
            return 0
        fi
        [ $SECONDS -lt $deadline ] || break
        vantor_running || break
        sleep 0.3
    done
    vantor_fail "the $name screen is not as expected ($shot):
$report"
}

# Checks of the nine main-menu buttons, which show the frames STATES (eight digits for Play ..
# Website and Quit, Play first; x: either of 0 and 1; Level Editor, between Website and Quit, is up),
# and of the menu's background.
am_menu_looks()
{
    local states=$1 i
    local pictures=(Play Load Hall_Of_Fame Options Help Credits Website Level_Editor Quit)
    states="${states:0:7}0${states:7:1}"
    for i in 0 1 2 3 4 5 6 7 8; do
        echo "btn:Graphics/Buttons/${pictures[$i]}.png@272,$((36 + 60 * i))=${states:$i:1}"
    done | sed 's/=x$/=01/' 
    echo "pic:Graphics/Menu_Background.png@0,0:0,0,230,300>=990"
}

# Checks of the player-count screen: the four buttons show STATES (four digits).
am_players_looks()
{
    local states=$1 i
    for i in 0 1 2 3; do
        echo "btn:Graphics/Buttons/$((i + 1))_Player.png@272,$((113 + 64 * i))=${states:$i:1}"
    done
    echo "btn:Graphics/Buttons/Play.png@272,36=-1"  # the main buttons are not drawn here
    echo "pic:Graphics/Menu_Background.png@0,0:0,0,230,300>=990"
}

# Checks of the in-game menu: Resume, Save and Exit show STATES (three digits).
am_game_menu_looks()
{
    local states=$1
    echo "btn:Graphics/Buttons/Resume.png@322,236=${states:0:1}"
    echo "btn:Graphics/Buttons/Save_Small.png@322,284=${states:1:1}"
    echo "btn:Graphics/Buttons/Exit.png@322,332=${states:2:1}"
}

# Checks of the options screen: the nineteen buttons show STATES (nineteen digits, in the screen's
# order: Windowed .. Suicide Speed, Defaults, Save, Exit).
am_options_looks()
{
    local states=$1 i
    local places=(120,84 320,84 520,84 120,134 368,134 432,134 120,184 368,184 432,184 120,234 120,284
        120,334 320,334 520,334 120,384 120,434 86,540 324,540 563,540)
    local pictures=(Button Button Button Button Left_Arrow Right_Arrow Button Left_Arrow Right_Arrow Button
        Button Button Button Button Button Button Defaults Save_Small Exit)
    for i in $(seq 0 18); do
        echo "btn:Graphics/Buttons/${pictures[$i]}.png@${places[$i]}=${states:$i:1}"
    done
    echo "pic:Graphics/Options_Background.png@0,0:0,0,800,70>=990"
}

# Checks of the lives shown in the bottom strip: LIVES red hearts, then blue ones up to five.
am_hearts_looks()
{
    local lives=$1 i
    for i in 0 1 2 3 4; do
        local x=$((64 + 28 * i))
        if [ "$i" -lt "$lives" ]; then
            echo "n:red:$x,576,$((x + 24)),600>=100"
        else
            echo "n:red:$x,576,$((x + 24)),600<=10"
        fi
    done
}

# Starts keeping pictures of the game's window in the background: every 40 ms for at most
# SECONDS, keeping the last KEEP pictures that differ (files $AM_DIR/grabs/grab_NNN.ppm).
am_grab_start()
{
    local seconds=$1 keep=$2
    rm -rf "$AM_DIR/grabs"
    mkdir -p "$AM_DIR/grabs"
    "$E2E_TOOLS/accept_mouse_grab" "$WIN" "$AM_DIR/grabs" $((seconds * 25)) 40 "$keep" >"$AM_DIR/grabs.count" &
    AM_GRAB_PID=$!
}

# Waits for the grabber to end by itself (the window is gone) or stops it.
am_grab_stop()
{
    if [ "${1:-}" = now ]; then
        kill "$AM_GRAB_PID" 2>/dev/null
    fi
    wait "$AM_GRAB_PID" 2>/dev/null
    AM_GRAB_PID=""
    ls "$AM_DIR/grabs"/grab_*.ppm >/dev/null 2>&1 || vantor_fail "no picture of the window was kept"
}

# Prints the kept pictures of the window that pass every CHECK, oldest first.
am_grabs_passing()
{
    local grab
    for grab in "$AM_DIR/grabs"/grab_*.ppm; do
        am_look "$grab" "$@" >/dev/null && echo "$grab"
    done
    return 0
}

# Fails unless the game's output of this run equals the expected files given, one after the
# other, line by line. Masked: the library version, source line numbers of reports, and the
# folder of the game program (where it looks for level previews beside itself).
am_compare_output()
{
    local expected="$AM_DIR/expected.txt" run_dir f
    run_dir=$(readlink -f "$VANTOR_RUN_DIR")
    : >"$expected"
    for f in "$@"; do
        vantor_expected "$f" >>"$expected" || exit 1
    done
    if ! diff -u "$expected" <(vantor_masked_output | sed "s|\"$run_dir/|\"@RUN_DIR@/|") >&2; then
        vantor_fail "the game's output differs from $(basename -a "$@" | tr '\n' ' ')(- expected, + game)"
    fi
}

# Fails unless the working folder holds only the game's files (no half-written ".new" file) and
# the game's output.
am_only_game_files()
{
    local others
    others=$(ls -A "$WORK" | grep -vxE 'Vantor\.(pak|ini|hi[012]|sav)|Screenshots|Custom|Replays|stdout\.txt|stderr\.txt')
    [ -z "$others" ] || vantor_fail "unexpected files in the working folder: $others"
    if [ -d "$WORK/Replays" ]; then
        # the last game, and the runs of the Hall of Fame's entries
        others=$(ls -A "$WORK/Replays" | grep -vxE 'last\.vrp|fame[012]-[0-9a-f]{16}\.vrp')
        [ -z "$others" ] || vantor_fail "unexpected files in the Replays folder: $others"
    fi
}

# Fails unless FILE holds exactly the bytes of EXPECTED (a file); NAME says what it is.
am_same_bytes()
{
    local file=$1 expected=$2 name=$3
    if ! cmp "$expected" "$file" >&2; then
        echo "expected:" >&2
        od -A d -t x1 "$expected" | head -n 20 >&2
        echo "written:" >&2
        od -A d -t x1 "$file" | head -n 20 >&2
        vantor_fail "$name is not as expected"
    fi
}
