#!/bin/bash
# A working folder the game cannot write to. On a first start there the game runs on its defaults
# and ends normally, having written nothing. With settings and tables already there: Save in the
# options screen shows "Error saving settings." and the game goes on; a screenshot that fails is
# said on the console and on screen; the tables cannot be written at the end, which is reported,
# and every file stays as it was.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"
source "$(dirname "$0")/fault_lib.sh"

hiscore_errors()
{
    grep -cE '^vnt_hiscore\([0-9]+\): Error saving hiscore file\.$' "$WORK/stdout.txt"
}

# ---- a first start in an empty folder that cannot be written to
vantor_workdir
fault_read_only "$WORK"
before=$(fault_snapshot)
fault_start
vantor_wait_window
game_wait_prefix "Bonus levels found: "
vantor_close
vantor_wait_exit 0
[ "$(fault_snapshot)" = "$before" ] || vantor_fail "files changed in a read-only folder: $(fault_snapshot)"
[ ! -e "$WORK/Screenshots" ] && [ ! -e "$WORK/Custom" ] || vantor_fail "folders appeared in a read-only folder"
[ "$(hiscore_errors)" = 3 ] || vantor_fail "the three tables that could not be written were not reported"
chmod -R u+w "$WORK"
rm -rf "$WORK"
WORK=""

# ---- settings and tables already there; only the screenshot folder can be written
vantor_workdir
game_settings
menu_hiscore_file "$WORK/Vantor.hi1" "Ana:91000:7:MAR 07, 2018" "Bob:5000:2:APR 01, 2019" \
    "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965"
mkdir "$WORK/Screenshots" "$WORK/Custom" "$WORK/shots"
fault_read_only "$WORK"
fault_writable "$WORK/Screenshots"
fault_writable "$WORK/shots"  # the test's own copies of the screenshots
before=$(fault_snapshot)

fault_start
vantor_wait_window
game_wait_prefix "Bonus levels found: "
menu_wait_screen main shift >/dev/null

# Options: the sound volume one step down, then Save, which cannot write the file
vantor_key Down Down Down Return
menu_wait_screen options >/dev/null
vantor_key Down Right Return  # the sound volume's left arrow, one row down
vantor_key Up Up Return      # up to the display row, and round to Save at the bottom
vantor_dismiss_error "Error saving settings."
grep -qE '^save_config\([0-9]+\): Error saving settings\.$' "$WORK/stdout.txt" ||
    vantor_fail "the failed save is not reported on the console"
# the game goes on: the main menu comes back and answers its keys
menu_wait_screen main >/dev/null
vantor_key Down
shot=$(menu_shot)
[ "$(menu_highlight "$shot")" = 4 ] || vantor_fail "the main menu does not answer after the failed save"
vantor_key Up

# Screenshots into a folder that cannot be written: no file, no box, a line each, the game goes on
rm -f "$WORK/Screenshots"/*.png "$WORK/shots"/*.png
fault_read_only "$WORK/Screenshots"
lines=$(wc -l <"$WORK/stdout.txt")
vantor_key F12
sleep 1
vantor_key Return  # the options screen takes F12 too
sleep 1.5
vantor_key F12
sleep 1
vantor_running || vantor_fail "the game ended after a screenshot failed"
fault_no_error_box "after a screenshot failed"
[ -z "$(ls -A "$WORK/Screenshots")" ] || vantor_fail "a screenshot was written into a read-only folder"
new_lines=$(tail -n +$((lines + 1)) "$WORK/stdout.txt")
[ "$(grep -c '^The screenshot could not be saved as "Screenshots/Vantor_[0-9_]*\.png": Permission denied\.$' <<<"$new_lines")" = 2 ] ||
    vantor_fail "the two failed screenshots were not said: $new_lines"
# and the options screen still answers: Escape leaves it, and the menu shows again
fault_writable "$WORK/Screenshots"
menu_wait_screen options >/dev/null
vantor_key Escape
menu_wait_screen main >/dev/null

vantor_key Escape
vantor_wait_exit 0
[ "$(hiscore_errors)" = 3 ] || vantor_fail "the three tables that could not be written were not reported"
rm -rf "$WORK/Screenshots"/* "$WORK/shots"
[ "$(fault_snapshot)" = "$before" ] || {
    diff <(echo "$before") <(fault_snapshot) >&2
    vantor_fail "files in the read-only folder changed"
}
echo PASS
