#!/usr/bin/env bash
# 200 runs of a program through the command interpreter against the same from the shell.
set -u
. "$BENCH_DIR/lib/common.sh"
calls=200
r=$(op_run exec $calls)
CHECK_FAILED=""
op_row "processes: $calls x Vyn.sys.exec(\"true\")" \
  "$(wall_ms bash -c "for i in \$(seq $calls); do sh -c true; done")" - \
  "baseline: $calls x sh -c true from bash" "$r"
