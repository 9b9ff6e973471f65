#!/usr/bin/env bash
# How the cost of windows grows with their number, 1 to 100 open (30 with --small): the time until
# every window's page has loaded and the memory they add (pages/windows.js), vyn's windows
# (Vyn.ui.createWindow, shown) against the floor program's bare web views of the same size and
# page, each process run by turns. Rows of the growth table, and the memory per window at the
# largest number as a row of the figures table.
set -u
. "$BENCH_DIR/lib/common.sh"
read -r -a counts <<<"$(scaled "1 3 10 30 100" "1 3 10 30")"
runs=3
url="file://$PAGES/opened.html"
per_window="windows: memory per window, vyn's window vs the floor's bare web view"
if [ ! -x "$FLOOR" ]; then
  na "$per_window" MiB "ratio<=1.2" "vyn-bench-floor not built"
  exit 0
fi

# value KEY SIDE: the median of KEY over the runs of SIDE (ours or floor) at this number.
value() { awk -F'\t' -v k="$1" '$1 == k { print $2 }' "$BENCH_TMP/windows-$2" | median; }
mib() { awk -v k="$(value kib "$1")" 'BEGIN { printf "%.2f", k / 1024 }'; }

failed="" time_points="" memory_points=""
for n in "${counts[@]}"; do
  : >"$BENCH_TMP/windows-ours"
  : >"$BENCH_TMP/windows-floor"
  for _ in $(seq $runs); do
    run_page windows.html "$n" "$url" >>"$BENCH_TMP/windows-ours"
    floor_page windows.html "$n" "$url" >>"$BENCH_TMP/windows-floor"
  done
  for side in ours floor; do
    [ "$(grep -c '^kib' "$BENCH_TMP/windows-$side")" = $runs ] || failed="a run of $n windows in $side did not finish"
  done
  time_points+="$n=$n,$(value ms ours),$(value ms floor) "
  memory_points+="$n=$n,$(mib ours),$(mib floor) "
  largest_ours=$(mib ours) largest_floor=$(mib floor)
done
rm -f "$BENCH_TMP/windows-ours" "$BENCH_TMP/windows-floor"

note="median of $runs runs by turns, windows of 400 x 300 showing the same small page"
if [ -n "$failed" ]; then
  growth "windows: opening N" "the floor's bare web views" windows ms "" "n/a: $failed"
  na "$per_window" MiB "ratio<=1.2" "$failed"
  exit 0
fi
growth "windows: opening N, until every page has loaded" "the floor's bare web views" windows ms \
  "$time_points" "$note"
growth "windows: memory that N windows add (RSS)" "the floor's bare web views" windows MiB \
  "$memory_points" "$note; the process's resident memory 300 ms after the last load, less before the first window"
n=${counts[-1]}
figure "$per_window" "$(awk -v m="$largest_ours" -v n="$n" 'BEGIN { printf "%.3f", m / n }')" \
  "$(awk -v m="$largest_floor" -v n="$n" 'BEGIN { printf "%.3f", m / n }')" MiB "ratio<=1.2" \
  "resident memory added by $n windows, divided by $n; $note"
