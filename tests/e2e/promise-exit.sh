#!/usr/bin/env bash
# The run ends promptly with calls of the promise forms in flight, by Vyn.exit and by SIGTERM: the
# program they started is ended, and a file they were replacing holds its old contents or all of
# the new ones.
#   promise-exit.sh VYN PAGES
set -u
vyn=$1 pages=$2
. "$(dirname "$0")/../lib/checks.sh"
scratch
truncate -s $(((2 << 30) - (1 << 20))) "$work/huge.bin"

program_gone() {
    local pid
    pid=$(cat "$work/program.pid")
    [ -n "$pid" ] && ! [ -e "/proc/$pid/exe" ]
}

file_whole() {
    local size
    size=$(stat -c %s "$work/kept.txt")
    [ "$(cat "$work/kept.txt")" = "old contents" ] || [ "$size" = $((256 << 20)) ]
}

for how in exit signal; do
    printf 'old contents' >"$work/kept.txt"
    rm -f "$work/program.pid"
    : >"$work/stderr"
    "$vyn" "$pages/promise-exit.html" -- "$work" "$how" 2>"$work/stderr" &
    pid=$!
    expected=5
    if [ "$how" = signal ]; then
        expected=143
        eventually grep -q "calls under way" "$work/stderr"
        kill -TERM "$pid"
    fi
    started=$(date +%s%N)
    wait "$pid"
    code=$?
    elapsed=$((($(date +%s%N) - started) / 1000000))
    cat "$work/stderr"
    check "$how: the exit code is $expected" [ "$code" = "$expected" ]
    # The read and the digest stop within a piece, the program at once; the write may end its
    # data sync first.
    check "$how: the process ended at once ($elapsed ms)" [ "$elapsed" -lt 10000 ]
    check "$how: the program went with the run" eventually program_gone
    check "$how: the file is whole, old or new" file_whole
    check "$how: nothing is left beside it" [ -z "$(ls -A "$work" | grep '^\.vyn-write-')" ]
done
finish
