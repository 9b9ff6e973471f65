#!/usr/bin/env bash
# The script checker on fixtures (data/check/), run as `vyn check`: each case is a folder or file,
# the exit code and the exact output expected. Then vyn-pack, which checks before packing.
#   check.sh VYN VYN_PACK DATA_DIR DEMO_APP
set -u
vyn=$1 pack=$2 data=$3 demo=$4
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. "$(dirname "$0")/check-expect.sh"

expect "for (let t ...) beside a parameter t: the bug, its position and the rewrite" let-loop 1 \
"let-loop/app.js:1:25: error: SyntaxError: Cannot declare a let variable twice: 't'.
let-loop/app.js:1:25: note: engine bug: a \`for (let t ...)\` loop is refused where it stands directly in a function body or script that also has a parameter or var named \`t\`; rewrite: wrap the loop in a block of its own, \`{ for (let t ...) ... }\`, or rename the loop variable
vyn-check: 1 error, 0 warnings"

expect "one file checked alone" let-loop/app.js 1 \
"let-loop/app.js:1:25: error: SyntaxError: Cannot declare a let variable twice: 't'.
let-loop/app.js:1:25: note: engine bug: a \`for (let t ...)\` loop is refused where it stands directly in a function body or script that also has a parameter or var named \`t\`; rewrite: wrap the loop in a block of its own, \`{ for (let t ...) ... }\`, or rename the loop variable
vyn-check: 1 error, 0 warnings"

expect "an arrow function as the middle operand of ?:" arrow-ternary 1 \
"arrow-ternary/app.js:3:29: error: SyntaxError: Unexpected token ':'. Expected a ';', ']', '}', ')', ',', line terminator or EOF following a arrow function statement.
arrow-ternary/app.js:3:29: note: engine bug: an arrow function with an expression body is refused as the middle operand of \`?:\`; rewrite: put it in parentheses, \`c ? (x => x) : y\`, or give it a block body, \`c ? x => { return x; } : y\`
vyn-check: 1 error, 0 warnings"

# Module scripts are warned about; the module file they name is not compiled as a classic
# script; an import in a classic inline script is an error at its place in the document.
expect "module scripts, module syntax, nomodule" modules 1 \
"modules/helper.js:1:1: warning: module syntax (import/export): this engine runs no modules; bundle the application to one classic script (docs/web-platform.md)
modules/index.html:4:3: warning: <script type=\"module\"> is skipped: this engine runs no modules; bundle the application to one classic script (docs/web-platform.md)
modules/index.html:5:3: warning: <script type=\"module\"> is skipped: this engine runs no modules; bundle the application to one classic script (docs/web-platform.md)
modules/index.html:9:5: error: SyntaxError: Unexpected keyword 'import'
modules/index.html:9:5: note: module syntax (import/export): this engine runs no modules; bundle the application to one classic script (docs/web-platform.md)
vyn-check: 1 error, 3 warnings"

expect "RegExp flags the engine lacks are warnings, in literals and constant in RegExp calls; divisions are not literals" flags 0 \
"flags/app.js:2:12: warning: RegExp flag \`s\` not supported by this engine: the expression throws a SyntaxError when it is evaluated
flags/app.js:3:14: warning: RegExp flag \`y\` not supported by this engine: the expression throws a SyntaxError when it is evaluated
flags/app.js:4:40: warning: RegExp flag \`u\` not supported by this engine: the call throws a SyntaxError
flags/app.js:4:69: warning: RegExp flag \`s\` not supported by this engine: the call throws a SyntaxError (with polyfills: true the polyfill bundle's RegExp takes \`s\` and \`y\`)
vyn-check: 0 errors, 4 warnings"

expect "a clean application prints nothing" clean 0 ""
expect "the demo application is clean" "$demo" 0 ""
expect "a missing folder" no-such-app 2 "vyn-check: no such file or folder: no-such-app"

# report NAME CONDITION...
report() {
    local name=$1; shift
    if "$@"; then echo "ok - $name"; else echo "FAIL - $name"; failures=$((failures + 1)); fi
}
"$pack" "$data/let-loop" -o "$work/refused.vynb" >"$work/out" 2>"$work/err"
code=$?
report "vyn-pack refuses a folder whose scripts do not compile" \
    [ "$code" -ne 0 ] && [ ! -e "$work/refused.vynb" ] && grep -q "let-loop/app.js:1:25: error" "$work/out" \
    && grep -q "do not compile in the engine (see above); pack anyway with --no-check" "$work/err"
"$pack" --no-check "$data/let-loop" -o "$work/unchecked.vynb" >/dev/null 2>&1
report "vyn-pack --no-check packs it" [ -s "$work/unchecked.vynb" ]
"$pack" "$data/flags" -o "$work/warned.vynb" >/dev/null 2>&1
report "warnings do not stop packing" [ -s "$work/warned.vynb" ]
cp "$pack" "$work/vyn-pack"
"$work/vyn-pack" "$data/clean" -o "$work/alone.vynb" >/dev/null 2>"$work/err"
report "without a checker beside it vyn-pack says so in one line naming --no-check" \
    [ ! -e "$work/alone.vynb" ] && [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q -- "--no-check" "$work/err"

# A bundle is read with the build's key set; findings name its files by their qrc: URLs.
"$pack" --no-check "$data/modules" -o "$work/modules.vynb" >/dev/null 2>&1
expect "a bundle" "$work/modules.vynb" 1 \
"qrc:/helper.js:1:1: warning: module syntax (import/export): this engine runs no modules; bundle the application to one classic script (docs/web-platform.md)
qrc:/index.html:4:3: warning: <script type=\"module\"> is skipped: this engine runs no modules; bundle the application to one classic script (docs/web-platform.md)
qrc:/index.html:5:3: warning: <script type=\"module\"> is skipped: this engine runs no modules; bundle the application to one classic script (docs/web-platform.md)
qrc:/index.html:9:5: error: SyntaxError: Unexpected keyword 'import'
qrc:/index.html:9:5: note: module syntax (import/export): this engine runs no modules; bundle the application to one classic script (docs/web-platform.md)
vyn-check: 1 error, 3 warnings"
"$pack" keygen "$work/other-keys" >/dev/null 2>&1
output=$("$vyn" check --keys "$work/other-keys" "$work/modules.vynb" 2>&1)
report "a bundle of another key set is refused with the reason" \
    [ $? -eq 2 ] && [[ $output == *"does not decrypt with the key set in $work/other-keys"* ]]

[ "$failures" -eq 0 ] && echo "all checks passed" || echo "$failures check(s) failed"
exit "$failures"
