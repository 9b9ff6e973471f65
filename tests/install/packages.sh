#!/usr/bin/env bash
# The runtime's two Debian packages of one engine, as CPack made them: the runtime package (library
# and host) depends on the libraries of its toolkit and engine, of no other toolkit, and not on the
# toolkit's development tools; the author package holds the tools, the development files, the
# declarations and the public half of the key set, never the private key. The WebEngine build's
# packages stand in for the QtWebKit build's (vyn, vyn-dev): they provide, replace and conflict
# with them. lintian finds no errors or warnings in either, nor in a package that vyn-pack app
# writes. Both unpacked into a fresh root: that root's vyn-pack packs the demo with no key option
# and that root's vyn runs it.
#   packages.sh PACKAGE_DIR DEMO_APP VERSION ENGINE
set -u
packages=$1 app=$2 version=$3 engine=$4
. "$(dirname "$0")/../lib/checks.sh"
scratch
if [ "$engine" = webkit ]; then
    runtime_name=vyn author_name=vyn-dev
    engine_libraries="libqt5webkit5 libqt5core5a" other_toolkit=qt6 rcc_package=qtbase5-dev-tools
else
    runtime_name=vyn-webengine author_name=vyn-webengine-dev
    engine_libraries="libqt6webenginecore6 libqt6webenginewidgets6 libqt6webenginecore6-bin libqt6core6"
    other_toolkit=qt5 rcc_package=qt6-base-dev-tools
fi
runtime=$packages/${runtime_name}_${version}_amd64.deb
author=$packages/${author_name}_${version}_amd64.deb
check "CPack made both packages" [ -f "$runtime" ] && [ -f "$author" ] || { finish; exit 1; }

depends() { dpkg-deb -f "$1" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//'; }
links_its_libraries() {
    local library
    for library in $engine_libraries libssl3; do
        depends "$runtime" | grep -qx "$library" || { echo "  no dependency on $library"; return 1; }
    done
}
check "the runtime depends on the libraries of its toolkit and engine" links_its_libraries
check "and on none of the other toolkit" sh -c "! dpkg-deb -f '$runtime' Depends | grep -q '$other_toolkit'"
check "nor on the toolkit's development tools" sh -c "! dpkg-deb -f '$runtime' Depends | grep -q dev-tools"
check "the author package depends on this runtime and on rcc's package" \
    sh -c "dpkg-deb -f '$author' Depends | grep -q '^$runtime_name (= $version), $rcc_package'"
stands_in() { # PACKAGE TWIN: provides the twin of this version, replaces it and conflicts with it
    [ "$(dpkg-deb -f "$1" Provides)" = "$2 (= $version)" ] && [ "$(dpkg-deb -f "$1" Conflicts)" = "$2" ] &&
        [ "$(dpkg-deb -f "$1" Replaces)" = "$2" ]
}
if [ "$engine" != webkit ]; then
    check "the runtime package stands in for vyn" stands_in "$runtime" vyn
    check "the author package stands in for vyn-dev" stands_in "$author" vyn-dev
fi

contents() { dpkg-deb -c "$1" | awk '{print $6}' | sed 's|^\./||'; }
contents "$runtime" >"$work/runtime.list"
contents "$author" >"$work/author.list"
holds() { # LIST PATTERN...: every extended regular expression matches a whole path of the list
    local list=$1 pattern ok=0; shift
    for pattern in "$@"; do
        grep -qxE "$pattern" "$work/$list.list" || { echo "  $list lacks $pattern"; ok=1; }
    done
    return $ok
}
lacks() { ! grep -qE "$2" "$work/$1.list"; }
check "the runtime package holds the library and the host" \
    holds runtime usr/bin/vyn "usr/lib/[^/]+/libvyn1\.so\.$version" "usr/lib/[^/]+/libvyn1\.so\.1"
check "and none of the author's files" lacks runtime 'vyn-pack|vyn-check|include/|\.pc$|\.cmake$|vyn\.d\.ts|keys/|\.so$'
check "the author package holds the tools, development files, declarations and public keys" \
    holds author usr/bin/vyn-pack usr/bin/vyn-check usr/include/vyn/vyninit.h "usr/lib/[^/]+/libvyn1\.so" \
        "usr/lib/[^/]+/cmake/Vyn/VynConfig\.cmake" "usr/lib/[^/]+/pkgconfig/vyn1\.pc" \
        usr/share/vyn/vyn.d.ts usr/share/vyn/engine-syntax.js usr/share/vyn/keys/public_key.pem \
        usr/share/vyn/keys/iv
check "never the private key or its passphrase" lacks author 'private_key|passphrase'

lint() { lintian --fail-on error,warning "$1" 2>&1 | grep -v "running with root privileges" | sed 's/^/  /'
         return "${PIPESTATUS[0]}"; }
check "lintian finds no errors or warnings in the runtime package" lint "$runtime"
check "nor in the author package" lint "$author"

# A fresh root with both packages, and nothing else of the build: no key option, no VYN_KEY_DIR.
root=$work/root
dpkg-deb -x "$runtime" "$root" && dpkg-deb -x "$author" "$root"
unset VYN_KEY_DIR
export HOME=$work/home XDG_DATA_HOME=$work/home/.local/share XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_DATA_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
run_tool "$root/usr/bin/vyn-pack" "$app" -o "$work/demo.vynb"
check "the root's vyn-pack packs the demo with no key option" [ "$code" -eq 0 ] && [ -s "$work/demo.vynb" ]
[ "$code" -eq 0 ] || sed 's/^/  /' "$work/err"
printf '{"applicationName": "Vyn Demo", "vynResources": ["demo.vynb"], "applicationEntryPoint": "qrc:/index.html"}\n' \
    >"$work/settings.json"
run_tool "$root/usr/bin/vyn" --settings "$work/settings.json" -- --screenshot "$work/shot.png"
check "the root's vyn runs it" [ "$code" -eq 0 ] && [ -s "$work/shot.png" ]
[ "$code" -eq 0 ] || tail -5 "$work/err" | sed 's/^/  /'

# vyn-pack app with a long name and description wraps what lintian reads.
mkdir -p "$work/long"
printf '<p>long</p>\n' >"$work/long/index.html"
printf '{"id": "org.example.notebook", "name": "Example Notebook Professional",
  "version": "1.0", "maintainer": "Ann Example <ann@example.org>",
  "description": "Keeps notes, lists, plans and pictures of everything that an example needs to keep for a long time"}\n' \
    >"$work/long/vyn.json"
run_tool "$root/usr/bin/vyn-pack" app "$work/long" -o "$work/long-out"
check "vyn-pack app packages an application with a long name and description" [ "$code" -eq 0 ]
check "lintian finds no errors or warnings in that package" lint "$(cat "$work/out")"
finish
