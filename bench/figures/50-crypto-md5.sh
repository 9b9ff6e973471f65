#!/usr/bin/env bash
# The MD5 digest of a 1 GiB file in the page cache against md5sum: throughput, and the peak memory
# of computing it, both of the whole vyn process (web engine and page included) and of a process
# that does nothing but the digest (vyn-bench-md5-peak, md5peak.cpp). Medians of 3 runs.
set -u
. "$BENCH_DIR/lib/common.sh"
runs=3
file="$BENCH_TMP/md5.bin"
empty="$BENCH_TMP/md5-empty.bin"
head -c 1G /dev/urandom >"$file"
: >"$empty"
cat "$file" >/dev/null
expected=$(md5sum "$file" | cut -d' ' -f1)
minimal="$VYN_BUILD/bin/vyn-bench-md5-peak"
rate_name="digests: MD5 of a 1 GiB file, Vyn.crypto.fileMd5Sum, throughput"
vyn_name="digests: peak PSS while digesting 1 GiB, the whole vyn process"
minimal_name="digests: peak PSS while digesting 1 GiB, a process doing only fileMd5Sum"

# measured LOG COMMAND...: runs COMMAND under the sampler with a fresh LOG; prints
# "wall_ms peak_pss_mib peak_rss_mib".
measured() {
  local log=$1
  shift
  : >"$log"
  python3 "$MEASURE" --log "$log" -- "$@" |
    awk '{ printf "%s %.1f %.1f\n", $1, $3 / 1024, $4 / 1024 }'
}
mib_per_s() { awk -v ms="$1" 'BEGIN { printf "%.0f", 1024 / (ms / 1000) }'; }
column() { awk -v c="$1" '{ print $c }' | median; }

log="$BENCH_TMP/md5-vyn.log"
ours=() ours_memory="" failed=""
for _ in $(seq $runs); do
  ours_memory+=$(measured "$log" "$VYN" "$PAGES/io.html" -- md5 "$file")$'\n'
  r=$(sed -n 's/^RESULT\t//p' "$log")
  missing=$(result missing <<<"$r")
  [ -z "$missing" ] && [ "$(result check <<<"$r")" != "$expected" ] &&
    failed="digest $(result check <<<"$r") differs from md5sum's $expected"
  ours+=("$(result ms <<<"$r")")
done
theirs=""
for _ in $(seq $runs); do theirs+=$(measured "$BENCH_TMP/md5sum.log" md5sum "$file")$'\n'; done
sum_rate=$(mib_per_s "$(column 1 <<<"$theirs")")
sum_pss=$(column 2 <<<"$theirs")

if [ -n "$missing" ]; then
  figure "$rate_name" n/a "$sum_rate" MiB/s "ratio>=0.9" "n/a: the $missing slot is not in this build"
  na "$vyn_name" MiB "ours<64" "the $missing slot is not in this build"
elif [ -n "$failed" ]; then
  na "$rate_name" MiB/s "ratio>=0.9" "$failed"
  na "$vyn_name" MiB "ours<64" "$failed"
else
  empty_pss=$(measured "$log" "$VYN" "$PAGES/io.html" -- md5 "$empty" | awk '{ print $2 }')
  figure "$rate_name" "$(mib_per_s "$(printf '%s\n' "${ours[@]}" | median)")" "$sum_rate" MiB/s \
    "ratio>=0.9" "ours: the call as page script times it; md5sum: its whole run"
  figure "$vyn_name" "$(column 2 <<<"$ours_memory")" "$sum_pss" MiB "ours<64" \
    "runtime, web engine and page included: $empty_pss MiB when digesting an empty file; RSS $(column 3 <<<"$ours_memory") MiB"
fi

if [ -x "$minimal" ]; then
  only=""
  for _ in $(seq $runs); do
    only+=$(measured "$BENCH_TMP/md5peak.log" "$minimal" "$file")$'\n'
    read -r digest max_rss_kib <"$BENCH_TMP/md5peak.log"
  done
  if [ "$digest" = "$expected" ]; then
    figure "$minimal_name" "$(column 2 <<<"$only")" "$sum_pss" MiB "ours<64" \
      "vyn-bench-md5-peak: no web engine, the digest and the runtime library; its peak RSS $(awk -v k="$max_rss_kib" 'BEGIN { printf "%.1f", k / 1024 }') MiB"
  else
    na "$minimal_name" MiB "ours<64" "digest $digest differs from md5sum's $expected"
  fi
else
  na "$minimal_name" MiB "ours<64" "vyn-bench-md5-peak not built"
fi
rm -f "$file" "$empty"
