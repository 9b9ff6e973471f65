#!/usr/bin/env bash
# Loading a large bundle: peak memory added and decryption throughput, against
# `openssl enc -d -aes-256-cbc` decrypting the same payload in the same run.
#   bench/bundle-load.sh [SIZE_MB (200)] [ROUNDS (3)]      build dir: $VYN_BUILD_DIR or build
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${VYN_BUILD_DIR:-build}")
size_mb=${1:-200}
rounds=${2:-3}
cmake --build "$build" --target vyn-pack vyn-bench-bundle-load >/dev/null
keys=$(sed -n 's/^VYN_KEY_DIR_RESOLVED:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$keys" ] || keys=$build/keys
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "making a ${size_mb} MB bundle..."
mkdir -p "$work/app"
for i in $(seq 1 $((size_mb / 4))); do
    head -c $((4 * 1024 * 1024)) /dev/urandom >"$work/app/part$i.bin"
done
"$build/bin/vyn-pack" "$work/app" -o "$work/app.vynb" 2>/dev/null
bundle_size=$(stat -c %s "$work/app.vynb")

# The baseline needs the payload alone and its content key, taken from the key blocks.
payload_size=$((bundle_size - 512))
tail -c +257 "$work/app.vynb" | head -c "$payload_size" >"$work/payload"
head -c 256 "$work/app.vynb" >"$work/block-a"
tail -c 256 "$work/app.vynb" >"$work/block-b"
unwrap() {
    openssl pkeyutl -decrypt -inkey "$keys/private_key.pem" -passin "file:$keys/passphrase" \
        -pkeyopt rsa_padding_mode:pkcs1 -in "$1"
}
key=$({ unwrap "$work/block-a"; unwrap "$work/block-b"; } | head -c 32 | od -An -v -tx1 | tr -d ' \n')
iv=$(tr -d ' \n' <"$keys/iv")

now() { date +%s.%N; }
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }
less() { awk "BEGIN { exit !($1 < $2) }"; }
best_ours=""
best_openssl=""
extra=""
for round in $(seq 1 "$rounds"); do
    read -r ours_line < <("$build/bin/vyn-bench-bundle-load" "$work/app.vynb" ":/part1.bin")
    ours=${ours_line#seconds=}; ours=${ours%% *}
    round_extra=${ours_line#*extra_peak_bytes=}
    start=$(now)
    openssl enc -d -aes-256-cbc -K "$key" -iv "$iv" -in "$work/payload" -out /dev/null
    theirs=$(calc "$(now) - $start")
    echo "round $round: vyn ${ours}s, openssl enc ${theirs}s, extra peak ${round_extra} bytes"
    if [ -z "$best_ours" ] || less "$ours" "$best_ours"; then best_ours=$ours; fi
    if [ -z "$best_openssl" ] || less "$theirs" "$best_openssl"; then best_openssl=$theirs; fi
    if [ -z "$extra" ] || [ "$round_extra" -gt "$extra" ]; then extra=$round_extra; fi
done

mb() { awk "BEGIN { printf \"%.1f\", $1 / 1048576 }"; }
ours_rate=$(calc "$payload_size / $best_ours / 1048576")
openssl_rate=$(calc "$payload_size / $best_openssl / 1048576")
printf 'bundle: %s MB\n' "$(mb "$bundle_size")"
printf 'extra peak memory: %s MB = %.2f x bundle size (target: at most 2.00)\n' \
    "$(mb "$extra")" "$(calc "$extra / $bundle_size")"
printf 'throughput (best of %d): vyn load %.0f MB/s, openssl enc -d %.0f MB/s, ratio %.2f (target: at least 0.80)\n' \
    "$rounds" "$ours_rate" "$openssl_rate" "$(calc "$ours_rate / $openssl_rate")"
