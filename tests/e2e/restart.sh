# restart() starts the same command again, detached, and the first run ends with 0. The command
# runs from a folder whose name is not ASCII, on a page in it, with such an argument: the new copy
# must get the very same bytes.
set -u
vyn=$1 pages=$2
rm -rf "$XDG_DATA_HOME"  # start from a fresh data directory
log=$(mktemp)
folder=$(mktemp -d)/"neu gestartet dür"
mkdir -p "$folder"
cp "$pages/restart.html" "$folder/"
# Whatever happens, no copy of the page outlives the test: each run logs its process id, and the
# restarted copy is ended by that id if it still runs.
end_copies() {
  for pid in $(sed -n 's/^process \([0-9][0-9]*\)$/\1/p' "$log"); do
    grep -qs "restart.html" "/proc/$pid/cmdline" && kill "$pid"
  done
  rm -f "$log"
  rm -rf "$(dirname "$folder")"
}
trap end_copies EXIT
(cd "$folder" && "$vyn" restart.html -- one zwölf 2>>"$log")
code=$?
cat "$log"
[ "$code" = 0 ] || { echo "first run exited with $code"; exit 1; }
grep -q "first run" "$log" || { echo "first run did not report"; exit 1; }
for _ in $(seq 1 100); do
  grep -q "second run" "$log" && break
  sleep 0.2
done
grep -q "second run" "$log" || { echo "the restarted copy did not run"; cat "$log"; exit 1; }
[ "$(grep -c 'run with arguments \["one","zwölf"\]' "$log")" = 2 ] || { echo "arguments differ"; exit 1; }
