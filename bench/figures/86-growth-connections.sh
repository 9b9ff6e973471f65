#!/usr/bin/env bash
# How the cost of cutting a page's connections to native signals grows with their number, 1000 to
# 40 000 (10 000 with --small): the time from a reload's request to the new document's script when
# the old document made N connections, against the same reload of a document that made none. The
# connections are cut at once; the engine's objects behind them are deleted afterwards, a slice at
# a time while the application is idle. Growth rows for N connections to one signal and N actions
# with one each, and the cut rate at the largest N as a figure.
set -u
. "$BENCH_DIR/lib/common.sh"
read -r -a counts <<<"$(scaled "1000 4000 10000 40000" "1000 4000 10000")"
runs=5

reload_ms() { # N KIND
  for _ in $(seq $runs); do run_page connections.html "$1" "$2" | result ms; done | median
}

baseline=$(reload_ms 0 one)
rate_row="connections: cut per millisecond at a reload, ${counts[-1]} connections to one signal"
for kind in one spread; do
  points=""
  for n in "${counts[@]}"; do
    ms=$(reload_ms "$n" "$kind")
    points+="$n=$n,$ms,$baseline "
    [ "$kind" = one ] && [ "$n" = "${counts[-1]}" ] && largest=$ms
  done
  what=$([ "$kind" = one ] && echo "N connections to one signal" || echo "N actions, one connection each")
  growth "connections: a reload that cuts $what" "the same reload with none" connections ms \
    "$points" "median of $runs runs; ms from location.reload() to the new document's script"
done
# The connections themselves take no time to cut beyond the reload; a reload of 1 ms more than the
# baseline is counted as 1 ms, so the rate is a floor.
extra=$(awk -v a="$largest" -v b="$baseline" 'BEGIN { d = a - b; if (d < 1) d = 1; print d }')
figure "$rate_row" "$(awk -v n="${counts[-1]}" -v d="$extra" 'BEGIN { printf "%.0f", n / d }')" \
  n/a "per ms" "ours>=100" \
  "${counts[-1]} connections over (reload with them - reload without: $largest - $baseline ms), at least 1 ms"
