#!/usr/bin/env bash
# How the cost of loading bundles the way start-up does (vyn-bench-bundle-load, bundleload.cpp:
# read, decrypt in place, register) grows with their number, 1 to 50 bundles of 1 MiB (20 with
# --small), and with the size of one bundle, 1 MiB to 1 GiB (64 MiB with --small), against
# `openssl enc -d -aes-256-cbc` decrypting the same payloads with the same keys, one run per
# bundle. Rows of the growth table.
set -u
. "$BENCH_DIR/lib/common.sh"
read -r -a counts <<<"$(scaled "1 2 5 10 20 50" "1 2 5 10 20")"
read -r -a sizes <<<"$(file_sizes)"
runs=3
loader="$VYN_BUILD/bin/vyn-bench-bundle-load"
count_name="bundles: loading N bundles of 1 MiB"
size_name="bundles: loading one bundle"
if [ ! -x "$VYN_PACK" ] || [ ! -x "$loader" ]; then
  growth "$count_name" "openssl enc -d, one run per bundle" bundles ms "" "n/a: vyn-pack or vyn-bench-bundle-load not built"
  growth "$size_name" "openssl enc -d" MiB ms "" "n/a: vyn-pack or vyn-bench-bundle-load not built"
  exit 0
fi
dir="$BENCH_TMP/growth-bundles"
trap 'rm -rf "$dir"' EXIT
largest=${sizes[-1]}
keys=$(bundle_keys)
filler "$dir/filler" "$largest"

# pack NAME FILES...: a bundle of the filler files given (linked, not copied), with its payload and
# its key for openssl in NAME.payload and NAME.key.
pack() {
  local name=$1
  shift
  mkdir -p "$dir/src-$name"
  for f in "$@"; do ln "$dir/filler/$f" "$dir/src-$name/$f"; done
  "$VYN_PACK" "$dir/src-$name" -o "$dir/$name.vynb" >&2 || return 1
  rm -rf "$dir/src-$name"
  bundle_payload "$dir/$name.vynb" "$dir/$name.payload" >"$dir/$name.key"
}
files_upto() { for i in $(seq "$1"); do echo "filler-$i.bin"; done; }

for s in "${sizes[@]}"; do
  pack "size-$s" $(files_upto "$s") || { growth "$size_name" "openssl enc -d" MiB ms "" "n/a: vyn-pack failed"; exit 0; }
done
for i in $(seq "${counts[-1]}"); do
  pack "part-$i" "filler-$i.bin" || { growth "$count_name" "openssl enc -d" bundles ms "" "n/a: vyn-pack failed"; exit 0; }
done
cat "$dir"/*.vynb "$dir"/*.payload >/dev/null

# load_ms CHECK BUNDLE...: the loader's time for the bundles in milliseconds; empty when one did
# not load.
load_ms() {
  local line
  line=$("$loader" "$keys" "$@") || return
  awk -v s="${line#seconds=}" 'BEGIN { printf "%.2f\n", s * 1000 }'
}
# decrypt_ms NAME...: the wall time of one openssl run per named bundle, one after the other.
decrypt_ms() {
  local t0 key iv
  t0=$(date +%s%N)
  for name in "$@"; do
    read -r key iv <"$dir/$name.key"
    openssl enc -d -aes-256-cbc -K "$key" -iv "$iv" -in "$dir/$name.payload" -out /dev/null
  done
  awk -v a="$t0" -v b="$(date +%s%N)" 'BEGIN { printf "%.2f\n", (b - a) / 1e6 }'
}

failed="" size_points="" count_points=""
for s in "${sizes[@]}"; do
  ours=() theirs=()
  for _ in $(seq $runs); do
    ours+=("$(load_ms :/filler-1.bin "$dir/size-$s.vynb")")
    theirs+=("$(decrypt_ms "size-$s")")
  done
  [ -n "${ours[0]}" ] || failed="the bundle of $s MiB did not load"
  size_points+="${s}MiB=$s,$(printf '%s\n' "${ours[@]}" | median),$(printf '%s\n' "${theirs[@]}" | median) "
done
for n in "${counts[@]}"; do
  names=() bundles=()
  for i in $(seq "$n"); do
    names+=("part-$i")
    bundles+=("$dir/part-$i.vynb")
  done
  ours=() theirs=()
  for _ in $(seq $runs); do
    ours+=("$(load_ms ":/filler-$n.bin" "${bundles[@]}")")
    theirs+=("$(decrypt_ms "${names[@]}")")
  done
  [ -n "${ours[0]}" ] || failed="$n bundles did not load"
  count_points+="$n=$n,$(printf '%s\n' "${ours[@]}" | median),$(printf '%s\n' "${theirs[@]}" | median) "
done

note="median of $runs runs by turns; ours: reading, decrypting and registering, timed by the loader; openssl: its wall time"
if [ -n "$failed" ]; then
  growth "$count_name" "openssl enc -d, one run per bundle" bundles ms "" "n/a: $failed"
  growth "$size_name" "openssl enc -d" MiB ms "" "n/a: $failed"
else
  growth "$count_name" "openssl enc -d, one run per bundle" bundles ms "$count_points" "$note"
  growth "$size_name" "openssl enc -d" MiB ms "$size_points" "$note"
fi
