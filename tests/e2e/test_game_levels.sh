#!/bin/bash
# A one-player game on the stock levels in which the test-mode key PGUP clears levels: each one
# pays 10000 points and the next level is loaded, grown and announced.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"

vantor_workdir
game_settings
game_start_one_player

first=$(game_screenshot)         # the level banner is up
vantor_key shift F9 Prior        # play; god mode, so that no ghost interferes; clear the level
vantor_wait_line "Loading level002.vnt..."
second=$(game_screenshot)
vantor_key shift Prior
vantor_wait_line "Loading level003.vnt..."
third=$(game_screenshot)

s1=$(game_score_pixels "$first")
s2=$(game_score_pixels "$second")
s3=$(game_score_pixels "$third")
# "        0" shows one digit, "    10000" and "    20000" five
[ "$s1" -gt 0 ] || vantor_fail "no score digits on the first level"
[ "$s2" -gt $((s1 * 2)) ] || vantor_fail "score did not grow after the first level ($s1 -> $s2 green pixels)"
[ "$s3" -gt $((s1 * 2)) ] || vantor_fail "score did not stay up after the second level ($s3 green pixels)"
cmp -s "$second" "$third" && vantor_fail "levels 2 and 3 look the same"

# the levels came in order, each loaded once, and the turn never left player 1
order=$(grep -E '^Loading (level|bonus)[0-9]{3}\.vnt\.\.\.$' "$WORK/stdout.txt" | tr '\n' ' ')
[ "$order" = "Loading level001.vnt... Loading level002.vnt... Loading level003.vnt... " ] ||
    vantor_fail "levels loaded: $order"
[ "$(game_hearts "$third")" = 3 ] || vantor_fail "lives changed while clearing levels"

vantor_close
vantor_wait_exit 0
