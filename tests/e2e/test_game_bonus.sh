#!/bin/bash
# The BONUS tool forced with the test-mode key N ends the level and sends the player to a bonus
# level; clearing it pays 50000 points and a life, and play goes on with the level after the one
# the bonus interrupted.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"

vantor_workdir
game_settings
# Chompa runs onto the pickup cell and stays there against the wall, where every item is collected
game_custom_level 1 '1=#1234.____________CP#'
game_start_one_player

game_screenshot >/dev/null   # the level banner is up
vantor_key shift F9 n        # play; god mode, so the ghosts pass through; the next tool is BONUS
# the tool comes 16 seconds after the level start
E2E_TIMEOUT=40 game_wait_prefix "Loading bonus"
bonus_line=$(grep -E '^Loading bonus[0-9]{3}\.vnt\.\.\.$' "$WORK/stdout.txt")
[ -n "$bonus_line" ] || vantor_fail "no bonus level was loaded"
bonus_shot=$(game_screenshot)
game_press_until Prior "Loading level002.vnt..."
after=$(game_screenshot)

order=$(grep -E '^Loading (level|bonus)[0-9]{3}\.vnt\.\.\.$' "$WORK/stdout.txt" | tr '\n' ' ')
[ "$order" = "Loading level001.vnt... $bonus_line Loading level002.vnt... " ] || vantor_fail "levels loaded: $order"
[ "$(game_hearts "$bonus_shot")" = 3 ] || vantor_fail "lives before the bonus level: $(game_hearts "$bonus_shot")"
[ "$(game_hearts "$after")" = 4 ] || vantor_fail "clearing the bonus level gave no life"
[ "$(game_score_pixels "$after")" -gt "$(game_score_pixels "$bonus_shot")" ] || vantor_fail "no bonus points"

vantor_close
vantor_wait_exit 0
