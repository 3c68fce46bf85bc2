#!/bin/bash
# The level editor the whole way, as a level maker uses it. From the main menu's Level Editor: a
# new maze (a frame of walls) that holds no pill yet, pills laid by dragging the mouse, a live
# problem (a row opened at one edge only) listed and its cell highlighted, mended with a right
# click; the maze tried in the real game and left with Escape, back with the maze as it was; a save
# into a folder that cannot be written, told on screen, the maze kept; a save over another custom
# level asked about and cancelled; the save as custom level 1, whose text compiles with vnt_level
# to the same bytes; a new game then plays it as level 1. Then `vantor --edit level001`: a damaged
# custom level opens nothing and says why; a change left unsaved when the window is closed is kept
# in Custom/.autosave.txt and offered at the next start of the editor.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"

TOOL=${VANTOR_BUILD_DIR:-}/tools/vnt_level/vnt_level
[ -x "$TOOL" ] || vantor_fail "no level tool at $TOOL"

# The centre of maze cell (X, Y) on the editor's screen, and of tool N of the strip.
cx() { echo $((16 + 32 * $1)); }
tool_x() { echo $((753 + ($1 % 2) * 32)); }
tool_y() { echo $((17 + ($1 / 2) * 32)); }
TOOL_PILL=2 TOOL_WALL=0

# Presses mouse BUTTON at cell (X0, Y), drags along the row to cell X1 and lets go.
drag_row()
{
    local button=$1 x0=$2 x1=$3 y=$4
    timeout "$E2E_TIMEOUT" xdotool mousemove --window "$WIN" --sync "$(cx "$x0")" "$(cx "$y")" mousedown "$button" \
        mousemove --window "$WIN" --sync "$(cx $(((x0 + x1) / 2)))" "$(cx "$y")" \
        mousemove --window "$WIN" --sync "$(cx "$x1")" "$(cx "$y")" mouseup "$button" ||
        vantor_fail "cannot drag along row $y"
    sleep 0.2
}

click_cell()
{
    local button=$1 x=$2 y=$3
    timeout "$E2E_TIMEOUT" xdotool mousemove --window "$WIN" --sync "$(cx "$x")" "$(cx "$y")" click "$button" ||
        vantor_fail "cannot click cell $x,$y"
    sleep 0.2
}

# A screenshot of the editor kept under NAME in $WORK/shots, for the record; prints its path.
editor_shot()
{
    local shot
    shot=$(menu_shot) || exit 1
    cp "$shot" "$WORK/shots/$1.png"
    echo "$WORK/shots/$1.png"
}

count_lines() { grep -cxF -- "$1" "$WORK/stdout.txt"; }

vantor_workdir
game_settings
mkdir -p "$WORK/shots"
# another maker's custom level 2, which a save must not replace unasked
game_custom_level 2 1="#C...................#" 2="#.###################" 3="#1234P...............#"
cp "$WORK/Custom/level002.vnt" "$WORK/level002.before"
menu_start
# shellcheck disable=SC2046
vantor_build_tool shot_compare -O2 $(pkg-config --cflags --libs allegro-5 allegro_image-5)

# ---- the main menu's Level Editor: a new maze, which holds no pill yet
vantor_click 400 $((MENU_TOP + 7 * MENU_ROW + 24))
vantor_wait_line "Level editor: opened"
vantor_wait_line "Level editor:   the maze holds no pill"

# ---- pills laid with the mouse, in three drags; the maze has no problem left
vantor_click "$(tool_x $TOOL_PILL)" "$(tool_y $TOOL_PILL)"
drag_row 1 1 21 13
drag_row 1 1 21 3
drag_row 1 21 1 15
vantor_wait_line "Level editor: 0 problems"
shot=$(editor_shot drawn)
[ "$(menu_pixels "$shot" red 0,560,730,580)" -lt 20 ] || vantor_fail "a problem is listed for a maze without one"

