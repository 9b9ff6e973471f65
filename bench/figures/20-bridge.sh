#!/usr/bin/env bash
# Calls per second across the script bridge against plain script functions in the same page; the
# page measures both and writes the rows itself.
set -u
. "$BENCH_DIR/lib/common.sh"
out=$(timeout 600 "$VYN" "$PAGES/bridge.html" -- "$PAGES/bridge.html" 2>&1)
grep '^FIGURE' <<<"$out" ||
  na "bridge" calls/s - "the page reported nothing: $(grep -m1 'failed' <<<"$out")"
