#!/bin/bash
# Every picture, font and sound that start-up loads before the high-score tables are read, each
# missing or damaged in a pack of its own: the game reports it in an error box (whose text it also
# prints) or on the console, ends with status 1 and writes no high-score file, since the tables
# were never read. The report is the last thing printed: nothing is loaded after it, and the
# orderly shut-down releases what was loaded before it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"
source "$(dirname "$0")/fatal_lib.sh"

# pack change(s) | last line of the game's output (source lines masked)
cases=(
# pictures and fonts of the display, in the order they load
"-Graphics/Vantor_Icon.png|init_display(LINE): Error loading Vantor_Icon.png."
"-Fonts/FatFont_GRN.png|init_display(LINE): Error loading FatFont_GRN.png"
"-Fonts/FatFont_RED.png|init_display(LINE): Error loading FatFont_RED.png"
"-Fonts/Verdana_Bold_12_A4.png|init_display(LINE): Error loading Verdana_Bold_12_A4.png"
"-Fonts/verdanab.ttf|init_display(LINE): Error loading Verdana_Bold.ttf."
"-Fonts/Amaze_Bold.ttf|init_display(LINE): Error loading Amaze_Bold.ttf."
"-Fonts/Radio_Space_Bold.ttf|init_display(LINE): Error loading Radio_Space_Bold.ttf."
"-Fonts/Digital.png|init_display(LINE): Error loading Digital.png"
"-Graphics/Backgrounds.png|vnt_main(LINE): Error loading backgrounds."
"-Graphics/Pill_Sheet.png|vnt_main(LINE): Error loading Pill_Sheet.png."
"-Graphics/Lines/*|vnt_main(LINE): No lines found in pakfile."
"cut:Graphics/Lines/Line03.png|vnt_main(LINE): Error loading \"Graphics/Lines/Line03.png\"."
"-Graphics/Pickups.png|init_display(LINE): Failed to load Pickups.png."
"-Graphics/Tools.png|init_display(LINE): Failed to load Tools.png."
"-Graphics/Shield.png|init_display(LINE): Failed to load Shield.png."
"-Graphics/Bullet.png|init_display(LINE): Failed to load Bullet.png."
"-Graphics/Heart_Blue.png|init_display(LINE): Error loading Heart_Blue.png."
"-Graphics/Heart_Red.png|init_display(LINE): Error loading Heart_Red.png."
"-Graphics/Ghost_Spawn.png|init_display(LINE): Error loading Ghost_Spawn.png."
"-Graphics/Teleport.png|init_display(LINE): Error loading Teleport.png."
"-Graphics/Pickup_Spawn.png|init_display(LINE): Error loading Pickup_Spawn.png."
"-Graphics/Chompa.png|init_display(LINE): Failed to load Chompa bitmaps."
"cut:Graphics/Chompa.png|init_display(LINE): Failed to load Chompa bitmaps."
"-Graphics/Ghosts.png|init_display(LINE): Failed to load Ghosts.png"
"-Graphics/Blue_Eyes.png|init_display(LINE): Failed to load Blue_Eyes.png"
"-Graphics/Ice_Cube.png|init_display(LINE): Failed to load Ice_Cube.png"
# the sounds, in the order they load (the bullet's, the last one, has a test of its own)
"-Sound/Pill.ogg|initialize(LINE): Failed to load Pill.ogg"
"junk:Sound/Pill.ogg|initialize(LINE): Failed to load Pill.ogg"
"-Sound/Power_Pill.ogg|initialize(LINE): Failed to load Power_Pill.ogg"
"-Sound/Eat_Ghost1.ogg|initialize(LINE): Failed to load Eat_Ghost1.ogg"
"-Sound/Eat_Ghost2.ogg|initialize(LINE): Failed to load Eat_Ghost2.ogg"
"-Sound/Eat_Ghost3.ogg|initialize(LINE): Failed to load Eat_Ghost3.ogg"
"-Sound/New_Life.ogg|initialize(LINE): Failed to load New_Life.ogg"
"-Sound/Player_Death.ogg|initialize(LINE): Failed to load Player_Death.ogg"
"-Sound/Laugh.ogg|initialize(LINE): Failed to load Laugh.ogg"
"-Sound/End_Level_1.ogg|initialize(LINE): Failed to load End_Level_1.ogg"
"-Sound/End_Level_2.ogg|initialize(LINE): Failed to load End_Level_2.ogg"
"-Sound/Pickup.ogg|initialize(LINE): Failed to load Pickup.ogg"
"-Sound/Tool.ogg|initialize(LINE): Failed to load Tool.ogg"
"-Sound/Eat_Pickup.ogg|initialize(LINE): Failed to load Eat_Pickup.ogg"
"-Sound/Type.ogg|initialize(LINE): Failed to load Type.ogg"
"-Sound/Background1.ogg|initialize(LINE): Failed to load Background1.ogg"
"-Sound/Background2.ogg|initialize(LINE): Failed to load sfx_background2"
"-Sound/Heaven.ogg|initialize(LINE): Failed to load sfx_heaven"
"-Sound/Anthem.ogg|initialize(LINE): Failed to load sfx_anthem"
"-Sound/Diamond.ogg|initialize(LINE): Failed to load sfx_diamond"
"-Sound/Boom.ogg|initialize(LINE): Failed to load sfx_boom"
"-Sound/Freeze.ogg|initialize(LINE): Failed to load sfx_freeze"
"-Sound/Precious.ogg|initialize(LINE): Failed to load sfx_precious"
"-Sound/Camera.ogg|initialize(LINE): Failed to load sfx_camera"
"-Sound/Teleport.ogg|initialize(LINE): Failed to load sfx_teleport"
"-Sound/Title.ogg|initialize(LINE): Failed to load Title.ogg"
)

