#!/usr/bin/env bash
# 200 calls of Vyn.sys.exec("true") from script against 200 runs of `sh -c true` from a shell loop,
# in the same run. Prints both times and their ratio (ours / shell; at most 1.5 is the target).
#   bench/exec.sh [RUNS]   (default 200; the build in $VYN_BUILD_DIR or build/)
# Each side runs three times; the best run counts.
source "$(dirname "$0")/lib.sh"
runs=${1:-200}

best_ours=""; best_shell=""
for run in 1 2 3; do
  start=$(now_ms)
  for ((i = 0; i < runs; i++)); do sh -c true; done
  t=$(( $(now_ms) - start ))
  keep_least best_shell "$t"
  ms=$("$vyn" bench/pages/exec.html -- "$runs" 2>&1 | awk '/^bench-exec/ {print $2}')
  keep_least best_ours "$ms"
done

awk -v n="$runs" -v o="$best_ours" -v s="$best_shell" 'BEGIN {
  printf "%d exec calls from script: %d ms; %d sh -c true from a shell loop: %d ms; ratio %.2f\n", n, o, n, s, o / s
}'
