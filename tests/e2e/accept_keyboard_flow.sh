#!/bin/bash
# Acceptance run by keyboard alone: everything a player meets, from a first start in an empty folder
# to Quit, every screen seen on the game's own F12 screenshots, the console read line by line, the
# exit status, and every file the game writes compared byte by byte with bytes composed from the
# files' layouts.
#
# Two runs in one working folder that holds only the pack at first:
#  1. A real first start (no settings file, so no test mode): loading screen, intro, title, main
#     menu, the five help pages, the four credits pages, options (difficulty set to Hard, Save),
#     the Hall of Fame of the Hard table, Quit. The settings file is then the first-start defaults
#     with difficulty=2, and the three tables are defaults.
#  2. The test turns "testbed" on in that settings file and starts again. Test mode serves three
#     keys: PGUP clears level 1 at once (eating 300 pills by keyboard would take minutes), F9 keeps
#     the hunting ghosts of the Hard table from taking a life on level 1 before the game is saved,
#     and F10 lets them on level 2. A one-player game: level banner, play, Escape for the in-game
#     menu, Save, Resume, level 1 cleared, level 2, where Chompa stands still against a wall until
#     the ghosts have taken its three lives; game over, the name typed into the Hard table. Then
#     Load: the saved game comes back on level 1 with its three lives and no points, and the in-game
#     Exit leaves it, showing the table; Quit.
# Every level banner is dismissed with a direction key that points Chompa into the wall beside its
# start (Down on level 1, Left on level 2): it eats nothing, so the saved game, the score (10000 for
# the cleared level) and the table entry are known in advance to the byte. Only the date of the new
# entry is read from the file; its form and day are checked.
#
# The game runs in an X server of its own, 800 x 600, so that the full-screen window of a first
# start shows the logical screen unscaled and screenshots compare pixel for pixel with the pack's
# pictures. VANTOR_RUN_DIR may name a sanitizer build of the game (test_accept_keyboard_sanitized.sh).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"

ACCEPT_LIB="$E2E_DIR/accept_lib.py"
ACCEPT_PIXELS=""

# ---------------------------------------------------------------- helpers of this run

# Builds the screenshot reader beside lib.sh's helpers.
accept_tools()
{
    ACCEPT_PIXELS="$E2E_TOOLS/accept_pixels"
    # shellcheck disable=SC2046
    vantor_build_tool accept_pixels -O2 $(pkg-config --cflags --libs allegro-5 allegro_image-5)
}

accept()
{
    python3 "$ACCEPT_LIB" "$@" || vantor_fail "accept_lib.py $1 failed"
}

pixels()
{
    "$ACCEPT_PIXELS" "$@" || vantor_fail "cannot read the screenshot $2"
}

# Prints the path of a copy of the pack member NAME (extracted once), kept out of the working
# folder's own files.
accept_picture()
{
    local name=$1 file
    file="$WORK/shots/pack/$(echo "$name" | tr / _)"
    if [ ! -f "$file" ]; then
        mkdir -p "$WORK/shots/pack"
        unzip -p "$VANTOR_RUN_DIR/Vantor.pak" "$name" >"$file" || vantor_fail "no $name in the pack"
    fi
    echo "$file"
}

# The next numbered name for a kept screenshot labelled LABEL.
accept_shot_name()
{
    local count
    count=$(ls "$WORK/shots" | grep -c '^[0-9][0-9]_.*\.png$')
    printf '%s/shots/%02d_%s.png' "$WORK" $((count + 1)) "$1"
}

# Presses and releases each key (xdotool key names) in the game's window, as vantor_key does, but
# focuses the window only when it lost the focus: the run presses a few hundred keys.
accept_key()
{
    [ -n "$WIN" ] || vantor_fail "accept_key before vantor_wait_window"
    if [ "$(xdotool getwindowfocus 2>/dev/null)" != "$WIN" ]; then
        timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$WIN" || vantor_fail "cannot focus the window"
    fi
    local k
    for k in "$@"; do
        timeout "$E2E_TIMEOUT" xdotool key --delay 50 "$k" || vantor_fail "cannot press $k"
        sleep 0.1
    done
}