fatal_run_cases - no "" "${cases[@]}"

# No sound device: OpenAL, given a driver that does not exist, has none to offer. Where another
# sound system of the machine takes over, the game starts, and there is nothing to see here.
if [ -z "${FATAL_ONLY:-}" ] || [[ "al_install_audio" == *"$FATAL_ONLY"* ]]; then
    echo "-- no sound device"
    vantor_cleanup
    WORK=""
    vantor_workdir
    ALSOFT_DRIVERS=no-such-driver vantor_start
    deadline=$((SECONDS + E2E_TIMEOUT))
    while [ $SECONDS -lt $deadline ] && vantor_running &&
        ! grep -q "al_install_audio() failed.\|^Pak Levels found" "$WORK/stdout.txt"; do
        sleep 0.1
    done
    if grep -q "^Pak Levels found" "$WORK/stdout.txt"; then
        echo "note: a sound system other than OpenAL works here; case skipped" >&2
    else
        fatal_expect_end "initialize(LINE): al_install_audio() failed." 1 no
    fi
fi

# No X server at all: the display cannot be created, and the report reaches the console even
# though no box can be shown.
if [ -z "${FATAL_ONLY:-}" ] || [[ "Create display" == *"$FATAL_ONLY"* ]]; then
    echo "-- no X server"
    vantor_cleanup
    WORK=""
    vantor_workdir
    nowhere=4711
    while DISPLAY=":$nowhere" xdpyinfo >/dev/null 2>&1; do
        nowhere=$((nowhere + 1))
    done
    (cd "$WORK" && DISPLAY=":$nowhere" exec timeout "$E2E_TIMEOUT" "$VANTOR_RUN_DIR/vantor" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt")
    EXIT_STATUS=$?
    [ "$EXIT_STATUS" = 1 ] || vantor_fail "exit status $EXIT_STATUS without an X server, expected 1"
    fatal_check_result "init_display(LINE): Create display failed." no
fi
echo PASS
