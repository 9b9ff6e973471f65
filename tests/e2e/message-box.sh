#!/usr/bin/env bash
# Message boxes on a virtual X display, answered with real key presses (xdotool): each box's title
# names the keys (or what they do), except the page's own confirm(), which has the window's title. Skipped where Xvfb
# or xdotool is missing.
#   message-box.sh VYN PAGES
set -u
vyn=$1 pages=$2
command -v Xvfb >/dev/null && command -v xdotool >/dev/null ||
  { echo "message-box: Xvfb or xdotool is not installed; skipped"; exit 77; }
. "$(dirname "$0")/../lib/checks.sh"
scratch
fail() { echo "message-box: $*"; exit 1; }

virtual_display || fail "Xvfb did not start"

QT_QPA_PLATFORM=xcb timeout 60 "$vyn" "$pages/message-box.html" 2>"$work/stderr" &
page=$!

# Waits for the one visible window titled $1, gives it the keyboard and presses the keys that follow.
answer() { # TITLE KEY...
  local title=$1 window; shift
  visible() { window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | tail -1); [ -n "$window" ]; }
  eventually visible || fail "no box titled \"$title\" appeared"
  sleep 0.3
  xdotool windowfocus --sync "$window" || fail "cannot focus \"$title\""
  for key in "$@"; do xdotool key --clearmodifiers "$key"; sleep 0.1; done
  gone() { ! xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | grep -qx "$window"; }
  eventually gone || fail "the box \"$title\" stayed after $*"
}

answer "box Return" Return
answer "box Escape" Escape
answer "box Return" Return
answer "box mnemonic" alt+a Return
answer "Notes window" Escape
answer "Notes window" Return
wait "$page"
code=$?
cat "$work/stderr"
[ "$code" = 0 ] || fail "the page reported failures (exit code $code)"
echo "message-box: every box answered as its keys asked"
