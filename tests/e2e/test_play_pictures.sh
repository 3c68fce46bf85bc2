#!/bin/bash
# A scripted piece of play, seen on the game's own screenshots and compared pixel by pixel with
# pictures the game made of the same moments (tests/e2e/pictures): the level banner; Chompa sent
# along a corridor without pills until the ghosts catch it, and the banner of the next attempt with
# a life fewer; the same grown to a 1280 x 720 window (the logical screen scaled by 1.2 between
# bars); and the in-game menu over it. Every compared moment can be foretold however the ghosts
# wander: the actors stand at their starts on a banner, the pills lie away from every actor's way
# home, and the score stays 0. Only the ghosts' looks on a later banner (where each looks, and its
# hem's frame) come from the play before, so their corner is left out there. With VANTOR_RECORD_PICTURES=1 the screenshots become the new
# reference pictures instead.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"

PICTURES="$E2E_DIR/pictures"
GHOSTS=592,464,768,536  # the ghosts' starts, cells (18..21, 14), with their shadows

# Takes screenshots until two in a row show the same picture; prints the path of the last.
settled_shot()
{
    local last next tries=15
    last=$(game_screenshot) || exit 1
    while [ $tries -gt 0 ]; do
        next=$(game_screenshot) || exit 1
        if cmp -s "$last" "$next"; then
            echo "$next"
            return 0
        fi
        last=$next
        tries=$((tries - 1))
    done
    vantor_fail "the picture never stood still"
}

# Compares screenshots of this moment with the reference picture NAME, leaving out the logical
# rectangles that follow: the first that matches passes; once two in a row show the same picture
# and it does not match, the test fails.
check_picture()
{
    local name=$1 shot next said tries=15
    shift
    if [ "${VANTOR_RECORD_PICTURES:-0}" = 1 ]; then
        shot=$(settled_shot) || exit 1
        mkdir -p "$PICTURES"
        cp "$shot" "$PICTURES/$name.png" || vantor_fail "cannot record $name"
        echo "recorded $name" >&2
        return 0
    fi
    shot=$(game_screenshot) || exit 1
    while [ $tries -gt 0 ]; do
        said=$("$E2E_TOOLS/shot_compare" "$shot" "$PICTURES/$name.png" "$@") && return 0
        next=$(game_screenshot) || exit 1
        if cmp -s "$shot" "$next"; then
            cp "$shot" "$WORK/$name.png"
            vantor_fail "$name: $said"
        fi
        shot=$next
        tries=$((tries - 1))
    done
    vantor_fail "$name: the picture never stood still"
}

vantor_workdir
game_settings
sed -i 's/^testbed=1$/testbed=0/' "$WORK/Vantor.ini"  # no frame rate in the status bar
# Chompa's corridor (row 12) meets the ghosts' one (row 14) at its right end; two pills and the
# pickup cell lie at the far end of the ghosts' corridor
game_custom_level 1 12="#C____________________#" 13="#####################_#" 14="#..P______________1234#"
game_start_one_player
# shellcheck disable=SC2046
vantor_build_tool shot_compare -O2 $(pkg-config --cflags --libs allegro-5 allegro_image-5)

check_picture banner
# the banner key sends Chompa right, into the ghosts; the next attempt starts on its banner
vantor_key Right
check_picture banner-life-lost "$GHOSTS"
timeout "$E2E_TIMEOUT" xdotool windowsize --sync "$WIN" 1280 720 || vantor_fail "cannot resize the window"
check_picture banner-1280x720 "$GHOSTS"
vantor_key Escape
check_picture menu-1280x720 "$GHOSTS"

vantor_close
vantor_wait_exit 0
echo PASS
