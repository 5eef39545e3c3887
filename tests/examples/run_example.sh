#!/usr/bin/env bash
# Runs one example host for a number of frames from an empty working
# directory of its own (the library finds its data beside itself), and
# checks its exit status and that its output has the expected line.
# usage: run_example.sh PROGRAM FRAMES EXPECTED_REGEX
set -euo pipefail
program=$1 frames=$2 expected=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
output=$(MORVO_CONFIG_DIALOG=0 "$program" "$frames" 2>&1) || status=$?
printf '%s\n' "$output"
[ $status -eq 0 ] || { echo "FAIL: $(basename "$program") exited $status"; exit 1; }
grep -Eq -- "$expected" <<<"$output" || { echo "FAIL: no line matching '$expected'"; exit 1; }
