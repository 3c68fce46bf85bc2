# Helpers for the fault tests: a working folder the game cannot write to, saved games made as
# bytes, and a snapshot of the folder's files. Source after lib.sh, game_lib.sh and menu_lib.sh.
#
# Root ignores file permissions, so as root the game runs as the user nobody in a folder that
# belongs to root; as anyone else the folder is simply made read-only.

FAULT_XAUTH=""
FAULT_COPY=""
FAULT_GAME=$VANTOR_RUN_DIR/vantor

fault_cleanup()
{
    # a read-only folder cannot be emptied by its owner until it is writable again
    [ -n "$WORK" ] && [ -d "$WORK" ] && chmod -R u+w "$WORK" 2>/dev/null
    [ -n "$FAULT_XAUTH" ] && rm -f "$FAULT_XAUTH"
    [ -n "$FAULT_COPY" ] && rm -rf "$FAULT_COPY"
    vantor_cleanup
}
trap fault_cleanup EXIT

fault_as_root()
{
    [ "$(id -u)" = 0 ]
}

# Makes PATH (a folder) and everything in it readable but not writable for the game.
fault_read_only()
{
    local path=$1
    if fault_as_root; then
        chown -R root:root "$path"
        chmod -R u+rwX,go+rX,go-w "$path"
    else
        chmod -R a-w,u+rX "$path"
    fi
}

# Makes the folder PATH writable for the game again.
fault_writable()
{
    local path=$1
    if fault_as_root; then
        chown nobody "$path"
        chmod 755 "$path"
    else
        chmod u+w "$path"
    fi
}

# The build tree may lie where the user nobody cannot go (under /root, say): give that user a copy
# of the game and its pack in a folder of its own, and point $WORK's pack link at the copy.
fault_game_copy()
{
    if [ -z "$FAULT_COPY" ]; then
        FAULT_COPY=$(mktemp -d "${TMPDIR:-/tmp}/vantor-game.XXXXXX") || vantor_fail "cannot make a folder for the game"
        cp "$VANTOR_RUN_DIR/vantor" "$VANTOR_RUN_DIR/Vantor.pak" "$FAULT_COPY/" || vantor_fail "cannot copy the game"
        chmod 755 "$FAULT_COPY"
        chmod 644 "$FAULT_COPY/Vantor.pak"
        FAULT_GAME=$FAULT_COPY/vantor
    fi
    if [ -L "$WORK/Vantor.pak" ] && [ "$(readlink -f "$WORK/Vantor.pak")" = "$(readlink -f "$VANTOR_RUN_DIR/Vantor.pak")" ]; then
        ln -sfn "$FAULT_COPY/Vantor.pak" "$WORK/Vantor.pak"
    fi
}

# Starts the game in $WORK like vantor_start, as the user nobody when the test runs as root.
fault_start()
{
    vantor_display
    vantor_tools
    [ -n "$WORK" ] || vantor_workdir
    local run_as=()
    if fault_as_root; then
        run_as=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
        # an X server started with an authority file (xvfb-run) lets in only those who can read it
        if [ -n "${XAUTHORITY:-}" ] && [ -f "$XAUTHORITY" ]; then
            FAULT_XAUTH=$(mktemp "${TMPDIR:-/tmp}/vantor-xauth.XXXXXX")
            cp "$XAUTHORITY" "$FAULT_XAUTH" && chmod 644 "$FAULT_XAUTH" || vantor_fail "cannot share the X authority"
            run_as=(env XAUTHORITY="$FAULT_XAUTH" "${run_as[@]}")
        fi
        fault_game_copy
        setpriv --reuid=65534 --regid=65534 --clear-groups -- test -r "$WORK/Vantor.pak" ||
            vantor_fail "the user nobody cannot read the pack"
    fi
    (cd "$WORK" && exec "${run_as[@]}" "$FAULT_GAME" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt") &
    vantor_adopt_game $!
}

# Prints "name size checksum" of every file in $WORK but the game's output, sorted.
fault_snapshot()
{
    (cd "$WORK" && find . -path ./shots -prune -o -type f ! -name stdout.txt ! -name stderr.txt -print0 |
        sort -z | xargs -0 -r sha1sum) || vantor_fail "cannot list $WORK"
}

# Fails when an error box of the game is open.
fault_no_error_box()
{
    local box
    box=$(xdotool search --all --onlyvisible --pid "$GAME_PID" --name '^Error$' 2>/dev/null | head -n 1)
    [ -z "$box" ] || vantor_fail "an error box is open: $1"
}

# Writes a saved game FILE of the first format (1204 bytes) of a player with LIVES lives on LEVEL
# with ENERGY energy, whose maze has a pill on every cell of row 1 and nothing else (a maze of no
# level, which the game refuses once the fields pass).
fault_savegame()
{
    local file=$1 lives=$2 level=$3 energy=$4
    python3 - "$file" "$lives" "$level" "$energy" <<'PY' || vantor_fail "cannot write $1"
import struct, sys
lives, level, energy = map(int, sys.argv[2:5])
out = struct.pack("<iiiiIi", lives, lives, level, level, 1000, 0) + b"\x01" + struct.pack("<i", energy)
cells = b""
for y in range(17):
    for x in range(23):
        cells += bytes((1, 1, 0)) if y == 1 else bytes((0, 0, 0))
out += cells + struct.pack("<H", 23)
assert len(out) == 1204
open(sys.argv[1], "wb").write(out)
PY
}
