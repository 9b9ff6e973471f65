#!/usr/bin/env bash
# Listing, path tests and deletion from script, on a fixture with links and a named pipe.
source "$(dirname "$0")/io-fixture.sh"
mkdir -p "$dir/list/.hiddendir" "$dir/list/sub" "$dir/tree/sub/inner" "$dir/outside" "$dir/special"
touch "$dir/list/B.txt" "$dir/list/a.txt" "$dir/list/.hidden"
ln -s sub "$dir/list/linkdir"
ln -s a.txt "$dir/list/linkfile"
ln -s nowhere "$dir/list/dangling"
mkfifo "$dir/list/fifo"
touch "$dir/tree/sub/inner/deep.txt" "$dir/tree/sub/.hidden" "$dir/tree/file.txt" "$dir/tree/.dot"
ln -s ../outside "$dir/tree/outside-link"
ln -s nowhere "$dir/tree/broken"
printf 'kept' >"$dir/outside/keep.txt"
ln -s outside "$dir/toplink"
ln -s outside "$dir/slashlink"
touch "$dir/special/a.txt" "$dir/special/z.txt"
mkfifo "$dir/special/fifo"

"$runner" -- "$vyn" "$pages/io-tree.html" -- "$dir"
