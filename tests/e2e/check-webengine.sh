#!/usr/bin/env bash
# The script checker of the WebEngine build on fixtures (data/check/), run as `vyn check`: it
# compiles in Chromium's engine, so what QtWebKit refuses compiles, module scripts and the files
# only they load are compiled as modules, and what it lacks of newer syntax is named at its place.
# Then vyn-pack, which checks before packing.
#   check-webengine.sh VYN VYN_PACK DATA_DIR DEMO_APP
set -u
vyn=$1 pack=$2 data=$3 demo=$4
. "$(dirname "$0")/../lib/checks.sh"
scratch
. "$(dirname "$0")/check-expect.sh"

# QtWebKit's parser bugs and its missing RegExp flags are not this engine's.
for fixture in let-loop arrow-ternary flags clean "$demo"; do
    expect "compiles on this engine: $(basename "$fixture")" "$fixture" 0 ""
done

# Module scripts run here: no warnings; what they load is a module; an import in a classic
# script is still an error, with the remedy of this engine.
expect "module scripts, module syntax in a classic script" modules 1 \
"modules/index.html:9:5: error: SyntaxError: Cannot use import statement outside a module
modules/index.html:9:5: note: module syntax (import/export) in a classic script: load it with <script type=\"module\">, or bundle the application to one classic script
vyn-check: 1 error, 0 warnings"

# Current syntax compiles; a module file with syntax after the engine's, an inline module script,
# a module that only module scripts load (where await needs an async function) and a RegExp flag
# the engine lacks, in a literal and in a call, are named at their places; neither the remote
# module script nor the data: module that loop.mjs imports is loaded.
expect "syntax of Chromium 102 and what came after it" current 1 \
"current/data.mjs:2:32: error: SyntaxError: Unexpected token 'with'
current/index.html:7:33: error: SyntaxError: missing ) after argument list
current/index.html:13:23: error: SyntaxError: Invalid regular expression flags
current/main.js:3:39: error: SyntaxError: Unexpected reserved word
current/newer.js:2:44: warning: RegExp flag \`v\` not supported by this engine: the call throws a SyntaxError
vyn-check: 4 errors, 1 warning"

run_tool "$pack" "$data/current" -o "$work/refused.vynb"
check "vyn-pack refuses a folder whose modules do not compile" \
    [ "$code" -ne 0 ] && [ ! -e "$work/refused.vynb" ] && grep -q "current/data.mjs:2:32: error" "$work/out"
"$pack" --no-check "$data/modules" -o "$work/modules.vynb" >/dev/null 2>&1
expect "a bundle, its modules compiled as such" "$work/modules.vynb" 1 \
"qrc:/index.html:9:5: error: SyntaxError: Cannot use import statement outside a module
qrc:/index.html:9:5: note: module syntax (import/export) in a classic script: load it with <script type=\"module\">, or bundle the application to one classic script
vyn-check: 1 error, 0 warnings"
finish
