#!/usr/bin/env bash
# Type-checks, with the TypeScript compiler of package.json, the demo's scripts against
# docs/vyn.d.ts, then the declarations' own promises to script authors (tests/docs/typing), then
# every example of the API reference under "strict" (check-examples.js).
#   typecheck-demo.sh SOURCE_DIR NODE NODE_MODULES
set -euo pipefail
src=$1 node=${2:-} modules=${3:-}
tsc=$modules/typescript/bin/tsc
if [ -z "$node" ] || [ ! -x "$node" ] || [ ! -f "$tsc" ]; then
  echo "Node.js or the npm package typescript (npm ci) was not there when the build was configured: skipped"
  exit 77
fi
cd "$src"
"$node" "$tsc" --version
"$node" "$tsc" --noEmit --checkJs -p examples/demo/tsconfig.json
echo "the demo's scripts type-check"
"$node" "$tsc" -p tests/docs/typing/tsconfig.json
echo "the declarations type results and options as documented"
"$node" tests/docs/check-examples.js "$src" "$modules"
