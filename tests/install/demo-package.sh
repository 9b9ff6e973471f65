#!/usr/bin/env bash
# The demo's Debian package, as the build made it, beside the runtime's packages made with CPack:
# lintian finds no errors or warnings in it; the runtime's and the demo's packages unpacked into
# one temporary root hold what they should; the desktop entry is valid; the unpacked launcher
# starts the demo with a data folder of its own; and launched again it hands a file and plain
# arguments to the running demo. On the WebEngine build the runtime package is vyn-webengine, which
# provides the vyn that the demo depends on.
#   demo-package.sh PACKAGE_DIR DEMO_PACKAGE_DIR VERSION RUNTIME_PACKAGE
set -u
packages=$1 demo_dir=$2 version=$3 runtime_name=$4
. "$(dirname "$0")/../lib/checks.sh"
scratch

demo=$(ls "$demo_dir"/vyn-demo_*_all.deb 2>/dev/null | head -1)
[ -n "$demo" ] || { echo "FAIL - the build made no demo package in $demo_dir"; exit 1; }
runtime=$packages/${runtime_name}_${version}_amd64.deb
[ -f "$runtime" ] || { echo "FAIL - no runtime package in $packages"; exit 1; }

lintian_clean() { lintian --fail-on error,warning "$1" 2>&1 | grep -v "running with root privileges" |
                      sed 's/^/  /'; return "${PIPESTATUS[0]}"; }
check "lintian finds no errors or warnings in the demo's package" lintian_clean "$demo"
check "the demo's package depends on the runtime's" \
    sh -c "dpkg-deb -f '$demo' Depends | grep -q '^vyn (>= '"

root=$work/root
dpkg-deb -x "$runtime" "$root"
dpkg-deb -x "$demo" "$root"
id=org.example.vyndemo
has_files() {
    local file ok=0
    for file in usr/bin/vyn-demo usr/share/vyn-demo/settings.json usr/share/vyn-demo/vyn-demo.vynb \
                usr/share/applications/$id.desktop usr/share/icons/hicolor/scalable/apps/$id.svg \
                usr/share/doc/vyn-demo/copyright usr/share/doc/vyn-demo/changelog.gz \
                usr/share/man/man1/vyn-demo.1.gz usr/bin/vyn usr/share/doc/$runtime_name/copyright; do
        [ -e "$root/$file" ] || { echo "  missing $file"; ok=1; }
    done
    [ -x "$root/usr/bin/vyn-demo" ] || { echo "  the launcher is not executable"; ok=1; }
    return $ok
}
check "the packages hold the launcher, bundle, settings, desktop entry, icon and documents" has_files
desktop=$root/usr/share/applications/$id.desktop
check "the desktop entry is valid" desktop-file-validate "$desktop"
entry_has() { grep -qxF "$1" "$desktop"; }
check "it starts the launcher with the files and links to open" entry_has "Exec=vyn-demo %U"
check "it names the demo's window class" entry_has "StartupWMClass=Vyn Demo"
check "it names the demo's media types and its URL scheme" \
    entry_has "MimeType=text/plain;text/markdown;x-scheme-handler/vyndemo;"

export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_DATA_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
"$root/usr/bin/vyn-demo" --screenshot "$work/shot.png" >"$work/launch.log" 2>&1
code=$?
check "the unpacked launcher starts the demo" [ "$code" -eq 0 ] && [ -s "$work/shot.png" ]
[ "$code" -eq 0 ] || tail -5 "$work/launch.log"
check "in a data folder of its own" [ -d "$XDG_DATA_HOME/Vyn Examples/Vyn Demo" ]
check "and not in the runtime's default one" [ ! -e "$XDG_DATA_HOME/Tessor, Inc." ]

# One instance: later launches hand their file and their arguments to the first and end.
printf 'a note\n' >"$work/note.txt"
"$root/usr/bin/vyn-demo" >"$work/first.log" 2>&1 &
first=$!
end_at_exit "$first"
listening() { [ -S "$XDG_RUNTIME_DIR/vyn-$id" ]; }
check "the first launch listens for later ones" eventually listening
# A later launch that failed to hand over would run on: timeout ends it.
timeout 20 "$root/usr/bin/vyn-demo" "$work/note.txt" >"$work/second.log" 2>&1
check "a second launch with a file ends with 0" [ $? -eq 0 ]
logged() { grep -qF -- "$1" "$work/first.log"; }
check "the running demo shows that file" eventually logged "Opened $work/note.txt"
timeout 20 "$root/usr/bin/vyn-demo" --page system >"$work/third.log" 2>&1
check "a second launch with plain arguments ends with 0" [ $? -eq 0 ]
check "the running demo hears of them" eventually logged 'Launched again with ["--page","system"]'
check "the first launch still runs" kill -0 "$first"

finish
