#!/usr/bin/env bash
# Reading and writing files from script, on a fixture made here; afterwards the link that the
# page wrote through must still be a link.
set -u
vyn=$1
pages=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'ab\0c' >"$dir/zero.bin"
printf 'old' >"$dir/target.txt"
ln -s target.txt "$dir/link.txt"
mkdir "$dir/sub"

"$(dirname "$0")/run-e2e.sh" -- "$vyn" "$pages/io-files.html" -- "$dir" || exit 1
if [ ! -L "$dir/link.txt" ]; then
  echo "io-files: link.txt was replaced instead of written through"
  exit 1
fi
