#!/usr/bin/env bash
# 200 calls of Vyn.sys.exec("true") from script against 200 runs of `sh -c true` from a shell loop,
# in the same run. Prints both times and their ratio (ours / shell; at most 1.5 is the target).
#   bench/exec.sh [RUNS]   (default 200; the build in $VYN_BUILD_DIR or build/)
# Each side runs three times; the best run counts.
set -euo pipefail
cd "$(dirname "$0")/.."
vyn=${VYN_BUILD_DIR:-build}/bin/vyn
runs=${1:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen HOME=$work XDG_RUNTIME_DIR=$work

now_ms() { date +%s%3N; }

best_ours=""; best_shell=""
for run in 1 2 3; do
  start=$(now_ms)
  for ((i = 0; i < runs; i++)); do sh -c true; done
  t=$(( $(now_ms) - start ))
  [ -z "$best_shell" ] || [ "$t" -lt "$best_shell" ] && best_shell=$t
  ms=$("$vyn" bench/pages/exec.html -- "$runs" 2>&1 | awk '/^bench-exec/ {print $2}')
  [ -z "$best_ours" ] || [ "$ms" -lt "$best_ours" ] && best_ours=$ms
done

awk -v n="$runs" -v o="$best_ours" -v s="$best_shell" 'BEGIN {
  printf "%d exec calls from script: %d ms; %d sh -c true from a shell loop: %d ms; ratio %.2f\n", n, o, n, s, o / s
}'
