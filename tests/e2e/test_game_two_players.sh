#!/bin/bash
# Two players take turns: each lost life passes the turn; player 2's first turn loads the level,
# later turns resume each player's own maze without loading. The level banner lists both players'
# scores and lives, the player whose turn it is marked in yellow. After the last life of both, one
# Hall of Fame shows both new entries marked, and the players type their names into it one after
# the other; the table is written with both.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"

vantor_workdir
game_settings
# Chompa eats one pill and runs into the first ghost
game_custom_level 1 '1=#C.1_2_3_4_______.P#'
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
vantor_wait_line "->    ...for player 2"

# Checks the Hall of Fame in SHOT while player TYPING (0 when nobody) types a name: the name-entry
# box over that player's row only, both rows marked P1 and P2 in yellow, both scores red.
fame_expect()
{
    local shot=$1 typing=$2 i
    read -r -a got <<<"$(menu_pixels "$shot" entry 167,134,573,157 entry 167,196,573,219 \
        pure_yellow 100,136,128,153 pure_yellow 100,198,128,215 pure_red 590,136,690,153 pure_red 590,198,690,215 \
        pure_yellow 140,496,660,520)"
    for i in 1 2; do
        if [ "$i" = "$typing" ]; then
            [ "${got[i - 1]}" -gt 7000 ] || vantor_fail "no name-entry box over player $i's row (${got[*]})"
        else
            [ "${got[i - 1]}" = 0 ] || vantor_fail "a name-entry box over player $i's row (${got[*]})"
        fi
        [ "${got[i + 1]}" -gt 20 ] || vantor_fail "player $i's row is not marked P$i (${got[*]})"
        [ "${got[i + 3]}" -gt 40 ] || vantor_fail "player $i's score is not red (${got[*]})"
    done
    if [ "$typing" = 0 ]; then
        [ "${got[6]}" = 0 ] || vantor_fail "the name prompt stays after both names (${got[*]})"
    else
        [ "${got[6]}" -gt 1000 ] || vantor_fail "no name prompt for player $typing (${got[*]})"
    fi
}
# both scored the one pill: player 1 first, player 2 below with the same score
sleep 1
fame_expect "$(menu_wait_screen fame)" 1
vantor_key A n n Return
sleep 0.5
shot=$(menu_wait_screen fame)
fame_expect "$shot" 2
[ "$(menu_pixels "$shot" pure_red 170,136,300,153)" -gt 60 ] || vantor_fail "player 1's name is not in the table"
vantor_key B e n Return
sleep 0.5
fame_expect "$(menu_wait_screen fame)" 0
vantor_key Escape
menu_wait_screen main >/dev/null
today=$(LC_ALL=C date +'%b %d, %Y' | tr '[:lower:]' '[:upper:]')
menu_hiscore_file "$WORK/want.hi1" "Ann:100:1:$today" "Ben:100:1:$today" "empty:0:0:JAN 20, 1965" \
    "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965"
cmp -s "$WORK/want.hi1" "$WORK/Vantor.hi1" || vantor_fail "Vantor.hi1 does not hold both names"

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
