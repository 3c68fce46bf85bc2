#!/bin/bash
# The window's close button on every menu screen ends the game with status 0, and the high-score
# tables are written on the way out.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"

# Starts a fresh game, runs the steps of SCREEN to reach it, closes the window, checks the end.
close_on()
{
    local screen=$1
    vantor_cleanup
    WORK=""
    vantor_workdir
    game_settings
    menu_start
    case $screen in
    main) ;;
    players)
        vantor_key Return
        menu_wait_screen players >/dev/null
        ;;
    options)
        vantor_key Down Down Down Return
        menu_wait_screen options >/dev/null
        ;;
    fame)
        vantor_key Down Down Return
        menu_wait_screen fame >/dev/null
        ;;
    help | credits)
        if [ "$screen" = help ]; then vantor_key Up Up Up Up Up; else vantor_key Up Up Up Up; fi
        vantor_key Return
        menu_wait_screen other >/dev/null
        ;;
    game_menu)
        vantor_key Return
        menu_wait_screen players >/dev/null
        vantor_key Return
        vantor_wait_line "Loading level001.vnt..."
        menu_shot >/dev/null  # F12 is taken once the level banner waits for a key
        vantor_key shift F9  # F9: ghosts cannot catch Chompa (test mode)
        sleep 1
        vantor_key Escape
        sleep 1
        local shot
        shot=$(menu_shot)
        # the panel: three blue buttons in the middle of the frozen play screen
        local panel
        panel=$(menu_pixels "$shot" blue 322,236,476,380)
        [ "$panel" -gt 3000 ] || vantor_fail "the in-game menu is not showing ($panel blue pixels)"
        ;;
    esac
    vantor_close
    vantor_wait_exit 0
    local d
    for d in 0 1 2; do
        menu_expect_default_table "$WORK/Vantor.hi$d"
    done
    echo "closed on $screen: ok"
}

for screen in ${MENU_SCREENS:-main players options fame help credits game_menu}; do
    close_on "$screen"
done
echo PASS
