#!/usr/bin/env bash
# The origin table (pages/trust): five runs of its page against a loopback site on two origins,
# entered from a file, a bundle and http, with and without the other origin in trustedOrigins.
# Also checks that the data folder a fresh run creates is its owner's alone, and that each http
# origin that gets Vyn is named at start-up.
#   trust-origins.sh VYN PAGES BUNDLES SITE
set -u
vyn=$1 pages=$2 bundles=$3 site=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/checks.sh"
scratch

# The site picks two free loopback ports, writes them to a file and quits by itself after 60 s.
"$site" "$pages" "$work/ports" "$work/site.log" 60 &
end_at_exit $!
eventually [ -s "$work/ports" ] || { echo "trust-origins: the test site did not start"; exit 1; }
read -r a b <"$work/ports"
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY ALL_PROXY all_proxy no_proxy NO_PROXY

query() { echo "run=$1&a=$a&b=$b"; }
settings() {  # NAME ENTRY [EXTRA JSON MEMBERS]
    cat >"$work/$1.json" <<JSON
{ "vynResources": ["$bundles/trust.vynb"], "applicationEntryPoint": "$2"${3:+, $3} }
JSON
    echo "$work/$1.json"
}
site_page="http://127.0.0.1:$a/trust/main.html"

failed=0
also_expect=()  # further run-e2e.sh checks for the next run
run() {  # NAME HOST-ARGUMENTS...
    local name=$1
    shift
    echo "=== run $name"
    timeout 30 "$here/run-e2e.sh" --stderr-has "origin table, run $name: " \
        "${also_expect[@]+"${also_expect[@]}"}" -- "$vyn" "$@" >"$work/$name.out" 2>&1 || failed=1
    cat "$work/$name.out"
    also_expect=()
}

# Each http origin that gets Vyn is named once at start-up, with what that risks.
plain() { echo "Vyn: $1 is trusted over plain http: "; }
no_plain_http=(--stderr-lacks "is trusted over plain http")

# The first run creates its data folder afresh.
also_expect=("${no_plain_http[@]}")
XDG_DATA_HOME="$work/data" run file \
    --settings "$(settings file "file://$pages/trust/main.html?$(query file)")"
also_expect=("${no_plain_http[@]}")
run bundle --settings "$(settings bundle "qrc:/trust/main.html?$(query bundle)")"
also_expect=(--stderr-has "$(plain "http://127.0.0.1:$a")")
run http --settings "$(settings http "$site_page?$(query http)")"
also_expect=(--stderr-has "$(plain "http://127.0.0.1:$a")")
run bundle-listed --settings "$(settings bundle-listed \
    "qrc:/trust/main.html?$(query bundle-listed)" "\"trustedOrigins\": [\"http://127.0.0.1:$a\"]")"
# An entry that is no origin is left out, and says so; the entry point's origin, listed again, is
# named once.
also_expect=(--stderr-has "trustedOrigins: ignored \"localhost:5173\": not an origin"
             --stderr-has "$(plain "http://127.0.0.1:$a")" --stderr-has "$(plain "http://127.0.0.1:$b")"
             --stderr-has "$(plain "http://unused.invalid:1")" --stderr-lacks "$(plain localhost:5173)")
run http-listed --kind 2 \
    --set "trustedOrigins=http://unused.invalid:1, localhost:5173, http://127.0.0.1:$b, http://127.0.0.1:$a" \
    "$site_page?$(query http-listed)"
if [ "$(grep -c "$(plain "http://127.0.0.1:$a")" "$work/http-listed.out")" != 1 ]; then
    echo "trust-origins: the entry point's http origin is not named exactly once"
    failed=1
fi

echo "=== figures"
cat "$work"/*.out | grep -o "origin table, run .*" || true

while IFS= read -r folder; do
    mode=$(stat -c %a "$folder")
    if [ "$mode" != 700 ]; then
        echo "trust-origins: the data folder $folder has mode $mode, not 700"
        failed=1
    fi
done < <(find "$work/data" -mindepth 2 -maxdepth 2 -type d)
if [ -z "$(find "$work/data" -mindepth 2 -maxdepth 2 -type d)" ]; then
    echo "trust-origins: the first run created no data folder"
    failed=1
fi
exit $failed
