#!/usr/bin/env bash
# A page that reloads while calls of the promise forms run: no callback of a load runs once the
# next has begun, the programs of earlier loads are ended, and the application exits normally.
#   promise-reload.sh VYN PAGES
set -u
vyn=$1 pages=$2
. "$(dirname "$0")/../lib/checks.sh"
scratch
head -c $((64 << 20)) /dev/urandom >"$work/big.bin"
mkdir "$work/names"
(cd "$work/names" && seq -f 'name-%05g' 20000 | xargs touch)
timeout 100 "$vyn" "$pages/promise-reload.html" -- "$work" 5 2>"$work/stderr"
code=$?
cat "$work/stderr"
check "the application exits normally after the last load" [ "$code" = 0 ]
check "each earlier load's program was ended" [ "$(grep -c "^ok - the program of load" "$work/stderr")" = 5 ]
# The lines of callbacks that ran after the next load had begun.
late=$(awk '/^load [0-9]+ began$/ { current = $2 }
            /^callback of load/ { if ($4 + 0 < current) print }' "$work/stderr")
check "no callback of a load ran after the next had begun" [ -z "$late" ]
finish
