#!/usr/bin/env bash
# What a 20 MiB bundle costs: start-up and peak memory of vyn showing the page from the bundle
# (read, decrypted and registered at start-up) against vyn showing the same page from its folder.
set -u
. "$BENCH_DIR/lib/common.sh"

vyn_cmd() { echo "$VYN" "$@"; }
names=("bundle 20 MiB, vs the same page from its folder: load event reaches native code"
       "bundle 20 MiB, vs the same page from its folder: peak PSS")
if ! settings=$(bundle_settings); then
  na "${names[0]}" ms - "vyn-pack not built"
  na "${names[1]}" MiB - "vyn-pack not built"
  exit 0
fi
read -r _ b_mark b_pss _ <<<"$(measure_runs "$BENCH_RUNS" "$MARKER" vyn_cmd --settings "$settings" qrc:/index.html)"
read -r _ f_mark f_pss _ <<<"$(measure_runs "$BENCH_RUNS" "$MARKER" vyn_cmd "$(bundle_source)/index.html")"
figure "${names[0]}" "$b_mark" "$f_mark" ms - "the difference is reading and decrypting the bundle"
figure "${names[1]}" "$b_pss" "$f_pss" MiB - "the decrypted payload stays resident"