# ---- a live problem: the frame opened at the left end of row 5 only
click_cell 3 0 5
vantor_wait_line "Level editor:   open edge cell (0, 5) has a wall across the wrap at (22, 5)"
shot=$(editor_shot problem)
[ "$(menu_pixels "$shot" red 0,560,730,580)" -gt 100 ] || vantor_fail "the problem is not listed under the maze"
# (the cell across the wrap: the cursor, which blinks, stands on the cell that was clicked)
[ "$(menu_pixels "$shot" red 704,160,736,192)" -gt 60 ] || vantor_fail "the problem's cell is not highlighted"
# mended: the other end opened too, a side tunnel
click_cell 3 22 5
vantor_wait_line "Level editor: 0 problems" 2
before_try=$(editor_shot before-try)

# ---- F5 tries the maze in the game; Escape comes back to it as it was
vantor_key F5
vantor_wait_line "Level editor: trying the maze as level 1"
sleep 1
vantor_key Return
sleep 1
try_shot=$(editor_shot try)
[ "$(menu_pixels "$try_shot" yellow 32,32,768,576)" -gt 300 ] || vantor_fail "Chompa and the pills are not in play"
vantor_key Escape
vantor_wait_line "Level editor: back from the try"
grep -qxF "Level editor: the try is over: the level was left" "$WORK/stdout.txt" || vantor_fail "the try did not end with Escape"
sleep 0.5
after_try=$(editor_shot after-try)
# the maze as it was: every pixel but the cursor's cell (the last click) and the status lines
"$E2E_TOOLS/shot_compare" "$after_try" "$before_try" 672,128,736,224 0,540,736,600 ||
    vantor_fail "the maze is not as it was before the try"
[ ! -e "$WORK/Vantor.sav" ] || vantor_fail "a try left a saved game"

# ---- a folder that cannot be written: told on screen, the maze stays
mv "$WORK/Custom" "$WORK/Custom.away"
touch "$WORK/Custom"
vantor_key ctrl+s
vantor_wait_line "Level editor: asks: Save as a custom level"
vantor_key 1 Return
game_wait_prefix "Level editor: The level could not be saved."
editor_shot unwritable >/dev/null
vantor_key Return
rm -f "$WORK/Custom"
mv "$WORK/Custom.away" "$WORK/Custom"

# ---- a number that holds another custom level asks first; Cancel leaves it alone
vantor_key ctrl+s
vantor_wait_line "Level editor: asks: Save as a custom level" 2
vantor_key 2 Return
vantor_wait_line "Level editor: asks: Replace custom level 002?"
editor_shot replace >/dev/null
vantor_key Escape
cmp -s "$WORK/Custom/level002.vnt" "$WORK/level002.before" || vantor_fail "custom level 2 was replaced unasked"

# ---- saved as custom level 1: validated, and its text compiles to the same bytes
vantor_key ctrl+s
vantor_wait_line "Level editor: asks: Save as a custom level" 3
vantor_key 1 Return
vantor_wait_line "Level editor: saved Custom/level001.vnt"
[ -f "$WORK/Custom/level001.txt" ] || vantor_fail "no text form beside the level file"
"$TOOL" compile "$WORK/Custom/level001.txt" "$WORK/compiled.vnt" || vantor_fail "vnt_level refused the saved text"
cmp "$WORK/compiled.vnt" "$WORK/Custom/level001.vnt" || vantor_fail "the text compiles to other bytes than the editor saved"
[ "$(od -An -tu1 -j6 -N1 "$WORK/Custom/level001.vnt" | tr -d ' ')" = 1 ] || vantor_fail "the level was not saved as validated"
ls "$WORK/Custom" | grep -q '\.new-' && vantor_fail "a half-written file was left in Custom"
editor_shot saved >/dev/null

