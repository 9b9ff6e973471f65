#!/usr/bin/env bash
# vyn --watch: the time from a change to a file of the application's folder to the reloaded page's
# load event, against the same page reloaded by its own script.
set -u
. "$BENCH_DIR/lib/common.sh"
edits=10
baseline_runs=10
dir="$BENCH_TMP/watch"
log="$BENCH_TMP/watch.log"
rm -rf "$dir"
cp -r "$PAGES/watch" "$dir"

"$VYN" --watch "$dir/index.html" -- "$baseline_runs" 2>"$log" &
pid=$!

# await_ready N: waits until the page has logged its Nth ready line; fails after 20 seconds.
await_ready() {
  for _ in $(seq 2000); do
    grep -q "^WATCH-READY $1\$" "$log" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.01
  done
  return 1
}

ok=1
loads=$((baseline_runs + 1))
await_ready "$loads" || ok=0
for _ in $(seq $edits); do
  [ "$ok" = 1 ] || break
  # As an editor saves: a new file renamed over the old one.
  echo "var changedAt = $(date +%s%3N);" >"$dir/.stamp.js.new"
  mv "$dir/.stamp.js.new" "$dir/stamp.js"
  loads=$((loads + 1))
  await_ready "$loads" || ok=0
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

name="watch: file change to the reloaded page's load event"
if [ "$ok" != 1 ]; then
  na "$name" ms "ours<=1000" "the page did not reload after a change: $(tail -n 1 "$log")"
  exit 0
fi
watched=$(sed -n 's/^RESULT\twatched\t//p' "$log" | median)
reload=$(sed -n 's/^RESULT\treload\t//p' "$log" | median)
figure "$name" "$watched" "$reload" ms "ours<=1000" \
  "median of $edits edits; baseline: the page reloaded by its own script (median of $baseline_runs)"
