#!/usr/bin/env bash
# 200 runs of a program through the command interpreter against the same from the shell.
set -u
. "$BENCH_DIR/lib/common.sh"
calls=200
runs=3
results=()
for _ in $(seq $runs); do results+=("$(op_run exec $calls)"); done
CHECK_FAILED=""
op_row "processes: $calls x Vyn.sys.exec(\"true\")" \
  "$(median_ms $runs bash -c "for i in \$(seq $calls); do sh -c true; done")" "ratio<=1.5" \
  "median of $runs; baseline: $calls x sh -c true from a bash loop" "${results[@]}"
