#!/bin/bash
# The fatal problems that show only once a game runs, each in a pack (and working folder) of its
# own: the first level missing or damaged, a damaged second level, the level sequence running out
# with level 1 gone from disk, a bonus level that cannot be loaded, the in-game menu's buttons, the Game Over picture at the first death, the high-score music and
# the Hall of Fame's pictures at the end of a game. Each is reported in an error box (whose text is
# printed too; a level's box names its file) or on the console; the game ends with status 1 and, the tables having been read at
# start-up, writes all three high-score files (no game reached the tables, so they are defaults).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"
source "$(dirname "$0")/fatal_lib.sh"

# Custom level 1: Chompa next to ghost 1, caught at once.
CAUGHT='1=#C1_2_3_4_________.P#'
# Custom level 1: Chompa runs onto the pickup cell and stays there, where every item is collected.
PICKUP='1=#1234.____________CP#'
# Custom level 1: a long corridor of pills, far from the ghosts.
CORRIDOR='1=#C..................P_#;2=#####################_#;3=#1_2_3_4______________#'

# name | pack change(s) | custom level 1 (rows split by ";") | what is done once the first level is
# loaded | last line of the game's output
cases=(
"no level 1 in the pack|-Levels/level001.vnt||nothing|choose_level_file(LINE): The level file \"Levels/level001.vnt\" is missing from Vantor.pak."
"level 1 in the pack is not a level|junk:Levels/level001.vnt||nothing|choose_level_file(LINE): The level file \"Levels/level001.vnt\" is damaged."
"level 1 in the pack of version 9|ver9:Levels/level001.vnt||nothing|choose_level_file(LINE): The level file \"Levels/level001.vnt\" is damaged."
"Escape in play, no Resume button|-Graphics/Buttons/Resume.png||menu|game_menu(LINE): Error loading Resume.png."
"Escape on the banner, no high-score music|-Sound/High_Score.ogg||abandon|main(LINE): Failed to load High_Score.ogg"
"Escape on the banner, no trophy|-Graphics/Trophy.png||abandon|score_table(LINE): Error loading Trophy.png."
"Escape on the banner, no Hall of Fame title|-Graphics/Hall_Of_Fame_Title.png||abandon|score_table(LINE): Error loading Hall_Of_Fame_Title.png."
"Escape on the banner, flares cut short|cut:Graphics/Flare.png||abandon|score_table(LINE): Error loading Flare.png."
"caught at once, no Game Over picture|-Graphics/Game_Over.png|$CAUGHT|play|player_dies(LINE): Failed to Game_Over.png"
"caught at once, Game Over picture cut short|cut:Graphics/Game_Over.png|$CAUGHT|play|player_dies(LINE): Failed to Game_Over.png"
"level 1 played from disk, gone from disk when level 2 is missing too|-Levels/level00[12].vnt|$CORRIDOR|clear_without_level1|choose_level_file(LINE): The level file \"Levels/level001.vnt\" is missing from Vantor.pak."
"level 2 in the pack is not a level|junk:Levels/level002.vnt|$CORRIDOR|clear_level1|choose_level_file(LINE): The level file \"Levels/level002.vnt\" is damaged."
"the one bonus level is not a level|-Levels/bonus00[234].vnt junk:Levels/bonus001.vnt|$PICKUP|bonus|choose_level_file(LINE): The level file \"Levels/bonus001.vnt\" is damaged."
)

for c in "${cases[@]}"; do
    [ -n "${FATAL_ONLY:-}" ] && [[ $c != *"$FATAL_ONLY"* ]] && continue
    IFS='|' read -r name changes rows action line <<<"$c"
    echo "-- $name"
    vantor_cleanup
    WORK=""
    vantor_workdir none
    # shellcheck disable=SC2086
    fatal_pack "$WORK/Vantor.pak" $changes
    game_settings
    if [ -n "$rows" ]; then
        IFS=';' read -r -a level_rows <<<"$rows"
        game_custom_level 1 "${level_rows[@]}"
    fi
    vantor_start
    vantor_wait_window
    game_wait_prefix "Bonus levels found: "
    fatal_menu_to_game
    case $action in
    nothing) ;;
    abandon)
        menu_shot >/dev/null    # F12 is taken once the level banner waits for a key
        vantor_key Escape
        ;;
    play)
        menu_shot >/dev/null
        vantor_key shift
        ;;
    clear_without_level1)
        menu_shot >/dev/null
        vantor_key shift F9     # F9: the ghosts cannot catch Chompa
        rm "$WORK/Custom/level001.vnt"
        vantor_key Prior        # Page Up: the level ends at once
        ;;
    clear_level1)
        menu_shot >/dev/null
        vantor_key shift F9 Prior  # Page Up: the level ends at once
        ;;
    menu)
        menu_shot >/dev/null
        vantor_key shift Escape   # the in-game menu
        ;;
    bonus)
        menu_shot >/dev/null
        vantor_key shift F9 n   # n: the next tool put out is the bonus level
        ;;
    esac
    # the bonus tool comes 16 seconds after the level starts
    E2E_TIMEOUT=40 fatal_expect_end "$line" 1 yes
done
echo PASS
