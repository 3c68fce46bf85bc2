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
