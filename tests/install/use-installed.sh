#!/usr/bin/env bash
# What an author does with an installed runtime, nothing of the build tree in reach: pack the demo
# with the installed vyn-pack (no key option), run it with the installed vyn, package it,
# and build hosts of their own against the installed package, with find_package(Vyn) and with
# pkg-config, which start it too. Prints one line a check; the exit code is the failure count.
#   use-installed.sh PREFIX KEY_DIR DEMO_APP HOST_SOURCE WORK VERSION LIBDIR
set -u
prefix=$1 keys=$2 app=$3 host_source=$4 work=$5 version=$6 libdir=$7
. "$(dirname "$0")/../lib/checks.sh"
# The programs and settings of the installation only.
export PATH=/usr/local/bin:/usr/bin:/bin HOME=$work/home XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen
export XDG_DATA_HOME=$work/home/.local/share XDG_CONFIG_HOME=$work/home/.config
export XDG_CACHE_HOME=$work/home/.cache
unset LD_LIBRARY_PATH VYN_KEY_DIR CMAKE_PREFIX_PATH PKG_CONFIG_PATH
out=$work/out
mkdir -p "$out"

run() { "$@" >"$out/stdout" 2>"$out/stderr"; code=$?; }
ran() { [ "$code" -eq "$1" ] || { sed 's/^/  /' "$out/stderr" | tail -5; return 1; }; }
# A screenshot of the demo's main window: the demo writes it and quits with 0.
shot_written() { ran 0 && [ -s "$1" ]; }
one_line() { [ "$code" -ne 0 ] && [ "$(wc -l <"$out/stderr")" -eq 1 ] && grep -qF -- "$1" "$out/stderr"; }

run "$prefix/bin/vyn" --version
check "vyn --version gives the project version" [ "$(cat "$out/stdout")" = "vyn $version" ]
run "$prefix/bin/vyn-pack" --version
check "vyn-pack --version gives the project version" grep -qx "vyn-pack $version" "$out/stdout"

# The installation holds the public half of the key set, which is all that packing needs.
run "$prefix/bin/vyn-pack" "$app" -o "$out/demo.vynb"
check "the installed vyn-pack packs the demo with its installation's keys, finding rcc itself" ran 0
run "$prefix/bin/vyn-pack" list "$out/demo.vynb"
check "listing a bundle needs the private key, which an installation does not hold" \
    one_line "the key set in $prefix/share/vyn/keys is only its public half, which writes bundles"
check "no installed file is a private key or its passphrase" \
    sh -c "! find '$prefix' -name private_key.pem -o -name passphrase | grep -q ."
export VYN_KEY_DIR=$keys
run "$prefix/bin/vyn-pack" list "$out/demo.vynb"
check "with the whole key set the bundle lists the demo's pages" grep -qP '\tindex\.html$' "$out/stdout"

printf '{"applicationName": "Vyn Demo", "vynResources": ["%s"], "applicationEntryPoint": "qrc:/index.html"}\n' \
    "$out/demo.vynb" >"$out/settings.json"
run "$prefix/bin/vyn" --settings "$out/settings.json" -- --screenshot "$out/vyn.png"
check "the installed vyn runs the demo from the bundle" shot_written "$out/vyn.png"

run "$prefix/bin/vyn-pack" app "$app" -o "$out/packages" --format deb
check "the installed vyn-pack writes the demo's Debian package" ran 0
run "$prefix/bin/vyn-pack" app "$app" -o "$out/packages" --format tar
check "and its tarball" ran 0
tree_of_deb() { dpkg-deb -c "$out"/packages/*.deb | awk '{print $NF}' | sed 's|^\./||; s|/$||' | grep . | sort; }
tree_of_tar() { tar -tzf "$out"/packages/*.tar.gz | sed 's|/$||' | sort; }
same_tree() { diff <(tree_of_deb) <(tree_of_tar); }
check "the tarball holds the tree that the package installs" same_tree

# A host of one's own, found with find_package(Vyn).
cmake -S "$host_source" -B "$out/host-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" >"$out/cmake.log" 2>&1 &&
    cmake --build "$out/host-build" >>"$out/cmake.log" 2>&1
code=$?
[ "$code" -eq 0 ] || tail -20 "$out/cmake.log"
check "an outside project builds against Vyn::vyn1 from find_package(Vyn)" ran 0
run "$out/host-build/outside-host" "$out/demo.vynb" qrc:/index.html --screenshot "$out/cmake.png"
check "and starts the demo" shot_written "$out/cmake.png"

# The same host, compiled with what pkg-config says, with the Qt it names.
export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
check "pkg-config knows vyn1 $version" [ "$(pkg-config --modversion vyn1 2>&1)" = "$version" ]
c++ -std=c++17 -fPIC -o "$out/pc-host" "$host_source/main.cpp" \
    $(pkg-config --cflags --libs vyn1 "Qt$(pkg-config --variable=qtmajor vyn1)Core") \
    -Wl,-rpath,"$(pkg-config --variable=libdir vyn1)" \
    >"$out/stderr" 2>&1
code=$?
check "a host compiles and links with pkg-config's flags" ran 0
run "$out/pc-host" "$out/demo.vynb" qrc:/index.html --screenshot "$out/pc.png"
check "and starts the demo" shot_written "$out/pc.png"

exit "$failures"
