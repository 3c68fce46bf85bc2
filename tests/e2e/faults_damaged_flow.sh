#!/bin/bash
# A damaged file of every kind in the working folder, all at once: a settings file cut off in the
# middle of a line with binary junk, three damaged high-score files, a saved game of the wrong size
# and one with values the game cannot play, custom levels cut short and out of range, custom line
# sets and a level preview that are not pictures or are cut short. The game starts, refuses each
# with a console line, plays the stock levels in place of the broken custom ones, and ends
# normally (a damaged picture once kept it from ever quitting) with fresh tables.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/game_lib.sh"
source "$(dirname "$0")/menu_lib.sh"
source "$(dirname "$0")/fault_lib.sh"

vantor_workdir
sets=$(vantor_pack_line_sets) || exit 1

# settings: the keys the test needs, then the file breaks off inside a line and turns to junk (text
# junk: a file that is not UTF-8 at all is put aside whole, which the unit tests show)
python3 - "$WORK/Vantor.ini" <<'PY' || vantor_fail "cannot write the settings"
import random, sys
random.seed(7)
junk = bytes(random.randrange(128) for _ in range(300))
open(sys.argv[1], "wb").write(b"[settings]\nfullscreen=0\ntestbed=1\nsound_volume=0x0\x00\x7f\x1b" + junk +
                              b"\n[settings\nmusic_vol")
PY
cp "$WORK/Vantor.ini" "$WORK/ini.before"

# high scores: a wrong magic number, a file cut inside the second name, a name "4 GB" long
menu_hiscore_file "$WORK/Vantor.hi0" "Ana:91000:7:MAR 07, 2018" "Bob:5000:2:APR 01, 2019" \
    "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965" "empty:0:0:JAN 20, 1965"
cp "$WORK/Vantor.hi0" "$WORK/Vantor.hi1"
cp "$WORK/Vantor.hi0" "$WORK/Vantor.hi2"
printf '\x66' | dd of="$WORK/Vantor.hi0" bs=1 seek=0 conv=notrunc status=none
truncate -s 40 "$WORK/Vantor.hi1"
printf '\xf0\xff\xff\xff' | dd of="$WORK/Vantor.hi2" bs=1 seek=4 conv=notrunc status=none

# a saved game of 1000 bytes
head -c 1000 /dev/urandom >"$WORK/Vantor.sav"
cp "$WORK/Vantor.sav" "$WORK/junk.before"

# custom levels: 1 cut short, 2 with floor picture 200, 3 whole but drawn with the custom line set
# that will be refused (its number is replaced by set 0)
open_rows=(1="#.....................#" 2="#.####.##.....##.####.#" 3="#.....................#"
    4="#P#####.##.#.##.#####.#" 5="#.#####.##C#.##.#####.#" 6="#.....................#"
    7="#.#.#.#12.#34.#.#.#.#.#" 8="#.....................#")
for n in 1 2 3; do
    game_custom_level "$n" "${open_rows[@]}"
done
truncate -s 900 "$WORK/Custom/level001.vnt"
printf '\xc8' | dd of="$WORK/Custom/level002.vnt" bs=1 seek=24 conv=notrunc status=none
printf "\\x$(printf %02x "$sets")" | dd of="$WORK/Custom/level003.vnt" bs=1 seek=7 conv=notrunc status=none

# custom line sets: set 00 is text, the first new set a picture cut off in its pixel data
echo "not a picture" >"$WORK/Custom/Line00.png"
python3 - "$WORK/Custom/Line$(printf %02d "$sets").png" <<'PY' || vantor_fail "cannot write the line set"
import struct, sys, zlib
def chunk(t, d): return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
raw = b"".join(b"\0" + bytes(range(256)) * 8 for _ in range(32))
data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 512, 32, 8, 6, 0, 0, 0)) +
        chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
open(sys.argv[1], "wb").write(data[:len(data) // 3])
PY

# the game reads level previews from the folder "Custom" beside the program: a copy of the program
# gets one cut off in its pixel data
run="$WORK/run"
mkdir -p "$run/Custom"
cp "$VANTOR_RUN_DIR/vantor" "$run/vantor"
ln -s "$(readlink -f "$VANTOR_RUN_DIR/Vantor.pak")" "$run/Vantor.pak"
python3 - "$run/Custom/level001.png" <<'PY' || vantor_fail "cannot write the preview"
import struct, sys, zlib
def chunk(t, d): return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
raw = b"".join(b"\0" + bytes(range(256)) * 3 for _ in range(200))
data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 256, 200, 8, 2, 0, 0, 0)) +
        chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
