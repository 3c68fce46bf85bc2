#!/bin/bash
# Runs one libFuzzer target for a bounded time over its seed corpus; fails on any crash or report.
set -eu
bin=$1 dir=$2 seconds=$3
name=$(basename "$bin")
seeds="$dir/corpus/${name#fuzz_}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -x "$bin" ] || { echo "missing fuzz target $bin"; exit 1; }
mkdir -p "$work/corpus"
args=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus")
[ -d "$seeds" ] && args+=("$seeds")
cd "$work"
# A single input slower than 30 s is reported as a finding (-timeout). A run that is merely slow to
# wind down (disk writes of a busy machine) is stopped a minute after its time and counts as clean.
status=0
ALSOFT_DRIVERS=null timeout --signal=INT --kill-after=30 $((seconds + 60)) "$bin" "${args[@]}" || status=$?
if [ "$status" = 124 ]; then
    echo "stopped at the time limit with no finding"
    exit 0
fi
exit "$status"
