# Helpers for the fatal-path tests: packs with members removed or damaged, and the check of how a
# run ended (its last line, the error box, the exit status, the high-score files). Source after
# lib.sh, game_lib.sh and menu_lib.sh.

# Writes into FILE a copy of the built pack changed by each EDIT that follows:
#   -MEMBER       MEMBER removed
#   -PATTERN      every member matching PATTERN (zip wildcards: Graphics/Lines/*) removed
#   cut:MEMBER    MEMBER cut off in the middle (a picture whose pixel data ends early)
#   junk:MEMBER   MEMBER replaced by a few bytes of text
#   ver9:MEMBER   MEMBER (a level file) marked as file version 9
#   as:NEW=MEMBER a member NEW added, holding the bytes of MEMBER
fatal_pack()
{
    local file=$1
    shift
    local edit gone=() changes=()
    for edit in "$@"; do
        case $edit in
        -*) gone+=("${edit#-}") ;;
        as:*) changes+=("$edit") ;;
        *:*) gone+=("${edit#*:}"); changes+=("$edit") ;;
        *) vantor_fail "unknown pack change $edit" ;;
        esac
    done
    cp "$VANTOR_RUN_DIR/Vantor.pak" "$file" || vantor_fail "cannot copy the pack"
    if [ ${#gone[@]} -gt 0 ]; then
        zip -q -d "$file" "${gone[@]}" || vantor_fail "cannot remove ${gone[*]} from the pack copy"
    fi
    [ ${#changes[@]} -eq 0 ] && return 0
    python3 - "$VANTOR_RUN_DIR/Vantor.pak" "$file" "${changes[@]}" <<'PY' || vantor_fail "cannot change the pack: $*"
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as source, zipfile.ZipFile(sys.argv[2], "a") as out:
    for edit in sys.argv[3:]:
        how, name = edit.split(":", 1)
        if how == "as":
            new, name = name.split("=", 1)
            info = zipfile.ZipInfo(new, source.getinfo(name).date_time)
            info.compress_type = zipfile.ZIP_DEFLATED
            out.writestr(info, source.read(name))
            continue
        data = source.read(name)
        if how == "cut":
            data = data[:len(data) // 2]
        elif how == "junk":
            data = b"not what the game expects\n"
        elif how == "ver9":
            data = data[:5] + b"\x09" + data[6:]
        else:
            sys.exit("unknown change " + how)
        out.writestr(source.getinfo(name), data)
PY
}

# After a fatal problem: dismisses the error box unless LINE is a console report (one that starts
# with a source name such as vnt_main; a box names a function), waits for the end with exit status STATUS, and checks that LINE
# (source lines masked as LINE) is the last line the game printed and that the three high-score
# files are there as tables of defaults (HI "yes") or not there at all (HI "no").
fatal_expect_end()
{
    local line=$1 status=$2 hi=$3
    fatal_wait_box_or_end
    # The software renderer of a heavily loaded test machine now and then refuses a new display;
    # that is the machine's doing, so such a start is tried once more.
    if [ "${GAME_RESTARTABLE:-0}" = 1 ] && grep -q "Create display failed." "$WORK/stdout.txt"; then
        echo "note: the X server refused the display; starting the game once more" >&2
        vantor_dismiss_error
        vantor_wait_exit 1
        vantor_start
        GAME_RESTARTABLE=0
        fatal_wait_box_or_end
    fi
    case $line in
    vnt_*\(*) ;;
    *) vantor_dismiss_error ;;
    esac
    vantor_wait_exit "$status"
    fatal_check_result "$line" "$hi"
}

# Checks that LINE is the last line of the ended game's output and that the high-score files are
# tables of defaults (HI "yes") or not there (HI "no").
fatal_check_result()
{
    local line=$1 hi=$2
    local last
    last=$(vantor_masked_output | tail -n 1)
    [ "$last" = "$line" ] || vantor_fail "last line: \"$last\", expected \"$line\""
    local d
    for d in 0 1 2; do
        if [ "$hi" = yes ]; then
            fatal_expect_default_table "$WORK/Vantor.hi$d"
        elif [ -e "$WORK/Vantor.hi$d" ]; then
            vantor_fail "Vantor.hi$d was written, though the tables were never read"
        fi
    done
}

# Waits until an error box of the game is open or the game has ended.
fatal_wait_box_or_end()
{
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while [ $SECONDS -lt $deadline ] && vantor_running; do
        [ -n "$(xdotool search --all --onlyvisible --pid "$GAME_PID" --name '^Error$' 2>/dev/null)" ] && return 0
        sleep 0.1
    done
}

# Starts the game in a fresh working folder whose pack is changed by the EDITs (see fatal_pack).
# The game opens a window: a full-screen window (a first start's mode) waits a second at every
# start for the window manager that the test's X server does not have.
fatal_start()
{
    vantor_cleanup
    WORK=""
    vantor_workdir none
    fatal_pack "$WORK/Vantor.pak" "$@"
    printf '[settings]\nfullscreen=0\n' >"$WORK/Vantor.ini"
    vantor_start
}

# Runs a table of cases, each "EDITS|LINE": the game starts on a pack changed by the EDITS (see
# fatal_pack), the function STEPS (or nothing, for "-") takes it to the problem, and it must end
# with LINE as its last line and status 1, the tables written or not as TABLES (yes or no) says.
# FATAL_ONLY=TEXT runs only the cases that mention TEXT; LABEL goes before each case's name.
fatal_run_cases()
{
    local steps=$1 tables=$2 label=$3 c changes line
    shift 3
    for c in "$@"; do
        [ -n "${FATAL_ONLY:-}" ] && [[ $c != *"$FATAL_ONLY"* ]] && continue
        IFS='|' read -r changes line <<<"$c"
        echo "-- $label$changes"
        # shellcheck disable=SC2086
        fatal_start $changes
        [ "$steps" = - ] || "$steps"
        fatal_expect_end "$line" 1 "$tables"
    done
}

# From the start to the end of a game whose loading screen, intro or main menu fails: shift is
# pressed through every wait.
fatal_to_the_end()
{
    vantor_wait_window
    game_wait_prefix "Bonus levels found: "
    fatal_press_until_end
}

# Presses a key that every wait of the loading screen and the intro takes and the main menu
# ignores (shift), until an error box opens or the game ends.
fatal_press_until_end()
{
    local deadline=$((SECONDS + E2E_TIMEOUT))
    while [ $SECONDS -lt $deadline ] && vantor_running; do
        [ -n "$(xdotool search --all --onlyvisible --pid "$GAME_PID" --name '^Error$' 2>/dev/null)" ] && return 0
        timeout 10 xdotool windowfocus --sync "$WIN" key shift 2>/dev/null
        sleep 0.15
    done
}

# From the start of the game to a one-player game, the first level being loaded. Return ends the
# waits of the loading screen and the intro, then chooses Play (the main menu's first button) and
# one player (the first of the player count); a Return that comes while the level is set up is
# dropped before the level banner waits.
fatal_menu_to_game()
{
    game_press_until Return "Loading level001.vnt..."
}

# Checks that FILE is a high-score table of five default entries, like menu_expect_default_table,
# with the expected bytes made once per test.
FATAL_DEFAULT_TABLE=""
fatal_expect_default_table()
{
    local file=$1
    if [ -z "$FATAL_DEFAULT_TABLE" ]; then
        FATAL_DEFAULT_TABLE=$(mktemp "${TMPDIR:-/tmp}/vantor-default-hi.XXXXXX")
        local entry="empty:0:0:JAN 20, 1965"
        menu_hiscore_file "$FATAL_DEFAULT_TABLE" "$entry" "$entry" "$entry" "$entry" "$entry"
        trap 'rm -f "$FATAL_DEFAULT_TABLE"; vantor_cleanup' EXIT
    fi
    cmp -s "$FATAL_DEFAULT_TABLE" "$file" ||
        vantor_fail "$file is not a table of defaults ($(stat -c %s "$file" 2>/dev/null) bytes)"
}
