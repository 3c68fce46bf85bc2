#!/bin/bash
# Acceptance run by mouse: the whole game as a player with a mouse meets it, from a first start in
# an empty folder to Quit, every screen checked on the game's own F12 screenshots against the
# pack's pictures, every console line compared, every file the game writes checked byte by byte.
#
# First start (an empty working folder holding only the pack): the loading screen, the intro
# picture and the title, each ended by a click; the main menu (hover and pressed looks); the five
# help pages and the four credits pages, clicked through; the options screen (Shadows and Hard
# clicked, the sound volume's left arrow clicked once, Save pressed and released); the Hall of Fame
# view, left by a click; Quit pressed and released. The settings file is checked after the start
# and after Save, the three high-score files after Quit.
#
# Second start, with "testbed=1" written into the settings between the two starts (the test mode:
# F9 and F10 switch god mode, so that the ghosts cannot catch Chompa before the game is saved):
# Play and 1 Player clicked; the level banner ended by a click; Chompa eats a known row of pills;
# the in-game menu's Save clicked ("SAVE GAME SUCCESSFUL" ended by a click), then Resume clicked;
# on the hard difficulty chosen in the first start the hunting ghosts soon take the three lives,
# banners ended by clicks, until the Game Over picture and the Hall of Fame name entry; a second
# game started by clicking Load Game, left by clicking Exit in the in-game menu; Quit clicked. The
# saved game and the hard table are checked byte by byte against files composed from their layouts
# and the pack's level 1 (the entry's date is read, checked for its form and for being today). The
# start-up screens, checked in the first start, are only clicked through from here on.
#
# Third start: Escape on the main menu shows Quit pressed while the game waits before it quits.
# The game takes no screenshot in that pause, so the window's own picture is read from the X
# server (as it is for the Game Over picture, which unrolls while the game reads no input).
#
# Keys, where the game offers no mouse way:
#  - Up, pressed right after each banner click: Chompa is steered only by keys. Chompa sets off to
#    the right and turns up at the first opening, so it always eats the same pills (a known score
#    and a known saved maze) and never reaches a power pill, whose blue ghosts could be eaten by
#    chance;
#  - F9 and F10 (test mode): god mode on until the game is saved, then off;
#  - Escape during play: the only way to the in-game menu;
#  - the typed name and Return in the Hall of Fame name entry;
#  - F12: the game's screenshots;
#  - Escape on the main menu in the third start, which is what that start is about.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"
source "$(dirname "$0")/accept_mouse_lib.sh"

NAME="Ines K"  # the name typed in the Hall of Fame

# centre of main-menu row ROW (0 Play .. 7 Level Editor, 8 Quit) and of player-count row N (0 .. 3)
row_y() { echo $((36 + 60 * $1 + 24)); }
players_y() { echo $((113 + 64 * $1 + 24)); }
# centres of the in-game menu's buttons and of the options screen's Save
RESUME_X=398 RESUME_Y=256 SAVE_Y=304 EXIT_Y=352
OPTIONS_SAVE_X=400 OPTIONS_SAVE_Y=560

# The settings file as the game writes it: the defaults of a first start, with KEY=VALUE changed.
settings_text()
{
    local line change
    echo "[settings]"
    for line in vsync=2 fullscreen=1 shadows=1 frequency=0 sound_on=1 music_on=1 sound_volume=7 \
        music_volume=5 opengl=0 testbed=0 difficulty=1 user_levels=1 suicide=0; do
        for change in "$@"; do
            [ "${change%%=*}" = "${line%%=*}" ] && line=$change
        done
        echo "$line"
    done
}

# Today's date as the Hall of Fame writes it ("MAR 07, 2018").
today() { LC_ALL=C date +'%b %d, %Y' | tr '[:lower:]' '[:upper:]'; }

# Waits until the game has printed the whole line TEXT COUNT times.
wait_count() { vantor_wait_line "$1" "$2"; }

LOADING_LOOKS=("n:green:330,300,470,322>=150" "n:white:270,322,530,382>=2000" "n:lit:0,0,800,295<=20")
INTRO_LOOKS=("pic:Graphics/Intro.png@0,0:0,0,800,300>=990")
TITLE_LOOKS=("pic:Graphics/Title.png@0,0:0,0,800,520>=990" "n:white:300,526,500,590>=600")
# the level banner over the play screen: the box's outline (its dark fill hides the maze's blue
# walls), its white lines and its gold title
BANNER_LOOKS=("n:blue:300,270,500,360>=1800" "n:white:300,298,500,335>=700" "n:yellow:340,280,460,298>=30")
FAME_LOOKS=("pic:Graphics/Hall_Of_Fame_Title.png@105,0>=990" "n:fame_green:250,85,550,110>=150")
ENTRY_BOX="167,134,573,157"  # the name-entry box over the first row of the table
FIRST_ROW="88,130,712,180"    # the first row: name, score, level and date
PLAYER_LINE="250,458,550,486"  # the player's result below the table

