#!/usr/bin/env bash
# Loading a 200 MiB bundle the way start-up does (vyn-bench-bundle-load, bundleload.cpp): the peak
# memory the load adds against the bundle's size, and the decryption throughput against
# `openssl enc -d -aes-256-cbc` decrypting the same payload with the same key. Best of 3 rounds.
set -u
. "$BENCH_DIR/lib/common.sh"
size_mib=200
rounds=3
loader="$VYN_BUILD/bin/vyn-bench-bundle-load"
memory="bundle 200 MiB: extra peak memory of loading it, vs the bundle's size"
rate="bundle 200 MiB: decryption throughput, vs openssl enc -d -aes-256-cbc"
if [ ! -x "$VYN_PACK" ] || [ ! -x "$loader" ]; then
  na "$memory" MiB "ratio<=2" "vyn-pack or vyn-bench-bundle-load not built"
  na "$rate" MiB/s "ratio>=0.8" "vyn-pack or vyn-bench-bundle-load not built"
  exit 0
fi
work="$BENCH_TMP/bundle-load"
filler "$work/app" "$size_mib"
"$VYN_PACK" "$work/app" -o "$work/app.vynb" >&2
bundle_size=$(stat -c %s "$work/app.vynb")
payload_size=$((bundle_size - 512))
read -r key iv <<<"$(bundle_payload "$work/app.vynb" "$work/payload")"
cat "$work/app.vynb" "$work/payload" >/dev/null

ours=() theirs=() extras=()
for _ in $(seq $rounds); do
  line=$("$loader" "$(bundle_keys)" ":/filler-1.bin" "$work/app.vynb") || { na "$memory" MiB "ratio<=2" "the bundle did not load"; exit 0; }
  seconds=${line#seconds=}
  ours+=("${seconds%% *}")
  extras+=("${line#*extra_peak_bytes=}")
  t0=$(date +%s%N)
  openssl enc -d -aes-256-cbc -K "$key" -iv "$iv" -in "$work/payload" -out /dev/null
  theirs+=("$(awk -v a="$t0" -v b="$(date +%s%N)" 'BEGIN { printf "%.6f", (b - a) / 1e9 }')")
done

mib() { awk -v b="$1" 'BEGIN { printf "%.1f", b / 1048576 }'; }
best() { printf '%s\n' "$@" | sort -g | head -n 1; }
rate_of() { awk -v b="$payload_size" -v s="$1" 'BEGIN { printf "%.0f", b / s / 1048576 }'; }
extra=$(printf '%s\n' "${extras[@]}" | sort -g | tail -n 1)
figure "$memory" "$(mib "$extra")" "$(mib "$bundle_size")" MiB "ratio<=2" \
  "largest of $rounds loads; peak resident memory of the loader minus its peak before the load"
figure "$rate" "$(rate_of "$(best "${ours[@]}")")" "$(rate_of "$(best "${theirs[@]}")")" MiB/s "ratio>=0.8" \
  "best of $rounds; ours: reading, decrypting and registering the bundle; openssl: decrypting the payload file"
rm -rf "$work"
