#!/usr/bin/env bash
# The cost of one call across the script bridge per call shape (pages/shapes.js): vyn calling the
# runtime's closest slot of each shape against the floor program (bench/floor) calling its slot of
# that shape. Each run measures one shape in one host, vyn's and the floor's runs of a shape follow
# each other. The figure is the best over the rounds of each run's median batch, in microseconds
# per call: the other work on the machine only ever adds to a call's time, and the best round is the
# one it disturbed least.
set -u
. "$BENCH_DIR/lib/common.sh"
rounds=$(scaled 7 3)
target="ratio<=1.2"
if [ ! -x "$FLOOR" ]; then
  na "floor: bridge" "us/call" "$target" "vyn-bench-floor not built"
  exit 0
fi
file="$BENCH_TMP/shapes-1MiB.bin"
head -c 1M /dev/urandom >"$file"

ours="$BENCH_TMP/shapes-ours.txt" floor="$BENCH_TMP/shapes-floor.txt"
: >"$ours"
: >"$floor"
both="no-argument-name no-argument-signature property string record-in record-out bytes-in bytes-out"
floor_only="no-argument-name-menubar record-out-bare bytes-in-bare bytes-out-bare"
for _ in $(seq "$rounds"); do
  for shape in $both; do
    run_page shapes.html "$file" "$shape" >>"$ours"
    floor_page shapes.html "$file" "$shape" >>"$floor"
  done
  for shape in $floor_only; do floor_page shapes.html "$file" "$shape" >>"$floor"; done
done


# row SHAPE NAME NOTE: the row of one shape; n/a when a run failed or the hosts disagree.
row() {
  local shape=$1 name="floor: bridge, $2" note=$3
  local error
  error=$(cat "$ours" "$floor" | result error)
  [ -n "$error" ] || error=$(cat "$ours" "$floor" | result "error:$shape")
  if [ -n "$error" ]; then
    na "$name" "us/call" "$target" "a page failed: $error"
  elif [ "$(checks "$ours" "$shape")" != "$(checks "$floor" "$shape")" ]; then
    na "$name" "us/call" "$target" "vyn gave $(checks "$ours" "$shape")but the floor $(checks "$floor" "$shape")"
  else
    figure "$name" "$(per_call "$ours" "$shape")" "$(per_call "$floor" "$shape")" "us/call" "$target" "$note"
  fi
}
bare() { echo "the floor's bare $1 takes $(per_call "$floor" "$2") us"; }

row no-argument-name "no argument, by name" \
  "ours: Vyn.ui.appWindow.menuBar.clear() on the empty bar, the runtime's only no-argument slot that can be called by name and does nothing; floor: Floor.noArgument(); the floor's bare menu bar's update() takes $(per_call "$floor" no-argument-name-menubar) us"
row no-argument-signature "no argument, by signature" \
  "ours: Vyn[\"version()\"](); floor: Floor[\"version()\"](); both objects also have a property version"
row property "read-only string property" "ours: Vyn.version; floor: Floor.version"
row string "one string in, one out" \
  "ours: Vyn.io.canonicalizePath(\"notes/today.txt\"), a relative path, which the rule leaves as it is; floor: Floor.echo(text)"
row record-in "ten-key record in" \
  "ours: Vyn.net.setProxyConfig(record) with use_system true and nine more keys, which installs the system configuration; floor: Floor.takeRecord(record), which reads use_system"
row record-out "ten-key record out" \
  "ours: Vyn.util.eval(\"BENCH_RECORD\"), no slot returns a ten-key record without evaluating script; floor: Floor.eval, the same evaluation in its frame; $(bare "slot returning a ten-key record" record-out-bare)"
row bytes-in "1 MiB byte array in" \
  "ours: Vyn.crypto.md5Hash(bytes), no slot takes bytes without working on them; floor: Floor.md5Hash, the same digest; $(bare "slot taking the bytes" bytes-in-bare)"
row bytes-out "1 MiB byte array out" \
  "ours: Vyn.io.readFile({filePath, mode: \"b\"}).data of a 1 MiB file in the page cache; floor: Floor.readFile(path), one read of it; $(bare "slot returning 1 MiB" bytes-out-bare)"
rm -f "$file"
