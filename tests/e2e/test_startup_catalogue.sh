#!/bin/bash
# The level catalogue and the custom line sets as start-up counts them, for several sets of files
# in the folder "Custom". Level files are only opened, never judged, so copies of a stock level
# serve as custom levels (validated or not makes no difference to the counts).
source "$(dirname "$0")/lib.sh"

sets=$(vantor_pack_line_sets) || exit 1
last=$((sets - 1))
next=$(printf %02d "$sets")
after=$(printf %02d $((sets + 1)))

# name | custom level numbers | custom line sets | lines expected from "Loading line graphics." on
cases=(
"no custom files||
Lines found in pak: $sets
Custom line sets found: 0
Maximum lineset# = $last (some custom sets may replace existing sets)
Pak Levels found: 40
Custom Levels found: 0
Highest level ### = 40"

"041 and 042 continue the stock levels; line set 03 replaced, one set added|041 042|03 $next
Lines found in pak: $sets
Custom line sets found: 2
Maximum lineset# = $sets (some custom sets may replace existing sets)
Pak Levels found: 40
Custom Levels found: 2
Highest level ### = 42"

"003 and 007 replace stock levels only; a line set after a gap is never read|003 007|$after
Lines found in pak: $sets
Custom line sets found: 0
Maximum lineset# = $last (some custom sets may replace existing sets)
Pak Levels found: 40
Custom Levels found: 2
Highest level ### = 40"

"041 and 043 without 042: the scan stops at 042|041 043|
Lines found in pak: $sets
Custom line sets found: 0
Maximum lineset# = $last (some custom sets may replace existing sets)
Pak Levels found: 40
Custom Levels found: 1
Highest level ### = 41"

"041, 042, 043 with 043 not validated: counted all the same|041 042 043u|
Lines found in pak: $sets
Custom line sets found: 0
Maximum lineset# = $last (some custom sets may replace existing sets)
Pak Levels found: 40
Custom Levels found: 3
Highest level ### = 43"

"042 without 041: a gap right after the stock levels does not stop the scan|042 005|
Lines found in pak: $sets
Custom line sets found: 0
Maximum lineset# = $last (some custom sets may replace existing sets)
Pak Levels found: 40
Custom Levels found: 2
Highest level ### = 40"

"pictures that are not line sets are skipped, a stock set stays|041|03text ${next}huge
Lines found in pak: $sets
vnt_main(LINE): \"Custom/Line03.png\" is not a line set of 512 x 32, skipped.
vnt_main(LINE): \"Custom/Line$next.png\" is not a line set of 512 x 32, skipped.
Custom line sets found: 0
Maximum lineset# = $last (some custom sets may replace existing sets)
Pak Levels found: 40
Custom Levels found: 1
Highest level ### = 41"

"a line set too small to hold 16 pieces is skipped|001|${next}small
Lines found in pak: $sets
vnt_main(LINE): \"Custom/Line$next.png\" is not a line set of 512 x 32, skipped.
Custom line sets found: 0
Maximum lineset# = $last (some custom sets may replace existing sets)
Pak Levels found: 40
Custom Levels found: 1
Highest level ### = 40"
)

stock=$(mktemp)
unzip -p "$VANTOR_RUN_DIR/Vantor.pak" Levels/level001.vnt >"$stock" || vantor_fail "no level001.vnt in the pack"
# a version 3 level with its validated byte cleared
unvalidated=$(mktemp)
{ head -c 6 "$stock"; printf '\0'; tail -c +8 "$stock"; } >"$unvalidated"
line_set=$(mktemp)
unzip -p "$VANTOR_RUN_DIR/Vantor.pak" Graphics/Lines/Line00.png >"$line_set"
small=$(mktemp)
unzip -p "$VANTOR_RUN_DIR/Vantor.pak" Graphics/Bullet.png >"$small"
# a PNG whose header claims 100000 x 32 pixels: never to be decoded
huge=$(mktemp)
{ head -c 16 "$line_set"; printf '\x00\x01\x86\xa0'; tail -c +21 "$line_set"; } >"$huge"

for c in "${cases[@]}"; do
    head=${c%%$'\n'*}
    expected=${c#*$'\n'}
    IFS='|' read -r name levels linesets <<<"$head"
    echo "-- $name"

    vantor_workdir
    mkdir "$WORK/Custom"
    for n in $levels; do
        if [[ $n == *u ]]; then cp "$unvalidated" "$WORK/Custom/level${n%u}.vnt"
        else cp "$stock" "$WORK/Custom/level$n.vnt"; fi
    done
    for n in $linesets; do
        case $n in
        *small) cp "$small" "$WORK/Custom/Line${n%small}.png" ;;
        *huge) cp "$huge" "$WORK/Custom/Line${n%huge}.png" ;;
        *text) echo "not a picture" >"$WORK/Custom/Line${n%text}.png" ;;
        *) cp "$line_set" "$WORK/Custom/Line$n.png" ;;
        esac
    done

    vantor_start
    vantor_wait_window
    vantor_wait_line "Bonus levels found: 4"
    vantor_close
    vantor_wait_exit 0
    got=$(vantor_masked_output | sed -n '/^Loading line graphics\.$/,/^Highest level/p' | tail -n +2)
    diff -u <(echo "$expected") <(echo "$got") >&2 || vantor_fail "$name: output differs (- expected, + game)"
    rm -rf "$WORK"
    WORK=""
done
rm -f "$stock" "$unvalidated" "$line_set" "$small" "$huge"
echo PASS