open(sys.argv[1], "wb").write(data[:len(data) // 3])
PY
VANTOR_RUN_DIR=$run

menu_start
for line in "Custom line sets found: 0" "Maximum lineset# = $((sets - 1)) (some custom sets may replace existing sets)"; do
    grep -qxF "$line" "$WORK/stdout.txt" || vantor_fail "no line: $line"
done
grep -qF '"Custom/Line00.png" is not a line set' "$WORK/stdout.txt" || vantor_fail "the text line set was not refused"

# Waits for the console line (an extended regular expression) that refuses a saved game.
refused()
{
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until grep -qE "^vnt_main\([0-9]+\): \"Vantor.sav\" is not a saved game that can be played: $1\$" "$WORK/stdout.txt"; do
        [ $SECONDS -lt $deadline ] || vantor_fail "the saved game was not refused for: $1"
        vantor_running || vantor_fail "the game ended while loading a damaged saved game"
        sleep 0.2
    done
}

# Load: the saved game of the wrong size, then one with nine lives, are both refused
vantor_key Down Return
refused 'it is 1000 bytes long and does not begin with "VSAV", nor is it 1204 bytes long\.'
menu_wait_screen main shift >/dev/null
[ ! -e "$WORK/Vantor.sav" ] || vantor_fail "the damaged saved game was left in its place"
fault_savegame "$WORK/Vantor.sav" 9 2 100
cp "$WORK/Vantor.sav" "$WORK/saved.before"
vantor_key Return
refused 'lives 9 outside 1 to 5\.'
menu_wait_screen main shift >/dev/null

# a game of one player: level 1's custom file is refused and the stock level is played
vantor_key Up Return
sleep 1.5
vantor_key Return
vantor_wait_line "Loading level001.vnt..."
grep -qE '^vnt_main\([0-9]+\): "Custom/level001.vnt" is not a usable level: the file is 900 bytes long, a version 3 level file is 1591\.$' "$WORK/stdout.txt" ||
    vantor_fail "the short custom level was not refused for its length"

# Clears the level in play with the test-mode key (after the banner's key) until LINE shows.
clear_level_until()
{
    local line=$1 deadline=$((SECONDS + E2E_TIMEOUT))
    until grep -qxF -- "$line" "$WORK/stdout.txt"; do
        [ $SECONDS -lt $deadline ] || vantor_fail "no line: $line"
        vantor_running || vantor_fail "the game ended before printing: $line"
        vantor_key shift
        sleep 0.5
        grep -qxF -- "$line" "$WORK/stdout.txt" && break
        vantor_key Prior
        sleep 2
    done
}

# level 2: refused for its floor picture; level 3: loaded with line set 0
vantor_key shift F9
clear_level_until "Loading level002.vnt..."
grep -qxF "path = \"$run/Custom/level001.png\"" "$WORK/stdout.txt" || vantor_fail "the damaged preview was not read"
grep -qE '^vnt_main\([0-9]+\): "Custom/level002.vnt" is not a usable level: .*$' "$WORK/stdout.txt" ||
    vantor_fail "the custom level with floor picture 200 was not refused"
clear_level_until "Loading level003.vnt..."
shot=$(game_screenshot)
lit=$(game_count_pixels "$shot" lit 32 32 288 160)
[ "$lit" -gt 1000 ] || vantor_fail "no maze drawn on level 3 ($lit lit pixels)"
grep -q '^filepath = "Custom/level003.vnt"$' "$WORK/stdout.txt" || vantor_fail "custom level 3 was not read"
grep -q '^filepath = "Levels/level003.vnt"$' "$WORK/stdout.txt" && vantor_fail "custom level 3 was replaced by the stock one"

vantor_close
vantor_wait_exit 0
for d in 0 1 2; do
    menu_expect_default_table "$WORK/Vantor.hi$d"
    [ -f "$WORK/Vantor.hi$d.damaged" ] || vantor_fail "the damaged Vantor.hi$d was not kept aside"
done
# the second damaged saved game is kept beside the first
cmp -s "$WORK/junk.before" "$WORK/Vantor.sav.damaged" || vantor_fail "the first damaged saved game was not kept aside"
cmp -s "$WORK/saved.before" "$WORK/Vantor.sav.damaged-2" || vantor_fail "the second damaged saved game was not kept aside"
cmp -s "$WORK/ini.before" "$WORK/Vantor.ini" || vantor_fail "the damaged settings file was rewritten"
echo PASS
