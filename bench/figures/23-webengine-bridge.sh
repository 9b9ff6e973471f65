#!/usr/bin/env bash
# The cost of one call across the script bridge per call shape (pages/shapes.js) in vyn on Qt
# WebEngine, against the floor of Qt WebEngine (bench/floor-webengine, its `Floor` over the channel
# that the runtime uses for that call) and against vyn on QtWebKit, the three run by turns in each
# round. The figure is the best round's median batch, in microseconds per call, as in
# 21-floor-bridge.sh. Targets: every shape within 1.2 x its floor, the median shape under 0.5 ms.
# Without the WebEngine backend's vyn the rows say n/a and show the floor's figures.
set -u
. "$BENCH_DIR/lib/common.sh"
rounds=$(scaled 7 3)
target="ratio<=1.2"
if [ ! -x "$WEBENGINE_FLOOR" ]; then
  na "webengine: bridge" us/call "$target" "$(webengine_missing)"
  exit 0
fi
missing=$(webengine_missing)
# A folder of 100 entries, one of them the file of 1 MiB that the byte shapes read.
folder="$BENCH_TMP/webengine-shapes"
mkdir -p "$folder"
file="$folder/shapes-1MiB.bin"
head -c 1M /dev/urandom >"$file"
(cd "$folder" && seq -f 'entry-%03g' 99 | xargs touch)

ours="$BENCH_TMP/we-shapes-ours.txt" floor="$BENCH_TMP/we-shapes-floor.txt" webkit="$BENCH_TMP/we-shapes-webkit.txt"
: >"$ours"
: >"$floor"
: >"$webkit"
shapes="no-argument-name no-argument-signature property string record-in record-out window-eval
        path-exists list-out bytes-in bytes-out"
floor_only="record-out-bare bytes-in-bare bytes-out-bare"
for _ in $(seq "$rounds"); do
  for shape in $shapes; do
    [ -n "$missing" ] || webengine_vyn_page shapes.html "$file" "$shape" >>"$ours"
    webengine_floor_page shapes.html "$file" "$shape" >>"$floor"
    run_page shapes.html "$file" "$shape" >>"$webkit"
  done
  for shape in $floor_only; do webengine_floor_page shapes.html "$file" "$shape" >>"$floor"; done
done

failure() { result "error:$2" <"$1"; }

# row SHAPE NAME NOTE: the shape against its floor, and against vyn on QtWebKit; n/a with the
# reason when the backend is missing, a call threw or the hosts disagree.
row() {
  local shape=$1 name="webengine: bridge, $2" note=$3 reason=""
  local vs_webkit="webengine vs QtWebKit: bridge, $2"
  local floor_us webkit_us
  floor_us=$(per_call "$floor" "$shape") webkit_us=$(per_call "$webkit" "$shape")
  if [ -n "$missing" ]; then
    reason=$missing
  elif [ -n "$(failure "$ours" "$shape")" ]; then
    reason="vyn on Qt WebEngine: $(failure "$ours" "$shape")"
  elif [ -z "$(checks "$ours" "$shape")" ]; then
    reason="vyn on Qt WebEngine gave no result (its runs ended without one or did not finish within $WEBENGINE_PAGE_TIMEOUT s)"
  elif [ -n "$(failure "$floor" "$shape")" ]; then
    reason="the floor: $(failure "$floor" "$shape")"
  elif [ "$(checks "$ours" "$shape")" != "$(checks "$floor" "$shape")" ]; then
    reason="vyn gave $(checks "$ours" "$shape")but the floor $(checks "$floor" "$shape")"
  fi
  if [ -n "$reason" ]; then
    figure "$name" n/a "${floor_us:-n/a}" us/call "$target" "n/a: $reason"
    figure "$vs_webkit" n/a "${webkit_us:-n/a}" us/call - "n/a: $reason"
    return
  fi
  figure "$name" "$(per_call "$ours" "$shape")" "$floor_us" us/call "$target" "$note"
  figure "$vs_webkit" "$(per_call "$ours" "$shape")" "${webkit_us:-n/a}" us/call - \
    "baseline: vyn on QtWebKit, the same call in the same run"
  echo "$shape" >>"$BENCH_TMP/we-shapes-measured"
}
bare() { echo "the floor's bare $1 takes $(per_call "$floor" "$2") us"; }

: >"$BENCH_TMP/we-shapes-measured"
row no-argument-name "no argument, by name" \
  "ours: Vyn.ui.appWindow.menuBar.clear() on the empty bar; floor: Floor.noArgument()"
row no-argument-signature "no argument, by signature" "ours: Vyn[\"version()\"](); floor: Floor[\"version()\"](), one call"
row property "read-only string property" "ours: Vyn.version; floor: Floor.version, a getter making one call"
row string "one string in, one out" "ours: Vyn.io.canonicalizePath(\"notes/today.txt\"); floor: Floor.echo(text)"
row record-in "ten-key record in" "ours: Vyn.net.setProxyConfig(record); floor: Floor.takeRecord(record)"
row record-out "ten-key record out, Vyn.util.eval" \
  "ours: Vyn.util.eval(\"BENCH_RECORD\"); floor: the page's own indirect eval of the script, no call (no engine evaluates in a page that waits in a call, so the runtime evaluates in the page too, and copies the value as a converted one); $(bare "call returning a ten-key record" record-out-bare)"
row window-eval "ten-key record out, the window's eval" \
  "ours: Vyn.ui.appWindow.eval(\"BENCH_RECORD\") from the window's own page; floor: as for Vyn.util.eval"
row path-exists "Vyn.io.pathExists of an existing file" "ours: Vyn.io.pathExists(path); floor: Floor.pathExists(path), QFileInfo::exists"
row list-out "list of 100 names out" "ours: Vyn.io.listDirectory(folder) of 100 entries; floor: Floor.listDirectory(folder), readdir and a sort"
row bytes-in "1 MiB byte array in" "ours: Vyn.crypto.md5Hash(bytes); floor: Floor.md5Hash(bytes); $(bare "call taking the bytes" bytes-in-bare)"
row bytes-out "1 MiB byte array out" \
  "ours: Vyn.io.readFile({filePath, mode: \"b\"}).data of a 1 MiB file; floor: Floor.readFile(path), one read; $(bare "call returning 1 MiB" bytes-out-bare)"

# The median call: the median over the shapes in SHAPES_FILE of each one's best per-call time in
# FILE; all the shapes for the floor's median when vyn measured none.
median_of() {
  local file=$1 shape
  while read -r shape; do per_call "$file" "$shape"; done <"$2" | median
}
measured="$BENCH_TMP/we-shapes-measured"
median_name="webengine: bridge, the median call over the shapes"
if [ -s "$measured" ]; then
  figure "$median_name" "$(median_of "$ours" "$measured")" "$(median_of "$floor" "$measured")" \
    us/call "ours<500" "target: under 0.5 ms; over the $(wc -l <"$measured") shapes measured above; baseline: the floor's median of the same shapes"
else
  printf '%s\n' $shapes >"$measured"
  figure "$median_name" n/a "$(median_of "$floor" "$measured")" us/call "ours<500" \
    "n/a: ${missing:-no shape could be measured}; baseline: the floor's median over all the shapes"
fi
rm -rf "$folder"
