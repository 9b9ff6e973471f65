#!/usr/bin/env bash
# Start-up and peak memory of vyn against the engine's floor (vyn-bench-floor, bench/floor): the
# same small page in a bare web view with one object, run by turns with vyn. vyn waits 100 ms
# after its event loop starts before its deferred start-up (loading bundles, creating the main
# window), by design; the target is set on vyn's times less those 100 ms.
set -u
. "$BENCH_DIR/lib/common.sh"
deferred_ms=100
page="$PAGES/startup/index.html"
names=("floor: start-up, load event reaches native code, vyn less its ${deferred_ms} ms deferred start-up"
       "floor: start-up, start to exit, vyn less its ${deferred_ms} ms deferred start-up"
       "floor: memory, peak PSS of a run that loads the page and quits")
if [ ! -x "$FLOOR" ]; then
  na "${names[0]}" ms "ratio<=1.1" "vyn-bench-floor not built"
  exit 0
fi

vyn_cmd() { echo "$VYN" "$page"; }
floor_cmd() { echo "$FLOOR" "$page"; }
{ read -r o_wall o_mark o_pss o_rss; read -r f_wall f_mark f_pss f_rss; } \
  <<<"$(measure_alternating "$BENCH_RUNS" "$MARKER" vyn_cmd floor_cmd)"
less() { awk -v v="$1" -v d="$deferred_ms" 'BEGIN { if (v == "n/a") print v; else printf "%.1f\n", v - d }'; }
figure "${names[0]}" "$(less "$o_mark")" "$f_mark" ms "ratio<=1.1" \
  "median of $BENCH_RUNS runs by turns; vyn as measured: $o_mark ms"
figure "${names[1]}" "$(less "$o_wall")" "$f_wall" ms "ratio<=1.1" \
  "median of $BENCH_RUNS runs by turns; vyn as measured: $o_wall ms"
figure "${names[2]}" "$o_pss" "$f_pss" MiB "ratio<=1.1" "RSS: $o_rss / $f_rss MiB"
