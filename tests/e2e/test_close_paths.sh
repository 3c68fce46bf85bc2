#!/bin/bash
# The window's close button in the waits and animations that the menu tests do not reach: the
# loading screen, the "NO SAVED GAME FOUND" prompt, a level's preview picture, the level banner,
# play, the "SAVE GAME SUCCESSFUL" prompt, the in-game menu's Exit as it closes, the death
# sequence, the level-clear flash and the Hall of Fame's name entry.
# Each ends the game at once with status 0 and writes the three high-score tables: defaults, except
# for the name entry, whose table holds the new entry with the name typed so far.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"
source "$(dirname "$0")/fatal_lib.sh"

# Checks that table FILE holds a first entry of NAME on level LEVEL with more than 0 points dated
# today, and four defaults below it.
close_expect_entry()
{
    python3 - "$1" "$2" "$3" <<'PY' || vantor_fail "$1 does not hold the new entry over four defaults"
import struct, sys, time
data, name, level = open(sys.argv[1], "rb").read(), sys.argv[2].encode(), int(sys.argv[3])
assert struct.unpack_from("<I", data, 0)[0] == 0x01201965
pos, entries = 4, []
for _ in range(5):
    n = struct.unpack_from("<I", data, pos)[0]; pos += 4
    who = data[pos:pos + n]; pos += n
    score, lvl, t = struct.unpack_from("<IiI", data, pos); pos += 12
    date = data[pos:pos + t]; pos += t
    entries.append((who, score, lvl, date))
# then the game of each entry: the new one's named, the defaults' not
runs = struct.unpack_from("<4s5Q", data, pos) if len(data) == pos + 44 else None
assert runs and runs[0] == b"RUNS" and runs[1] != 0 and runs[2:] == (0, 0, 0, 0), runs
who, score, lvl, date = entries[0]
today = time.strftime("%b %d, %Y").upper().encode()
assert (who, lvl, date) == (name, level, today) and score > 0, entries[0]
assert entries[1:] == [(b"empty", 0, 0, b"JAN 20, 1965")] * 4, entries[1:]
PY
}

# From the main menu of the started game to a one-player game waiting on the banner of level 1.
close_to_banner()
{
    fatal_menu_to_game
    menu_shot >/dev/null  # F12 is taken once the level banner waits for a key
}

# Runs the steps of CASE in a fresh game, closes the window, checks the end.
close_on()
{
    local case=$1
    vantor_cleanup
    WORK=""
    if [ "$case" = preview ]; then
        # a pack whose level 1 has a preview picture (any picture will do)
        vantor_workdir none
        fatal_pack "$WORK/Vantor.pak" as:Levels/level001.png=Graphics/Shield.png
    else
        vantor_workdir
    fi
    game_settings
    case $case in
    death) game_custom_level 1 '1=#C1_2_3_4_________.P#' ;;             # caught at once
    flash) game_custom_level 1 '1=#C.______1_2_3_4__P#' ;;              # one pill, eaten at once
    name_entry) game_custom_level 1 '1=#C..................P_#' '2=#####################_#' \
        '3=#1_2_3_4______________#' ;;                                     # a corridor of pills
    esac
    vantor_start
    vantor_wait_window
    game_wait_prefix "Bonus levels found: "
    case $case in
    loading) ;;
    no_saved_game)
        menu_wait_screen main shift >/dev/null
        vantor_key Down Return
        game_wait_prefix 'Error opening "Vantor.sav" for reading.'
        sleep 0.5
        ;;
    preview)
        fatal_menu_to_game
        vantor_wait_line 'path = "Levels/level001.png"'
        sleep 1             # the preview rests for 5 s
        [ "$(tail -n 1 "$WORK/stdout.txt")" = 'path = "Levels/level001.png"' ] ||
            vantor_fail "the preview picture is not showing"
        ;;
    banner) close_to_banner ;;
    play)
        close_to_banner
        vantor_key shift F9  # F9: ghosts cannot catch Chompa
        sleep 1
        ;;
    save_prompt)
        close_to_banner
        vantor_key shift F9
        sleep 0.5
        vantor_key Escape
        sleep 1
        vantor_key Down Return
        menu_wait_file "$WORK/Vantor.sav"
        sleep 0.5
        ;;
    menu_exit)
        close_to_banner
        vantor_key shift F9
        sleep 0.5
        vantor_key Escape
        sleep 1
        vantor_key Escape   # Exit: the menu shows its pressed look for 0.75 s, the close comes then
        ;;
    death | flash)
        close_to_banner
        vantor_key shift
        sleep 0.6           # the death sequence lasts 3.7 s, the flash 2.1 s
        ;;
    name_entry)
        close_to_banner
        vantor_key shift F9
        sleep 1             # Chompa eats its way along the corridor
        vantor_key Escape
        sleep 1
        vantor_key Escape   # in the in-game menu: Exit, so the game is over
        vantor_wait_line "->    ...for player 1"
        sleep 1
        vantor_key v n
        sleep 0.5
        ;;
    esac
    vantor_close
    vantor_wait_exit 0
    local d
    for d in 0 1 2; do
        if [ "$case" = name_entry ] && [ $d = 1 ]; then
            close_expect_entry "$WORK/Vantor.hi1" vn 1
        else
            fatal_expect_default_table "$WORK/Vantor.hi$d"
        fi
    done
    if [ "$case" = save_prompt ]; then
        [ "$(head -c 4 "$WORK/Vantor.sav")" = VSAV ] && [ "$(stat -c %s "$WORK/Vantor.sav")" = 1671 ] ||
            vantor_fail "the saved game is not a whole one"
    fi
    echo "closed on $case: ok"
}

for case in ${CLOSE_CASES:-loading no_saved_game preview banner play save_prompt menu_exit death flash name_entry}; do
    close_on "$case"
done
echo PASS
