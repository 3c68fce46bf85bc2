#!/bin/bash
# The level makers' tool from the command line: compile, decompile, validate and preview, with exit
# status 1 and a message with file, line and column on every problem.
set -u
: "${VANTOR_BUILD_DIR:?VANTOR_BUILD_DIR must name the build folder}"
: "${VANTOR_SOURCE_DIR:?VANTOR_SOURCE_DIR must name the source folder}"
tool=$VANTOR_BUILD_DIR/tools/vnt_level/vnt_level
[ -x "$tool" ] || { echo "FAIL: no level tool at $tool"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

# a stock maze survives text -> file -> text -> file
cp "$VANTOR_SOURCE_DIR/pack/levels/level026.txt" maze.txt
"$tool" compile maze.txt maze.vnt || fail "compile refused a stock maze"
[ "$(stat -c %s maze.vnt)" = 1591 ] || fail "a level file is 1591 bytes"
"$tool" validate maze.vnt >out.txt || fail "validate refused a compiled maze"
grep -qx "maze.vnt: valid" out.txt || fail "validate does not say valid"
"$tool" decompile maze.vnt back.txt || fail "decompile failed"
"$tool" decompile maze.vnt >shown.txt || fail "decompile to the terminal failed"
cmp -s back.txt shown.txt || fail "decompile writes a file and the terminal differently"
"$tool" compile back.txt again.vnt || fail "the decompiled text does not compile"
cmp -s maze.vnt again.vnt || fail "the round trip changed the level"

# a broken maze: exit 1, the place of the problem, and no file written
sed 's/^ 3  #/ 3  ./' maze.txt >broken.txt
"$tool" compile broken.txt broken.vnt 2>err.txt && fail "compile accepted an open edge with a walled partner"
grep -q "^broken.txt:13:5: open edge cell (0, 3) has a wall across the wrap at (22, 3)$" err.txt ||
    { cat err.txt; fail "no message with line and column"; }
[ -e broken.vnt ] && fail "a refused maze left a file"
"$tool" validate broken.txt 2>/dev/null && fail "validate accepted a broken maze"

# a broken file's control bytes reach the terminal escaped, never raw
cp maze.txt escape.txt
printf 'bad\033[2Jkey 3\n' >>escape.txt
"$tool" validate escape.txt 2>err.txt && fail "validate accepted an unknown key"
grep -qF 'unknown key "bad\x1b[2Jkey"' err.txt || { cat -v err.txt; fail "the control byte is not shown escaped"; }
LC_ALL=C grep -q "$(printf '\033')" err.txt && fail "a raw control byte reached the terminal"

# files that are not levels, missing files and wrong use
head -c 1000 maze.vnt >short.vnt
"$tool" validate short.vnt 2>err.txt && fail "validate accepted a short file"
grep -q "^short.vnt: the file is 1000 bytes long" err.txt || fail "no message for a short file"
"$tool" decompile short.vnt 2>/dev/null && fail "decompile accepted a short file"
"$tool" compile missing.txt out.vnt 2>/dev/null && fail "compile accepted a missing file"
"$tool" 2>/dev/null && fail "no arguments accepted"
"$tool" compile maze.txt 2>/dev/null && fail "compile without an output accepted"

# the preview is a picture, also of a draft that does not validate
"$tool" preview broken.txt preview.png || fail "preview of a draft failed"
[ "$(head -c 8 preview.png | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the preview is not a PNG"
"$tool" preview maze.vnt preview2.png || fail "preview of a level file failed"
echo "level tool: all checks passed"
