#!/usr/bin/env bash
# A later launch of a single-instance application, from its start until it has handed its
# arguments to the running instance and exited, against a launch of the runtime that quits on its
# page's load event.
set -u
. "$BENCH_DIR/lib/common.sh"
name="single instance: a later launch hands over and exits"
settings=(--set singleInstance=true --set applicationId=org.example.bench.single)
page=$PAGES/single-instance.html
"$VYN" "${settings[@]}" "$page" 2>"$BENCH_TMP/single-instance.log" &
first=$!
for _ in $(seq 100); do grep -q BENCH-RUNNING "$BENCH_TMP/single-instance.log" && break; sleep 0.1; done
if ! grep -q BENCH-RUNNING "$BENCH_TMP/single-instance.log"; then
  kill "$first" 2>/dev/null
  na "$name" ms "ours<=1000" "the first instance did not start"
  exit 0
fi
# A launch that does not hand over would stay: timeout ends it, and the row shows its time.
ours=$(median_ms "$BENCH_RUNS" timeout 10 "$VYN" "${settings[@]}" "$page" -- again)
kill "$first"
wait "$first" 2>/dev/null
base=$(median_ms "$BENCH_RUNS" "$VYN" "$PAGES/startup/index.html")
figure "$name" "$ours" "$base" ms "ours<=1000" \
  "median of $BENCH_RUNS; baseline: vyn starting the start-up page and quitting on its load event"
