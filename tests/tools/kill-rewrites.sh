#!/usr/bin/env bash
# Kills a process that rewrites a file, TRIALS times at random moments during its writes, in a
# folder on the disk and in one in memory (tmpfs, where root may mount one). Each killed writer
# leaves at most a moment's temporary file (named between its last step and its rename), which
# the next writer's first write in the folder removes. After the kills and one more write, each
# folder holds the file alone, with one of the two whole contents.
#   kill-rewrites.sh REWRITER [TRIALS]
set -u
rewriter=$1
trials=${2:-100}
size=$((4 * 1024 * 1024))
base=$(mktemp -d)
mounted=""
cleanup() {
  [ -n "$mounted" ] && umount "$mounted"
  rm -rf "$base"
}
trap cleanup EXIT
folders=("$base/disk")
mkdir "$base/disk" "$base/memory"
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=64m tmpfs "$base/memory" 2>/dev/null; then
  mounted="$base/memory"
  folders+=("$base/memory")
fi

# Whether FILE holds one of the two contents the rewriter writes, whole.
whole() {
  local first
  first=$(head -c 1 "$1")
  [ "$(stat -c %s "$1")" = "$size" ] && [ -z "$(tr -d "$first" <"$1" | head -c 1)" ] &&
    { [ "$first" = a ] || [ "$first" = b ]; }
}

failed=0
for folder in "${folders[@]}"; do
  file="$folder/data.bin"
  for ((trial = 1; trial <= trials; trial++)); do
    "$rewriter" "$file" "$size" &
    pid=$!
    sleep "0.0$((RANDOM % 40 + 5))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if [ -f "$file" ] && ! whole "$file"; then
      echo "kill-rewrites: $file holds neither whole contents after kill $trial"
      failed=1
    fi
  done
  before=$(ls -A "$folder" | grep -c '^\.vyn-write-')
  "$rewriter" "$file" "$size" 1 || failed=1
  left=$(ls -A "$folder")
  if [ "$left" != "data.bin" ]; then
    echo "kill-rewrites: $folder holds more than the file after $trials kills:"
    ls -lA "$folder"
    failed=1
  fi
  echo "kill-rewrites: $trials kills in $folder: $before temporary files left by the last kill," \
       "$([ $failed = 0 ] && echo "none after the next write" || echo FAILED)"
done
exit $failed
