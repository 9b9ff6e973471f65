#!/usr/bin/env bash
# Every slot, signal and property that `vyn --api-json` lists is declared in docs/vyn.d.ts and in
# the member tables of docs/api.md, and neither names a member that it does not list.
#   check-declarations.sh VYN SOURCE_DIR NODE
set -euo pipefail
vyn=$1 src=$2 node=${3:-}
if [ -z "$node" ] || [ ! -x "$node" ]; then
  echo "Node.js was not found when the build was configured: skipped"
  exit 77
fi
status=0
"$node" "$src/tests/docs/check-dts.js" "$vyn" "$src/docs/vyn.d.ts" || status=1
"$node" "$src/tests/docs/check-reference.js" "$vyn" "$src/docs/api.md" || status=1
exit $status
