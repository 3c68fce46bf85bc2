#!/bin/bash
# Escape on the level banner opens the in-game menu, as in play; its Exit (Escape again) abandons
# the game: straight to the high-score check for the player, without play, then the main menu
# again; a new game starts afresh on level 1.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"

vantor_workdir
game_settings
game_start_one_player

game_screenshot >/dev/null   # the level banner is up
vantor_key Escape
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$(menu_pixels "$(menu_shot)" blue 322,236,476,380)" -gt 3000 ]; do
    [ $SECONDS -lt $deadline ] || vantor_fail "Escape on the banner did not open the in-game menu"
    sleep 0.5
done
grep -qF -- "-> Checking highscore table..." "$WORK/stdout.txt" && vantor_fail "the game was abandoned at once"
vantor_key Escape            # the menu's Exit
vantor_wait_line "-> Checking highscore table..."
vantor_wait_line "->    ...for player 1"
sleep 1
vantor_key shift             # leave the table
sleep 2
vantor_key Return            # the main menu: play again
sleep 1.5
vantor_key Return
vantor_wait_line "Loading level001.vnt..." 2
shot=$(game_screenshot)
[ "$(game_hearts "$shot")" = 3 ] || vantor_fail "the new game does not start with 3 lives"
[ "$(game_score_pixels "$shot")" -gt 0 ] || vantor_fail "no score shown"

vantor_close
vantor_wait_exit 0
