#!/bin/bash
# Files that fail while a game is played. A volume key or Alt+Enter whose setting cannot be written
# says so on screen; a screenshot into a folder that cannot be written says so too, and two screenshots in
# one second keep two files; the pack renamed over and then removed (a package upgrade) does not
# lose the game: the in-game menu opens, the game is saved, and play goes on.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"
source "$(dirname "$0")/fault_lib.sh"

# The red pixels of the notice line at the top of the logical screen.
notice_pixels()
{
    vantor_pixels "$1" pure_red 150,4,650,26
}

vantor_workdir
game_settings
mkdir "$WORK/Screenshots"
fault_writable "$WORK"
fault_writable "$WORK/Screenshots"
fault_start
vantor_wait_window
game_wait_prefix "Bonus levels found: "
menu_wait_screen main shift >/dev/null
vantor_key Return
menu_wait_screen players >/dev/null
vantor_key Return
vantor_wait_line "Loading level001.vnt..."
menu_shot >/dev/null  # F12 is taken once the level banner waits for a key
vantor_key Right F9  # test mode: the ghosts cannot catch Chompa
sleep 1.5
plain=$(menu_shot)
[ "$(notice_pixels "$plain")" -lt 100 ] || vantor_fail "a notice shows before anything failed"

# ---- the volume's setting cannot be written: the settings file has become unreadable
chmod 000 "$WORK/Vantor.ini"
vantor_key minus
vantor_wait_line "The settings could not be written: the volume is kept until the game ends."
shot=$(menu_shot)
[ "$(notice_pixels "$shot")" -gt 300 ] || vantor_fail "the volume that was not saved is not said on screen"

# ---- Alt+Enter, whose display mode cannot be written either
vantor_key alt+Return
vantor_wait_line "The settings could not be written: the next start plays in a window as before."
vantor_wait_window
shot=$(menu_shot)
[ "$(notice_pixels "$shot")" -gt 300 ] || vantor_fail "the display mode that was not saved is not said on screen"

# ---- screenshots into a folder that cannot be written, then two in one second
rm -f "$WORK/Screenshots"/*.png
fault_read_only "$WORK/Screenshots"
vantor_key F12
game_wait_prefix 'The screenshot could not be saved as "Screenshots/Vantor_'
fault_writable "$WORK/Screenshots"
shot=$(menu_shot)
[ "$(notice_pixels "$shot")" -gt 300 ] || vantor_fail "the screenshot that failed is not said on screen"
rm -f "$WORK/Screenshots"/*.png
timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$WIN" key --delay 100 F12 F12 || vantor_fail "cannot press F12"
deadline=$((SECONDS + E2E_TIMEOUT))
while [ "$(ls "$WORK/Screenshots" | wc -l)" -lt 2 ] && [ $SECONDS -lt $deadline ]; do
    sleep 0.1
done
[ "$(ls "$WORK/Screenshots" | wc -l)" = 2 ] || vantor_fail "two screenshots made $(ls "$WORK/Screenshots" | wc -l) files"
for f in "$WORK/Screenshots"/*.png; do
    vantor_png_wait "$f"
done

# ---- the pack renamed over by a package upgrade, then removed
printf 'PK\003\004 another pack' >"$WORK/new.pak"
mv -f "$WORK/new.pak" "$WORK/Vantor.pak"
vantor_key Escape
sleep 1
vantor_key Down Return
menu_wait_file "$WORK/Vantor.sav"
sleep 1
vantor_key Return  # dismisses "SAVE GAME SUCCESSFUL"
vantor_wait_line "Save game successful."
[ "$(head -c 4 "$WORK/Vantor.sav")" = VSAV ] && [ "$(stat -c %s "$WORK/Vantor.sav")" = 1671 ] ||
    vantor_fail "the saved game is not whole"
rm -f "$WORK/Vantor.pak"
vantor_key Up Return  # Resume
sleep 1
vantor_key Escape  # the in-game menu again, with no pack under its name at all
sleep 1
vantor_key Return  # Resume
sleep 1
vantor_running || vantor_fail "the game ended without its pack"
fault_no_error_box "after the pack was replaced"
! grep -q "Error loading" "$WORK/stdout.txt" || vantor_fail "a picture could not be loaded after the pack was replaced"
vantor_close
vantor_wait_exit 0
echo PASS
