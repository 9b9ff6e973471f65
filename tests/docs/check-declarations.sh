#!/usr/bin/env bash
# Every slot, signal and property that `vyn --api-json` lists is declared in docs/vyn.d.ts.
#   check-declarations.sh VYN SOURCE_DIR
set -euo pipefail
vyn=$1 src=$2
if ! command -v node >/dev/null; then
  echo "node is not installed: skipped"
  exit 77
fi
node "$src/tests/docs/check-dts.js" "$vyn" "$src/docs/vyn.d.ts"
