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
args=(-max_total_time="$seconds" -rss_limit_mb=2048 -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus")
[ -d "$seeds" ] && args+=("$seeds")
cd "$work"
ALSOFT_DRIVERS=null "$bin" "${args[@]}"
