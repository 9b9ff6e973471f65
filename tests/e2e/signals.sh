# SIGTERM, SIGHUP and SIGINT end the run as Vyn.exit does, with the exit code 128 + the signal's
# number: local storage that the page wrote just before is there in the next run.
set -u
vyn=$1 pages=$2
set -m  # jobs in a process group of their own, which keeps SIGINT for them
failed=0
for signal in TERM:143 HUP:129 INT:130; do
  name=${signal%%:*} expected=${signal##*:}
  rm -rf "$XDG_DATA_HOME"
  log=$(mktemp)
  "$vyn" "$pages/storage.html" -- write-and-wait 2>"$log" &
  pid=$!
  for _ in $(seq 1 100); do
    grep -q "written, waiting" "$log" && break
    sleep 0.1
  done
  kill -"$name" "$pid"
  wait "$pid"
  code=$?
  cat "$log"
  rm -f "$log"
  if [ "$code" != "$expected" ]; then
    echo "SIG$name: exit code $code, expected $expected"
    failed=1
  fi
  if ! "$vyn" "$pages/storage.html" -- read; then
    echo "SIG$name: the value written just before the signal was lost"
    failed=1
  fi
done

# Started with SIGHUP ignored (nohup), the run keeps ignoring it.
log=$(mktemp)
(trap '' HUP; exec "$vyn" "$pages/storage.html" -- write-and-wait 2>"$log") &
pid=$!
for _ in $(seq 1 100); do
  grep -q "written, waiting" "$log" && break
  sleep 0.1
done
kill -HUP "$pid"
sleep 0.5
if ! kill -0 "$pid" 2>/dev/null; then
  echo "a SIGHUP ignored at the start ended the run"
  failed=1
fi
kill -TERM "$pid"
wait "$pid"
rm -f "$log"
exit $failed