# ---- leaving; a new game plays the custom level as level 1
vantor_key Escape
vantor_wait_line "Level editor: left"
vantor_click 400 $((MENU_TOP + 24))
menu_wait_screen players >/dev/null
vantor_key Return
vantor_wait_line "Loading level001.vnt..."
vantor_wait_line 'filepath = "Custom/level001.vnt"'
sleep 1
play=$(editor_shot new-game)
grep -q 'is not a usable level' "$WORK/stdout.txt" && vantor_fail "the game refused the saved level"
grep -qxF 'filepath = "Levels/level001.vnt"' "$WORK/stdout.txt" && vantor_fail "the stock level 1 was played"
# the side tunnel of row 5 is open in play (the stock level 1 has its frame there)
[ "$(menu_pixels "$play" blue 32,192,64,224)" -lt 40 ] || vantor_fail "row 5's left end is a wall in play"
[ "$(menu_pixels "$play" blue 32,256,64,544)" -gt 150 ] || vantor_fail "the frame of walls is not in play"
vantor_close
vantor_wait_exit 0

# ---- `vantor --edit level001`: the custom level opens; a damaged one opens nothing
printf 'Kelpo\003\001\000garbage' >"$WORK/Custom/level003.vnt"
VANTOR_ARGS="--edit level001"
vantor_start
vantor_wait_window
vantor_wait_line "Level editor: opened"
vantor_key ctrl+o
vantor_wait_line "Level editor: asks: Open a level"
vantor_key 3 Right Return
game_wait_prefix "Level editor: Cannot open that level. Custom/level003.vnt cannot be opened: "
editor_shot damaged >/dev/null
vantor_key Return
# a problem made and saved: the level is kept, marked not validated
click_cell 3 0 9
vantor_wait_line "Level editor:   open edge cell (0, 9) has a wall across the wrap at (22, 9)"
vantor_key ctrl+s
vantor_wait_line "Level editor: saved Custom/level001.vnt (not validated)"
game_wait_prefix "Level editor: Saved, but not validated."
editor_shot not-validated >/dev/null
vantor_key Return
[ "$(od -An -tu1 -j6 -N1 "$WORK/Custom/level001.vnt" | tr -d ' ')" = 0 ] || vantor_fail "a level with a problem was saved as validated"
# a wall drawn across row 13, then the window closed: the maze is kept
vantor_click "$(tool_x $TOOL_WALL)" "$(tool_y $TOOL_WALL)"
drag_row 1 2 8 13
vantor_close
vantor_wait_line "Level editor: the unsaved maze is kept in Custom/.autosave.txt"
vantor_wait_exit 0
head -n 1 "$WORK/Custom/.autosave.txt" | grep -qxF "; editing level 001" || vantor_fail "the kept maze does not say its level"

# ---- the next start of the editor offers it; opened, the wall is back
VANTOR_ARGS="--edit"
vantor_start
vantor_wait_window
vantor_wait_line "Level editor: asks: A maze was kept"
editor_shot kept >/dev/null
vantor_key Return
vantor_wait_line "Level editor: the kept maze is open again"
sleep 0.3
kept=$(editor_shot kept-open)
[ "$(menu_pixels "$kept" blue 64,416,288,448)" -gt 500 ] || vantor_fail "the wall drawn before the close is not back"
[ ! -e "$WORK/Custom/.autosave.txt" ] || vantor_fail "the kept maze is offered again"
# opening another level first asks about the unsaved one; discarded, the level saved not validated
# opens again, with its problem
vantor_key ctrl+o
vantor_wait_line "Level editor: asks: Unsaved changes"
vantor_key Right Return
vantor_wait_line "Level editor: asks: Open a level"
vantor_key 1 Right Return
vantor_wait_line "Level editor: editing Custom level 001"
vantor_wait_line "Level editor:   open edge cell (0, 9) has a wall across the wrap at (22, 9)" 2
# leaving; a new game passes over the level that is not validated and plays the stock level 1
vantor_key Escape
vantor_wait_line "Level editor: left"
menu_wait_screen main >/dev/null
vantor_key Return
menu_wait_screen players >/dev/null
vantor_key Return
vantor_wait_line 'filepath = "Levels/level001.vnt"'
vantor_close
vantor_wait_exit 0
ls -A "$WORK" | grep -vxE 'Vantor\.pak|Vantor\.ini|Vantor\.hi[012]|Custom|Replays|Screenshots|shots|stdout\.txt|stderr\.txt|level002\.before|compiled\.vnt|custom2\.txt' &&
    vantor_fail "the editor wrote outside Custom"
echo PASS
