#!/usr/bin/env bash
# vyn --dev --watch FOLDER on a copy of pages/watch-menu, on a virtual X display: after two reloads
# the menu bar holds one File menu, and a real Ctrl+Q reaches the newest load's handler. Skipped
# where Xvfb or xdotool is missing.
#   watch-menu.sh VYN PAGES
set -u
vyn=$1 pages=$2
command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
  { echo "watch-menu: Xvfb or xdotool is not installed; skipped"; exit 77; }
. "$(dirname "$0")/../lib/checks.sh"
scratch
fail() { echo "watch-menu: $*"; cat "$work/stderr" 2>/dev/null; exit 1; }
cp -r "$pages/watch-menu" "$work/app"

virtual_display || fail "Xvfb did not start"

QT_QPA_PLATFORM=xcb "$vyn" --dev --watch "$work/app" 2>"$work/stderr" &
vyn_pid=$!
end_at_exit $vyn_pid
loaded() { grep -q "watch menu: load $1\$" "$work/stderr"; }
eventually loaded 1 || fail "the first load did not come"
touch "$work/app/index.html"
eventually loaded 2 || fail "the first reload did not come"
touch "$work/app/index.html"
eventually loaded 3 || fail "the second reload did not come"

window=$(xdotool search --sync --name "^watch menu 3\$" | head -1)
[ -n "$window" ] || fail "no window titled watch menu 3"
xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+q
for _ in $(seq 200); do kill -0 $vyn_pid 2>/dev/null || break; sleep 0.05; done
if kill -0 $vyn_pid 2>/dev/null; then
  code="still running 10 s after Ctrl+Q"
else
  wait $vyn_pid
  code=$?
fi
check "Ctrl+Q reached the newest load's handler" grep -qF "watch menu: &Quit of load 3" "$work/stderr"
check "the run ended with that load's code" [ "$code" = 3 ]
check "no ambiguous shortcut" bash -c "! grep -q 'Ambiguous shortcut' '$work/stderr'"
finish
