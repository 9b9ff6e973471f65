#!/usr/bin/env bash
# Listing a directory of 10000 files against ls, which sorts by name as the listing does.
set -u
. "$BENCH_DIR/lib/common.sh"
runs=10
dir="$BENCH_TMP/list"
mkdir -p "$dir"
(cd "$dir" && seq -f 'entry-%05g.txt' 10000 | xargs touch)

r=$(op_run list "$dir" $runs)
CHECK_FAILED=""
count=$(result check <<<"$r")
[ -z "$(result missing <<<"$r")" ] && [ "$count" != 10000 ] && CHECK_FAILED="listing gave $count names"
op_row "files: list 10000 entries, Vyn.io.listDirectory" "$(median_ms $runs ls "$dir")" - \
  "baseline: ls DIR >/dev/null" "$r"
rm -rf "$dir"
