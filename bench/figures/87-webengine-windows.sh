#!/usr/bin/env bash
# Windows on Qt WebEngine, 1 to 100 open (30 with --small): the time until every window's page has
# loaded, the memory they add (Pss of all the run's processes: Qt WebEngine gives pages render
# processes of their own), the time to close them all and the memory left 1 s later
# (pages/windows.js with "tree close"); vyn on Qt WebEngine (Vyn.ui.createWindow, shown; closed by
# Vyn.destroy) against the bare web views of the floor of Qt WebEngine and against vyn on QtWebKit,
# each process run by turns. Rows of the growth table against the floor; the figures at the largest
# number as rows of the figures table, the memory per window with the target of the QtWebKit rows
# (at most 1.2 x the bare web view's). Without the backend's vyn the rows are n/a and show the floor.
set -u
. "$BENCH_DIR/lib/common.sh"
read -r -a counts <<<"$(scaled "1 3 10 30 100" "1 3 10 30")"
runs=3
url="file://$PAGES/opened.html"
if [ ! -x "$WEBENGINE_FLOOR" ]; then
  na "webengine windows" MiB "ratio<=1.2" "$(webengine_missing)"
  exit 0
fi
missing=$(webengine_missing)

# value KEY SIDE: the median of KEY over the runs of SIDE (ours, floor or webkit) at the count n.
value() { awk -F'\t' -v k="$1" '$1 == k { print $2 }' "$BENCH_TMP/we-windows-$2-$n" | median; }
# per_window KEY SIDE N: the median of KEY (KiB) in MiB per window.
per_window() {
  awk -v k="$(value "$1" "$2")" -v n="$3" 'BEGIN { if (k == "n/a") print k; else printf "%.3f\n", k / 1024 / n }'
}
mib() { per_window kib "$1" 1; }

# One process per count and side, by turns; a count at which a run of vyn fails or does not finish
# within its time ends the series: the rows then show the largest count that every run finished.
failed="" time_points="" memory_points="" n=""
for count in "${counts[@]}"; do
  for side in ours floor webkit; do : >"$BENCH_TMP/we-windows-$side-$count"; done
  for _ in $(seq $runs); do
    [ -n "$missing" ] || webengine_vyn_page windows.html "$count" "$url" tree close >>"$BENCH_TMP/we-windows-ours-$count"
    webengine_floor_page windows.html "$count" "$url" tree close >>"$BENCH_TMP/we-windows-floor-$count"
    run_page windows.html "$count" "$url" tree close >>"$BENCH_TMP/we-windows-webkit-$count"
  done
  sides="floor webkit"
  [ -n "$missing" ] || sides="ours $sides"
  for side in $sides; do
    error=$(result error <"$BENCH_TMP/we-windows-$side-$count")
    [ "$(grep -c '^kib-left' "$BENCH_TMP/we-windows-$side-$count")" = $runs ] ||
      failed=${failed:-"a run of $count windows in $side did not finish${error:+ ($error)} within $WEBENGINE_PAGE_TIMEOUT s"}
  done
  [ -z "$failed" ] || break
  n=$count
  time_points+="$n=$n,$(value ms ours),$(value ms floor) "
  memory_points+="$n=$n,$(mib ours),$(mib floor) "
done
note="median of $runs runs by turns, windows of 400 x 300 showing the same small page${failed:+; $failed}"
if [ -n "$missing" ] || [ -z "$n" ]; then
  reason=${missing:-$failed}
  n=${counts[-1]}
  [ -s "$BENCH_TMP/we-windows-floor-$n" ] || n=${counts[0]}
else
  reason=""
fi

# pair NAME KEY UNIT TARGET HOW: the figure of KEY at the count n against the floor and against vyn
# on QtWebKit; HOW is "total" or "per-window".
pair() {
  local name=$1 key=$2 unit=$3 target=$4 how=$5 side
  declare -A at
  for side in ours floor webkit; do
    if [ "$how" = total ]; then at[$side]=$(value "$key" "$side"); else at[$side]=$(per_window "$key" "$side" "$n"); fi
  done
  if [ -n "$reason" ]; then
    figure "webengine windows: $name, vs the floor's bare web views" n/a "${at[floor]}" "$unit" "$target" "n/a: $reason"
    figure "webengine windows: $name, vs vyn on QtWebKit" n/a "${at[webkit]}" "$unit" - "n/a: $reason"
    return
  fi
  figure "webengine windows: $name, vs the floor's bare web views" "${at[ours]}" "${at[floor]}" "$unit" "$target" "$note"
  figure "webengine windows: $name, vs vyn on QtWebKit" "${at[ours]}" "${at[webkit]}" "$unit" - \
    "$note; vyn on QtWebKit measured the same way (Pss of its one process)"
}
pair "memory per window at $n (PSS of all processes)" kib MiB "ratio<=1.2" per-window
pair "opening $n, until every page has loaded" ms ms - total
pair "closing $n, until the event loop runs again" ms-close ms - total
pair "memory per window left 1 s after closing $n" kib-left MiB - per-window
if [ -n "$reason" ]; then
  growth "webengine windows: opening N" "the floor's bare web views" windows ms "" "n/a: $reason"
else
  growth "webengine windows: opening N, until every page has loaded" "the floor's bare web views" windows ms \
    "$time_points" "$note"
  growth "webengine windows: memory that N windows add (PSS of all processes)" "the floor's bare web views" \
    windows MiB "$memory_points" "$note; 300 ms after the last load, less before the first window"
fi
rm -f "$BENCH_TMP"/we-windows-*
