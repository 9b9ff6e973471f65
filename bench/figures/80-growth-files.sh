#!/usr/bin/env bash
# How the cost of listing and deleting grows with the number of entries: Vyn.io.listDirectory
# against ls and Vyn.io.deletePath against rm -rf, on flat directories of 10^3 to 10^6 empty files
# (10^5 with --small). Rows of the growth table.
set -u
. "$BENCH_DIR/lib/common.sh"
read -r -a counts <<<"$(scaled "1000 10000 100000 1000000" "1000 10000 100000")"
dir="$BENCH_TMP/growth-files"
mkdir -p "$dir"

# runs_for N, calls_for N: deletions (each of a fresh tree) and listings per point; the largest
# trees take long to make, so they get one deletion each.
runs_for() { if [ "$1" -ge 1000000 ]; then echo 1; else echo 3; fi; }
calls_for() { if [ "$1" -ge 1000000 ]; then echo 3; else echo 5; fi; }
label() { awk -v n="$1" 'BEGIN { printf "10^%d", log(n) / log(10) + 0.5 }'; }

list_points="" delete_points="" failed=""
for n in "${counts[@]}"; do
  runs=$(runs_for "$n")
  flat_tree "$dir/list" "$n"
  r=$(op_run list "$dir/list" "$(calls_for "$n")")
  [ "$(result check <<<"$r")" = "$n" ] || failed="listing $n entries gave $(result check <<<"$r") names"
  ls_ms=$(median_ms "$(calls_for "$n")" ls "$dir/list")
  list_points+="$(label "$n")=$n,$(result ms <<<"$r"),$ls_ms "

  # The listed tree is the first one ours deletes; every other deletion gets a fresh tree.
  ours=() theirs=()
  for i in $(seq "$runs"); do
    [ "$i" -eq 1 ] || flat_tree "$dir/list" "$n"
    r=$(op_run delete "$dir/list")
    [ -e "$dir/list" ] && failed="deletePath left the tree of $n entries"
    ours+=("$(result ms <<<"$r")")
    flat_tree "$dir/theirs" "$n"
    theirs+=("$(wall_ms rm -rf "$dir/theirs")")
  done
  rm -rf "$dir/list" "$dir/theirs"
  delete_points+="$(label "$n")=$n,$(printf '%s\n' "${ours[@]}" | median),$(printf '%s\n' "${theirs[@]}" | median) "
done
rm -rf "$dir"

if [ -n "$failed" ]; then
  growth "Vyn.io.listDirectory and deletePath" "ls, rm -rf" entries ms "" "n/a: $failed"
  exit 0
fi
growth "Vyn.io.listDirectory(dir)" "ls DIR" entries ms "$list_points" \
  "median of 5 calls in one page (3 at 10^6) against ls's wall time; both sort by name"
growth "Vyn.io.deletePath(dir)" "rm -rf" entries ms "$delete_points" \
  "median of 3 fresh trees (1 at 10^6); ours: the call, timed in the page"
