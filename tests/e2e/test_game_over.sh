#!/bin/bash
# Chompa runs into a ghost three times: each lost life restarts the level with one heart less, and
# the last one leads to the high-score check, which shows the Hall of Fame for player 1.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"

vantor_workdir
game_settings
game_custom_level 1 '1=#C_1_2_3_4_______.P#'
game_start_one_player

shot=$(game_screenshot)
[ "$(game_hearts "$shot")" = 3 ] || vantor_fail "a new game does not start with 3 lives"
# any key dismisses each level banner; the death sequences and the Game Over picture take a while
E2E_TIMEOUT=90 game_press_until shift "-> Checking highscore table..."
vantor_wait_line "->    ...for player 1"
sleep 1
fame=$(game_screenshot)
vantor_key shift             # leave the table: back to the main menu
sleep 2
menu=$(game_screenshot)
cmp -s "$fame" "$menu" && vantor_fail "the Hall of Fame was not on the screen"

[ "$(grep -c '^Loading level001.vnt...$' "$WORK/stdout.txt")" = 1 ] ||
    vantor_fail "a lost life reloaded the level instead of resuming it"
# three attempts at the level, each with its preview lookup: one per life
[ "$(grep -c '^path = "Levels/level001.png"$' "$WORK/stdout.txt")" = 3 ] || vantor_fail "not three attempts"
[ "$(grep -c '^->    ...for player' "$WORK/stdout.txt")" = 1 ] || vantor_fail "the table was shown for another player"

# the game is kept as a replay that ends, headless, with the game over of player 1 on level 1
game_replay_last
grep -q '^player 1: score [0-9]*, lives 0, level 1$' "$WORK/replay.txt" ||
    vantor_fail "the replay does not end with player 1's game over: $(cat "$WORK/replay.txt")"

vantor_close
vantor_wait_exit 0
