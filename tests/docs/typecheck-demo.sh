#!/usr/bin/env bash
# Type-checks the demo's scripts against docs/vyn.d.ts with the TypeScript compiler from npm
# (package.json), installing it first when it is missing; then the declarations' own promises to
# script authors (tests/docs/typing).
#   typecheck-demo.sh SOURCE_DIR
set -euo pipefail
cd "$1"
if ! command -v npm >/dev/null; then
  echo "npm is not installed: skipped"
  exit 77
fi
[ -x node_modules/.bin/tsc ] || npm ci --no-audit --no-fund
node_modules/.bin/tsc --version
node_modules/.bin/tsc --noEmit --checkJs -p examples/demo/tsconfig.json
echo "the demo's scripts type-check"
node_modules/.bin/tsc -p tests/docs/typing/tsconfig.json
echo "the declarations type results as documented"
