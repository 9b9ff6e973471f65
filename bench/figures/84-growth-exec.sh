#!/usr/bin/env bash
# How the cost of Vyn.sys.exec grows with the program's output, 1 KiB up to the runtime's output
# limit of 256 MiB (VynCommandRunner::defaultOutputLimit; 4 MiB with --small): `cat FILE` run
# without a shell, its output read whole and returned as a string, against the shell running
# `cat FILE | cat >/dev/null`, the same output read through a pipe. Row of the growth table.
set -u
. "$BENCH_DIR/lib/common.sh"
read -r -a sizes <<<"$(scaled "1024 16384 262144 4194304 67108864 268435456" "1024 16384 262144 4194304")"
runs=3
dir="$BENCH_TMP/growth-exec"
mkdir -p "$dir"
trap 'rm -rf "$dir"' EXIT
label() {
  awk -v b="$1" 'BEGIN { if (b >= 1048576) printf "%dMiB", b / 1048576; else printf "%dKiB", b / 1024 }'
}
failed="" points=""
for s in "${sizes[@]}"; do
  # Output read as Latin-1 up to its first zero byte: letters only.
  head -c "$s" /dev/zero | tr '\0' 'a' >"$dir/out-$s"
  ours=() theirs=()
  for _ in $(seq $runs); do
    r=$(op_run output "$dir/out-$s")
    [ "$(result check <<<"$r")" = "$s" ] || failed="exec returned $(result check <<<"$r") of $s characters"
    ours+=("$(result ms <<<"$r")")
    theirs+=("$(wall_ms sh -c "cat '$dir/out-$s' | cat >/dev/null")")
  done
  rm -f "$dir/out-$s"
  points+="$(label "$s")=$s,$(printf '%s\n' "${ours[@]}" | median),$(printf '%s\n' "${theirs[@]}" | median) "
done
if [ -n "$failed" ]; then
  growth "Vyn.sys.exec(\"cat\", [file])" "sh -c 'cat FILE | cat'" bytes ms "" "n/a: $failed"
else
  growth "Vyn.sys.exec(\"cat\", [file])" "sh -c 'cat FILE | cat'" bytes ms "$points" \
    "median of $runs runs by turns; ours: the call as the page times it, the string reaching script included; the shell: its wall time"
fi
