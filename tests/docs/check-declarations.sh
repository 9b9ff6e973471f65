#!/usr/bin/env bash
# Every slot, signal and property that `vyn --api-json` lists is declared in docs/vyn.d.ts.
#   check-declarations.sh VYN SOURCE_DIR NODE
set -euo pipefail
vyn=$1 src=$2 node=${3:-}
if [ -z "$node" ] || [ ! -x "$node" ]; then
  echo "Node.js was not found when the build was configured: skipped"
  exit 77
fi
"$node" "$src/tests/docs/check-dts.js" "$vyn" "$src/docs/vyn.d.ts"
