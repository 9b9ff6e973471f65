#!/usr/bin/env bash
# The promise forms against their synchronous forms, their misuse, cancellation and progress, on a
# fixture made here: small and large files, a folder of 150001 names (two parts of a listing), a
# sparse file of 2 GiB less 1 MiB (the most a read takes) that a cancelled read and digest stop in,
# and 20000 files that a cancelled deletion stops in.
source "$(dirname "$0")/io-fixture.sh"
printf 'h\303\251llo\n' >"$dir/text.txt"
head -c $((40 << 20)) /dev/urandom >"$dir/big.bin"
head -c $((10 << 20)) /dev/urandom >"$dir/mid.bin"
yes 'a line of text for the promise forms' | head -c $((20 << 20)) >"$dir/long.txt"
truncate -s $(((2 << 30) - (1 << 20))) "$dir/huge.bin"
mkdir "$dir/names" "$dir/many" "$dir/out"
(cd "$dir/names" && seq -f 'name-%06g' 150000 | xargs touch && touch .hidden)
(cd "$dir/many" && seq -f 'file-%05g' 20000 | xargs touch)
"$runner" -- "$vyn" "$pages/promise-forms.html" -- "$dir"
