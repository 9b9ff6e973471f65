#!/usr/bin/env bash
# The vyn-pack command line: listing, key sets, errors and progress, folders it cannot pack as they
# are, and damaged resource files.   vyn-pack.sh VYN_PACK RCC CORPUS
# CORPUS is the bundle fuzzer's seed folder, which holds crafted resource files.
set -u
pack=$1 rcc_tool=$2 corpus=$3
. "$(dirname "$0")/../lib/checks.sh"
scratch
# Runs vyn-pack, keeping its exit code, stdout and stderr.
run() { run_tool "$pack" "$@"; }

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
mkdir "$work/public-keys"
cp "$work/keys/public_key.pem" "$work/keys/iv" "$work/public-keys/"
run --keys "$work/public-keys" "$work/app" -o "$work/public.vynb"
check "packing needs only the public key and the iv" [ "$code" -eq 0 ] && [ -s "$work/public.vynb" ]
run list --keys "$work/keys" "$work/public.vynb"
check "what was packed with the public half opens with the whole set" grep -q "index.html" "$work/out"
run list --keys "$work/public-keys" "$work/public.vynb"
check "listing needs the private key, and says the key set is only its public half" \
    one_error_line "is only its public half, which writes bundles; opening one needs private_key.pem"

run "$work/none" -o "$work/x.vynb"
check "a missing folder is an error" one_error_line "no such folder"
check "nothing is written for a missing folder" [ ! -e "$work/x.vynb" ]
run list "$work/none.vynb"
check "a missing bundle is an error" one_error_line "cannot read"
run --rcc "$work/app/index.html" -o "$work/x.vynb"
check "a file that is no resource file is not wrapped" one_error_line "not a sound Qt binary resource file"
run "$work/app"
check "a missing output is an error" one_error_line "-o OUT"
if [ "$(id -u)" -ne 0 ]; then
    chmod 000 "$work/app/img/logo.bin"
    run "$work/app" -o "$work/x.vynb"
    check "an unreadable file is an error" one_error_line "logo.bin: Permission denied"
    chmod 644 "$work/app/img/logo.bin"
fi

printf '<RCC><qresource prefix="/w"><file alias="a.txt">%s</file></qresource></RCC>' \
    "$work/app/index.html" >"$work/app.qrc"
"$rcc_tool" --binary -o "$work/app.rcc" "$work/app.qrc"
run --rcc "$work/app.rcc" -o "$work/wrapped.vynb"
run list "$work/wrapped.vynb"
check "wraps a resource file" [ "$(cat "$work/out")" = "$(printf '10\tw/a.txt')" ]

# Found at run time: a copy of vyn-pack in another tree reads the key folder of that tree
# (share/vyn/keys beside its bin/), $VYN_KEY_DIR before it and --keys before both; rcc beside it
# before the toolkit's. The copy has no checker beside it.
mkdir -p "$work/tree/bin"
cp "$pack" "$work/tree/bin/vyn-pack"
moved() {
    env -u VYN_KEY_DIR "$work/tree/bin/vyn-pack" --no-check "$@" >"$work/out" 2>"$work/err"
    code=$?
}
moved "$work/app" -o "$work/x.vynb"
check "without a key set the error names all three places" \
    one_error_line "no key set: give --keys DIR, set VYN_KEY_DIR, or install one in $work/tree/share/vyn/keys"
mkdir -p "$work/tree/share/vyn"
cp -r "$work/keys" "$work/tree/share/vyn/keys"
moved "$work/app" -o "$work/installed.vynb"
run list --keys "$work/keys" "$work/installed.vynb"
check "the installed key folder is read" grep -q "index.html" "$work/out"
VYN_KEY_DIR="$work/keys" "$pack" "$work/app" -o "$work/env.vynb" 2>/dev/null
run list --keys "$work/keys" "$work/env.vynb"
check "VYN_KEY_DIR names the key set" grep -q "index.html" "$work/out"
VYN_KEY_DIR=/nonexistent "$pack" --keys "$work/keys" "$work/app" -o "$work/option.vynb" 2>/dev/null
run list --keys "$work/keys" "$work/option.vynb"
check "--keys wins over VYN_KEY_DIR" grep -q "index.html" "$work/out"
printf '#!/bin/sh\ntouch "%s"\nexec "%s" "$@"\n' "$work/rcc-used" "$rcc_tool" >"$work/tree/bin/rcc"
chmod +x "$work/tree/bin/rcc"
moved "$work/app" -o "$work/beside.vynb"
check "rcc beside vyn-pack is used" [ "$code" -eq 0 ] && [ -e "$work/rcc-used" ]
run --rcc-tool "$work/app/index.html" "$work/app" -o "$work/x.vynb"
check "an --rcc-tool that cannot run is an error" one_error_line "is not an executable file"

