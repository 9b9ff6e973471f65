#!/usr/bin/env bash
# The cost of the polyfill bundle per document: the time from adding a frame to its load event,
# averaged over 20 frames of one page (pages/frames), with polyfills set against the same run
# without it. Median of BENCH_RUNS runs each.
set -u
. "$BENCH_DIR/lib/common.sh"

frame_ms() {
  for _ in $(seq "$BENCH_RUNS"); do
    timeout 120 "$VYN" "$@" "$PAGES/frames/index.html" 2>&1 | sed -n 's/^RESULT\t//p' | result ms
  done | median
}

with=$(frame_ms --set polyfills=true)
without=$(frame_ms)
if [ "$with" = n/a ] || [ "$without" = n/a ]; then
  na "polyfill bundle: per document, frame added to load event" ms - "the frames page reported nothing"
else
  figure "polyfill bundle: per document, frame added to load event" "$with" "$without" ms - \
    "with polyfills: true against without; 20 frames, the mean of each run, median of $BENCH_RUNS runs"
fi
