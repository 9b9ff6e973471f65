#!/usr/bin/env bash
# Script forms of data: writing, digests and program input, on a fixture folder made here.
source "$(dirname "$0")/io-fixture.sh"
"$runner" -- "$vyn" "$pages/io-data.html" -- "$dir"