# Start-up through the loading screen, the intro picture and the title, each ended by a click, to
# the main menu with Play highlighted. The loading screen and the intro picture wait only five
# seconds, so each is clicked away as soon as its screenshot is there, and checked after.
through_intro()
{
    vantor_start
    vantor_wait_window
    am_geometry
    game_wait_prefix "Bonus levels found: "
    local shot
    shot=$(am_shot loading) || exit 1
    am_click 400 300
    am_look "$shot" "${LOADING_LOOKS[@]}" || vantor_fail "the loading screen is not as expected ($shot)"
    shot=$(am_shot intro) || exit 1
    am_click 400 300
    am_look "$shot" "${INTRO_LOOKS[@]}" || vantor_fail "the intro picture is not as expected ($shot)"
    am_expect title "${TITLE_LOOKS[@]}" >/dev/null
    am_click 400 300
    am_expect menu $(am_menu_looks 10000000) >/dev/null
}

# Start-up to the main menu for the starts after the first, whose screens were checked already:
# clicks until the menu shows (a click ends a wait; one made during an animation is dropped, and
# one on the menu, away from its buttons, only takes Play's highlight away).
to_menu()
{
    vantor_start
    vantor_wait_window
    am_geometry
    game_wait_prefix "Bonus levels found: "
    local deadline=$((SECONDS + 2 * E2E_TIMEOUT)) shot
    while :; do
        shot=$(am_shot start) || exit 1
        am_look "$shot" $(am_menu_looks x0000000) >/dev/null && return 0
        [ $SECONDS -lt $deadline ] || vantor_fail "the main menu did not show ($shot)"
        am_click 400 300
    done
}

