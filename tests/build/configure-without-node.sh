#!/usr/bin/env bash
# With a polyfill bundle built elsewhere the project configures without Node.js and the npm
# packages, leaving out what needs them; and the description of the script interface makes its own
# folder, which not every build tool makes.
#   configure-without-node.sh SOURCE_DIR POLYFILL_BUNDLE KEY_DIR API_DESCRIPTION_TOOL
set -u
source=$1 bundle=$2 keys=$3 describe=$4
. "$(dirname "$0")/../lib/checks.sh"
scratch
cmake -S "$source" -B "$work/build" -DVYN_PREBUILT_POLYFILLS="$bundle" -DVYN_KEY_DIR="$keys" \
    -DVYN_NODE_EXECUTABLE="$work/no-node" -DVYN_NODE_MODULES="$work/no-modules" \
    -DVYN_BUILD_BENCHMARKS=OFF >"$work/configure.log" 2>&1
code=$?
check "the project configures with a prebuilt polyfill bundle and no Node.js" [ "$code" -eq 0 ]
[ "$code" -eq 0 ] || tail -20 "$work/configure.log" | sed 's/^/  /'
disabled() { sed -n '/features have been disabled/,$p' "$work/configure.log" | grep -q "^ \* $1"; }
check "the summary names the prebuilt bundle" grep -q "Polyfill bundle, prebuilt: $bundle" "$work/configure.log"
check "and leaves out the modern example, which needs Node.js" disabled "Modern example"
check "no test that needs Node.js is registered" \
    sh -c "! grep -q 'e2e.build-route\|route.engine-syntax' '$work/build/tests/e2e/CTestTestfile.cmake'"

"$describe" "$work/new/folder/api.json"
check "the interface description makes the folders of its output" [ -s "$work/new/folder/api.json" ]
finish
