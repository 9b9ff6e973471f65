#!/usr/bin/env bash
# The installed runtime on its own. `cmake --install` into a prefix that is then moved elsewhere;
# every RUNPATH is $ORIGIN-relative and no installed file names the source or build tree; then,
# with the build tree hidden (a mount namespace lays an empty folder over it, where the system
# allows one), use-installed.sh packs and runs the demo with the installed programs and builds
# hosts of its own against the installed package.
#   installed-runtime.sh BUILD_DIR SOURCE_DIR KEY_DIR VERSION LIBDIR
set -u
build=$1 source=$2 keys=$3 version=$4 libdir=$5
here=$(cd "$(dirname "$0")" && pwd)
. "$(dirname "$0")/../lib/checks.sh"
scratch

if ! cmake --install "$build" --prefix "$work/first" >"$work/install.log" 2>&1; then
    cat "$work/install.log"; echo "FAIL - cmake --install"; exit 1
fi
mv "$work/first" "$work/prefix"
prefix=$work/prefix

elf_files() { find "$prefix" -type f -exec sh -c 'head -c 4 "$1" | grep -q "ELF"' _ {} \; -print; }

# Every RUNPATH or RPATH entry of every installed program and library begins with $ORIGIN.
runpaths_relative() {
    local file entries entry ok=0
    for file in $(elf_files); do
        entries=$(readelf -d "$file" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p')
        [ -z "$entries" ] && continue
        IFS=: read -r -a parts <<<"$entries:"
        for entry in "${parts[@]}"; do
            case $entry in
                '$ORIGIN'*) ;;
                *) echo "  ${file#$prefix/}: RUNPATH $entries"; ok=1 ;;
            esac
        done
    done
    return $ok
}
check "every RUNPATH is relative to \$ORIGIN" runpaths_relative
host_finds_library() { readelf -d "$prefix/bin/vyn" | grep -qF "[\$ORIGIN/../$libdir]"; }
check "the host's RUNPATH leads to the installed library" host_finds_library

# Nothing installed names the source or the build tree; debug information aside, which records
# where the sources were compiled.
no_tree_paths() {
    local file ok=0
    for file in $(find "$prefix" -type f); do
        if head -c 4 "$file" | grep -q ELF; then
            strip --strip-debug -o "$work/stripped" "$file"
            grep -qaF -- "$source" "$work/stripped" && { echo "  ${file#$prefix/}"; ok=1; }
        else
            grep -qaF -- "$source" "$file" && { echo "  ${file#$prefix/}"; ok=1; }
        fi
    done
    return $ok
}
check "no installed file names the source or build tree" no_tree_paths
library_versioned() {
    [ -f "$prefix/$libdir/libvyn1.so.$version" ] &&
        readelf -d "$prefix/$libdir/libvyn1.so.$version" | grep -q "SONAME.*\[libvyn1.so.${version%%.*}\]"
}
check "the library has its version and SONAME" library_versioned
exports_only_vyn_init() {
    [ "$(nm -D --defined-only "$prefix/$libdir/libvyn1.so" | awk '$2 == "T" {print $3}')" = vyn_init ]
}
check "the library exports only vyn_init" exports_only_vyn_init

# The key set comes along as an author keeps it, outside the build tree.
cp -r "$keys" "$work/keys"
mkdir -p "$work/empty" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
args=("$here/use-installed.sh" "$prefix" "$work/keys" "$source/examples/demo/app" "$here/host"
      "$work" "$version" "$libdir")
hidden="" root_option=""
[ "$(id -u)" -ne 0 ] && root_option=--map-root-user
if unshare --mount $root_option true 2>/dev/null; then
    hidden=yes
    unshare --mount $root_option bash -c 'mount --bind "$1" "$2" && shift 2 && exec bash "$@"' \
        _ "$work/empty" "$build" "${args[@]}"
else
    echo "note: no mount namespace here; the build tree stays visible, unused"
    bash "${args[@]}"
fi
code=$?
[ "$code" -eq 0 ] || failures=$((failures + code))
[ -n "$hidden" ] && echo "ok - ran with the build tree hidden"
finish
