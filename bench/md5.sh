#!/usr/bin/env bash
# fileMd5Sum of a large file against md5sum on the same file, in the same run.
#   bench/md5.sh [SIZE_MB]   (default 1024; the build in $VYN_BUILD_DIR or build/)
# Prints the throughput of both and their ratio (ours / md5sum; at least 0.9 is the target), and
# peak memory (under 64 MB is the target): of the host process against the same page digesting an
# empty file, and of a minimal process (md5peak.cpp, built here against the runtime library) that
# only digests the file. Each side runs three times on a file in the page cache; the best run
# counts.
source "$(dirname "$0")/lib.sh"
size_mb=${1:-1024}

big=$work/big.bin
head -c $((size_mb * 1024 * 1024)) /dev/urandom > "$big"
: > "$work/empty.bin"
cat "$big" > /dev/null

# Runs the page on a file; prints "DIGEST MILLISECONDS PEAK_KB".
ours() {
  local out
  out=$( { /usr/bin/time -f "peak-kb %M" "$vyn" bench/pages/md5.html -- "$1" 2>&1; } | grep -E "^(bench-md5|peak-kb)")
  echo "$(echo "$out" | awk '/^bench-md5/ {print $2, $3}') $(echo "$out" | awk '/^peak-kb/ {print $2}')"
}

# A first run fills the font caches of the fresh home directory, which would inflate a peak.
ours "$work/empty.bin" > /dev/null
best_ours=""; best_theirs=""; peak_big=0
for run in 1 2 3; do
  start=$(now_ms); theirs_digest=$(md5sum "$big" | cut -d' ' -f1); t=$(( $(now_ms) - start ))
  keep_least best_theirs "$t"
  read -r digest ms peak <<<"$(ours "$big")"
  if [ "$digest" != "$theirs_digest" ]; then
    echo "digest mismatch: ours $digest, md5sum $theirs_digest" >&2
    exit 1
  fi
  keep_least best_ours "$ms"
  [ "$peak" -gt "$peak_big" ] && peak_big=$peak
done
read -r _ _ peak_empty <<<"$(ours "$work/empty.bin")"

# shellcheck disable=SC2046
g++ -std=c++17 -O2 -fPIC bench/md5peak.cpp -Isrc/services -Isrc/bridge -Isrc/launch \
  $(pkg-config --cflags Qt5Core) "$build/lib/libvyn_runtime.a" \
  $(pkg-config --libs Qt5WebKitWidgets Qt5Network) -lcrypto -o "$work/md5peak"
read -r minimal_digest peak_minimal <<<"$("$work/md5peak" "$big")"
[ "$minimal_digest" = "$theirs_digest" ] || { echo "digest mismatch in md5peak" >&2; exit 1; }

awk -v mb="$size_mb" -v o="$best_ours" -v t="$best_theirs" -v pb="$peak_big" -v pe="$peak_empty" -v pm="$peak_minimal" 'BEGIN {
  ours = mb / (o / 1000); theirs = mb / (t / 1000)
  printf "fileMd5Sum of %d MB: %.0f MB/s (%d ms); md5sum: %.0f MB/s (%d ms); ratio %.2f\n", mb, ours, o, theirs, t, ours / theirs
  printf "peak memory: %.1f MB with the file, %.1f MB with an empty file; added by the digest %.1f MB\n", pb / 1024, pe / 1024, (pb - pe) / 1024
  printf "peak memory of a process that only digests the file: %.1f MB\n", pm / 1024
}'
