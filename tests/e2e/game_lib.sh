# Helpers for the whole-game tests: settings with the test-mode keys, custom levels, the way
# from start-up to the first level, and reading the status bar from the game's screenshots.
# Source after lib.sh.

# Writes Vantor.ini: a window, test-mode keys on, sound on (null audio device).
game_settings()
{
    cat >"$WORK/Vantor.ini" <<'INI'
[settings]
vsync=2
fullscreen=0
shadows=1
frequency=0
sound_on=1
music_on=1
sound_volume=7
music_volume=5
opengl=0
testbed=1
difficulty=1
user_levels=1
suicide=0
INI
}

# Compiles a custom level NUMBER into $WORK/Custom from rows given as "ROW=CELLS" (missing cells
# and rows are wall).
game_custom_level()
{
    local number=$1
    shift
    local tool=${VANTOR_BUILD_DIR:-}/tools/vnt_level/vnt_level
    [ -x "$tool" ] || vantor_fail "no level tool at $tool"
    mkdir -p "$WORK/Custom"
    local text="$WORK/custom$number.txt"
    python3 - "$text" "$@" <<'PY' || vantor_fail "cannot write the level text"
import sys
rows = {int(a.split("=", 1)[0]): a.split("=", 1)[1] for a in sys.argv[2:]}
out = ["line_set    0", "background  0", "pill        1", "power_pill  25", "validated   yes", ""]
for y in range(17):
    out.append("%2d  %s" % (y, (rows.get(y, "") + "#" * 23)[:23]))
open(sys.argv[1], "w").write("\n".join(out) + "\n")
PY
    "$tool" compile "$text" "$WORK/Custom/$(printf 'level%03d.vnt' "$number")" >&2 ||
        vantor_fail "the level tool refused custom level $number"
}

# Builds the window watcher beside lib.sh's close-button helper.
game_tools()
{
    vantor_build_tool window_frames -O2 -lX11
}

# From start-up through the catalogue wait, the intro and the main menu to a game of PLAYERS
# players (default 1). GAME_MAIN_SHOT and GAME_PLAYERS_SHOT are screenshots of the main menu and
# of the player count on the way.
game_start_players()
{
    local players=${1:-1}
    vantor_start
    game_tools
    vantor_wait_window
    game_wait_prefix "Bonus levels found: "
    # any key ends the catalogue wait and the intro's waits; the main menu ignores SHIFT
    GAME_MAIN_SHOT=$(menu_wait_screen main shift) || exit 1
    vantor_key Return
    GAME_PLAYERS_SHOT=$(menu_wait_screen players) || exit 1
    local i
    for i in $(seq 2 "$players"); do
        vantor_key Down
    done
    vantor_key Return
    vantor_wait_line "Loading level001.vnt..."
}

game_start_one_player()
{
    game_start_players 1
}

# Waits until the game prints a line that starts with TEXT.
game_wait_prefix()
{
    local text=$1
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while [ $SECONDS -lt $deadline ]; do
        grep -qF -- "$text" "$WORK/stdout.txt" 2>/dev/null && return 0
        vantor_running || vantor_fail "the game ended without printing: $text"
        sleep 0.1
    done
    vantor_fail "no line starting: $text"
}

# Presses KEY every half second until the game prints LINE (a whole line).
game_press_until()
{
    local key=$1 line=$2
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while [ $SECONDS -lt $deadline ]; do
        grep -qxF -- "$line" "$WORK/stdout.txt" && return 0
        vantor_running || vantor_fail "the game ended before printing: $line"
        vantor_key "$key"
        sleep 0.4
    done
    grep -qxF -- "$line" "$WORK/stdout.txt" || vantor_fail "no line: $line (pressing $key)"
}

# Presses F12 until the game saves a screenshot (keys are dropped while the level is being set
# up); prints its path.
game_screenshot() { vantor_screenshot; }

# Counts the pixels of KIND (green, red, blue, lit, yellow) in the logical-screen rectangle X0 Y0 X1 Y1
# (end exclusive) of a screenshot, whatever the display's size and letterbox; more groups of
# KIND X0 Y0 X1 Y1 may follow, one count each, on one line.
game_count_pixels()
{
    local shot=$1 args=()
    shift
    while [ $# -ge 5 ]; do
        # the status bar's yellow is a deeper one than the menus'
        args+=("$([ "$1" = yellow ] && echo status_yellow || echo "$1")" "$2,$3,$4,$5")
        shift 5
    done
    vantor_pixels "$shot" "${args[@]}"
}

# The green pixels of the score digits in the top line.
game_score_pixels()
{
    game_count_pixels "$1" green 124 4 364 32
}

# The number of red hearts (lives) in the bottom strip.
game_hearts()
{
    local shot=$1 lives=0 i args=()
    for i in 0 1 2 3 4; do
        local x=$((64 + 28 * i))
        args+=(red "$x" 576 $((x + 24)) 600 blue "$x" 576 $((x + 24)) 600)
    done
    local counts
    read -r -a counts <<<"$(game_count_pixels "$shot" "${args[@]}")"
    for i in 0 1 2 3 4; do
        [ "${counts[2 * i]}" -gt "${counts[2 * i + 1]}" ] && lives=$((lives + 1))
    done
    echo "$lives"
}

# the way to the main menu tells the screens apart by menu_lib's pixel counts
declare -F menu_wait_screen >/dev/null || source "$(dirname "${BASH_SOURCE[0]}")/menu_lib.sh"

# Plays the game's last replay headless (vnt_replay in the game's folder) into $WORK/replay.txt
# and fails unless it ends as the game did.
game_replay_last()
{
    local tool=${VANTOR_BUILD_DIR:-}/tools/vnt_replay/vnt_replay
    [ -x "$tool" ] || vantor_fail "no replay player at $tool"
    [ -s "$WORK/Replays/last.vrp" ] || vantor_fail "the game kept no Replays/last.vrp"
    "$tool" --dir "$WORK" "$WORK/Replays/last.vrp" >"$WORK/replay.txt" 2>&1 ||
        vantor_fail "the replay does not end as the game did: $(cat "$WORK/replay.txt")"
}
