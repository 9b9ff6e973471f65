#!/usr/bin/env bash
# Deleting a tree of 100 directories of 100 files each against rm -rf.
set -u
. "$BENCH_DIR/lib/common.sh"
runs=3
dir="$BENCH_TMP/delete"
mkdir -p "$dir/model"
for d in $(seq 100); do
  mkdir "$dir/model/d$d"
  (cd "$dir/model/d$d" && touch $(seq -f 'f%g.txt' 100))
done

CHECK_FAILED=""
ours=()
baseline=()
for i in $(seq $runs); do
  cp -a "$dir/model" "$dir/ours$i"
  cp -a "$dir/model" "$dir/theirs$i"
  r=$(op_run delete "$dir/ours$i")
  if [ -z "$(result missing <<<"$r")" ] && [ -e "$dir/ours$i" ]; then
    CHECK_FAILED="deletePath left the tree"
  fi
  ours+=("$r")
  baseline+=("$(wall_ms rm -rf "$dir/theirs$i")")
done
op_row "files: delete a tree of 10100 entries, Vyn.io.deletePath" \
  "$(printf '%s\n' "${baseline[@]}" | median)" - "baseline: rm -rf" "${ours[@]}"
rm -rf "$dir"
