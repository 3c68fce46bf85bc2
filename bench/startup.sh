#!/bin/bash
# How long the game takes from launch to its loading screen, on a first start in an empty folder
# holding only the pack. Three moments are timed from the launch, each as the median of several
# starts:
#   window   the game's window exists with its title "Vantor" (the loading screen is drawn right
#            after the first font has loaded);
#   loading  "Loading line graphics." is printed: every font is loaded and the loading screen has
#            been shown;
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

median()
{
    sort -n | awk '{ v[NR] = $1 } END { if (NR) printf "%.0f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

windows=() loadings=() levels=()
for ((i = 1; i <= runs; i++)); do
    work=$(mktemp -d)
    ln -s "$run_dir/Vantor.pak" "$work/Vantor.pak"
    log="$work/timed.txt"
    start=$EPOCHREALTIME
    ( cd "$work" && exec "$run_dir/vantor" ) 2>/dev/null \
        | while IFS= read -r line; do echo "$EPOCHREALTIME $line"; done >"$log" &
    window=""
    deadline=$(( ${start%.*} + 60 ))
    while [ "$(date +%s)" -lt "$deadline" ]; do
        if [ -z "$window" ] && xdotool search --name '^Vantor$' >/dev/null 2>&1; then
            window=$EPOCHREALTIME
        fi
        grep -q " Pak Levels found" "$log" 2>/dev/null && [ -n "$window" ] && break
        sleep 0.002
    done
    pkill -f "^$run_dir/vantor\$" 2>/dev/null
    wait
    at() { awk -v s="$start" -v t="$1" 'index($0, t) { printf "%.0f\n", ($1 - s) * 1000; exit }' "$log"; }
    loading=$(at " Loading line graphics.")
    level=$(at " Pak Levels found")
    rm -rf "$work"
    if [ -z "$window" ] || [ -z "$loading" ] || [ -z "$level" ]; then
        echo "startup: start $i did not reach the loading screen" >&2
        exit 1
    fi
    windows+=("$(awk -v s="$start" -v t="$window" 'BEGIN { printf "%.0f", (t - s) * 1000 }')")
    loadings+=("$loading")
    levels+=("$level")
    echo "start $i: window ${windows[-1]} ms, loading ${loading} ms, levels ${level} ms"
done
echo "median of $runs starts: window $(printf '%s\n' "${windows[@]}" | median) ms," \
    "loading screen shown by $(printf '%s\n' "${loadings[@]}" | median) ms," \
    "catalogue counting at $(printf '%s\n' "${levels[@]}" | median) ms"
