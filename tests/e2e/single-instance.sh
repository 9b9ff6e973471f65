# One instance per application: later launches of a single-instance application hand their file,
# URL and arguments to the running one and end with 0; a launch without the setting runs on its own.
set -u
vyn=$1 pages=$2
log=$(mktemp) file=$(mktemp)
first=""
cleanup() {
  [ -n "$first" ] && kill "$first" 2>/dev/null
  rm -f "$log" "$file"
}
trap cleanup EXIT
single=(--set singleInstance=true --set applicationId=org.example.e2e.single)
failed=0
fail() { echo "FAIL - $1"; failed=1; }
eventually() { for _ in $(seq 1 100); do grep -qF -- "$1" "$log" && return 0; sleep 0.2; done; return 1; }

"$vyn" "${single[@]}" "$pages/single-instance.html" -- first 2>"$log" &
first=$!
eventually 'running with ["first"]' || fail "the first launch did not start"

# A launch that did not hand over would run on; timeout ends it.
timeout 20 "$vyn" "${single[@]}" --set "fileToOpen=$file" --set urlSchemes=notes \
  "$pages/single-instance.html" notes://open/7 -- with-file
[ $? -eq 0 ] || fail "a second launch with a file did not end with 0"
eventually "openFile: $file, fileToOpen: $file" || fail "the file did not reach the running instance"
eventually "urlOpened: notes://open/7, urlToOpen: notes://open/7" ||
  fail "the URL did not reach the running instance"
eventually 'secondInstance: ["with-file"]' || fail "the arguments of the launch with a file did not"

timeout 20 "$vyn" --set applicationId=org.example.e2e.single "$pages/exit-code.html" -- 3
[ $? -eq 3 ] || fail "without singleInstance a launch did not run its own page"

timeout 20 "$vyn" "${single[@]}" "$pages/single-instance.html" -- --plain x
[ $? -eq 0 ] || fail "a second launch with plain arguments did not end with 0"
eventually 'secondInstance: ["--plain","x"]' || fail "the plain arguments did not reach it"
[ "$(grep -c "openFile:" "$log")" = 1 ] || fail "a launch without a file emitted openFile"
[ "$(grep -c "urlOpened:" "$log")" = 1 ] || fail "a launch without a URL emitted urlOpened"

# The running instance quits after those two launches.
for _ in $(seq 1 100); do kill -0 "$first" 2>/dev/null || break; sleep 0.2; done
wait "$first"
[ $? -eq 0 ] || fail "the running instance did not end with 0"
first=""

cat "$log"
[ $failed -eq 0 ] && echo "single instance: ok"
exit $failed
