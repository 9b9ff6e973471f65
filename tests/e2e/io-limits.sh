#!/usr/bin/env bash
# Writing from script under a file size limit: the failure reaches script and the earlier
# contents survive. SIGXFSZ is ignored so that the write fails instead of ending the process.
source "$(dirname "$0")/io-fixture.sh"
printf 'earlier' >"$dir/kept.txt"
(
  trap '' XFSZ
  ulimit -f 64
  exec "$runner" -- "$vyn" "$pages/io-limits.html" -- "$dir"
)
