#!/usr/bin/env bash
# The promise forms (pages/async.js): for each, the longest a 16 ms timer waited while it ran,
# against the same for its synchronous form, and its time against a system command doing the same
# work (its synchronous form's time in the note); and listing 10^5 and 10^6 entries as script sees
# them against ls -f and against the floor program's listing. Files are in the page cache. Each
# row takes the median of its runs; a row is n/a when the two forms gave different results.
set -u
. "$BENCH_DIR/lib/common.sh"
dir="$BENCH_TMP/promise-forms"
mkdir -p "$dir"
runs=3
big=$(scaled 1024 64)
mid=$(scaled 256 16)

head -c "${big}M" /dev/urandom >"$dir/big.bin"
head -c "${mid}M" "$dir/big.bin" >"$dir/mid.bin"
yes 'a line of text, as a log file or a document holds it' | head -c "${mid}M" >"$dir/text.txt"
for i in 1 2 3 4; do head -c "${mid}M" /dev/urandom >"$dir/digest-$i.bin"; done
cat "$dir"/*.bin "$dir/text.txt" >/dev/null

# median_of KEY OUTPUT...: the median of the values logged for KEY in the outputs of run_page.
median_of() {
  local key=$1 r
  shift
  for r in "$@"; do result "$key" <<<"$r"; done | median
}

# order_of RUN: which form a run of the page takes first, by turns.
order_of() { if [ $(($1 % 2)) = 1 ]; then echo async-first; else echo sync-first; fi; }

# rows NAME BASELINE_MS BASELINE_TEXT FORM ARG...: runs the page $runs times (setup_each before
# each run, when defined) and prints the frame-gap row and the time row of the form.
rows() {
  local name=$1 baseline=$2 baseline_text=$3
  shift 3
  local outputs=() failed="" i
  for i in $(seq $runs); do
    declare -F setup_each >/dev/null && setup_each
    local r
    r=$(run_page async.html "$(order_of "$i")" "$@")
    local check
    check=$(result check <<<"$r")
    [ "$check" = same ] || failed="the promise form's result differs from the synchronous form's: ${check:-no result}"
    outputs+=("$r")
  done
  if [ -n "$failed" ]; then
    na "promise forms: $name, longest frame gap" ms "ours<100" "$failed"
    return
  fi
  local sync_ms
  sync_ms=$(median_of sync_ms "${outputs[@]}")
  figure "promise forms: $name, longest frame gap" "$(median_of async_gap "${outputs[@]}")" \
    "$(median_of sync_gap "${outputs[@]}")" ms "ours<100" \
    "16 ms timer while it runs; baseline: the synchronous form's"
  figure "promise forms: $name, time" "$(median_of async_ms "${outputs[@]}")" "$baseline" ms - \
    "until the promise settles; baseline: $baseline_text; the synchronous form: $sync_ms ms"
}

rows "readFileAsync ${big} MiB, byte mode" "$(median_ms $runs sh -c "cat '$dir/big.bin' >/dev/null")" \
  "cat FILE >/dev/null" read "$dir/big.bin"
# The one step of such a read that the engine takes whole: making the result's typed array.
arrays=()
for _ in $(seq $runs); do arrays+=("$(floor_page async.html - array "$big" | result floor_ms)"); done
figure "promise forms: the engine's floor, a new Uint8ClampedArray of ${big} MiB" \
  "$(printf '%s\n' "${arrays[@]}" | median)" - ms - \
  "vyn-bench-floor: the engine clears a new typed array in one step, the longest step of a byte-mode readFileAsync"
rows "readFileAsync ${mid} MiB of text" "$(median_ms $runs sh -c "cat '$dir/text.txt' >/dev/null")" \
  "cat FILE >/dev/null" readtext "$dir/text.txt"
setup_each() { rm -f "$dir/written-a.bin" "$dir/written-b.bin"; sync; }
rows "writeFileAsync ${mid} MiB" \
  "$(median_ms $runs dd if="$dir/mid.bin" of="$dir/dd.bin" bs=16M conv=fdatasync status=none)" \
  "dd conv=fdatasync" write "$dir/mid.bin" "$dir/written-a.bin" "$dir/written-b.bin"
unset -f setup_each
setup_each() {
  rm -rf "$dir/tree-a" "$dir/tree-b"
  for t in tree-a tree-b; do
    for d in $(seq 100); do mkdir -p "$dir/$t/$d" && (cd "$dir/$t/$d" && seq 100 | xargs touch); done
  done
}
setup_each
cp -r "$dir/tree-a" "$dir/tree-rm"
rows "deletePathAsync of 100 folders of 100 files" "$(wall_ms rm -rf "$dir/tree-rm")" "rm -rf, one run" \
  delete "$dir/tree-a" "$dir/tree-b"
unset -f setup_each
rows "pathExistsAsync" "$(median_ms $runs test -e "$dir/big.bin")" "test -e" exists "$dir/big.bin"
rows "fileMd5SumAsync ${big} MiB" "$(median_ms $runs md5sum "$dir/big.bin")" "md5sum" md5 "$dir/big.bin"
rows "calculateHashAsync of ${mid} MiB of bytes" "$(median_ms $runs md5sum "$dir/mid.bin")" \
  "md5sum of a file of those bytes" hash "$dir/mid.bin"
rows "four fileMd5SumAsync of ${mid} MiB at once" \
  "$(median_ms $runs sh -c "for f in '$dir'/digest-*.bin; do md5sum \"\$f\" & done; wait")" \
  "four md5sum at once" digests "$dir"/digest-*.bin
rows "runAsync of a 2 s program" "$(median_ms $runs sleep 2)" "sleep 2" run 2
rows "execAsync, ${mid} MiB of output" "$(median_ms $runs sh -c "cat '$dir/text.txt' | cat >/dev/null")" \
  "cat FILE | cat >/dev/null" exec "$dir/text.txt"

# Listing as script sees it: the promise form and the synchronous one against ls -f, which reads
# the folder and prints the names unsorted, and against the floor program's readdir, sort and
# string list.
for n in $(scaled "100000 1000000" "100000"); do
  label=$(awk -v n="$n" 'BEGIN { printf "10^%d", log(n) / log(10) + 0.5 }')
  flat_tree "$dir/list" "$n"
  ls -f "$dir/list" >/dev/null
  outputs=() floors=() failed=""
  for i in $(seq 5); do
    r=$(run_page async.html "$(order_of "$i")" list "$dir/list")
    [ "$(result check <<<"$r")" = same ] || failed="the two forms listed different names"
    outputs+=("$r")
    f=$(floor_page async.html - list "$dir/list")
    [ "$(result check <<<"$f")" = "$n" ] || failed="the floor listed $(result check <<<"$f") names"
    floors+=("$(result floor_ms <<<"$f")")
  done
  ls_ms=$(median_ms 5 sh -c "ls -f '$dir/list' >/dev/null")
  rm -rf "$dir/list"
  target=-
  [ "$n" = 100000 ] && target="ratio<=3"
  if [ -n "$failed" ]; then
    na "promise forms: listing $label entries as script sees it, listDirectoryAsync" ms "$target" "$failed"
    continue
  fi
  async_ms=$(median_of async_ms "${outputs[@]}")
  sync_ms=$(median_of sync_ms "${outputs[@]}")
  floor_ms=$(printf '%s\n' "${floors[@]}" | median)
  figure "promise forms: listDirectoryAsync of $label entries, longest frame gap" \
    "$(median_of async_gap "${outputs[@]}")" "$(median_of sync_gap "${outputs[@]}")" ms "ours<100" \
    "16 ms timer while it runs; baseline: the synchronous form's"
  figure "promise forms: listing $label entries as script sees it, listDirectoryAsync" \
    "$async_ms" "$ls_ms" ms "$target" \
    "baseline: ls -f DIR >/dev/null; the synchronous listDirectory: $sync_ms ms; median of 5"
  figure "promise forms: listing $label entries, listDirectoryAsync against the floor" \
    "$async_ms" "$floor_ms" ms - \
    "floor: readdir, sort and a string list returned to script (vyn-bench-floor); the synchronous form: $sync_ms ms"
done
rm -rf "$dir"
