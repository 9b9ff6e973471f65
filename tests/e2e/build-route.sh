#!/usr/bin/env bash
# The build route of docs/web-platform.md on current syntax (data/route): esbuild with the
# documented flags, then tools/route/engine-syntax.js; the real host runs the result with the
# polyfill bundle, as the route recommends, and its page
# checks each construct. esbuild's output alone meets the engine's parser bugs, which is what the
# second step is for.
#   build-route.sh VYN ESBUILD NODE NODE_MODULES SOURCE_DIR
set -u
vyn=$1 esbuild=$2 node=$3 modules=$4 source=$5
. "$(dirname "$0")/../lib/checks.sh"
scratch
data=$source/tests/e2e/data/route
cp -r "$data/app" "$work/app"

# The command of docs/web-platform.md.
"$esbuild" "$data/src/main.jsx" --bundle --format=iife --target=es2015 \
    --supported:regexp-dot-all-flag=false --supported:regexp-sticky-and-unicode-flags=false \
    --jsx-factory=h --minify --outfile="$work/app/app.js" --log-level=warning
check "esbuild compiles the fixture" [ -s "$work/app/app.js" ]
"$vyn" --set polyfills=true "$work/app" >"$work/alone.log" 2>&1
code=$?
check "esbuild's output alone is refused by the engine" \
    [ "$code" -ne 0 ] && grep -q "FAIL - SyntaxError" "$work/alone.log"

NODE_PATH=$modules "$node" "$source/tools/route/engine-syntax.js" "$work/app/app.js"
check "engine-syntax.js rewrites it" [ $? -eq 0 ]
"$vyn" --set polyfills=true "$work/app" >"$work/route.log" 2>&1
code=$?
grep -E "^(ok|FAIL) - " "$work/route.log" | sed 's/^/  /'
check "the engine runs every construct" [ "$code" -eq 0 ] && ! grep -q "FAIL" "$work/route.log"
check "all twelve checks ran" [ "$(grep -c "^ok - " "$work/route.log")" -eq 12 ]
finish