# Takes a screenshot with F12 (pressed again until the game saves one: it drops keys while a
# picture moves) and prints the path of a copy named after LABEL; checks the name the game gave it.
accept_shot()
{
    local label=$1 shot name copy
    rm -f "$WORK/Screenshots"/*.png  # the first picture of a second has no number
    shot=$(SHOT_PRESS=accept_key vantor_screenshot) || exit 1
    name=$(basename "$shot")
    [[ "$name" =~ ^Vantor_20[0-9]{6}_[0-2][0-9][0-5][0-9][0-6][0-9]\.png$ ]] || vantor_fail "screenshot name $name"
    copy=$(accept_shot_name "$label")
    cp "$shot" "$copy" || vantor_fail "cannot copy $shot"
    echo "$copy"
}

# Which menu screen SHOT shows: main, players, options, fame or other.
accept_classify()
{
    local shot=$1 left quit play top title
    read -r left quit play <<<"$(pixels match "$shot" "$(accept_picture Graphics/Menu_Background.png)" 0,0 \
        0,0,260,600 272,516,528,564 272,36,528,92)"
    top=$(pixels match "$shot" "$(accept_picture Graphics/Options_Background.png)" 0,0 0,0,800,70)
    title=$(pixels match "$shot" "$(accept_picture Graphics/Hall_Of_Fame_Title.png)" 105,0 105,0,705,78)
    if [ "$left" -ge 950 ] && [ "$quit" -lt 500 ] && [ "$play" -lt 500 ]; then
        echo main
    elif [ "$left" -ge 950 ] && [ "$quit" -ge 950 ] && [ "$play" -ge 950 ]; then
        echo players
    elif [ "$top" -ge 950 ]; then
        echo options
    elif [ "$title" -ge 900 ]; then
        echo fame
    else
        echo other
    fi
}

# Takes screenshots (pressing KEY before each, when given) until one shows SCREEN; prints its path.
accept_screen()
{
    local screen=$1 key=${2:-}
    local deadline=$((SECONDS + 2 * E2E_TIMEOUT))
    while [ $SECONDS -lt $deadline ]; do
        [ -n "$key" ] && accept_key "$key"
        local shot
        shot=$(accept_shot "$screen") || exit 1
        if [ "$(accept_classify "$shot")" = "$screen" ]; then
            echo "$shot"
            return 0
        fi
        rm -f "$shot"
        vantor_running || vantor_fail "the game ended before showing the $screen screen"
        sleep 0.3
    done
    vantor_fail "the $screen screen did not show"
}

# Fails unless every rectangle of SHOT matches the pack picture PICTURE drawn at X,Y in at least
# PERMILLE thousandths of its opaque pixels.  accept_expect_match SHOT PICTURE X,Y PERMILLE RECT ...
accept_expect_match()
{
    local shot=$1 picture=$2 at=$3 least=$4
    shift 4
    local result share i=0 rect_list=("$@")
    result=$(pixels match "$shot" "$(accept_picture "$picture")" "$at" "$@") || exit 1
    for share in $result; do
        [ "$share" -ge "$least" ] ||
            vantor_fail "$(basename "$shot"): ${rect_list[$i]} matches $picture at $at in $share/1000 of its pixels, not $least"
        i=$((i + 1))
    done
}

# Fails unless the count of KIND pixels in RECT of SHOT lies within LOW..HIGH.
accept_expect_count()
{
    local shot=$1 kind=$2 rect=$3 low=$4 high=$5 n
    n=$(pixels count "$shot" "$kind" "$rect") || exit 1
    [ "$n" -ge "$low" ] && [ "$n" -le "$high" ] ||
        vantor_fail "$(basename "$shot"): $n $kind pixels in $rect, expected $low..$high"
}

# Fails unless image button PICTURE (three frames stacked) shows frame FRAME (0 up, 1 over or
# selected, 2 pressed or switched on) at X,Y in SHOT.
accept_expect_button()
{
    local shot=$1 picture=$2 x=$3 y=$4 frame=$5 w h
    read -r w h <<<"$(vantor_png_size "$(accept_picture "$picture")")"
    h=$((h / 3))
    accept_expect_match "$shot" "$picture" "$x,$((y - frame * h))" 900 "$x,$y,$((x + w)),$((y + h))"
}

# Prints the number of red hearts in the status bar of SHOT (blue ones are lives not held).
accept_hearts()
{
    local shot=$1 i lives=0 args=() counts
    for i in 0 1 2 3 4; do
        args+=("$((64 + 28 * i)),576,$((88 + 28 * i)),600")
    done
    read -r -a counts <<<"$(pixels count "$shot" red "${args[@]}")"
    for i in 0 1 2 3 4; do
        [ "${counts[$i]}" -gt 40 ] && lives=$((lives + 1))
    done
    echo "$lives"
}

# Fails unless the game's output equals the expected file EXPECTED, with the build's line sets and
# the program's own folder (where the game looks for level previews) filled in.
accept_compare_output()
{
    local expected=$1 program_dir
    program_dir=$(dirname "$(readlink -f "$VANTOR_RUN_DIR/vantor")")
    if ! diff -u <(vantor_expected "$expected" | sed "s|@PROGRAM_DIR@|$program_dir|") <(vantor_masked_output) >&2; then
        vantor_fail "the game's output differs from $(basename "$expected") (- expected, + game)"
    fi
}

# Fails when the game's error output holds a report of a sanitizer (the sanitizer build of the game
# plays this run too).
accept_no_reports()
{
    if grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: ' "$WORK/stderr.txt"; then
        sed -n '1,60p' "$WORK/stderr.txt" >&2
        vantor_fail "a sanitizer reported a fault"
    fi
}

# Fails unless FILE holds exactly the bytes of WANT (a file).
accept_expect_file()
{
    local file=$1 want=$2
    [ -f "$file" ] || vantor_fail "$(basename "$file") was not written"
    cmp "$want" "$file" >&2 || vantor_fail "$(basename "$file") differs from the expected bytes"
}

# Checks the Hall of Fame in SHOT: the header of the Hard table ("~ Hard ~" is narrower than the
# others' headers) between its turning arrows; the first FILLED rows hold a name and a score in
# white over a level and date line, the others are empty places (a grey number, nothing else);
# row RED (-1 for none) is this game's new entry, all red and marked with the player's number; a
# player line below the table when PLAYER_LINE is 1.
accept_fame_rows()
{
    local shot=$1 filled=$2 red=$3 player_line=$4 i
    accept_expect_count "$shot" pure_green 340,88,460,110 100 2000
    accept_expect_count "$shot" pure_green 290,88,345,110 0 0
    accept_expect_count "$shot" pure_green 455,88,510,110 0 0
    accept_expect_count "$shot" pure_green 260,88,280,110 15 400   # the arrows
    accept_expect_count "$shot" pure_green 520,88,540,110 15 400
    for i in 0 1 2 3 4; do
        local y=$((136 + 62 * i))
        if [ "$i" = "$red" ]; then
            accept_expect_count "$shot" pure_red "590,$y,690,$((y + 17))" 40 2000
            accept_expect_count "$shot" pure_red "170,$((y + 25)),690,$((y + 40))" 40 2000
            accept_expect_count "$shot" pure_yellow "100,$y,128,$((y + 17))" 20 400
        elif [ "$i" -lt "$filled" ]; then
            accept_expect_count "$shot" white "170,$y,690,$((y + 17))" 40 4000
            accept_expect_count "$shot" fame_blue "170,$((y + 25)),690,$((y + 40))" 40 2000
            accept_expect_count "$shot" pure_red "88,$y,712,$((y + 40))" 0 0
        else
            accept_expect_count "$shot" fame_grey "130,$y,160,$((y + 17))" 15 400
            accept_expect_count "$shot" white "88,$y,712,$((y + 40))" 0 0
            accept_expect_count "$shot" pure_red "88,$y,712,$((y + 40))" 0 0
        fi
    done
    if [ "$player_line" = 1 ]; then
        accept_expect_count "$shot" pure_green 300,458,500,486 100 3000
    else
        accept_expect_count "$shot" pure_green 300,458,500,486 0 0
    fi
}

# Checks the level banner in SHOT: its box outline, the white lines "GET READY PLAYER 1" and
# "PRESS ANY KEY" (the red level line is checked by the caller).
accept_banner()
{
    local shot=$1
    accept_expect_count "$shot" white 300,300,500,317 150 3000
    accept_expect_count "$shot" white 330,317,470,334 100 3000
}

# ---------------------------------------------------------------- run 1: a real first start

unset DISPLAY
vantor_display 800x600
vantor_workdir
mkdir -p "$WORK/shots"
vantor_tools
accept_tools
day_first=$(LC_ALL=C date +'%b %d, %Y' | tr a-z A-Z)

vantor_start
vantor_wait_window
vantor_wait_line "Bonus levels found: 4"
# the first start made both folders and wrote the default settings
[ -d "$WORK/Screenshots" ] && [ -d "$WORK/Custom" ] || vantor_fail "the first start did not make Screenshots and Custom"
accept settings >"$WORK/shots/want.ini"
accept_expect_file "$WORK/Vantor.ini" "$WORK/shots/want.ini"

# the loading screen waits five seconds with its counts under "Loading..."
shot=$(accept_shot loading)
accept_expect_count "$shot" green 330,300,470,322 150 2000
accept_expect_count "$shot" white 270,322,530,382 800 6000
accept_expect_count "$shot" lit 0,0,800,290 0 0
accept_key shift

# the intro picture rests five seconds after it has unfolded
sleep 1.5
shot=$(accept_shot intro)
accept_expect_match "$shot" Graphics/Intro.png 0,0 990 0,0,800,600
accept_key shift

# the title, with the version and the notice written onto it, waits for a key
sleep 1.5
shot=$(accept_shot title)
accept_expect_match "$shot" Graphics/Title.png 0,0 990 0,0,800,520
accept_expect_count "$shot" white 300,528,500,552 100 3000
accept_key shift

# the main menu after the fade, Play highlighted
shot=$(accept_screen main)
accept_expect_match "$shot" Graphics/Menu_Background.png 0,0 990 0,0,260,600 540,0,800,600
accept_expect_button "$shot" Graphics/Buttons/Play.png 272 36 1
accept_expect_button "$shot" Graphics/Buttons/Quit.png 272 516 0

# Help: five pages, each key shows the next; the key on the last page returns to the menu
accept_key Down Down Down Down
shot=$(accept_shot menu_help)
accept_expect_button "$shot" Graphics/Buttons/Help.png 272 276 1
accept_expect_button "$shot" Graphics/Buttons/Play.png 272 36 0
accept_key Return
for page in 1 2 3 4 5; do
    sleep 0.5
    shot=$(accept_shot "help_$page")
    if [ "$page" = 2 ]; then
        # the controls page: the game writes the rows of the key map into the picture's panel
        accept_expect_match "$shot" "Graphics/Help/Help_$page.png" 0,0 990 0,0,800,100 0,545,800,600
        accept_expect_count "$shot" yellow 80,114,300,510 1500 20000
    else
        accept_expect_match "$shot" "Graphics/Help/Help_$page.png" 0,0 990 0,0,800,600
    fi
    accept_key shift
done
shot=$(accept_screen main)
accept_expect_button "$shot" Graphics/Buttons/Help.png 272 276 1

# Credits: four pages
accept_key Down Return
for page in 1 2 3 4; do
    sleep 0.5
    shot=$(accept_shot "credits_$page")
    accept_expect_match "$shot" "Graphics/Credits/Credits_$page.png" 0,0 990 0,0,800,600
    accept_key shift
done
shot=$(accept_screen main)
accept_expect_button "$shot" Graphics/Buttons/Credits.png 272 336 1

# Options: Hard chosen by keyboard (five rows down to Easy, then right twice), then Save (three
# rows down, to the buttons nearest below: Reduced Flashing, Ghost Marks, Save)
accept_key Up Up Return
sleep 1
accept_key Down Down Down Down Down Right Right
accept_key Return
accept_key Down Down Down
shot=$(accept_shot options)
accept_expect_match "$shot" Graphics/Options_Background.png 0,0 950 0,0,800,80
accept_expect_button "$shot" Graphics/Buttons/Button.png 120 334 0   # Easy off
accept_expect_button "$shot" Graphics/Buttons/Button.png 320 334 0   # Medium off
accept_expect_button "$shot" Graphics/Buttons/Button.png 520 334 2   # Hard on
accept_expect_button "$shot" Graphics/Buttons/Button.png 320 84 2    # full-screen window on
accept_expect_button "$shot" Graphics/Buttons/Save_Small.png 324 540 1
accept_expect_count "$shot" red 400,136,460,170 20 2000           # sound volume " 7"
accept_key Return
shot=$(accept_screen main)
accept_expect_button "$shot" Graphics/Buttons/Options.png 272 216 1
accept settings difficulty=2 >"$WORK/shots/want.ini"
accept_expect_file "$WORK/Vantor.ini" "$WORK/shots/want.ini"

# the Hall of Fame of the Hard table: five default entries
accept_key Up Return
shot=$(accept_screen fame)
accept_fame_rows "$shot" 0 -1 0
accept_key shift
shot=$(accept_screen main)
accept_expect_button "$shot" Graphics/Buttons/Hall_Of_Fame.png 272 156 1

# Quit, six rows down from the Hall of Fame (past Level Editor)
accept_key Down Down Down Down Down Down Return
vantor_wait_exit 0
accept_no_reports
accept_compare_output "$E2E_DIR/accept_keyboard_first.expected"
accept_expect_file "$WORK/Vantor.ini" "$WORK/shots/want.ini"
menu_hiscore_file "$WORK/shots/default.hi" "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965" \
    "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965"
for d in 0 1 2; do
    accept_expect_file "$WORK/Vantor.hi$d" "$WORK/shots/default.hi"
done

# ---------------------------------------------------------------- run 2: a game in test mode

sed -i 's/^testbed=0$/testbed=1/' "$WORK/Vantor.ini"
accept settings difficulty=2 testbed=1 >"$WORK/shots/want.ini"
accept_expect_file "$WORK/Vantor.ini" "$WORK/shots/want.ini"
vantor_start
vantor_wait_window
game_wait_prefix "Bonus levels found: "
shot=$(accept_screen main shift)

# Play, one player
accept_key Return
shot=$(accept_screen players)
accept_expect_button "$shot" Graphics/Buttons/1_Player.png 272 113 1
accept_expect_button "$shot" Graphics/Buttons/2_Player.png 272 177 0
accept_key Return
vantor_wait_line "Loading level001.vnt..."

# the banner of level 1 over the maze; Chompa starts at column 11, row 15 with three lives
shot=$(accept_shot banner_level1)
accept_banner "$shot"
accept_expect_count "$shot" yellow 360,283,440,300 30 1000          # "LEVEL 1" in gold
[ "$(accept_hearts "$shot")" = 3 ] || vantor_fail "a new game does not show three lives"
score_zero=$(pixels count "$shot" green 124,4,364,32)
# Chompa faces the wall below its start and stays there; test mode: F9, the ghosts pass through it
accept_key Down F9
shot=$(accept_shot play_level1)
accept_expect_count "$shot" yellow 384,512,416,544 150 1024   # Chompa at its start cell

# the in-game menu: Save, the prompt, then Resume
accept_key Escape
sleep 1
shot=$(accept_shot game_menu)
accept_expect_button "$shot" Graphics/Buttons/Resume.png 322 236 1
accept_expect_button "$shot" Graphics/Buttons/Save_Small.png 322 284 0
accept_expect_button "$shot" Graphics/Buttons/Exit.png 322 332 0
accept_key Down Return
menu_wait_file "$WORK/Vantor.sav"
shot=$(accept_shot save_prompt)
accept_expect_count "$shot" pure_green 300,280,500,300 150 3000   # "SAVE GAME SUCCESSFUL"
accept_key shift
vantor_wait_line "Save game successful."
# the game's name and its rules' generator are drawn at random: they are taken from the file, all
# else is composed
read -r run random < <(python3 "$ACCEPT_LIB" run "$WORK/Vantor.sav")
[ -n "${random:-}" ] || vantor_fail "the saved game names no game or holds no generator"
accept savegame "$WORK/shots/want.sav" "$(accept_picture Levels/level001.vnt)" 3 3 1 1 1000 0 0 0 0 "$run" "$random"
accept_expect_file "$WORK/Vantor.sav" "$WORK/shots/want.sav"
accept_key Up
shot=$(accept_shot game_menu_resume)
accept_expect_button "$shot" Graphics/Buttons/Resume.png 322 236 1
accept_expect_button "$shot" Graphics/Buttons/Save_Small.png 322 284 0
accept_key Return
sleep 1.5

# test mode: PGUP clears level 1; 10000 points, level 2 with the lives untouched
accept_key Prior
vantor_wait_line "Loading level002.vnt..."
shot=$(accept_shot banner_level2)
accept_banner "$shot"
accept_expect_count "$shot" yellow 360,283,440,300 30 1000          # "LEVEL 2" in gold
[ "$(accept_hearts "$shot")" = 3 ] || vantor_fail "level 2 does not start with three lives"
score_level2=$(pixels count "$shot" green 124,4,364,32)
[ "$score_level2" -gt $((score_zero * 3)) ] || vantor_fail "no 10000 points after level 1 ($score_zero -> $score_level2 green pixels)"

# Chompa stays against the wall left of its start; F10 ends god mode, and the ghosts take its
# three lives
accept_key Left F10
for lives in 2 1; do
    vantor_wait_line 'path = "Levels/level002.png"' $((4 - lives))
    shot=$(accept_shot "banner_lives$lives")
    accept_banner "$shot"
    [ "$(accept_hearts "$shot")" = "$lives" ] || vantor_fail "not $lives lives after a catch"
    accept_key Left
done
E2E_TIMEOUT=120 vantor_wait_line "-> Checking highscore table..."
vantor_wait_line "->    ...for player 1"

# the name entry on the first row of the Hard table
sleep 1
shot=$(accept_shot name_entry)
accept_expect_count "$shot" entry 167,134,573,157 7000 9338
accept_expect_count "$shot" pure_red 590,136,690,153 40 2000         # its score, right of the box
accept_expect_count "$shot" pure_yellow 140,496,660,520 1000 6000    # the prompt to type the name
accept_key K e y s x BackSpace
shot=$(accept_shot name_typed)
accept_expect_count "$shot" white 167,134,230,157 60 600
accept_expect_count "$shot" white 230,134,573,157 0 0
accept_key Return
sleep 1
shot=$(accept_shot fame_after_entry)
accept_fame_rows "$shot" 1 0 1
accept_expect_count "$shot" pure_red 170,161,240,176 20 400      # "LEVEL 2" of the new entry
accept_expect_count "$shot" pure_red 590,161,690,176 40 800      # its date
accept_expect_count "$shot" pure_yellow 140,496,660,520 0 0        # no prompt once the name is in
accept_expect_count "$shot" pure_green 300,458,335,486 20 400    # "PLAYER 1 - 10000" is wide
accept_key shift
shot=$(accept_screen main)

# Load: the saved game, on level 1 with three lives and the score it was saved with, 0
accept_key Down Return
vantor_wait_line "Resuming level001.vnt as saved."
shot=$(accept_shot banner_loaded)
accept_banner "$shot"
accept_expect_count "$shot" yellow 360,283,440,300 30 1000          # "LEVEL 1" in gold
[ "$(accept_hearts "$shot")" = 3 ] || vantor_fail "the loaded game does not show three lives"
[ "$(pixels count "$shot" green 124,4,364,32)" = "$score_zero" ] || vantor_fail "the loaded game does not start at 0 points"
accept_key Down F9

# the in-game Exit ends the game: the table is shown with the player's 0 points, not entered
accept_key Escape
sleep 1
accept_key Down Down
shot=$(accept_shot game_menu_exit)
accept_expect_button "$shot" Graphics/Buttons/Exit.png 322 332 1
accept_key Return
vantor_wait_line "-> Checking highscore table..." 2
sleep 1.5
shot=$(accept_shot fame_after_exit)
accept_fame_rows "$shot" 1 -1 1
accept_expect_count "$shot" fame_blue 170,161,240,176 20 400     # the entry made in the first game
accept_expect_count "$shot" pure_green 300,458,335,486 0 0       # "PLAYER 1 - 0" is narrow
accept_key shift
shot=$(accept_screen main)

# Quit: Up from Play
accept_key Up
shot=$(accept_shot main_quit)
accept_expect_button "$shot" Graphics/Buttons/Quit.png 272 516 1
accept_key Return
vantor_wait_exit 0
accept_no_reports
accept_compare_output "$E2E_DIR/accept_keyboard_second.expected"

# the files: settings as edited, the Hard table with the new entry, the saved game as saved
accept_expect_file "$WORK/Vantor.ini" "$WORK/shots/want.ini"
accept_expect_file "$WORK/Vantor.sav" "$WORK/shots/want.sav"
accept_expect_file "$WORK/Vantor.hi0" "$WORK/shots/default.hi"
accept_expect_file "$WORK/Vantor.hi1" "$WORK/shots/default.hi"
# the entry is the saved game's: the same game
day=$(accept hiscore "$WORK/Vantor.hi2" "Keys:10000:2:?" "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965" \
    "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965" "runs=$run,0,0,0,0") || exit 1
day_last=$(LC_ALL=C date +'%b %d, %Y' | tr a-z A-Z)
[ "$day" = "$day_first" ] || [ "$day" = "$day_last" ] || vantor_fail "the new entry is dated $day, not today"

# nothing else in the working folder: no half-written file, every screenshot a PNG, the last game's
# replay and the run of the Hard table's new entry
found=$(cd "$WORK" && find . -path ./shots -prune -o -print | sort | tr '\n' ' ')
run=$(cd "$WORK" && ls Replays/fame2-*.vrp 2>/dev/null)
[ "$found" = ". ./Custom ./Replays ./$run ./Replays/last.vrp ./Screenshots ./Screenshots/$(ls "$WORK/Screenshots") ./Vantor.hi0 ./Vantor.hi1 ./Vantor.hi2 ./Vantor.ini ./Vantor.pak ./Vantor.sav ./stderr.txt ./stdout.txt " ] ||
    vantor_fail "the working folder holds: $found"
echo PASS
