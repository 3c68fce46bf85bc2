#!/bin/bash
# The player's files on a disk that is full (a small tmpfs): saving the options, clearing a Hall of
# Fame table and the in-game Save each fail and say so on the screen at once; every file the player
# had stays whole and unchanged, with nothing left beside it. (The game killed while it saves:
# test_faults_killed_saving.sh.)
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"
source "$(dirname "$0")/fault_lib.sh"

if [ "$(id -u)" != 0 ]; then
    echo "SKIP: mounting a small disk needs root"
    exit 0
fi

vantor_workdir
DISK="$WORK/disk"
mkdir "$DISK" "$WORK/Screenshots"
mount -t tmpfs -o size=512k tmpfs "$DISK" || vantor_fail "cannot mount a small disk"
disk_cleanup()
{
    vantor_kill_game KILL
    [ -n "$DISK" ] && umount "$DISK" 2>/dev/null
    fault_cleanup
}
trap disk_cleanup EXIT

# Starts the game in the folder on the small disk; its output and screenshots stay in $WORK.
disk_start()
{
    vantor_display
    vantor_tools
    (cd "$DISK" && exec "$VANTOR_RUN_DIR/vantor" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
    vantor_adopt_game $!
}

# "name checksum" of the player's files on the disk, and any file written beside them.
disk_files()
{
    (cd "$DISK" && ls -A | grep '^Vantor\.[a-z]' | grep -v '^Vantor\.pak$' | sort | xargs -r sha1sum)
}

# The green of a prompt's text over the picture in SHOT, less that of the picture BEFORE it.
prompt_green()
{
    local before after
    before=$(menu_pixels "$1" green 150,276,650,300)
    after=$(menu_pixels "$2" green 150,276,650,300)
    echo $((after - before))
}

ln -s "$(readlink -f "$VANTOR_RUN_DIR/Vantor.pak")" "$DISK/Vantor.pak"
ln -s "$WORK/Screenshots" "$DISK/Screenshots"
mkdir "$DISK/Custom"
WORK=$DISK game_settings
menu_hiscore_file "$DISK/Vantor.hi1" "Ana:91000:7:MAR 07, 2018" "Bob:5000:2:APR 01, 2019" \
    "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965"
fault_savegame "$DISK/Vantor.sav" 3 2 100
dd if=/dev/zero of="$DISK/filler" bs=4k status=none 2>/dev/null
[ "$(df --output=avail "$DISK" | tail -n 1 | tr -d ' ')" -lt 8 ] || vantor_fail "the disk is not full"
before=$(disk_files)

disk_start
vantor_wait_window
game_wait_prefix "Bonus levels found: "
menu_wait_screen main shift >/dev/null

# Options: the sound volume one step down, then Save: the error box
vantor_key Down Down Down Return
menu_wait_screen options >/dev/null
vantor_key Down Right Return  # the sound volume's left arrow, one row down
vantor_key Up Up Return      # up to the display row, and round to Save at the bottom
vantor_dismiss_error "Error saving settings."
menu_wait_screen main >/dev/null

# Hall of Fame: the medium table cleared, which cannot be written: a prompt says so
vantor_key Up Return
table=$(menu_wait_screen fame)
vantor_key Delete
sleep 0.5
vantor_key y
vantor_wait_line "The MEDIUM table was cleared."
prompt=$(menu_shot)
[ "$(prompt_green "$table" "$prompt")" -gt 150 ] || vantor_fail "no prompt says the table was not saved"
grep -qE '^vnt_hiscore\([0-9]+\): Error saving hiscore file\.$' "$WORK/stdout.txt" ||
    vantor_fail "the failed table is not on the console"
menu_wait_screen main shift >/dev/null

# a one-player game: the in-game Save fails, and a prompt says so
vantor_key Up Up
game_press_until Return "Loading level001.vnt..."
menu_shot >/dev/null           # F12 is taken once the level banner waits for a key
vantor_key shift
sleep 1
vantor_key Escape
sleep 1
vantor_key Down
menu_panel=$(menu_shot)
vantor_key Return
vantor_wait_line "Save game failed."
prompt=$(menu_shot)
[ "$(prompt_green "$menu_panel" "$prompt")" -gt 150 ] || vantor_fail "no prompt says the game was not saved"
grep -q "SAVE GAME SUCCESSFUL\|Save game successful" "$WORK/stdout.txt" && vantor_fail "a failed save was called successful"
vantor_key shift
sleep 1
vantor_close
vantor_wait_exit 0
[ "$(disk_files)" = "$before" ] || {
    diff <(echo "$before") <(disk_files) >&2
    vantor_fail "the player's files changed on the full disk"
}

echo PASS
