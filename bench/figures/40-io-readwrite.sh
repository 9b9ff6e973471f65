#!/usr/bin/env bash
# Reading and writing a 100 MiB file in byte mode against cat and cp, the file in the page cache;
# ours includes the bridge's conversion between bytes and the script's Uint8ClampedArray. Two
# more rows set the same figures against the floors of whole-file reading and durable writing:
# one read into a buffer of the file's size, and one write of it followed by a data sync (which
# the save file does before its rename).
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
read_name="files: read 100 MiB, Vyn.io.readFile mode b"
op_row "$read_name" "$(median_ms $runs sh -c "cat '$dir/source.bin' >/dev/null")" "ratio<=3" \
  "baseline: cat FILE >/dev/null" "${reads[@]}"
op_row "$read_name, vs one whole-file read" \
  "$(median_ms $runs dd if="$dir/source.bin" of=/dev/null bs=100M count=1 status=none)" - \
  "baseline: dd bs=100M count=1, one read into a fresh 100 MiB buffer" "${reads[@]}"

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
write_name="files: write 100 MiB, Vyn.io.writeFile mode b"
op_row "$write_name" "$(median_ms $runs cp "$dir/source.bin" "$dir/copy.bin")" "ratio<=3" \
  "baseline: cp (reads and writes, no data sync); ours: the write call, its data sync included" \
  "${writes[@]}"
synced=()
for _ in $(seq $runs); do
  rm -f "$dir/synced.bin"
  synced+=("$(wall_ms dd if="$dir/source.bin" of="$dir/synced.bin" bs=100M count=1 conv=fdatasync status=none)")
done
op_row "$write_name, vs a synced whole-file write" "$(printf '%s\n' "${synced[@]}" | median)" - \
  "baseline: dd bs=100M conv=fdatasync, one read and one write of the file, then a data sync" \
  "${writes[@]}"
rm -rf "$dir"
