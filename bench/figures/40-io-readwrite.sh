#!/usr/bin/env bash
# Reading and writing a 100 MiB file in byte mode against cat and cp, the file in the page cache.
set -u
. "$BENCH_DIR/lib/common.sh"
runs=3
dir="$BENCH_TMP/readwrite"
mkdir -p "$dir"
head -c 100M /dev/urandom >"$dir/source.bin"
cat "$dir/source.bin" >/dev/null

CHECK_FAILED=""
reads=()
for _ in $(seq $runs); do
  r=$(op_run read "$dir/source.bin")
  check=$(result check <<<"$r")
  [ -z "$(result missing <<<"$r")" ] && [ "$check" != 104857600 ] && CHECK_FAILED="read returned $check bytes"
  reads+=("$r")
done
op_row "files: read 100 MiB, Vyn.io.readFile mode b" \
  "$(median_ms $runs sh -c "cat '$dir/source.bin' >/dev/null")" - "baseline: cat FILE >/dev/null" "${reads[@]}"

CHECK_FAILED=""
writes=()
for _ in $(seq $runs); do
  rm -f "$dir/target.bin"
  r=$(op_run write "$dir/source.bin" "$dir/target.bin")
  if [ -z "$(result missing <<<"$r")" ] && ! cmp -s "$dir/source.bin" "$dir/target.bin"; then
    CHECK_FAILED="written file differs from its source"
  fi
  writes+=("$r")
done
op_row "files: write 100 MiB, Vyn.io.writeFile mode b" \
  "$(median_ms $runs cp "$dir/source.bin" "$dir/copy.bin")" - \
  "baseline: cp (reads and writes); ours: the write call only" "${writes[@]}"
rm -rf "$dir"
