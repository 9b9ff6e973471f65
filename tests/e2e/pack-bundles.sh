#!/usr/bin/env bash
# Makes the bundles of the bundle pages, with the vyn-pack of this build, and the settings files
# that name them.   pack-bundles.sh VYN_PACK PAGES OUT
set -euo pipefail
pack=$1 pages=$2 out=$3
rm -rf "$out"
mkdir -p "$out/first/lib" "$out/second/second"
cp "$pages"/bundle/*.html "$out/first/"
cp "$pages/lib/harness.js" "$out/first/lib/"
{ for i in $(seq 0 255); do printf "\\x$(printf %02x "$i")"; done; head -c 3000 /dev/urandom; } \
    > "$out/first/blob.bin"
printf 'hello from the second bundle\n' > "$out/second/second/hello.txt"
"$pack" "$out/first" -o "$out/first.vynb"
"$pack" "$out/second" -o "$out/second.vynb"

hex() { od -An -v -tx1 "$1" | tr -d ' \n'; }
cat > "$out/read.json" <<JSON
{ "vynResources": ["$out/first.vynb"],
  "applicationEntryPoint": "qrc:/index.html?index.html=$(hex "$out/first/index.html")&blob.bin=$(hex "$out/first/blob.bin")" }
JSON
cat > "$out/two.json" <<JSON
{ "vynResources": ["$out/first.vynb", "$out/missing.vynb", "$out/second.vynb"],
  "applicationEntryPoint": "qrc:/two.html" }
JSON

# The origin table's pages (trust-origins.sh) as a bundle: qrc:/trust/ and qrc:/lib/.
mkdir -p "$out/trust"
cp -r "$pages/trust" "$pages/lib" "$out/trust/"
"$pack" "$out/trust" -o "$out/trust.vynb"

# Windows opened from a bundle page with relative URLs.
mkdir -p "$out/windows/lib"
cp "$pages"/bundle-windows/*.html "$out/windows/"
cp "$pages/lib/harness.js" "$pages/lib/wait.js" "$out/windows/lib/"
"$pack" "$out/windows" -o "$out/windows.vynb"
cat > "$out/windows.json" <<JSON
{ "vynResources": ["$out/windows.vynb"], "applicationEntryPoint": "qrc:/index.html" }
JSON
