#!/usr/bin/env bash
# What local storage keeps when the process ends some time after a page set its keys: killed with
# SIGKILL (nothing of the process runs any more), stopped with SIGTERM, or ended by Vyn.exit. Ours
# is the number of keys that the next run of the application finds, the baseline the number the
# page set: the ratio is the share kept.
set -u
. "$BENCH_DIR/lib/common.sh"
page=$PAGES/storage-durability.html
app=(--set applicationName=BenchStorage)
folder="$XDG_DATA_HOME/Tessor, Inc./BenchStorage"
log="$BENCH_TMP/storage-durability.log"
note="QtWebKit writes local storage from a second after the first setItem on, 100 keys a second"

# stored: the number of keys that a new run of the application finds.
stored() {
  timeout 60 "$VYN" "${app[@]}" "$page" -- count 2>&1 | sed -n 's/^RESULT\tkeys\t//p'
}

# kept MODE N SIGNAL SECONDS: the keys kept when SIGNAL ends the run SECONDS after the page set N
# keys (MODE "set": the main window's page; "set-and-close": a second window's page, which then
# closes); nothing when the page did not set them.
kept() {
  rm -rf "$folder"
  "$VYN" "${app[@]}" "$page" -- "$1" "$2" 2>"$log" &
  local pid=$! set=0
  for _ in $(seq 600); do
    grep -q BENCH-SET "$log" && { set=1; break; }
    sleep 0.1
  done
  [ "$set" = 1 ] && sleep "$4"
  kill -"$3" "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  [ "$set" = 1 ] && stored
}

n=$(scaled 20000 5000)
for row in "set 10 0.5" "set 10 1.5" "set 1000 1.5" "set 1000 5" "set $n 5" "set-and-close 1000 0.5"; do
  read -r mode keys seconds <<<"$row"
  where=""
  [ "$mode" = set-and-close ] && where=" in a window that closed (another is open)"
  name="local storage: kill -9 $seconds s after $keys keys$where, keys kept"
  ours=$(kept "$mode" "$keys" KILL "$seconds")
  if [ -n "$ours" ]; then figure "$name" "$ours" "$keys" keys - "$note"
  else na "$name" keys - "the page did not set its keys"; fi
done

name="local storage: SIGTERM at once after $n keys, keys kept"
ours=$(kept set "$n" TERM 0)
if [ -n "$ours" ]; then figure "$name" "$ours" "$n" keys "ratio>=1" "the run ends as Vyn.exit ends it"
else na "$name" keys "ratio>=1" "the page did not set its keys"; fi

rm -rf "$folder"
timeout 60 "$VYN" "${app[@]}" "$page" -- set-and-exit "$n" >/dev/null 2>&1
name="local storage: Vyn.exit at once after $n keys, keys kept"
figure "$name" "$(stored)" "$n" keys "ratio>=1" "the pages write what they hold when they are destroyed"