for i in 1 2 3 4 5; do head -c 4000000 /dev/urandom >"$work/big/part$i.bin"; done
run "$work/big" -o "$work/big.vynb"
check "a large folder shows progress" grep -q "encrypting 100%" "$work/err"

# Folders it cannot pack as they are: one line naming the entry and why, and no bundle.
#   refuse NAME FOLDER TEXT [OPTIONS...]
refuse() {
    local name=$1 folder=$2 text=$3; shift 3
    rm -f "$work/refused.vynb"
    run "$@" "$folder" -o "$work/refused.vynb"
    check "$name" one_error_line "$text"
    check "$name: nothing written" [ ! -e "$work/refused.vynb" ]
}
# A folder with an index page and `$@` made inside it.   folder NAME COMMAND...
folder() {
    local dir="$work/src/$1"; shift
    mkdir -p "$dir"
    printf '<p>page</p>' >"$dir/index.html"
    (cd "$dir" && "$@")
    echo "$dir"
}
refuse "a link out of the folder" "$(folder link-out ln -s /proc/self/environ env)" \
    "env: a link to /proc/.*/environ, outside the folder"
refuse "a link to a key folder outside" "$(folder link-keys ln -s "$work/keys" keys)" \
    "keys: a link to $work/keys, outside the folder"
refuse "a link loop" "$(folder loop sh -c 'mkdir sub && ln -s .. sub/up')" \
    "sub/up: a link to a folder that holds it"
refuse "a broken link" "$(folder broken ln -s nothere gone)" "gone: a broken link"
refuse "a name that is not UTF-8" "$(folder latin1 sh -c 'printf x >"$(printf "caf\351")"')" \
    'caf\\xe9: its name is not valid UTF-8'
refuse "a name with a control character" "$(folder control sh -c 'printf x >"$(printf "a\001b")"')" \
    'a\\u0001b: its name holds a control character'
refuse "a named pipe" "$(folder fifo mkfifo pipe)" "pipe: not a regular file"
refuse "a 4 GiB file" "$(folder four-gib truncate -s 4G big.bin)" "big.bin: 4294967296 bytes, more than a bundle holds"
refuse "a 2 GiB file" "$(folder two-gib truncate -s 2G big.bin)" "big.bin: 2147483648 bytes, more than a bundle holds"
mkdir -p "$work/src/empty"
refuse "an empty folder" "$work/src/empty" "empty holds no files to pack"

run --follow-links "$(folder follow ln -s "$work/app/img/logo.bin" logo.bin)" -o "$work/follow.vynb"
run list "$work/follow.vynb"
check "--follow-links packs what a link out points to" grep -q "^1000	logo.bin$" "$work/out"
run "$(folder inside sh -c 'ln -s index.html home.html && mkdir d && printf s >d/s && ln -s d e')" \
    -o "$work/inside.vynb"
run list "$work/inside.vynb"
check "links inside the folder are packed as what they point to" \
    [ "$(cat "$work/out")" = "$(printf '1\td/s\n1\te/s\n11\thome.html\n11\tindex.html')" ]

hidden=$(folder hidden sh -c 'mkdir .git && printf x >.git/config && printf y >.env')
run "$hidden" -o "$work/hidden.vynb"
check "hidden entries are skipped, and said so" \
    grep -q "skipped 2 hidden entries (.env, .git); --hidden packs them" "$work/err"
run list "$work/hidden.vynb"
check "a bundle without the hidden entries" [ "$(cat "$work/out")" = "$(printf '11\tindex.html')" ]
run --hidden "$hidden" -o "$work/hidden.vynb"
run list "$work/hidden.vynb"
check "--hidden packs them" [ "$(cut -f2 "$work/out" | tr '\n' ' ')" = ".env .git/config index.html " ]
mkdir -p "$work/src/only-hidden" && printf x >"$work/src/only-hidden/.env"
refuse "a folder of hidden entries only" "$work/src/only-hidden" "only-hidden holds no files to pack"

mkdir -p "$work/src/no-index" && printf x >"$work/src/no-index/page.html"
run "$work/src/no-index" -o "$work/no-index.vynb"
check "a folder without index.html packs, with a warning" \
    [ "$code" -eq 0 ] && grep -q "warning: .*no-index has no index.html" "$work/err"
