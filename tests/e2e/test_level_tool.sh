#!/bin/bash
# The level makers' tool from the command line: compile, decompile, validate, preview and measure,
# with exit status 1 and a message with file, line and column on every problem. The measures run
# over the levels of the built pack, which must keep what the stock levels promise: no near-copies,
# variety, teleports away from the start, and a difficulty that climbs.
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

# diff: the cells whose open/wall state differs
"$tool" diff maze.txt maze.vnt >out.txt || fail "diff failed"
grep -qx "maze.txt maze.vnt: 0 of 391 cells differ" out.txt || { cat out.txt; fail "a maze differs from itself"; }
"$tool" diff maze.txt broken.txt >out.txt || fail "diff of a draft failed"
grep -qx "maze.txt broken.txt: 1 of 391 cells differ" out.txt || { cat out.txt; fail "diff does not count the opened cell"; }
"$tool" diff maze.txt 2>/dev/null && fail "diff of one maze accepted"
"$tool" stats missing.txt 2>/dev/null && fail "stats of a missing file accepted"

# stats over the pack's own levels: one line each, in the order given
run_dir=${VANTOR_RUN_DIR:-$VANTOR_BUILD_DIR/run}
mkdir pack
unzip -q "$run_dir/Vantor.pak" 'Levels/*.vnt' -d pack || fail "no levels in the pack"
levels=()
for n in $(seq -f %03g 1 40); do levels+=("pack/Levels/level$n.vnt"); done
for n in 1 2 3 4; do levels+=("pack/Levels/bonus00$n.vnt"); done
"$tool" stats "${levels[@]}" >stats.txt || fail "stats refused the pack's levels"
[ "$(wc -l <stats.txt)" = 44 ] || fail "stats printed $(wc -l <stats.txt) lines for 44 levels"
python3 - stats.txt <<'PY' || fail "the pack's levels break a promise"
import sys
rows = []
for line in open(sys.argv[1]):
    words = line.split()
    f = dict(w.split("=", 1) for w in words[1:])
    f["name"] = words[0]
    rows.append(f)
stock, bonus = rows[:40], rows[40:]
problems = []
assert [r["name"] for r in rows[:2]] == ["level001.vnt", "level002.vnt"], rows[0]["name"]
for r in rows:
    closest = int(r["closest"].split(":")[1])
    if closest < 50:
        problems.append("%s is a near-copy of %s" % (r["name"], r["closest"]))
    if r["teleports"] == "1" and int(r["teleport_steps"]) < 8:
        problems.append("%s has a teleport %s steps from the start" % (r["name"], r["teleport_steps"]))
    if int(r["ghost_steps"]) < 8:
        problems.append("%s has a ghost %s steps from the start" % (r["name"], r["ghost_steps"]))
    if int(r["power"]) < 4 or "-1" in r["power_steps"].split(","):
        problems.append("%s: power pills %s, steps %s" % (r["name"], r["power"], r["power_steps"]))
if sum(r["mirrored"] == "no" for r in stock) < 10:
    problems.append("fewer than ten stock levels are not left-right mirrors")
# the ramp: each ten levels harder than the ten before, level 1 among the easiest and level 40
# among the hardest, and a few breathers (a level more than 5 points easier than the one before)
d = [float(r["difficulty"]) for r in stock]
tens = [sum(d[i:i + 10]) / 10 for i in range(0, 40, 10)]
if tens != sorted(tens) or len(set(tens)) < 4:
    problems.append("the mean difficulty of each ten levels does not climb: %s" % tens)
if d[39] < sorted(d)[-5] or d[0] > sorted(d)[4]:
    problems.append("level 1 is not among the easiest or level 40 not among the hardest")
drops = sum(1 for a, b in zip(d, d[1:]) if b < a - 5)
if not 2 <= drops <= 8:
    problems.append("%d breathers in the ramp" % drops)
# late levels: long corridors and far power pills
first, last = stock[:10], stock[30:]
def mean(rs, key, f=float):
    return sum(f(r[key]) for r in rs) / len(rs)
if mean(last, "corridor") <= mean(first, "corridor") * 1.5:
    problems.append("corridors of the last ten are not much longer than the first ten's")
far = lambda rs: sum(sum(map(int, r["power_steps"].split(","))) / int(r["power"]) for r in rs) / len(rs)
if far(last) <= far(first):
    problems.append("the power pills of the last ten are not further from the start")
print("\n".join(problems))
sys.exit(1 if problems else 0)
PY
echo "level tool: all checks passed"
