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
# players (default 1).
game_start_players()
{
    local players=${1:-1}
    vantor_start
    game_tools
    vantor_wait_window
    game_wait_prefix "Bonus levels found: "
    # any key ends the catalogue wait and the intro's waits; the main menu ignores SHIFT
    menu_wait_screen main shift >/dev/null
    vantor_key Return
    menu_wait_screen players >/dev/null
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

# Presses F12 until a new screenshot appears (keys are dropped while the level is being set up);
# prints its path.
game_screenshot()
{
    local before
    before=$(ls "$WORK/Screenshots" 2>/dev/null | wc -l)
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while [ $SECONDS -lt $deadline ]; do
        vantor_key F12
        sleep 0.8
        if [ "$(ls "$WORK/Screenshots" 2>/dev/null | wc -l)" -gt "$before" ]; then
            local shot size=-1
            shot=$(ls -t "$WORK/Screenshots"/*.png | head -n 1)
            while [ "$size" != "$(stat -c %s "$shot")" ]; do
                size=$(stat -c %s "$shot")
                sleep 0.2
            done
            echo "$shot"
            return 0
        fi
    done
    vantor_fail "no screenshot appeared"
}

# Counts the pixels of KIND (green, red, blue, lit, yellow) in the logical-screen rectangle X0 Y0 X1 Y1
# (end exclusive) of a screenshot, whatever the display's size and letterbox; more groups of
# KIND X0 Y0 X1 Y1 may follow, one count each, on one line.
game_count_pixels()
{
    python3 - "$@" <<'PY'
import struct, sys, zlib
path = sys.argv[1]
groups = [(sys.argv[i], *map(int, sys.argv[i + 1:i + 5])) for i in range(2, len(sys.argv), 5)]
data = open(path, "rb").read()
pos, chunks = 8, []
width = height = ctype = 0
while pos < len(data):
    n, tag = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if tag == b"IHDR":
        width, height, depth, ctype = struct.unpack(">IIBB", body[:10])
        assert depth == 8 and ctype in (2, 6), "8-bit RGB or RGBA screenshots only"
    elif tag == b"IDAT":
        chunks.append(body)
    pos += 12 + n
bpp = 4 if ctype == 6 else 3
raw = zlib.decompress(b"".join(chunks))
stride = width * bpp
scale = min(width / 800.0, height / 600.0)
ox, oy = (width - 800 * scale) / 2, (height - 600 * scale) / 2
needed = min(height, max(int(oy + g[4] * scale) for g in groups) + 1)
rows, prev, i = [], bytearray(stride), 0
for _ in range(needed):
    f, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
    i += 1 + stride
    for k in range(stride):
        a = line[k - bpp] if k >= bpp else 0
        b = prev[k]
        c = prev[k - bpp] if k >= bpp else 0
        if f == 1: line[k] = (line[k] + a) & 255
        elif f == 2: line[k] = (line[k] + b) & 255
        elif f == 3: line[k] = (line[k] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[k] = (line[k] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    prev = line
tests = {
    "green": lambda r, g, b: g > 150 and r < 100 and b < 100,
    "red": lambda r, g, b: r > 150 and g < 100 and b < 100,
    "blue": lambda r, g, b: b > 150 and r < 100,
    "lit": lambda r, g, b: r + g + b > 60,
    "yellow": lambda r, g, b: r > 180 and g > 150 and b < 80,
}
counts = []
for kind, x0, y0, x1, y1 in groups:
    test, count = tests[kind], 0
    for y in range(int(oy + y0 * scale), int(oy + y1 * scale)):
        for x in range(int(ox + x0 * scale), int(ox + x1 * scale)):
            r, g, b = rows[y][x * bpp:x * bpp + 3]
            count += test(r, g, b)
    counts.append(str(count))
print(" ".join(counts))
PY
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
