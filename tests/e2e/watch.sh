#!/usr/bin/env bash
# vyn --dev --watch FOLDER on a copy of pages/watch: the page reloads when a file is touched, when
# an editor replaces a file by renaming a new one over it, and when a file appears in a new folder.
#   watch.sh VYN PAGES
set -u
vyn=$1 pages=$2
work=$(mktemp -d)
log="$work.log"
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  rm -rf "$work" "$log"
}
trap cleanup EXIT
cp -r "$pages/watch/." "$work/"

# Waits until the host's output holds TEXT and prints how long after START (ms since the epoch) it
# came; fails after ten seconds.
await() {
  local text=$1 start=$2
  for _ in $(seq 500); do
    if grep -qF "$text" "$log"; then
      echo "ok - \"$text\" ($(( $(date +%s%3N) - start )) ms)"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.02
  done
  echo "FAIL - no \"$text\" in the host's output:"
  cat "$log"
  exit 1
}

"$vyn" --dev "$work" --watch 2>"$log" &
pid=$!
await "Watching $work for changes" "$(date +%s%3N)"
await "watch: load 1, version first, title watch" "$(date +%s%3N)"

changed=$(date +%s%3N)
touch "$work/index.html"
await "watch: load 2, version first" "$changed"

changed=$(date +%s%3N)
echo 'var version = "replaced";' >"$work/js/.version.js.swp"
mv "$work/js/.version.js.swp" "$work/js/version.js"
await "watch: load 3, version replaced" "$changed"

changed=$(date +%s%3N)
mkdir -p "$work/styles/new"
echo 'p { color: teal; }' >"$work/styles/new/extra.css"
await "watch: load 4, version replaced" "$changed"

wait "$pid"
code=$?
pid=""
[ "$code" = 0 ] || { echo "FAIL - the page ended the run with $code"; cat "$log"; exit 1; }
echo "all checks passed"
