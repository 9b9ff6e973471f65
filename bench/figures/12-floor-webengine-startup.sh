#!/usr/bin/env bash
# Start-up and peak memory of the floor of Qt WebEngine (vyn-bench-floor-webengine,
# bench/floor-webengine) against the floor of QtWebKit (vyn-bench-floor, bench/floor): the same
# small page in a bare web view with one native object, run by turns. Memory is the Pss of all
# processes of each run (Qt WebEngine's render and helper processes included). No target: the rows
# show what moving to Qt WebEngine costs at the floor.
set -u
. "$BENCH_DIR/lib/common.sh"
page="$PAGES/startup/index.html"
names=("webengine floor: start-up, load event reaches native code"
       "webengine floor: start-up, start to exit"
       "webengine floor: memory, peak PSS of a run that loads the page and quits")
for program in "$FLOOR" "$WEBENGINE_FLOOR"; do
  if [ ! -x "$program" ]; then
    na "${names[0]}" ms - "$(basename "$program") not built"
    exit 0
  fi
done

webengine_cmd() { echo "$WEBENGINE_FLOOR" "$page"; }
floor_cmd() { echo "$FLOOR" "$page"; }
{ read -r w_wall w_mark w_pss w_rss; read -r f_wall f_mark f_pss f_rss; } \
  <<<"$(measure_alternating "$BENCH_RUNS" "$MARKER" webengine_cmd floor_cmd)"
figure "${names[0]}" "$w_mark" "$f_mark" ms - "median of $BENCH_RUNS runs by turns; baseline: the QtWebKit floor"
figure "${names[1]}" "$w_wall" "$f_wall" ms - "median of $BENCH_RUNS runs by turns; baseline: the QtWebKit floor"
figure "${names[2]}" "$w_pss" "$f_pss" MiB - "all processes of the run; RSS: $w_rss / $f_rss MiB; baseline: the QtWebKit floor"
