#!/usr/bin/env bash
# A text read in two parts by a promise form, used a while later (see pages/promise-text.html).
source "$(dirname "$0")/io-fixture.sh"
yes 'a line of text that the page reads back' | head -c $((16 << 20)) >"$dir/text.txt"
"$runner" -- "$vyn" "$pages/promise-text.html" -- "$dir/text.txt"
