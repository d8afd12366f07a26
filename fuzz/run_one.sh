#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time on a copy of its seed corpus: run_one.sh BINARY SECONDS CORPUS
set -euo pipefail
bin="$1" seconds="$2" corpus="$3"
work=$(mktemp -d)
trap 'rm -rf "$work" "$work.log"' EXIT
[ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
echo "fuzzing $(basename "$bin") for ${seconds}s"
"$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "$work" >"$work.log" 2>&1 || { tail -50 "$work.log"; exit 1; }
