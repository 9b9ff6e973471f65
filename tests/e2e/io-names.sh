#!/usr/bin/env bash
# Names that are not UTF-8, from script: listed, read, written and deleted as the bytes they are.
# Afterwards the folder must be gone, with every entry in it.
source "$(dirname "$0")/io-fixture.sh"
names="$dir/names"
mkdir -p "$names/sub"$'\xff'
printf 'e9' >"$names/caf"$'\xe9'
printf 'e8' >"$names/caf"$'\xe8'
printf 'plain' >"$names/plain"
printf 'inner' >"$names/sub"$'\xff'"/inner"$'\xfe'

"$runner" -- "$vyn" "$pages/io-names.html" -- "$dir" || exit 1
if [ -e "$names" ]; then
  echo "io-names: the folder is still there:"
  ls -lab "$names"
  exit 1
fi