# Checks of the cells "X,Y" of the maze: each shows a pill (WANT "pill") or none (WANT "none").
pill_looks()
{
    local want=$1 cell
    shift
    for cell in "$@"; do
        local x=$((32 + 32 * ${cell%,*} + 12)) y=$((32 + 32 * ${cell#*,} + 12))
        if [ "$want" = pill ]; then
            echo "n:pill:$x,$y,$((x + 8)),$((y + 8))>=15"
        else
            echo "n:pill:$x,$y,$((x + 8)),$((y + 8))<=0"
        fi
    done
}

# ================================================================ first start

vantor_workdir
am_setup
[ "$(ls -A "$WORK")" = Vantor.pak ] || vantor_fail "the working folder holds more than the pack: $(ls -A "$WORK")"
through_intro

[ -d "$WORK/Screenshots" ] || vantor_fail "no Screenshots folder"
[ -d "$WORK/Custom" ] && [ -z "$(ls -A "$WORK/Custom")" ] || vantor_fail "no empty Custom folder"
settings_text >"$AM_DIR/first.ini"
am_same_bytes "$WORK/Vantor.ini" "$AM_DIR/first.ini" "Vantor.ini of a first start"

# Help: hovered (Play loses its highlight), clicked, five pages clicked through
am_hover 400 "$(row_y 4)"
am_expect menu-help-over $(am_menu_looks 00001000) >/dev/null
am_press 400 "$(row_y 4)"
am_expect menu-help-pressed $(am_menu_looks 00002000) >/dev/null
am_release
for page in 1 2 3 4 5; do
    if [ "$page" = 2 ]; then
        # the controls page: the game writes the rows of the key map into the picture's panel
        am_expect help2 "pic:Graphics/Help/Help_2.png@0,0:0,0,800,100>=990" \
            "pic:Graphics/Help/Help_2.png@0,0:0,545,800,600>=990" "n:yellow:80,114,300,510>=1500" >/dev/null
    else
        am_expect "help$page" "pic:Graphics/Help/Help_$page.png@0,0>=990" >/dev/null
    fi
    am_click 400 "$(row_y 4)"
done
am_expect menu-after-help $(am_menu_looks 00001000) >/dev/null

# Credits: four pages clicked through
am_click 400 "$(row_y 5)"
for page in 1 2 3 4; do
    am_expect "credits$page" "pic:Graphics/Credits/Credits_$page.png@0,0>=990" >/dev/null
    am_click 400 "$(row_y 5)"
done
am_expect menu-after-credits $(am_menu_looks 00000100) >/dev/null

# Options: opened by mouse; its switches show the first start's settings (Windowed, the first
# button, is the selection: it still looks off, with the yellow focus ring round it)
am_hover 400 "$(row_y 3)"
am_expect menu-options-over $(am_menu_looks 00010000) >/dev/null
am_press 400 "$(row_y 3)"
am_expect menu-options-pressed $(am_menu_looks 00020000) >/dev/null
am_release
am_expect options $(am_options_looks 0202002002002020000) "n:red:400,134,440,165>=20" \
    "n:yellow:110,78,154,84>=40" "n:yellow:310,78,354,84<=0" >/dev/null
# Shadows off, Hard, one step down of the sound volume (0.7 less 0.1 shows 5, like the music's 5)
am_click 132 246
am_click 532 346
am_click 380 146
am_expect options-changed $(am_options_looks 0202102000000220000) "eq:400,134,440,165@0,50" >/dev/null
am_press "$OPTIONS_SAVE_X" "$OPTIONS_SAVE_Y"
am_expect options-save-pressed $(am_options_looks 0202002000000220020) >/dev/null
am_release
# the menu tests its buttons against the pointer of the click that opened the screen, so the
# button that was clicked keeps its highlight until the pointer moves
am_expect menu-after-options $(am_menu_looks 00010000) >/dev/null
settings_text shadows=0 sound_volume=5 difficulty=2 >"$AM_DIR/saved.ini"
am_same_bytes "$WORK/Vantor.ini" "$AM_DIR/saved.ini" "Vantor.ini after Save"

# Hall of Fame of the hard table: five empty places, no player line, no name entry; a click on
# the header's left arrow turns to the medium table (its header is the wider), one on the right
# arrow back to the hard one
am_press 400 "$(row_y 2)"
am_expect menu-fame-pressed $(am_menu_looks 00200000) >/dev/null
am_release
am_expect fame "${FAME_LOOKS[@]}" "n:fame_grey:130,130,160,440>=100" "n:white:88,125,712,445<=0" \
    "n:fame_red:80,125,720,450<=0" "n:fame_green:$PLAYER_LINE<=0" "n:entry:$ENTRY_BOX<=0" >/dev/null
am_click 270 98
am_expect fame-medium "n:fame_green:338,88,352,110>=8" "n:fame_green:448,88,462,110>=8" >/dev/null
am_click 530 98
am_expect fame-hard-again "n:fame_green:355,88,445,110>=100" "n:fame_green:338,88,352,110<=0" >/dev/null
am_click 400 300
am_expect menu-after-fame $(am_menu_looks 00100000) >/dev/null

# Quit: pressed, then released; the last picture shows Quit under the pointer
am_press 400 "$(row_y 8)"
am_expect menu-quit-pressed $(am_menu_looks 00000002) >/dev/null
am_grab_start 10 20
am_release
vantor_wait_exit 0
am_grab_stop
[ -n "$(am_grabs_passing $(am_menu_looks 00000001))" ] || vantor_fail "Quit did not show its highlighted look before the game quit"

am_compare_output "$E2E_DIR/startup_first_run.expected"
am_same_bytes "$WORK/Vantor.ini" "$AM_DIR/saved.ini" "Vantor.ini after Quit"
python3 "$AM_CHECK" hiscore "$AM_DIR/default.hi" "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965" \
    "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965" || vantor_fail "cannot compose a table"
for d in 0 1 2; do
    am_same_bytes "$WORK/Vantor.hi$d" "$AM_DIR/default.hi" "Vantor.hi$d after the first start"
done
[ ! -e "$WORK/Vantor.sav" ] || vantor_fail "a saved game appeared without a save"
am_only_game_files
echo "first start: ok"

# ================================================================ second start: two games

sed -i 's/^testbed=0$/testbed=1/' "$WORK/Vantor.ini"
settings_text shadows=0 sound_volume=5 difficulty=2 testbed=1 >"$AM_DIR/testbed.ini"
am_same_bytes "$WORK/Vantor.ini" "$AM_DIR/testbed.ini" "Vantor.ini with the test mode"
day_before=$(today)

# the pills Chompa eats on its way, their points and energy, and the saved game that follows
read -r -a route <<<"$(python3 "$AM_CHECK" route "$AM_DIR/pack/Levels/level001.vnt")"
[ ${#route[@]} -gt 0 ] || vantor_fail "no pills on Chompa's way"
score=$((100 * ${#route[@]}))
# a pill beyond the turn, which the route leaves alone
beyond="$(( ${route[0]%,*} + 5 )),${route[0]#*,}"

to_menu
am_hover 400 "$(row_y 0)"
am_click 400 "$(row_y 0)"
am_expect players $(am_players_looks 1000) >/dev/null
am_hover 400 "$(players_y 1)"
am_expect players-2-over $(am_players_looks 0100) >/dev/null
am_hover 400 "$(players_y 0)"
am_press 400 "$(players_y 0)"
am_expect players-1-pressed $(am_players_looks 2000) >/dev/null
am_release
vantor_wait_line "Loading level001.vnt..."
am_expect banner "${BANNER_LOOKS[@]}" $(am_hearts_looks 3) "n:green:124,4,364,32<=80" \
    $(pill_looks pill "${route[@]}" "$beyond") >/dev/null

# the banner ended by a click; Chompa eats its row of pills under god mode and stops at a wall
am_click_keys 600 450 Up F9
am_expect play "n:green:124,4,364,32>=150" $(pill_looks none "${route[@]}") $(pill_looks pill "$beyond") >/dev/null
sleep 1
vantor_key Escape
am_expect game-menu $(am_game_menu_looks 100) >/dev/null
am_hover "$RESUME_X" "$SAVE_Y"
am_expect game-menu-save-over $(am_game_menu_looks 010) >/dev/null
am_press "$RESUME_X" "$SAVE_Y"
am_expect game-menu-save-pressed $(am_game_menu_looks 020) >/dev/null
am_release
# the prompt stands over the play screen alone: the menu's buttons make way for it
am_expect save-prompt "n:prompt_green:300,275,500,298>=300" "btn:Graphics/Buttons/Resume.png@322,236=-1" \
    "btn:Graphics/Buttons/Exit.png@322,332=-1" >/dev/null
menu_wait_file "$WORK/Vantor.sav"
# the game's name and its rules' generator are drawn at random: they are taken from the file, all
# else is composed
read -r run random < <(python3 "$AM_CHECK" run "$WORK/Vantor.sav")
[ -n "${random:-}" ] || vantor_fail "the saved game names no game or holds no generator"
python3 "$AM_CHECK" savegame "$AM_DIR/expected.sav" "$AM_DIR/pack/Levels/level001.vnt" \
    3 3 1 1 1000 0 0 $((10 * ${#route[@]})) "$score" "$run" "$random" "${route[@]}" || vantor_fail "cannot compose the saved game"
am_same_bytes "$WORK/Vantor.sav" "$AM_DIR/expected.sav" "Vantor.sav"
am_click "$RESUME_X" "$SAVE_Y"
vantor_wait_line "Save game successful."
am_expect game-menu-after-save $(am_game_menu_looks 010) "n:prompt_green:300,275,500,298<=0" >/dev/null
am_hover "$RESUME_X" "$RESUME_Y"
am_expect game-menu-resume-over $(am_game_menu_looks 100) >/dev/null
am_click "$RESUME_X" "$RESUME_Y"
sleep 1.5
vantor_key F10

# the hunting ghosts take the lives; each new attempt shows the banner with a heart less
for lives in 2 1; do
    wait_count 'path = "Levels/level001.png"' $((4 - lives))
    am_expect "banner-$lives-lives" "${BANNER_LOOKS[@]}" $(am_hearts_looks "$lives") "n:green:124,4,364,32>=150" >/dev/null
    [ "$lives" = 1 ] && am_grab_start 60 8
    am_click_keys 600 450 Up
done
vantor_wait_line "->    ...for player 1"
sleep 0.5
am_grab_stop now
[ -n "$(am_grabs_passing "pic:Graphics/Game_Over.png@140,225>=950")" ] || vantor_fail "the Game Over picture did not show"

# the name entry of the hard table, its first row red; then the table again with the name, the
# row still marked as this game's
am_expect name-entry "${FAME_LOOKS[@]}" "n:entry:$ENTRY_BOX>=8000" "n:fame_red:$FIRST_ROW>=150" \
    "n:fame_green:$PLAYER_LINE>=560" >/dev/null
timeout "$E2E_TIMEOUT" xdotool windowfocus --sync "$WIN" type --delay 80 "$NAME" || vantor_fail "cannot type the name"
am_expect name-typed "n:entry:$ENTRY_BOX>=6500" "n:white:167,134,300,157>=60" >/dev/null
vantor_key Return
am_expect fame-with-name "${FAME_LOOKS[@]}" "n:entry:$ENTRY_BOX<=0" "n:fame_red:$FIRST_ROW>=400" \
    "n:fame_red:88,180,712,445<=0" "n:white:88,125,712,445<=0" "n:fame_green:$PLAYER_LINE>=560" >/dev/null
am_click 400 300
am_expect menu-after-game $(am_menu_looks 10000000) >/dev/null

# Load Game: the saved maze comes back with 3 lives and its points; Exit in the in-game menu
am_press 400 "$(row_y 1)"
am_expect menu-load-pressed $(am_menu_looks 02000000) >/dev/null
am_release
vantor_wait_line "Resuming level001.vnt as saved."
am_expect banner-loaded "${BANNER_LOOKS[@]}" $(am_hearts_looks 3) "n:green:124,4,364,32>=150" \
    $(pill_looks none "${route[@]}") $(pill_looks pill "$beyond") >/dev/null
am_click_keys 600 450 Up F9
sleep 0.5
vantor_key Escape
am_expect game-menu-loaded $(am_game_menu_looks 100) >/dev/null
am_hover "$RESUME_X" "$EXIT_Y"
am_expect game-menu-exit-over $(am_game_menu_looks 001) >/dev/null
am_press "$RESUME_X" "$EXIT_Y"
am_expect game-menu-exit-pressed $(am_game_menu_looks 002) >/dev/null
am_release
wait_count "->    ...for player 1" 2
# no name entry: the loaded game is the one already in the table, with the same points; the table as
# it was, the player's line as long as at the entry
am_expect fame-after-exit "${FAME_LOOKS[@]}" "n:entry:$ENTRY_BOX<=0" "n:fame_red:80,125,720,450<=0" \
    "n:white:170,130,400,160>=150" "n:fame_blue:170,160,690,180>=100" "n:fame_green:$PLAYER_LINE>=560" >/dev/null
am_click 400 300
am_expect menu-after-exit $(am_menu_looks 10000000) >/dev/null
am_click 400 "$(row_y 8)"
vantor_wait_exit 0
day_after=$(today)

am_compare_output "$E2E_DIR/accept_mouse_start.expected" "$E2E_DIR/accept_mouse_game.expected"
am_same_bytes "$WORK/Vantor.ini" "$AM_DIR/testbed.ini" "Vantor.ini after the games"
am_same_bytes "$WORK/Vantor.sav" "$AM_DIR/expected.sav" "Vantor.sav after the games"
for d in 0 1; do
    am_same_bytes "$WORK/Vantor.hi$d" "$AM_DIR/default.hi" "Vantor.hi$d after the games"
done
date_text=$(python3 "$AM_CHECK" dates "$WORK/Vantor.hi2" | head -n 1)
[[ "$date_text" =~ ^[A-Z]{3}\ [0-3][0-9],\ [0-9]{4}$ ]] || vantor_fail "the entry's date is \"$date_text\""
[ "$date_text" = "$day_before" ] || [ "$date_text" = "$day_after" ] ||
    vantor_fail "the entry's date $date_text is not today ($day_before)"
# the entry is the saved game's: the same game
python3 "$AM_CHECK" hiscore "$AM_DIR/hard.hi" "$NAME:$score:1:$date_text" "empty:0:0:JAN 20, 1965" \
    "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965" "runs=$run,0,0,0,0" ||
    vantor_fail "cannot compose a table"
am_same_bytes "$WORK/Vantor.hi2" "$AM_DIR/hard.hi" "Vantor.hi2 after the games"
am_only_game_files
echo "second start: ok"

# ================================================================ third start: Escape in the menu

to_menu
am_grab_start 10 20
sleep 0.5
vantor_key Escape
vantor_wait_exit 0
am_grab_stop
first=$(ls "$AM_DIR/grabs"/grab_*.ppm | head -n 1)
am_look "$first" $(am_menu_looks x0000000) >/dev/null || vantor_fail "the menu was not on the window before Escape"
[ -n "$(am_grabs_passing $(am_menu_looks 00000002))" ] || vantor_fail "Escape did not show Quit pressed before the game quit"
am_compare_output "$E2E_DIR/accept_mouse_start.expected"
# nothing changed: the tables are written again byte for byte
am_same_bytes "$WORK/Vantor.ini" "$AM_DIR/testbed.ini" "Vantor.ini after Escape"
am_same_bytes "$WORK/Vantor.sav" "$AM_DIR/expected.sav" "Vantor.sav after Escape"
am_same_bytes "$WORK/Vantor.hi0" "$AM_DIR/default.hi" "Vantor.hi0 after Escape"
am_same_bytes "$WORK/Vantor.hi1" "$AM_DIR/default.hi" "Vantor.hi1 after Escape"
am_same_bytes "$WORK/Vantor.hi2" "$AM_DIR/hard.hi" "Vantor.hi2 after Escape"
am_only_game_files
echo PASS
