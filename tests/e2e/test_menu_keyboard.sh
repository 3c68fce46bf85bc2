#!/bin/bash
# The main menu by keyboard: the highlight wraps both ways, options changed and saved reach
# "Vantor.ini" exactly, Left and Right in the Hall of Fame turn between the tables, Delete there
# asks first (N keeps the table, a click on YES empties it and writes it at once), Alt+Enter on a
# help page keeps that page, Escape quits
# with status 0.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"

vantor_workdir
game_settings
menu_hiscore_file "$WORK/Vantor.hi1" "Ana:91000:7:MAR 07, 2018" "Bob:5000:2:APR 01, 2019" \
    "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965"
menu_hiscore_file "$WORK/Vantor.hi0" "Cy:700:1:MAY 05, 2020" "empty:0:0:JAN 20, 1965" \
    "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965"
cp "$WORK/Vantor.hi0" "$WORK/easy.before"
menu_start

# Down nine times comes back to Play; Up from Play is Quit
vantor_key Down Down Down Down Down Down Down Down Down
shot=$(menu_shot)
[ "$(menu_highlight "$shot")" = 0 ] || vantor_fail "Down x9 highlights row $(menu_highlight "$shot"), not Play"
vantor_key Up
shot=$(menu_shot)
[ "$(menu_highlight "$shot")" = 8 ] || vantor_fail "Up from Play highlights row $(menu_highlight "$shot"), not Quit"
vantor_key Down Down Down Down
shot=$(menu_shot)
[ "$(menu_highlight "$shot")" = 3 ] || vantor_fail "the highlight is not on Options"

# Options: one step down of the sound volume (0.7 shows and saves 5), then Save
vantor_key Return
menu_wait_screen options >/dev/null
vantor_key Down Right Return  # the sound volume's left arrow, one row down
vantor_key Up Up Return      # up to the display row, and round to Save at the bottom
menu_wait_screen main >/dev/null
printf '[settings]\nvsync=2\nfullscreen=0\nshadows=1\nfrequency=0\nsound_on=1\nmusic_on=1\nsound_volume=5\nmusic_volume=5\nopengl=0\ntestbed=1\ndifficulty=1\nuser_levels=1\nsuicide=0\n' >"$WORK/want.ini"
cmp -s "$WORK/want.ini" "$WORK/Vantor.ini" || { diff "$WORK/want.ini" "$WORK/Vantor.ini" >&2; vantor_fail "Vantor.ini after Save"; }
[ -z "$(cd "$WORK" && ls -A | grep '^Vantor\.ini\.')" ] || vantor_fail "a half-written settings file was left behind"

# Hall of Fame of the medium table (two entries), Left turns to the easy one (one entry), Right
# back again; Delete asks first, and N keeps the table on the screen
cp "$WORK/Vantor.hi1" "$WORK/medium.before"
vantor_key Up Return
shot=$(menu_wait_screen fame)
rows() { menu_pixels "$1" white 170,136,690,153 white 170,198,690,215 white 170,260,690,277; }
[ -n "$(rows "$shot" | awk '$1 > 100 && $2 > 100 && $3 == 0')" ] ||
    vantor_fail "the medium table does not show two entries ($(rows "$shot"))"
vantor_key Left
sleep 0.3
shot=$(menu_shot)
[ -n "$(rows "$shot" | awk '$1 > 100 && $2 == 0 && $3 == 0')" ] || vantor_fail "Left did not turn to the easy table ($(rows "$shot"))"
vantor_key Right
sleep 0.3
shot=$(menu_shot)
[ -n "$(rows "$shot" | awk '$1 > 100 && $2 > 100 && $3 == 0')" ] || vantor_fail "Right did not turn back to the medium table ($(rows "$shot"))"
vantor_key Delete
sleep 0.5
vantor_running || vantor_fail "the game ended on Delete"
# Alt+Enter while the question is up makes the display again, twice: each time the question
# stands over the table again (the green header above it, its own yellow line), not over black
for mode in "a full-screen window" "a window"; do
    old_win=$WIN
    vantor_key alt+Return
    vantor_wait_line "Switching the display in $mode."
    deadline=$((SECONDS + E2E_TIMEOUT))
    while [ "$WIN" = "$old_win" ] && [ $SECONDS -lt $deadline ]; do
        sleep 0.2
        vantor_wait_window
    done
    shot=$(menu_shot)
    read -r question header <<<"$(menu_pixels "$shot" yellow 200,280,600,300 green 250,80,550,120)"
    [ "$question" -gt 100 ] && [ "$header" -gt 100 ] ||
        vantor_fail "after Alt+Enter ($mode) the question shows $question yellow pixels, the table's header $header green"
done
vantor_key n
vantor_wait_line "The MEDIUM table was kept."
menu_wait_screen fame >/dev/null
grep -q "table was cleared" "$WORK/stdout.txt" && vantor_fail "N cleared the table"
cmp -s "$WORK/medium.before" "$WORK/Vantor.hi1" || vantor_fail "the medium table changed on N"
vantor_key Escape
menu_wait_screen main >/dev/null

# again, and a click on the box's YES empties the table, which is written at once
vantor_key Return
menu_wait_screen fame >/dev/null
vantor_key Delete
sleep 0.5
vantor_click 350 330
vantor_wait_line "The MEDIUM table was cleared."
menu_wait_screen main >/dev/null
menu_expect_default_table "$WORK/Vantor.hi1"

# Alt+Enter on a help page makes the display again and shows that same page on it, twice, not the
# next page: the first page's Chompa stays where the second page has only its key boxes
chompa() { menu_pixels "$1" yellow 100,140,145,185; }
shot=$(menu_shot)
row=$(menu_highlight "$shot")
[ "$row" -ge 0 ] || vantor_fail "no row is highlighted on the main menu"
while [ "$row" != 4 ]; do
    vantor_key Down
    row=$(((row + 1) % MENU_ROWS))
done
vantor_key Return
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(chompa "$(menu_shot)")" -gt 300 ]; do
    [ $SECONDS -lt $deadline ] || vantor_fail "the first help page did not show"
    sleep 0.3
done
for mode in "a full-screen window" "a window"; do
    old_win=$WIN
    vantor_key alt+Return
    vantor_wait_line "Switching the display in $mode."
    deadline=$((SECONDS + E2E_TIMEOUT))
    while [ "$WIN" = "$old_win" ] && [ $SECONDS -lt $deadline ]; do
        sleep 0.2
        vantor_wait_window
    done
    sleep 0.5
    shot=$(menu_shot)
    [ "$(chompa "$shot")" -gt 300 ] || vantor_fail "after Alt+Enter ($mode) the help shows another page than the first"
done
vantor_key Escape
menu_wait_screen main >/dev/null

# Escape on the main menu ends the program
vantor_key Escape
vantor_wait_exit 0
menu_expect_default_table "$WORK/Vantor.hi1"
menu_expect_default_table "$WORK/Vantor.hi2"
cmp -s "$WORK/easy.before" "$WORK/Vantor.hi0" || vantor_fail "the easy table changed"
echo PASS
