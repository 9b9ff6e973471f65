#!/usr/bin/env bash
# Reading and writing files from script, on a fixture made here; afterwards the link that the
# page wrote through must still be a link.
source "$(dirname "$0")/io-fixture.sh"
printf 'ab\0c' >"$dir/zero.bin"
printf 'old' >"$dir/target.txt"
ln -s target.txt "$dir/link.txt"
mkdir "$dir/sub"

"$runner" -- "$vyn" "$pages/io-files.html" -- "$dir" || exit 1
if [ ! -L "$dir/link.txt" ]; then
  echo "io-files: link.txt was replaced instead of written through"
  exit 1
fi
