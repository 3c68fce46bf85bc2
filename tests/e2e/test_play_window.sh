#!/bin/bash
# The window in play, in one game: P pauses (the screen stands still, every clock with it) and P
# again plays on after a count; the volume keys store the new levels; Alt+Enter makes the window a
# full-screen window and back, keeping the mode in the settings; a resized window gets the logical
# screen letterboxed into its new size, and the size is kept for the next start.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"

# Builds the screenshot reader of the acceptance run beside lib.sh's helpers.
pixel_tools()
{
    PIXELS="$E2E_TOOLS/accept_pixels"
    # shellcheck disable=SC2046
    vantor_build_tool accept_pixels -O2 $(pkg-config --cflags --libs allegro-5 allegro_image-5)
}

# Twelve 200 x 200 cells of the logical screen, found in a screenshot where its letterbox puts it.
CELLS=(0,0,200,200 200,0,400,200 400,0,600,200 600,0,800,200 0,200,200,400 200,200,400,400
       400,200,600,400 600,200,800,400 0,400,200,600 200,400,400,600 400,400,600,600 600,400,800,600)

# Fails unless screenshot SHOT shows the logical screen of screenshot REFERENCE (of another size):
# in every cell the lit and the blue (wall) pixels are as many, within a tenth, as the picture's
# scaling blurs them.
same_logical_screen()
{
    local reference=$1 shot=$2 kind i
    for kind in lit blue; do
        local want got
        read -r -a want < <("$PIXELS" count "$reference" "$kind" "${CELLS[@]}")
        read -r -a got < <("$PIXELS" count "$shot" "$kind" "${CELLS[@]}")
        for i in "${!CELLS[@]}"; do
            local a=${want[$i]} b=${got[$i]} d
            d=$((a > b ? a - b : b - a))
            [ "$d" -le $(((a > b ? a : b) / 10 + 100)) ] ||
                vantor_fail "$(basename "$shot"): $b $kind pixels in cell ${CELLS[$i]}, $a in the reference"
        done
    done
}

# Waits until the game's window is W x H (it may be a new window after the display was made again).
wait_window_size()
{
    local want="$1 $2" deadline=$((SECONDS + E2E_TIMEOUT)) size=""
    while [ $SECONDS -lt $deadline ]; do
        vantor_wait_window
        size=$(vantor_window_size)
        [ "$size" = "$want" ] && return 0
        sleep 0.2
    done
    vantor_fail "the window is $size, not $want"
}

# the window manager's part in making a full-screen window, which the test server lacks
fullscreen_wm()
{
    local tool="$E2E_TOOLS/fullscreen_wm"
    vantor_build_tool fullscreen_wm -O1 -lX11
    "$tool" &
    WM_PID=$!
}
WM_PID=""
trap '[ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null; vantor_cleanup' EXIT

# Waits until Vantor.ini holds the whole line TEXT.
wait_ini_line()
{
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while [ $SECONDS -lt $deadline ]; do
        grep -qxF -- "$1" "$WORK/Vantor.ini" && return 0
        sleep 0.1
    done
    vantor_fail "Vantor.ini never held $1: $(cat "$WORK/Vantor.ini")"
}

vantor_workdir
game_settings
game_start_one_player
fullscreen_wm
game_screenshot >/dev/null  # the level banner is up once a screenshot is taken
pixel_tools
# Alt+Enter on the level banner: the full-screen window shows the banner again ("LEVEL 1" in
# yellow), and Alt+Enter once more goes back to the window; play has not begun
vantor_key alt+Return
wait_window_size 1280 720
banner=$(game_screenshot)
[ "$("$PIXELS" count "$banner" yellow 340,270,460,295)" -gt 100 ] || vantor_fail "no banner after Alt+Enter"
vantor_key alt+Return
wait_window_size 800 600
wait_ini_line fullscreen=0
# Escape on the banner opens the in-game menu; Alt+Enter there, and Resume brings back the banner
# over the whole maze, drawn on the new display: as many wall pixels as before
walls_banner=$("$PIXELS" count "$banner" blue 32,32,768,576)
game_screenshot >/dev/null  # the banner waits again on the new display: keys now reach it
vantor_key Escape
vantor_key alt+Return
wait_window_size 1280 720
game_screenshot >/dev/null  # the menu is up again on the new display: keys now reach it
vantor_key Return
again=$(game_screenshot)
walls_again=$("$PIXELS" count "$again" blue 32,32,768,576)
[ "$walls_again" -gt $((walls_banner * 9 / 10)) ] ||
    vantor_fail "the banner after Alt+Enter in the menu shows $walls_again wall pixels, $walls_banner before"
vantor_key alt+Return
wait_window_size 800 600
wait_ini_line fullscreen=0
game_screenshot >/dev/null  # the banner waits again on the new display: keys now reach it
vantor_key Left F9          # play starts; god mode keeps Chompa from the ghosts

# P: two screenshots a second apart are the same picture
vantor_key p
paused1=$(game_screenshot)
sleep 1
paused2=$(game_screenshot)
cmp -s "$paused1" "$paused2" || vantor_fail "the screen changed while paused"
# P again: after the count of 3, 2, 1 play goes on and the pictures differ
vantor_key p
sleep 2
moving1=$(game_screenshot)
sleep 1
moving2=$(game_screenshot)
cmp -s "$moving1" "$moving2" && vantor_fail "the screen stood still after the pause ended"
# the pause dims the maze: far fewer lit pixels than in play
lit_paused=$("$PIXELS" count "$paused1" lit 32,32,768,576)
lit_moving=$("$PIXELS" count "$moving1" lit 32,32,768,576)
[ "$lit_paused" -lt $((lit_moving / 2)) ] ||
    vantor_fail "the paused maze is not dimmed: $lit_paused lit pixels paused, $lit_moving in play"

