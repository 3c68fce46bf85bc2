#!/bin/bash
# A first run in an empty folder holding only the pack: the two folders and the settings file are
# made, start-up and the catalogue report themselves line by line, F12 saves a screenshot of the
# real display size, and the close button ends the game with status 0 and the high-score files.
source "$(dirname "$0")/lib.sh"

vantor_workdir
vantor_start
vantor_wait_window
vantor_wait_line "Bonus levels found: 4"

[ -d "$WORK/Screenshots" ] || vantor_fail "no Screenshots folder"
[ -d "$WORK/Custom" ] || vantor_fail "no Custom folder"
[ -f "$WORK/Vantor.ini" ] || vantor_fail "no Vantor.ini"
keys=$(sed -n 's/=.*//p' "$WORK/Vantor.ini" | tr '\n' ' ')
[ "$keys" = "vsync fullscreen shadows frequency sound_on music_on sound_volume music_volume opengl testbed difficulty user_levels suicide " ] ||
    vantor_fail "Vantor.ini keys: $keys"

shot=$(vantor_screenshot) || exit 1
name=$(basename "$shot")
[[ "$name" =~ ^Vantor_20[0-9]{6}_[0-2][0-9][0-5][0-9][0-6][0-9]\.png$ ]] || vantor_fail "screenshot name $name"
[ "$(vantor_png_size "$shot")" = "$(vantor_window_size)" ] ||
    vantor_fail "screenshot is $(vantor_png_size "$shot"), the display $(vantor_window_size)"

vantor_close
vantor_wait_exit 0
vantor_compare_output "$(dirname "$0")/startup_first_run.expected"
for d in 0 1 2; do
    [ "$(stat -c %s "$WORK/Vantor.hi$d" 2>/dev/null)" = 169 ] || vantor_fail "Vantor.hi$d missing or not 169 bytes"
done
echo PASS
