# Helpers for the menu tests: telling the menu screens apart on the game's own screenshots, the way
# from start-up to the main menu, and high-score files made as bytes. Source after lib.sh and
# game_lib.sh.

# The screenshot reader in Python, for the checks that compare pixels one by one.
MENU_PIXELS="$E2E_DIR/menu_pixels.py"

# Prints the counts of pixels of KIND in each logical-screen rectangle "X0,Y0,X1,Y1" of SHOT.
menu_pixels()
{
    vantor_pixels "$@" || vantor_fail "cannot read the screenshot $1"
}

# The main menu's nine rows (Play .. Level Editor, Quit): the first row's top and the rows apart.
MENU_TOP=36
MENU_ROW=60
MENU_ROWS=9

# Prints which of the COUNT (9 or 4) menu rows starting at Y (MENU_TOP or 113), STEP apart (MENU_ROW
# or 64), is highlighted: the row with the most yellow text, or -1 when none is.
menu_highlight()
{
    local shot=$1 count=${2:-$MENU_ROWS} top=${3:-$MENU_TOP} step=${4:-$MENU_ROW} rects="" i
    for i in $(seq 0 $((count - 1))); do
        local y=$((top + step * i))
        rects="$rects 272,$y,528,$((y + 48))"
    done
    # shellcheck disable=SC2086
    menu_pixels "$shot" yellow $rects | awk '{best=-1; most=50; for (i=1;i<=NF;i++) if ($i>most) {most=$i; best=i-1}; print best}'
}

# Which screen SHOT shows: main, players, options, fame or other.
menu_screen()
{
    local shot=$1
    local counts
    counts=$(menu_pixels "$shot" blue 272,36,528,84 272,516,528,564 272,305,528,353)
    local play quit four
    read -r play quit four <<<"$counts"
    local digits header
    digits=$(menu_pixels "$shot" red 400,135,460,175)
    header=$(menu_pixels "$shot" green 250,80,550,120)
    if [ "$digits" -gt 15 ]; then
        echo options
    elif [ "$play" -gt 1500 ] && [ "$quit" -gt 1500 ]; then
        echo main
    elif [ "$header" -gt 100 ]; then
        echo fame
    elif [ "$play" -lt 1500 ] && [ "$four" -gt 1500 ] && [ "$quit" -lt 1500 ]; then
        echo players
    else
        echo other
    fi
}


# Takes a screenshot with F12 (pressed until one appears) and prints the path of a copy that no
# later screenshot overwrites (two within one second share a name).
menu_shot()
{
    rm -f "$WORK/Screenshots"/*.png
    local shot
    shot=$(game_screenshot) || exit 1
    mkdir -p "$WORK/shots"
    local copy
    copy="$WORK/shots/$(date +%s%N).png"
    cp "$shot" "$copy" || vantor_fail "cannot copy $shot"
    echo "$copy"
}

# Takes screenshots (pressing KEY before each, when given) until one shows SCREEN; prints its path.
menu_wait_screen()
{
    local screen=$1 key=${2:-}
    local deadline=$((SECONDS + 2 * E2E_TIMEOUT))
    while [ $SECONDS -lt $deadline ]; do
        [ -n "$key" ] && vantor_key "$key"
        local shot
        shot=$(menu_shot) || exit 1
        if [ "$(menu_screen "$shot")" = "$screen" ]; then
            echo "$shot"
            return 0
        fi
        vantor_running || vantor_fail "the game ended before showing the $screen screen"
        sleep 0.3
    done
    vantor_fail "the $screen screen did not show"
}

# Starts the game and goes through the loading wait and the intro to the main menu.
menu_start()
{
    vantor_start
    vantor_wait_window
    game_wait_prefix "Bonus levels found: "
    menu_wait_screen main shift >/dev/null
}

# Writes a high-score file FILE holding the entries given as "NAME:SCORE:LEVEL:DATE" (five).
menu_hiscore_file()
{
    local file=$1
    shift
    python3 - "$file" "$@" <<'PY' || vantor_fail "cannot write $1"
import struct, sys
out = struct.pack("<I", 0x01201965)
for e in sys.argv[2:]:
    name, score, level, date = e.split(":", 3)
    n, d = name.encode(), date.encode()
    out += struct.pack("<I", len(n)) + n + struct.pack("<Ii", int(score), int(level))
    out += struct.pack("<I", len(d)) + d
open(sys.argv[1], "wb").write(out)
PY
}

# Checks that FILE is a high-score file of five default entries (169 bytes).
menu_expect_default_table()
{
    local file=$1 want="$WORK/default.hi"
    menu_hiscore_file "$want" "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965" \
        "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965"
    cmp -s "$want" "$file" || vantor_fail "$file is not a table of defaults ($(stat -c %s "$file" 2>/dev/null) bytes)"
}

# Waits until FILE exists.
menu_wait_file()
{
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while [ ! -e "$1" ] && [ $SECONDS -lt $deadline ]; do
        vantor_running || vantor_fail "the game ended before writing $1"
        sleep 0.2
    done
    [ -e "$1" ] || vantor_fail "$1 was not written"
}
