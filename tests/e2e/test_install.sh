#!/bin/bash
# Installing into a prefix gives a launcher that runs the game in the player's own working folder
# under $XDG_DATA_HOME (default ~/.local/share/vantor), with the desktop files beside it.
source "$(dirname "$0")/lib.sh"

: "${VANTOR_BUILD_DIR:?VANTOR_BUILD_DIR must name the build tree to install from}"
PREFIX=$(mktemp -d "${TMPDIR:-/tmp}/vantor-prefix.XXXXXX")
HOME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/vantor-home.XXXXXX")
trap 'vantor_cleanup; rm -rf "$PREFIX" "$HOME_DIR"' EXIT

cmake --install "$VANTOR_BUILD_DIR" --prefix "$PREFIX" >/dev/null || vantor_fail "cmake --install failed"
for f in bin/vantor libexec/vantor/vantor share/vantor/Vantor.pak share/vantor/README.md share/applications/vantor.desktop \
         share/metainfo/io.github.vantor.Vantor.metainfo.xml share/man/man6/vantor.6 \
         share/icons/hicolor/48x48/apps/vantor.png share/icons/hicolor/256x256/apps/vantor.png; do
    [ -s "$PREFIX/$f" ] || vantor_fail "not installed: $f"
done
[ "$(vantor_png_size "$PREFIX/share/icons/hicolor/48x48/apps/vantor.png")" = "48 48" ] ||
    vantor_fail "the 48 x 48 icon has the wrong size"
grep -qx "Exec=vantor" "$PREFIX/share/applications/vantor.desktop" || vantor_fail "desktop entry does not start vantor"
# What software centres read: no error and no warning from either checker (appstreamcli's
# pedantic remarks aside), this version among the releases, and the screenshots it names in docs/.
METAINFO="$PREFIX/share/metainfo/io.github.vantor.Vantor.metainfo.xml"
said=$(desktop-file-validate "$PREFIX/share/applications/vantor.desktop" 2>&1) ||
    vantor_fail "desktop-file-validate refuses the menu entry: $said"
[ -z "$said" ] || vantor_fail "desktop-file-validate warns: $said"
said=$(appstreamcli validate --no-net --no-color "$METAINFO" 2>&1) || vantor_fail "appstreamcli refuses the metadata: $said"
! grep -q '^[EWI]:' <<<"$said" || vantor_fail "appstreamcli warns: $said"
said=$(appstreamcli validate-tree --no-net --no-color "$PREFIX" 2>&1) || vantor_fail "appstreamcli refuses the installed tree: $said"
! grep -q '^[EWI]:' <<<"$said" || vantor_fail "appstreamcli warns about the installed tree: $said"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$VANTOR_BUILD_DIR/CMakeCache.txt")
grep -q "<release version=\"$version\"" "$METAINFO" || vantor_fail "no release $version in the metadata"
for tag in "<control>keyboard</control>" "<control>pointing</control>" "<control>gamepad</control>" \
           "<binary>vantor</binary>" "<content_attribute id="; do
    grep -qF "$tag" "$METAINFO" || vantor_fail "the metadata lacks $tag"
done
shots=0
while read -r w h name; do
    [ "$(vantor_png_size "$VANTOR_SOURCE_DIR/docs/$name")" = "$w $h" ] ||
        vantor_fail "the screenshot docs/$name is missing or not $w x $h"
    shots=$((shots + 1))
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/docs/\([^<]*\)</image>.*|\1 \2 \3|p' "$METAINFO")
[ "$shots" -ge 2 ] || vantor_fail "the metadata names $shots screenshots in docs/"
[ "$(grep -c '<caption>' "$METAINFO")" = "$shots" ] || vantor_fail "a screenshot without a caption"

# The launcher in a home of its own, as a player would start it from the desktop.
USER_DIR="$HOME_DIR/.local/share/vantor"
vantor_display
vantor_tools
WORK="$USER_DIR"
mkdir -p "$HOME_DIR"
(cd / && HOME="$HOME_DIR" XDG_DATA_HOME="" exec "$PREFIX/bin/vantor" >"$HOME_DIR/stdout.txt" 2>"$HOME_DIR/stderr.txt") &
vantor_adopt_game $!
vantor_wait_window
deadline=$((SECONDS + E2E_TIMEOUT))
until grep -q "Bonus levels found" "$HOME_DIR/stdout.txt" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || vantor_fail "the installed game did not reach its catalogue"
    vantor_running || vantor_fail "the installed game ended early: $(tail -n 5 "$HOME_DIR/stdout.txt")"
    sleep 0.2
done
vantor_close
vantor_wait_exit 0
WORK=""  # keep the home folder's files for the checks below; the trap removes them

for f in Vantor.ini Vantor.hi0 Vantor.hi1 Vantor.hi2 Vantor.pak README.md; do
    [ -e "$USER_DIR/$f" ] || vantor_fail "no $f in the player's folder"
done
[ -d "$USER_DIR/Screenshots" ] && [ -d "$USER_DIR/Custom" ] || vantor_fail "folders not made in the player's folder"
[ ! -e "$PREFIX/share/vantor/Vantor.ini" ] || vantor_fail "settings written into the installed data folder"

# XDG_DATA_HOME moves the folder.
ALT="$HOME_DIR/alt"
(cd / && HOME="$HOME_DIR" XDG_DATA_HOME="$ALT" exec "$PREFIX/bin/vantor" >"$HOME_DIR/stdout2.txt" 2>&1) &
vantor_adopt_game $!
vantor_wait_window
deadline=$((SECONDS + E2E_TIMEOUT))
# the close button counts once the catalogue is on the screen (the window is registered by then)
until grep -q "Bonus levels found" "$HOME_DIR/stdout2.txt" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || vantor_fail "the game did not reach its catalogue with XDG_DATA_HOME set"
    sleep 0.2
done
[ -f "$ALT/vantor/Vantor.ini" ] || vantor_fail "XDG_DATA_HOME was not used"
vantor_close
vantor_wait_exit 0
echo PASS
