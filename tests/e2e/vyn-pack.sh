#!/usr/bin/env bash
# The vyn-pack command line: listing, key sets, errors and progress.   vyn-pack.sh VYN_PACK RCC
set -u
pack=$1 rcc_tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() { # NAME CONDITION...
    local name=$1; shift
    if "$@"; then echo "ok - $name"; else echo "FAIL - $name"; failures=$((failures + 1)); fi
}
# Runs vyn-pack, keeping its exit code, stdout and stderr.
run() { "$pack" "$@" >"$work/out" 2>"$work/err"; code=$?; }
one_error_line() { [ "$code" -ne 0 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q -- "$1" "$work/err"; }

mkdir -p "$work/app/img" "$work/big"
printf '<p>hi</p>\n' >"$work/app/index.html"
head -c 1000 /dev/urandom >"$work/app/img/logo.bin"

run "$work/app" -o "$work/app.vynb"
check "packs a folder" [ "$code" -eq 0 ] && [ -s "$work/app.vynb" ]
run list "$work/app.vynb"
check "lists the files with their sizes" \
    [ "$(cat "$work/out")" = "$(printf '1000\timg/logo.bin\n10\tindex.html')" ]

run "$work/app" -o "$work/again.vynb"
check "each bundle has its own content key" \
    [ "$(head -c 256 "$work/app.vynb" | od -An -tx1)" != "$(head -c 256 "$work/again.vynb" | od -An -tx1)" ]

run keygen "$work/keys"
check "keygen writes a key set" [ "$code" -eq 0 ] && [ -s "$work/keys/private_key.pem" ]
check "keygen writes a traditional DES-EDE3-CBC key" \
    grep -q "DEK-Info: DES-EDE3-CBC" "$work/keys/private_key.pem"
check "key files are private" [ "$(stat -c %a "$work/keys/passphrase")" = 600 ]
run keygen "$work/keys"
check "keygen keeps an existing key set" one_error_line "already holds a key set"

run list --keys "$work/keys" "$work/app.vynb"
check "a bundle of another key set does not decrypt" one_error_line "does not decrypt"
run --keys "$work/keys" "$work/app" -o "$work/other.vynb"
run list --keys "$work/keys" "$work/other.vynb"
check "a bundle lists with its own key set" grep -q "index.html" "$work/out"

run "$work/none" -o "$work/x.vynb"
check "a missing folder is an error" one_error_line "no such folder"
check "nothing is written for a missing folder" [ ! -e "$work/x.vynb" ]
run list "$work/none.vynb"
check "a missing bundle is an error" one_error_line "cannot read"
run --rcc "$work/app/index.html" -o "$work/x.vynb"
check "a file that is no resource file is not wrapped" one_error_line "not a Qt binary resource file"
run "$work/app"
check "a missing output is an error" one_error_line "-o OUT"
if [ "$(id -u)" -ne 0 ]; then
    chmod 000 "$work/app/img/logo.bin"
    run "$work/app" -o "$work/x.vynb"
    check "an unreadable file is an error" one_error_line "cannot read"
    chmod 644 "$work/app/img/logo.bin"
fi

printf '<RCC><qresource prefix="/w"><file alias="a.txt">%s</file></qresource></RCC>' \
    "$work/app/index.html" >"$work/app.qrc"
"$rcc_tool" --binary -o "$work/app.rcc" "$work/app.qrc"
run --rcc "$work/app.rcc" -o "$work/wrapped.vynb"
run list "$work/wrapped.vynb"
check "wraps a resource file" [ "$(cat "$work/out")" = "$(printf '10\tw/a.txt')" ]

for i in 1 2 3 4 5; do head -c 4000000 /dev/urandom >"$work/big/part$i.bin"; done
run "$work/big" -o "$work/big.vynb"
check "a large folder shows progress" grep -q "encrypting 100%" "$work/err"

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
