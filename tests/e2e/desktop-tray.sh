#!/usr/bin/env bash
# The tray on a virtual X display with a tray host (Xvfb and trayer); skipped where either is
# missing. Elsewhere, as offscreen, the runtime answers that there is no tray (desktop-notify.sh).
#   desktop-tray.sh VYN PAGES
set -u
vyn=$1 pages=$2
command -v Xvfb >/dev/null && command -v trayer >/dev/null ||
  { echo "desktop-tray: Xvfb or trayer is not installed; skipped"; exit 77; }
. "$(dirname "$0")/../lib/checks.sh"
scratch
fail() { echo "desktop-tray: $*"; exit 1; }

virtual_display || fail "Xvfb did not start"
# The page waits for the tray host to take the tray.
trayer --edge top >/dev/null 2>&1 &
end_at_exit $!

QT_QPA_PLATFORM=xcb timeout 20 "$vyn" "$pages/desktop-tray.html" 2>"$work/stderr"
code=$?
cat "$work/stderr"
[ "$code" = 0 ] || fail "exit code $code"
grep -q "tray checks done" "$work/stderr" || fail "the main page did not run"
grep -q "still running after the last window closed" "$work/stderr" ||
  fail "the application ended with its last window although it held a tray icon"
! grep -q "FAIL" "$work/stderr" || fail "checks failed"
echo "desktop-tray: tray icon, menu and lifetime as expected"
