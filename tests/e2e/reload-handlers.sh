#!/usr/bin/env bash
# A page that adds a menu and an action, connects a handler and allocates between reloads: after
# every one of 300 reloads exactly the current load's handler runs, never an earlier load's.
#   reload-handlers.sh VYN PAGES
set -u
vyn=$1 pages=$2
. "$(dirname "$0")/../lib/checks.sh"
scratch
reloads=300
timeout 120 "$vyn" "$pages/reload-handlers.html" -- "$reloads" 2>"$work/stderr"
check "the page ran to its last load" [ $? = 0 ]
grep "^handler of load" "$work/stderr" >"$work/ran"
expected=$(seq "$reloads" | sed 's/.*/handler of load & ran for Quit/')
check "each load's own handler ran once, and no other" [ "$(cat "$work/ran")" = "$expected" ]
finish
