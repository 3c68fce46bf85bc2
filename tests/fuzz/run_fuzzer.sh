#!/bin/bash
# Runs one libFuzzer target over its whole seed corpus and then new inputs, up to the number on its
# line in runs.list or for 8 seconds, whichever comes first (on a slow or busy machine the seeds are
# still all run, and fewer new inputs are tried); fails on any crash, report or hang.
set -eu
bin=$1 dir=$2
name=$(basename "$bin")
seeds="$dir/corpus/${name#fuzz_}"
runs=$(awk -v n="${name#fuzz_}" '$1 == n { print $2 }' "$dir/runs.list")
[ -n "$runs" ] || { echo "no line for ${name#fuzz_} in runs.list"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -x "$bin" ] || { echo "missing fuzz target $bin"; exit 1; }
mkdir -p "$work/corpus"
# An input that takes longer than 10 s is reported as a finding (a hang) and fails the run.
args=(-runs="$runs" -max_total_time=8 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus")
[ -d "$seeds" ] && args+=("$seeds")
cd "$work"
# A run that does not end well within the test's time limit is a hang the target's own timer missed.
status=0
ALSOFT_DRIVERS=null timeout --signal=ABRT --kill-after=10 480 "$bin" "${args[@]}" || status=$?
if [ "$status" = 124 ] || [ "$status" = 137 ]; then
    echo "FAIL: the fuzz run did not end (a hang)"
    exit 1
fi
if [ "$status" != 0 ]; then
    for f in "$work"/crash-* "$work"/timeout-* "$work"/leak-* "$work"/oom-*; do
        [ -e "$f" ] && { echo "finding: $(basename "$f")"; od -c "$f" | head -n 20; }
    done
fi
exit "$status"
