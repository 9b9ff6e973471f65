#!/usr/bin/env bash
# Damaged bundles, as the runtime's start-up and vyn-pack list report them: cut short by whole
# blocks and by a few bytes, one byte flipped in a file's data or in key block B. A bundle without
# a digest (a wrapped resource file, as older bundles are) still loads; a sound one loads.
#   bundle-damage.sh VYN VYN_PACK RCC
set -u
vyn=$1 pack=$2 rcc_tool=$3
. "$(dirname "$0")/../lib/checks.sh"
scratch

mkdir "$work/app"
printf '<script>Vyn.exit(0)</script>\n' >"$work/app/index.html"
head -c 20000 /dev/urandom >"$work/app/data.bin"
"$pack" --no-check --no-compress "$work/app" -o "$work/sound.vynb" || exit 1
size=$(stat -c %s "$work/sound.vynb")
head -c $((size - 32)) "$work/sound.vynb" >"$work/cut-by-blocks.vynb"
head -c $((size - 5)) "$work/sound.vynb" >"$work/cut-by-bytes.vynb"
flip() { # BUNDLE OFFSET: every bit of the byte there inverted, whatever it was
    cp "$work/sound.vynb" "$1"
    local byte
    byte=$(od -An -tu1 -j "$2" -N1 "$1" | tr -d ' ')
    printf "\\x$(printf %02x $((byte ^ 255)))" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
flip "$work/flipped-data.vynb" $((256 + 10000))
flip "$work/flipped-block-b.vynb" $((size - 100))
printf '<RCC><qresource prefix="/"><file>index.html</file></qresource></RCC>' >"$work/app/old.qrc"
"$rcc_tool" --binary -o "$work/old.rcc" "$work/app/old.qrc" && \
    "$pack" --rcc "$work/old.rcc" -o "$work/without-digest.vynb" || exit 1

# Starts the host with one bundle and its index page; the verdict line of that bundle.
load() { # BUNDLE
    "$vyn" --set "applicationEntryPoint=qrc:/index.html" --settings <(
        printf '{"vynResources": ["%s"]}' "$1") >/dev/null 2>"$work/err"
    grep -E "^(Load result|Vyn resource)" "$work/err" | tr '\n' ' ' | sed 's/ $//'
}
cut_short="Load result: Failed Vyn resource $work/cut-by-blocks.vynb: damaged (cut short)"
check "a bundle cut short by whole blocks is damaged, not of another key set" \
    [ "$(load "$work/cut-by-blocks.vynb")" = "$cut_short" ]
check "a bundle cut short by a few bytes is damaged (cut short)" \
    [ "$(load "$work/cut-by-bytes.vynb")" = \
      "Load result: Failed Vyn resource $work/cut-by-bytes.vynb: damaged (cut short)" ]
check "a flipped byte in a file's data does not load" \
    grep -q "Vyn resource $work/flipped-data.vynb: damaged (its contents differ from those packed" \
    <(load "$work/flipped-data.vynb"; echo)
check "a flipped byte in key block B is damage" \
    grep -q "flipped-block-b.vynb: damaged (cut short)" <(load "$work/flipped-block-b.vynb"; echo)
check "a bundle without a digest loads" [ "$(load "$work/without-digest.vynb")" = "Load result: Success" ]
check "a sound bundle loads" [ "$(load "$work/sound.vynb")" = "Load result: Success" ]

run() { run_tool "$pack" "$@"; }
run list "$work/cut-by-blocks.vynb"
check "list: cut short" one_error_line "cut-by-blocks.vynb does not decrypt: damaged (cut short)"
run list "$work/flipped-data.vynb"
check "list: a flipped byte in a file's data" \
    one_error_line "flipped-data.vynb is damaged (its contents differ from those packed"
run list "$work/sound.vynb"
check "list: the digest is no file of the listing" \
    [ "$code" -eq 0 ] && [ "$(cut -f2 "$work/out" | tr '\n' ' ')" = "data.bin index.html " ]
run list "$work/without-digest.vynb"
check "list: a bundle without a digest" [ "$code" -eq 0 ] && grep -q "index.html" "$work/out"
finish
