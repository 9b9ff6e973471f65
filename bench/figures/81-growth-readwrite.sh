#!/usr/bin/env bash
# How the cost of reading and writing a whole file in byte mode grows with its size, 1 MiB to 1 GiB
# (64 MiB with --small), the files in the page cache: Vyn.io.readFile against the engine's floor
# (the floor program's one read of the file and the engine's copy into a script array) and cat;
# Vyn.io.writeFile against the floor's synced write (one write, then a data sync) and cp. Every
# write starts with no dirty pages left by the one before. Rows of the growth table, and the
# largest size against the floor as rows of the figures table.
set -u
. "$BENCH_DIR/lib/common.sh"
read -r -a sizes <<<"$(file_sizes)"
dir="$BENCH_TMP/growth-readwrite"
mkdir -p "$dir"
largest=${sizes[-1]}
size_files "$dir/source" "${sizes[@]}"

failed=""
# timed_write RUNNER SOURCE: the write's time as the page measured it; checks the copy.
timed_write() {
  local r
  sync
  r=$("$1" write "$2" "$dir/target")
  cmp -s "$2" "$dir/target" || failed="a written copy of $2 differs from it"
  rm -f "$dir/target"
  result ms <<<"$r"
}
# timed_read RUNNER SOURCE SIZE_MIB: the read's time as the page measured it; checks the size.
timed_read() {
  local r
  r=$("$1" read "$2")
  [ "$(result check <<<"$r")" = $(($3 * 1048576)) ] || failed="reading $2 gave $(result check <<<"$r") bytes"
  result ms <<<"$r"
}

for s in "${sizes[@]}"; do
  : >"$dir/times-$s"
done
for round in $(seq "$(runs_for_size 1)"); do
  for s in "${sizes[@]}"; do
    [ "$round" -le "$(runs_for_size "$s")" ] || continue
    f="$dir/source-$s"
    read_ours=$(timed_read op_run "$f" "$s")
    read_floor=$(timed_read floor_run "$f" "$s")
    read_cat=$(wall_ms cat "$f")
    write_ours=$(timed_write op_run "$f")
    write_floor=$(timed_write floor_run "$f")
    sync
    write_cp=$(wall_ms cp "$f" "$dir/target")
    rm -f "$dir/target"
    echo "$read_ours $read_floor $read_cat $write_ours $write_floor $write_cp" >>"$dir/times-$s"
  done
done
sync

# points COLUMN_OURS COLUMN_BASELINE: the growth points of two columns of the times files.
points() {
  for s in "${sizes[@]}"; do
    printf '%sMiB=%s,%s,%s ' "$s" "$s" "$(awk -v c="$1" '{ print $c }' "$dir/times-$s" | median)" \
      "$(awk -v c="$2" '{ print $c }' "$dir/times-$s" | median)"
  done
}
at_largest() { awk -v c="$1" '{ print $c }' "$dir/times-$largest" | median; }
trap 'rm -rf "$dir"' EXIT

read_name="Vyn.io.readFile({filePath, mode: \"b\"})"
write_name="Vyn.io.writeFile({filePath, data, mode: \"b\"})"
if [ -n "$failed" ]; then
  growth "$read_name, $write_name" "the floor, cat, cp" MiB ms "" "n/a: $failed"
  exit 0
fi
note="median of 5 runs by turns (3 above 64 MiB); ours and the floor: the call as the page times it"
growth "$read_name" "the floor: one read, the engine's copy" MiB ms "$(points 1 2)" "$note"
growth "$read_name" "cat FILE" MiB ms "$(points 1 3)" "$note; cat: its wall time"
growth "$write_name" "the floor: one write, fdatasync" MiB ms "$(points 4 5)" "$note"
growth "$write_name" "cp" MiB ms "$(points 4 6)" "$note; cp: its wall time, reading too, no data sync"
figure "files: read ${largest} MiB, Vyn.io.readFile mode b, vs the engine's floor" "$(at_largest 1)" \
  "$(at_largest 2)" ms - "floor: Floor.readFile, one read of the file returned as bytes, which the engine copies into a script array; $note"
figure "files: write ${largest} MiB, Vyn.io.writeFile mode b, vs the engine's floor" "$(at_largest 4)" \
  "$(at_largest 5)" ms - "floor: Floor.writeFile, the engine's copy of the script array, one write, fdatasync; ours also writes beside the file and renames it; $note"
