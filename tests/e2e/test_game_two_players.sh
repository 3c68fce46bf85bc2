#!/bin/bash
# Two players take turns: each lost life passes the turn; player 2's first turn loads the level,
# later turns resume each player's own maze without loading; after the last life of both, the
# Hall of Fame comes for player 1, then for player 2. The level banner lists both players' scores
# and lives, the player whose turn it is marked in yellow.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"

vantor_workdir
game_settings
# Chompa runs straight into the first ghost
game_custom_level 1 '1=#C_1_2_3_4_______.P#'
game_start_players 2

# under the banner: player 1's row in yellow, player 2's in white
shot=$(game_screenshot)
read -r mine theirs <<<"$(menu_pixels "$shot" yellow 260,370,540,392 260,392,540,414)"
read -r mine_white theirs_white <<<"$(menu_pixels "$shot" white 260,370,540,392 260,392,540,414)"
[ "$mine" -gt 100 ] && [ "$theirs" -lt 20 ] || vantor_fail "player 1 is not marked on the banner ($mine, $theirs)"
[ "$theirs_white" -gt 100 ] && [ "$mine_white" -lt 20 ] || vantor_fail "player 2's row is missing ($theirs_white)"

# the status bar shows both players' scores, 1UP at the maze's left end and 2UP at its right end,
# the player at the keys underlined in yellow; once player 1 has lost a life it is player 2's turn
underlines()
{
    game_count_pixels "$1" yellow 32 27 300 31 yellow 500 27 768 31
}
read -r mark1 mark2 <<<"$(underlines "$shot")"
read -r digits1 digits2 <<<"$(game_count_pixels "$shot" lit 32 4 300 27 lit 500 4 768 27)"
[ "$mark1" -gt 100 ] && [ "$mark2" -lt 10 ] || vantor_fail "1UP is not marked in the status bar ($mark1, $mark2)"
[ "$digits1" -gt 50 ] && [ "$digits2" -gt 50 ] || vantor_fail "not both scores in the status bar ($digits1, $digits2)"
cp "$shot" "$WORK/status1.png"
vantor_key shift
deadline=$((SECONDS + E2E_TIMEOUT))
until [ "$mark2" -gt 100 ] && [ "$mark1" -lt 10 ]; do
    [ $SECONDS -lt $deadline ] || vantor_fail "2UP is never marked in the status bar ($mark1, $mark2)"
    sleep 0.5
    read -r mark1 mark2 <<<"$(underlines "$(game_screenshot)")"
done

E2E_TIMEOUT=150 game_press_until shift "-> Checking highscore table..."
vantor_wait_line "->    ...for player 1"
game_press_until shift "->    ...for player 2"

out="$WORK/stdout.txt"
[ "$(grep -c '^Loading level001.vnt...$' "$out")" = 2 ] ||
    vantor_fail "level loads: $(grep -c '^Loading level001.vnt...$' "$out"), expected one per player"
# six attempts, three lives each; the second load comes right after player 1's first attempt
[ "$(grep -c '^path = "Levels/level001.png"$' "$out")" = 6 ] || vantor_fail "not six attempts"
second_load=$(grep -nE '^Loading level001.vnt...$' "$out" | sed -n 2p | cut -d: -f1)
first_attempts=$(head -n "$second_load" "$out" | grep -c '^path = "Levels/level001.png"$')
[ "$first_attempts" = 1 ] || vantor_fail "player 2 was loaded after $first_attempts attempts of player 1"

vantor_close
vantor_wait_exit 0
