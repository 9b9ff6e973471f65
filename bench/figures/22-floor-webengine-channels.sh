#!/usr/bin/env bash
# One synchronous call per call shape over the two channels of the floor of Qt WebEngine
# (pages/channels.js in bench/floor-webengine): the page's prompt() hook against the QtWebKit
# floor's slot of the same shape (pages/shapes.js in bench/floor), and the synchronous request to
# the floor's scheme against the prompt() hook. Runs alternate as in 21-floor-bridge.sh; the figure
# is the best round's median batch, in microseconds per call. No target: these are the floor that
# the WebEngine backend is measured against.
set -u
. "$BENCH_DIR/lib/common.sh"
rounds=$(scaled 7 3)
for program in "$FLOOR" "$WEBENGINE_FLOOR"; do
  if [ ! -x "$program" ]; then
    na "webengine floor: calls" us/call - "$(basename "$program") not built"
    exit 0
  fi
done
webengine="$BENCH_TMP/channels-webengine.txt" webkit="$BENCH_TMP/channels-webkit.txt"
: >"$webengine"
: >"$webkit"
# WebEngine shape, and the QtWebKit floor's shape of the same job ("-" where it has none).
pairs="no-argument:no-argument-name string:string record-in:record-in record-out:record-out-bare
       bytes-in:bytes-in-bare bytes-out:bytes-out-bare records-in:- records-out:-"
for _ in $(seq "$rounds"); do
  for pair in $pairs; do
    shape=${pair%%:*} peer=${pair#*:}
    for channel in prompt xhr; do webengine_floor_page channels.html "$channel" "$shape" >>"$webengine"; done
    [ "$peer" = - ] || floor_page shapes.html "" "$peer" >>"$webkit"
  done
done

error=$(cat "$webengine" "$webkit" | result error)
for pair in $pairs; do
  shape=${pair%%:*} peer=${pair#*:}
  prompt=$(per_call "$webengine" "prompt:$shape") xhr=$(per_call "$webengine" "xhr:$shape")
  if [ -n "$error" ]; then
    na "webengine floor: $shape" us/call - "a page failed: $error"
    continue
  fi
  if [ "$(checks "$webengine" "prompt:$shape")" != "$(checks "$webengine" "xhr:$shape")" ]; then
    na "webengine floor: $shape" us/call - "the channels disagree: $(checks "$webengine" "prompt:$shape")/ $(checks "$webengine" "xhr:$shape")"
    continue
  fi
  if [ "$peer" = - ]; then
    figure "webengine floor: $shape over prompt()" "$prompt" n/a us/call - "the QtWebKit floor has no slot of this shape"
  else
    figure "webengine floor: $shape over prompt()" "$prompt" "$(per_call "$webkit" "$peer")" us/call - \
      "baseline: the QtWebKit floor's $peer"
  fi
  figure "webengine floor: $shape over a synchronous request" "$xhr" "$prompt" us/call - \
    "baseline: the same shape over prompt()"
done
