#!/usr/bin/env bash
# Fifty bundles at start-up, thirty of them bad: missing, truncated, a flipped byte in a key block,
# an empty file and a directory. Each is tried in list order and reported; the sound ones register
# and the page from the first bundle reads a file of the second.
#   bundle-list.sh VYN BUNDLES
set -u
vyn=$1 bundles=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
size=$(stat -c %s "$bundles/first.vynb")
head -c $((size - 4096)) "$bundles/first.vynb" >"$dir/truncated.vynb"
cp "$bundles/second.vynb" "$dir/flipped.vynb"
printf '\x55' | dd of="$dir/flipped.vynb" bs=1 seek=100 conv=notrunc status=none
: >"$dir/empty.vynb"
mkdir "$dir/folder.vynb"

# Ten kinds, five times over: four sound, six bad.
kinds=("$bundles/first.vynb" "$dir/missing.vynb" "$dir/truncated.vynb" "$bundles/second.vynb"
       "$dir/flipped.vynb" "$dir/empty.vynb" "$dir/folder.vynb" "$bundles/first.vynb"
       "$bundles/second.vynb" "$dir/missing.vynb")
list=() expected=()
for i in $(seq 0 49); do
  path=${kinds[i % 10]}
  list+=("$path")
  case $path in "$bundles"/*) expected+=(Success) ;; *) expected+=(Failed) ;; esac
done
json=$(printf '"%s",' "${list[@]}")
printf '{ "vynResources": [%s], "applicationEntryPoint": "qrc:/two.html" }\n' "${json%,}" >"$dir/settings.json"

"$vyn" --settings "$dir/settings.json" 2>"$dir/stderr"
code=$?
cat "$dir/stderr"
actual=$(grep -o 'Load result: .*' "$dir/stderr" | cut -d' ' -f3 | tr '\n' ' ')
want=$(printf '%s ' "${expected[@]}")
echo "bundle-list: ${#list[@]} bundles, $(grep -o Success <<<"$actual" | wc -l) registered"
[ "$code" = 0 ] || { echo "bundle-list: exit code $code"; exit 1; }
[ "$actual" = "$want" ] || { echo "bundle-list: results $actual, expected $want"; exit 1; }