run "$work/app" -o "$work/made/for/it/app.vynb"
check "the output's folder is made" [ "$code" -eq 0 ] && [ -s "$work/made/for/it/app.vynb" ]
run "$work/app" -o "$work/app/index.html/app.vynb"
check "an output folder that is a file" one_error_line "app/index.html is not a folder"
run "$work/app" -o "$work/app"
check "an output that is a folder" one_error_line "cannot write $work/app: "

newline=$(folder newline sh -c 'printf x >"$(printf "a\nb\tc\\d")"')
run "$newline" -o "$work/newline.vynb"
run list "$work/newline.vynb"
check "list escapes line breaks, tabs and backslashes" \
    [ "$(cat "$work/out")" = "$(printf '1\ta\\nb\\tc\\\\d\n11\tindex.html')" ]

# Damaged resource files: --rcc refuses them, and a bundle made around one by another writer lists
# as an error within a few seconds.
for name in looping-names zlib-entry-claiming-2-gib file-with-an-unknown-flag; do
    run --rcc "$corpus/resource-file-$name" -o "$work/x.vynb"
    check "--rcc refuses resource-file-$name" one_error_line "not a sound Qt binary resource file"
done
# A bundle written with openssl and the public key alone, as another writer would.
wrap() { # KEYS PLAIN OUT
    local key iv
    key=$(head -c 32 /dev/urandom | od -An -v -tx1 | tr -d ' \n')
    iv=$(tr -d ' \n' <"$1/iv")
    for part in "${key:0:32}" "${key:32:32}"; do
        printf '%s' "$part" | xxd -r -p |
            openssl pkeyutl -encrypt -pubin -inkey "$1/public_key.pem" -pkeyopt rsa_padding_mode:pkcs1
    done >"$work/blocks"
    { head -c 256 "$work/blocks"
      openssl enc -aes-256-cbc -K "$key" -iv "$iv" -in "$2"
      tail -c 256 "$work/blocks"; } >"$3"
}
wrap "$work/keys" "$corpus/resource-file-looping-names" "$work/looping.vynb"
"$pack" list --keys "$work/keys" "$work/looping.vynb" >"$work/out" 2>"$work/err" &
lister=$!
for _ in $(seq 50); do kill -0 $lister 2>/dev/null || break; sleep 0.1; done
if kill -0 $lister 2>/dev/null; then kill $lister; fi
wait $lister; code=$?
check "list of a damaged resource file ends with a one-line error" \
    one_error_line "decrypts, but not to a sound Qt binary resource file"
wrap "$work/keys" "$corpus/resource-file-zlib-entry" "$work/wrapped-zlib.vynb"
run list --keys "$work/keys" "$work/wrapped-zlib.vynb"
check "a bundle of another writer lists" [ "$(cat "$work/out")" = "$(printf '3000\ttext.txt')" ]

# The bundle written into the folder it packs is left out of the next packing of that folder.
mkdir "$work/self"
printf '<p>self</p>\n' >"$work/self/index.html"
head -c 200000 /dev/urandom >"$work/self/data.bin"
run --no-check "$work/self" -o "$work/self/app.vynb"
first=$(stat -c %s "$work/self/app.vynb")
run --no-check "$work/self" -o "$work/self/app.vynb"
check "its own output is left out, said in a note" \
    [ "$code" -eq 0 ] && grep -q "left out app.vynb: it is this packing's own output" "$work/err"
check "so the bundle does not grow" [ "$(stat -c %s "$work/self/app.vynb")" -lt $((first + 1024)) ]
run list "$work/self/app.vynb"
check "and does not hold itself" [ "$(cut -f2 "$work/out" | tr '\n' ' ')" = "data.bin index.html " ]

# A file that another program keeps rewriting while it is read is never packed as a mix.
mkdir "$work/busy"
printf '<p>busy</p>\n' >"$work/busy/index.html"
head -c 4000000 /dev/urandom >"$work/busy/busy.bin"
( while :; do dd if=/dev/urandom of="$work/busy/busy.bin" bs=64k count=8 conv=notrunc \
      status=none; done ) &
end_at_exit $!
run --no-check "$work/busy" -o "$work/busy.vynb"
check "a file rewritten while it is read is packed again, then refused by name" \
    [ "$code" -ne 0 ] && [ ! -e "$work/busy.vynb" ] && \
    grep -q "busy.bin changed while it was read; packing again" "$work/err" && \
    grep -q "cannot pack .*busy.bin: it changed while it was read, 3 times in a row" "$work/err"

finish
