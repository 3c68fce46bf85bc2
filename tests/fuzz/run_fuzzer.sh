#!/bin/bash
# Runs one libFuzzer target for a bounded time over its seed corpus; fails on any crash, report or
# hang.
set -eu
bin=$1 dir=$2 seconds=$3
name=$(basename "$bin")
seeds="$dir/corpus/${name#fuzz_}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -x "$bin" ] || { echo "missing fuzz target $bin"; exit 1; }
mkdir -p "$work/corpus"
# Every target reads one small file: an input that takes 10 s is a hang, and libFuzzer reports it
# as a finding (-timeout) with the input kept.
args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus")
[ -d "$seeds" ] && args+=("$seeds")
cd "$work"
# A run still going a minute after its time is a hang too, unless libFuzzer had already finished
# fuzzing ("Done N runs") and was only slow to wind down (disk writes of a busy machine).
set +e
ALSOFT_DRIVERS=null timeout --signal=INT --kill-after=30 $((seconds + 60)) "$bin" "${args[@]}" 2>&1 | tee "$work/log"
status=${PIPESTATUS[0]}
set -e
if [ "$status" = 124 ]; then
    if grep -qE '^Done [0-9]+ runs in' "$work/log"; then
        echo "stopped at the time limit after the runs were done"
        exit 0
    fi
    echo "FAILED: $name did not finish an input within $((seconds + 60)) s (a hang)"
    exit 1
fi
exit "$status"
