#!/bin/bash
# How long the game takes from launch to its loading screen, on a first start in an empty folder
# holding only the pack. Four moments are timed from the launch, each as the median of several
# starts:
#   window   the game's window exists with its title "Vantor";
#   loading  the loading screen shows: "Loading..." appears in the middle of the window (read back
#            from the X server by bench/loading_probe.c);
#   lines    "Loading line graphics." is printed: every font is loaded;
#   levels   "Pak Levels found" is printed: the level catalogue is counting, on the loading screen.
# Usage (after the build):
#   bash bench/startup.sh [starts]            # default 5 starts, game and pack from build/run
# VANTOR_RUN_DIR names another folder with vantor and Vantor.pak. An Xvfb is started when DISPLAY
# is unset.
set -u

runs=${1:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
run_dir=${VANTOR_RUN_DIR:-$root/build/run}
[ -x "$run_dir/vantor" ] && [ -f "$run_dir/Vantor.pak" ] || { echo "startup: build the game first (no $run_dir/vantor or Vantor.pak)" >&2; exit 1; }
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"
fi
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
probe_dir=$(mktemp -d)
trap 'rm -rf "$probe_dir"' EXIT
cc -O2 -o "$probe_dir/loading_probe" "$root/bench/loading_probe.c" -lX11 || { echo "startup: cannot build the probe (libx11-dev)" >&2; exit 1; }

median()
{
    sort -n | awk '{ v[NR] = $1 } END { if (NR) printf "%.0f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

windows=() loadings=() lines=() levels=()
for ((i = 1; i <= runs; i++)); do
    work=$(mktemp -d)
    ln -s "$run_dir/Vantor.pak" "$work/Vantor.pak"
    log="$work/timed.txt"
    start_ns=$(date +%s%N)
    start=$EPOCHREALTIME
    ( cd "$work" && exec "$run_dir/vantor" ) 2>/dev/null \
        | while IFS= read -r line; do echo "$EPOCHREALTIME $line"; done >"$log" &
    seen=$("$probe_dir/loading_probe" "$start_ns")
    for ((t = 0; t < 600; t++)); do
        grep -q " Pak Levels found" "$log" 2>/dev/null && break
        sleep 0.1
    done
    pkill -f "^$run_dir/vantor\$" 2>/dev/null
    wait
    at() { awk -v s="$start" -v t="$1" 'index($0, t) { printf "%.0f\n", ($1 - s) * 1000; exit }' "$log"; }
    line=$(at " Loading line graphics.")
    level=$(at " Pak Levels found")
    rm -rf "$work"
    if [ -z "$seen" ] || [ -z "$line" ] || [ -z "$level" ]; then
        echo "startup: start $i did not reach the loading screen" >&2
        exit 1
    fi
    windows+=("${seen% *}")
    loadings+=("${seen#* }")
    lines+=("$line")
    levels+=("$level")
    echo "start $i: window ${windows[-1]} ms, loading screen ${loadings[-1]} ms, fonts loaded ${line} ms, levels counted ${level} ms"
done
echo "median of $runs starts: window $(printf '%s\n' "${windows[@]}" | median) ms," \
    "loading screen $(printf '%s\n' "${loadings[@]}" | median) ms," \
    "fonts loaded $(printf '%s\n' "${lines[@]}" | median) ms," \
    "catalogue counting $(printf '%s\n' "${levels[@]}" | median) ms"
