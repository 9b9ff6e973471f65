#!/usr/bin/env bash
# Benchmark: Vyn.io.deletePath of 20,000 files in 1,000 directories against rm -rf of an
# identical tree, and Vyn.io.listDirectory of 50,000 entries against ls, in the same run.
#   bench/io-tree.sh      (build dir: $VYN_BUILD_DIR or build)
set -euo pipefail
cd "$(dirname "$0")/.."
vyn=${VYN_BUILD_DIR:-build}/bin/vyn
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

make_tree() {  # 1,000 directories of 20 files each
  mkdir -p "$1"
  (cd "$1" && for d in $(seq 1000); do mkdir "d$d" && (cd "d$d" && touch $(seq -f "f%g" 20)); done)
}
make_tree "$work/for-rm"
make_tree "$work/for-vyn"
mkdir "$work/list"
(cd "$work/list" && seq -f "entry%g" 50000 | xargs touch)
sync

now_ms() { echo $(($(date +%s%N) / 1000000)); }
start=$(now_ms); rm -rf "$work/for-rm"; rm_ms=$(($(now_ms) - start))
ls "$work/list" >/dev/null
start=$(now_ms); ls "$work/list" >/dev/null; ls_ms=$(($(now_ms) - start))

out=$("$vyn" bench/pages/io-tree.html -- "$work/for-vyn" "$work/list" 2>&1)
delete_ms=$(sed -n 's/^deletePath ms //p' <<<"$out")
list_ms=$(sed -n 's/^listDirectory ms //p' <<<"$out")
grep -q '^entries 50000 ' <<<"$out" || { echo "listing incomplete: $out"; exit 1; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 1) }'; }
echo "deletePath (20,000 files, 1,000 dirs): ${delete_ms} ms   rm -rf: ${rm_ms} ms   ratio: $(ratio "$delete_ms" "$rm_ms")"
echo "listDirectory (50,000 entries): ${list_ms} ms   ls: ${ls_ms} ms   ratio: $(ratio "$list_ms" "$ls_ms")"
