#!/usr/bin/env bash
# A short fuzzing run: FUZZER CORPUS. New inputs go to a scratch folder, the seeds stay as they are.
set -euo pipefail
fuzzer=$1 corpus=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$fuzzer" -runs=20000 -max_total_time=10 -max_len=4096 -timeout=10 "$scratch" "$corpus"
