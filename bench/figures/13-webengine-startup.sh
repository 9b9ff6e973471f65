#!/usr/bin/env bash
# Start-up and peak memory of vyn on Qt WebEngine: the start-up page, loaded and quit on its load
# event, against the floor of Qt WebEngine (bench/floor-webengine), vyn on QtWebKit and headless
# Chromium, the four run by turns. Memory is the peak Pss of all processes of each run (Qt
# WebEngine's and Chromium's render and helper processes included). Against its floor vyn's times
# are less its 100 ms deferred start-up, as in 11-floor-startup.sh; the other rows compare whole
# runs. No target: the issue sets none for this engine's start-up and memory.
set -u
. "$BENCH_DIR/lib/common.sh"
deferred_ms=100
page="$PAGES/startup/index.html"
missing=$(webengine_missing)
command -v chromium >/dev/null || missing=${missing:-"chromium not installed (apt-get install chromium)"}
if [ -n "$missing" ]; then
  for peer in "its floor" "vyn on QtWebKit" Chromium; do
    na "webengine: start-up and memory, vs $peer" ms - "$missing"
  done
  exit 0
fi

ours_cmd() { echo "$WEBENGINE_VYN" "$page"; }
floor_cmd() { echo "$WEBENGINE_FLOOR" "$page"; }
webkit_cmd() { echo "$VYN" "$page"; }
peer_cmd() { chromium_cmd "file://$page"; }
{ read -r o_wall o_mark o_pss o_rss; read -r f_wall f_mark f_pss f_rss
  read -r k_wall k_mark k_pss k_rss; read -r c_wall c_mark c_pss c_rss; } \
  <<<"$(measure_alternating "$BENCH_RUNS" "$MARKER" ours_cmd floor_cmd webkit_cmd peer_cmd)"
less() { awk -v v="$1" -v d="$deferred_ms" 'BEGIN { if (v == "n/a") print v; else printf "%.1f\n", v - d }'; }
runs="median of $BENCH_RUNS runs by turns of the four"

figure "webengine: start-up vs its floor, load event reaches native code, vyn less its ${deferred_ms} ms deferred start-up" \
  "$(less "$o_mark")" "$f_mark" ms - "$runs; vyn as measured: $o_mark ms"
figure "webengine: start-up vs its floor, start to exit, vyn less its ${deferred_ms} ms deferred start-up" \
  "$(less "$o_wall")" "$f_wall" ms - "$runs; vyn as measured: $o_wall ms"
figure "webengine: memory vs its floor, peak PSS of all processes" "$o_pss" "$f_pss" MiB - \
  "$runs; RSS sums: $o_rss / $f_rss MiB"
# peer_rows LABEL WALL MARK PSS RSS: vyn on Qt WebEngine against a whole run of LABEL.
peer_rows() {
  figure "webengine: start-up vs $1, load event reaches native code" "$o_mark" "$3" ms - "$runs"
  figure "webengine: start-up vs $1, start to exit" "$o_wall" "$2" ms - "$runs"
  figure "webengine: memory vs $1, peak PSS of all processes" "$o_pss" "$4" MiB - \
    "$runs; RSS sums: $o_rss / $5 MiB"
}
peer_rows "vyn on QtWebKit" "$k_wall" "$k_mark" "$k_pss" "$k_rss"
peer_rows Chromium "$c_wall" "$c_mark" "$c_pss" "$c_rss"
