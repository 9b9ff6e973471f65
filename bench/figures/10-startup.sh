#!/usr/bin/env bash
# Start-up and peak memory of one run that loads a page and quits on its load event: vyn against
# headless Chromium (dump-DOM run) and WebKitGTK's MiniBrowser (exit after load), for a small page
# and for the same page taken from a 20 MiB bundle.
set -u
. "$BENCH_DIR/lib/common.sh"

vyn_cmd() { echo "$VYN" "$@"; }
minibrowser_cmd() {
  echo env "DISPLAY=$XVFB_DISPLAY" "$MINIBROWSER" --exit-after-load \
    --enable-write-console-messages-to-stdout=true "$1"
}

# report LABEL PEER TARGET OURS PEERS: rows for the load event, the exit and the memory; OURS and
# PEERS are "wall_ms marker_ms pss_mib rss_mib" as measure_runs prints them.
report() {
  local label=$1 peer=$2 target=$3
  read -r o_wall o_mark o_pss o_rss <<<"$4"
  read -r p_wall p_mark p_pss p_rss <<<"$5"
  figure "start-up, $label, vs $peer: load event reaches native code" "$o_mark" "$p_mark" ms "$target"
  figure "start-up, $label, vs $peer: start to exit" "$o_wall" "$p_wall" ms "$target"
  figure "memory, $label, vs $peer: peak PSS of all processes" "$o_pss" "$p_pss" MiB "$target" \
    "RSS sums: $o_rss / $p_rss MiB"
}

small="$PAGES/startup/index.html"
ours_small=$(measure_runs "$BENCH_RUNS" "$MARKER" vyn_cmd "$small")

settings=$(bundle_settings) || settings=""
if [ -n "$settings" ]; then
  ours_bundle=$(measure_runs "$BENCH_RUNS" "$MARKER" vyn_cmd --settings "$settings" qrc:/index.html)
fi
bundled="file://$(bundle_source)/index.html"

if command -v chromium >/dev/null; then
  peer_small=$(measure_runs "$BENCH_RUNS" "$MARKER" chromium_cmd "file://$small")
  report "small page" Chromium "ratio<=0.5" "$ours_small" "$peer_small"
  if [ -n "$settings" ]; then
    peer_bundle=$(measure_runs "$BENCH_RUNS" "$MARKER" chromium_cmd "$bundled")
    report "20 MiB bundle" Chromium "ratio<=0.5" "$ours_bundle" "$peer_bundle"
  fi
else
  for what in "load event reaches native code" "start to exit"; do
    na "start-up, small page, vs Chromium: $what" ms "ratio<=0.5" "chromium not installed (apt-get install chromium)"
  done
  na "memory, small page, vs Chromium: peak PSS of all processes" MiB "ratio<=0.5" "chromium not installed"
fi
[ -n "$settings" ] || na "start-up and memory, 20 MiB bundle" ms "ratio<=0.5" "vyn-pack not built"

if [ -x "$MINIBROWSER" ] && command -v Xvfb >/dev/null; then
  # MiniBrowser needs an X display: one virtual server serves all its runs and is not counted.
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$BENCH_TMP/xvfb.display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$BENCH_TMP/xvfb.display" ] && break; sleep 0.1; done
  XVFB_DISPLAY=":$(cat "$BENCH_TMP/xvfb.display")"
  peer_small=$(measure_runs "$BENCH_RUNS" "$MARKER" minibrowser_cmd "file://$small")
  report "small page" "WebKitGTK MiniBrowser" - "$ours_small" "$peer_small"
  if [ -n "$settings" ]; then
    peer_bundle=$(measure_runs "$BENCH_RUNS" "$MARKER" minibrowser_cmd "$bundled")
    report "20 MiB bundle" "WebKitGTK MiniBrowser" - "$ours_bundle" "$peer_bundle"
  fi
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null
else
  na "start-up, small page, vs WebKitGTK MiniBrowser" ms - \
    "no MiniBrowser or Xvfb (apt-get install libwebkit2gtk-4.1-0 xvfb)"
fi
