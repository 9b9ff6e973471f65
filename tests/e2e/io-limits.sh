#!/usr/bin/env bash
# Writing from script under a file size limit: the failure reaches script and the earlier
# contents survive. SIGXFSZ is ignored so that the write fails instead of ending the process.
set -u
vyn=$1
pages=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'earlier' >"$dir/kept.txt"
runner="$(dirname "$0")/run-e2e.sh"
(
  trap '' XFSZ
  ulimit -f 64
  exec "$runner" -- "$vyn" "$pages/io-limits.html" -- "$dir"
)
