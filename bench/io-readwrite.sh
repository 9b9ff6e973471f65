#!/usr/bin/env bash
# Benchmark: Vyn.io.readFile (byte mode) and writeFile of a 100 MB file from page script, against
# cat and cp of the same file in the same run. Each figure is the best of ROUNDS runs, with the
# file in the page cache.
#   bench/io-readwrite.sh [SIZE_MB] [ROUNDS]      (build dir: $VYN_BUILD_DIR or build)
set -euo pipefail
cd "$(dirname "$0")/.."
vyn=${VYN_BUILD_DIR:-build}/bin/vyn
size_mb=${1:-100}
rounds=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

head -c "$((size_mb * 1024 * 1024))" /dev/urandom >"$work/source.bin"
cat "$work/source.bin" >/dev/null

now_ms() { echo $(($(date +%s%N) / 1000000)); }
best_of() {  # best_of COMMAND...: the fastest of $rounds runs, in ms
  local best=999999999 start elapsed
  for _ in $(seq "$rounds"); do
    start=$(now_ms)
    "$@"
    elapsed=$(($(now_ms) - start))
    [ "$elapsed" -lt "$best" ] && best=$elapsed
  done
  echo "$best"
}
cat_ms=$(best_of sh -c "cat '$work/source.bin' >/dev/null")
cp_ms=$(best_of cp "$work/source.bin" "$work/copy.bin")
# Floors of whole-file reading and durable writing: one read into a buffer of the file's size, and
# one write of it followed by a data sync (which the save file does before its rename).
whole_ms=$(best_of dd if="$work/source.bin" of=/dev/null bs="${size_mb}M" count=1 status=none)
synced_ms=$(best_of dd if="$work/source.bin" of="$work/synced.bin" bs="${size_mb}M" count=1 \
  conv=fdatasync status=none)

out=$("$vyn" bench/pages/io-readwrite.html -- "$work/source.bin" "$work/written.bin" "$rounds" 2>&1)
cmp -s "$work/source.bin" "$work/written.bin" || { echo "written file differs"; exit 1; }
read_ms=$(sed -n 's/^readFile ms //p' <<<"$out")
write_ms=$(sed -n 's/^writeFile ms //p' <<<"$out")

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 1) }'; }
echo "file size: ${size_mb} MB, best of $rounds"
echo "readFile (bytes): ${read_ms} ms   cat: ${cat_ms} ms   ratio: $(ratio "$read_ms" "$cat_ms")" \
  "  (one whole-file read, dd: ${whole_ms} ms, ratio $(ratio "$read_ms" "$whole_ms"))"
echo "writeFile (bytes): ${write_ms} ms   cp: ${cp_ms} ms   ratio: $(ratio "$write_ms" "$cp_ms")" \
  "  (whole-file write + fdatasync, dd: ${synced_ms} ms, ratio $(ratio "$write_ms" "$synced_ms"))"
