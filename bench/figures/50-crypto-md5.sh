#!/usr/bin/env bash
# The MD5 digest of a 1 GiB file, and the peak memory of computing it, against md5sum.
set -u
. "$BENCH_DIR/lib/common.sh"
file="$BENCH_TMP/md5.bin"
head -c 1G /dev/urandom >"$file"
cat "$file" >/dev/null

log="$BENCH_TMP/md5-vyn.log"
read -r _ _ ours_pss _ _ < <(python3 "$MEASURE" --log "$log" -- "$VYN" "$PAGES/io.html" -- md5 "$file")
r=$(sed -n 's/^RESULT\t//p' "$log")
sumlog="$BENCH_TMP/md5sum.log"
read -r sum_wall _ sum_pss _ _ < <(python3 "$MEASURE" --log "$sumlog" -- md5sum "$file")

CHECK_FAILED=""
digest=$(result check <<<"$r")
expected=$(cut -d' ' -f1 "$sumlog")
[ -z "$(result missing <<<"$r")" ] && [ "$digest" != "$expected" ] &&
  CHECK_FAILED="digest $digest differs from md5sum's $expected"
op_row "digests: MD5 of a 1 GiB file, Vyn.crypto.fileMd5Sum" "$sum_wall" - "baseline: md5sum" "$r"
if [ -z "$(result missing <<<"$r")" ]; then
  figure "digests: peak PSS while digesting 1 GiB" "$(awk -v k="$ours_pss" 'BEGIN { printf "%.1f", k / 1024 }')" \
    "$(awk -v k="$sum_pss" 'BEGIN { printf "%.1f", k / 1024 }')" MiB - \
    "ours: the whole vyn process"
fi
rm -f "$file"
