#!/usr/bin/env bash
# How the cost of Vyn.crypto.fileMd5Sum grows with the file's size, 1 MiB to 1 GiB (64 MiB with
# --small), the file in the page cache, against md5sum. Row of the growth table.
set -u
. "$BENCH_DIR/lib/common.sh"
read -r -a sizes <<<"$(file_sizes)"
dir="$BENCH_TMP/growth-md5"
mkdir -p "$dir"
trap 'rm -rf "$dir"' EXIT
size_files "$dir/file" "${sizes[@]}"

failed="" points=""
for s in "${sizes[@]}"; do
  f="$dir/file-$s"
  expected=$(md5sum "$f" | cut -d' ' -f1)
  ours=() theirs=()
  for _ in $(seq "$(runs_for_size "$s")"); do
    r=$(op_run md5 "$f")
    [ "$(result check <<<"$r")" = "$expected" ] || failed="the digest of $s MiB was $(result check <<<"$r"), md5sum's $expected"
    ours+=("$(result ms <<<"$r")")
    theirs+=("$(wall_ms md5sum "$f")")
  done
  points+="${s}MiB=$s,$(printf '%s\n' "${ours[@]}" | median),$(printf '%s\n' "${theirs[@]}" | median) "
done
if [ -n "$failed" ]; then
  growth "Vyn.crypto.fileMd5Sum(path)" md5sum MiB ms "" "n/a: $failed"
else
  growth "Vyn.crypto.fileMd5Sum(path)" md5sum MiB ms "$points" \
    "median of 5 runs by turns (3 above 64 MiB); ours: the call as the page times it; md5sum: its wall time"
fi
