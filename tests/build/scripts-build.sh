#!/usr/bin/env bash
# scripts/build decides when to configure: a copy of it runs against a stand-in for cmake that
# records its commands and configures, fails early (no generator in the cache) or fails late as
# told, so each case takes no time.
#   scripts-build.sh SOURCE_DIR
set -u
source=$1
. "$(dirname "$0")/../lib/checks.sh"
scratch
mkdir -p "$work/project/scripts" "$work/bin"
cp "$source/scripts/build" "$source/scripts/build-choice" "$work/project/scripts/"
# The stand-in: "-S . -B DIR ..." configures as $STUB_CONFIGURE says; "--build" builds.
cat >"$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
echo "cmake $*" >>"$STUB_LOG"
if [ "$1" = "--build" ]; then exit 0; fi
build=$4
mkdir -p "$build/CMakeFiles"
case $STUB_CONFIGURE in
  ok)   echo "CMAKE_GENERATOR:INTERNAL=Ninja" >"$build/CMakeCache.txt"
        touch "$build/CMakeFiles/TargetDirectories.txt" ;;
  late) echo "CMAKE_GENERATOR:INTERNAL=Ninja" >"$build/CMakeCache.txt"; exit 1 ;;
  early) echo "CMAKE_HOME_DIRECTORY:INTERNAL=." >"$build/CMakeCache.txt"; exit 1 ;;
esac
STUB
printf '#!/bin/sh\nexit 0\n' >"$work/bin/ninja"
chmod +x "$work/bin/cmake" "$work/bin/ninja"
export PATH=$work/bin:$PATH STUB_LOG=$work/log VYN_BUILD_DIR=b CMAKE_BUILD_PARALLEL_LEVEL=3

# build OUTCOME ARGS...: runs scripts/build with the configure outcome, its commands in $work/log.
build() {
    local outcome=$1; shift
    : >"$work/log"
    STUB_CONFIGURE=$outcome "$work/project/scripts/build" "$@" >/dev/null 2>&1
    code=$?
}
ran() { [ "$(cat "$work/log")" = "$(printf '%s\n' "$@")" ]; }
fresh="cmake -S . -B b -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo"
again="cmake -S . -B b"
make="cmake --build b --parallel 3"

build early
check "a new folder is configured with Ninja and the build type" ran "$fresh"
check "a configure that fails stops the script" [ "$code" -ne 0 ]
build ok
check "after a configure that failed before choosing a generator, it starts afresh" \
    ran "$fresh" "$make"
build ok
check "a configured folder is only built" ran "$make"
build ok -DVYN_BUILD_BENCHMARKS=OFF
check "options configure it again, as they are" ran "$again -DVYN_BUILD_BENCHMARKS=OFF" "$make"
rm -rf "$work/project/b"
build late
build ok
check "after a configure that failed late it configures again, keeping the cache" \
    ran "$again" "$make"
rm -rf "$work/project/b"
build ok --sanitize
check "--sanitize configures with the sanitizers" \
    ran "$fresh -DVYN_SANITIZE=ON" "$make"
rm -rf "$work/project/b"
build ok --engine webengine -DVYN_BUILD_EXAMPLES=OFF
check "--engine webengine configures Qt 6 and its options" \
    ran "$fresh -DVYN_ENGINE=webengine -DVYN_BUILD_EXAMPLES=OFF" "$make"
finish