# the volume keys in play: - twice for the sound (7 to 5), Shift with + for the music (5 to 6),
# stored at once in [settings]
vantor_key minus KP_Subtract shift+equal
wait_ini_line sound_volume=5
wait_ini_line music_volume=6

# Alt+Enter in play: a full-screen window (the whole 1280 x 720 screen), kept in the settings
[ "$(vantor_window_size)" = "800 600" ] || vantor_fail "the window is $(vantor_window_size) before Alt+Enter"
vantor_key alt+Return
vantor_wait_line "Switching the display in a full-screen window."
wait_window_size 1280 720
wait_ini_line fullscreen=1
# paused from here on, the picture stands still whatever the window does
vantor_key p
reference=$(game_screenshot)
[ "$(vantor_png_size "$reference")" = "1280 720" ] || vantor_fail "the full-screen picture is $(vantor_png_size "$reference")"
# Alt+Enter again: back to the 800 x 600 window, the same picture in it
vantor_key alt+Return
vantor_wait_line "Switching the display in a window."
wait_window_size 800 600
wait_ini_line fullscreen=0

# Resized windows: the logical screen follows, whole and undistorted, between black bars beside it
# (a wider window: 100 columns each side at scale 1) or above and below it (a taller one: 100 rows
# each at scale 0.8).
for case in "1000 600 -100,0,0,600 800,0,900,600 60000" "640 680 0,-125,800,0 0,600,800,725 100000"; do
    read -r w h bar1 bar2 area <<<"$case"
    timeout "$E2E_TIMEOUT" xdotool windowsize --sync "$WIN" "$w" "$h" || vantor_fail "cannot resize the window"
    shot=$(game_screenshot)
    [ "$(vantor_png_size "$shot")" = "$w $h" ] || vantor_fail "the screenshot is $(vantor_png_size "$shot") in a $w x $h window"
    same_logical_screen "$reference" "$shot"
    read -r black1 black2 < <("$PIXELS" count "$shot" black "$bar1" "$bar2")
    [ "$black1" -eq "$area" ] && [ "$black2" -eq "$area" ] ||
        vantor_fail "the bars of a $w x $h window are not black: $black1 and $black2 of $area pixels"
done

# Waits until screenshots show the in-game menu's three blue buttons, where the logical rectangle
# 322,236-476,380 lies in a window of scale SCALE with the logical screen at X0,Y0.
wait_game_menu()
{
    local scale=$1 x0=$2 y0=$3 deadline=$((SECONDS + E2E_TIMEOUT)) blue=0 rect
    rect=$(awk -v s="$scale" -v x="$x0" -v y="$y0" \
        'BEGIN { printf "%d,%d,%d,%d", x + 322 * s, y + 236 * s, x + 476 * s, y + 380 * s }')
    while [ $SECONDS -lt $deadline ]; do
        blue=$("$PIXELS" count "$(game_screenshot)" blue "$rect")
        [ "$blue" -gt "$(awk -v s="$scale" 'BEGIN { print int(1000 * s * s) }')" ] && return 0
        sleep 0.3
    done
    vantor_fail "no in-game menu in the $scale window ($blue blue pixels in $rect)"
}

# Alt+Enter in the in-game menu: the menu shows whole in the full-screen window and again in the
# window. Its Enter chooses nothing: Resume, under the focus, would have ended the menu.
vantor_key Escape
wait_game_menu 0.8 0 100
vantor_key alt+Return
wait_window_size 1280 720
wait_game_menu 1.2 160 0
vantor_key alt+Return
wait_window_size 640 680
wait_game_menu 0.8 0 100
wait_ini_line fullscreen=0
grep -qF "Switching the display in a window." "$WORK/stdout.txt" || vantor_fail "no switch back"
# Resume: after the count play goes on with the whole maze, walls and floor, on the display made
# twice since the menu opened, not only the pills and the actors on black
vantor_key Return
walls_play=$("$PIXELS" count "$moving1" blue 32,32,768,576)
deadline=$((SECONDS + E2E_TIMEOUT / 4))
walls_resumed=0
# the count dims the maze: pictures are taken until play has gone on
until [ "$walls_resumed" -gt $((walls_play * 8 / 10)) ]; do
    [ $SECONDS -lt $deadline ] ||
        vantor_fail "play after Alt+Enter in the menu shows $walls_resumed wall pixels, $walls_play before"
    sleep 0.5
    walls_resumed=$("$PIXELS" count "$(game_screenshot)" blue 32,32,768,576)
done

# the last size is kept for the next start, in a section of its own; [settings] is as it was
vantor_close
vantor_wait_exit 0
grep -q '^\[window\]$' "$WORK/Vantor.ini" && grep -qx 'width=640' "$WORK/Vantor.ini" &&
    grep -qx 'height=680' "$WORK/Vantor.ini" || vantor_fail "the window size was not kept: $(cat "$WORK/Vantor.ini")"
echo PASS
