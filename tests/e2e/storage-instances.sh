# Copies of one application share its data folder, and with it local storage: what each copy sets
# reaches the store, or the copy hands its launch to the copy that holds the folder and says which
# process that is. Each row is a case; every copy is started and ended by its process id.
set -u
vyn=$1 pages=$2
page=$pages/storage-keys.html
app=(--set applicationName=StorageTable)
logs=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  rm -rf "$logs"
}
trap cleanup EXIT
failed=0
fail() {
  echo "FAIL - $1"
  failed=1
}

# start LOG ARG...: a copy of the application with the arguments ARG..., its stderr in $logs/LOG;
# its process id in $started.
start() {
  local log=$1
  shift
  "$vyn" "${app[@]}" "$page" -- "$@" 2>"$logs/$log" &
  started=$!
  pids+=("$started")
}
# finish PID: waits for that copy (at most 30 s, then ends it) and returns its exit code.
finish() {
  for _ in $(seq 1 300); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill "$1" 2>/dev/null
  wait "$1"
}
eventually() {
  for _ in $(seq 1 150); do
    grep -qF -- "$1" "$2" && return 0
    sleep 0.1
  done
  return 1
}
# stored NAME: how many keys of NAME the store holds, as the next copy sees it.
stored() {
  "$vyn" "${app[@]}" "$page" -- count 2>&1 | sed -n 's/^keys: //p' | tr ' ' '\n' | grep -c "^$1-"
}
# named LOG PID: the copy of LOG said that the process PID holds the data folder.
named() {
  grep -q "data folder .* is in use by .*process $2\b" "$logs/$1"
}
show() {
  for log in "$@"; do
    echo "--- $log:"
    cat "$logs/$log"
  done
}

# Two copies started together, each setting ten keys and exiting: twenty times, each copy's keys
# are all in the store, or that copy handed over to the other one.
row_together() {
  local trial a b code_a code_b copy pid code other lost=0 handed=0
  for trial in $(seq 1 20); do
    rm -rf "$XDG_DATA_HOME"
    start a set a 10
    a=$started
    start b set b 10
    b=$started
    finish "$a"
    code_a=$?
    finish "$b"
    code_b=$?
    for copy in a b; do
      if [ $copy = a ]; then pid=$a code=$code_a other=$b; else pid=$b code=$code_b other=$a; fi
      if grep -q "^$copy: 10 keys set" "$logs/$copy"; then
        [ "$(stored $copy)" = 10 ] && continue
        lost=$((lost + 1))
        fail "together, trial $trial: copy $copy (process $pid) set 10 keys, the store has $(stored $copy)"
      elif [ "$code" = 0 ] && named $copy "$other"; then
        handed=$((handed + 1))
      else
        fail "together, trial $trial: copy $copy (process $pid, exit code $code) neither set its keys nor handed over"
        show $copy
      fi
    done
  done
  echo "together: 20 trials, $lost copies lost keys, $handed copies handed over"
}

# A copy launched while another one runs hands its arguments to it, names it, and runs nothing.
row_while_running() {
  rm -rf "$XDG_DATA_HOME"
  local running later code
  start running set-and-wait a 10
  running=$started
  eventually "a: 10 keys set, waiting" "$logs/running" || { fail "while running: the first copy did not start"; show running; return; }
  start later set b 10
  later=$started
  finish "$later"
  code=$?
  [ "$code" = 0 ] || fail "while running: the later copy ended with $code, not 0"
  named later "$running" || { fail "while running: the later copy did not name process $running"; show later; }
  ! grep -q "b: 10 keys set" "$logs/later" || fail "while running: the later copy ran its own page"
  eventually 'secondInstance: ["set","b","10"]' "$logs/running" ||
    { fail "while running: the running copy did not get the later launch"; show running; }
  finish "$running"
  [ "$(stored a)" = 10 ] || fail "while running: the running copy's keys are not all in the store"
}

# The folder of a copy that was killed is free: the next copy runs at once, as the only one.
row_killed() {
  rm -rf "$XDG_DATA_HOME"
  local killed next code
  start killed set-and-wait a 10
  killed=$started
  eventually "a: 10 keys set, waiting" "$logs/killed" || { fail "killed: the first copy did not start"; return; }
  kill -9 "$killed"
  wait "$killed" 2>/dev/null
  start next set b 10
  next=$started
  finish "$next"
  code=$?
  [ "$code" = 0 ] && grep -q "b: 10 keys set" "$logs/next" ||
    { fail "killed: the next copy did not run its page (exit code $code)"; show next; }
  ! grep -q "is in use" "$logs/next" || fail "killed: the next copy took the killed one for running"
  [ "$(stored b)" = 10 ] || fail "killed: the next copy's keys are not all in the store"
}

# A copy that cannot reach the running one (another runtime folder, so no common socket) runs with
# local storage in memory, says so and names it; the store keeps the running copy's keys alone.
row_unreachable() {
  rm -rf "$XDG_DATA_HOME"
  local running apart code runtime
  start running set-and-wait a 10
  running=$started
  eventually "a: 10 keys set, waiting" "$logs/running" || { fail "unreachable: the first copy did not start"; return; }
  runtime=$(mktemp -d)
  XDG_RUNTIME_DIR=$runtime "$vyn" "${app[@]}" "$page" -- set b 10 2>"$logs/apart" &
  apart=$!
  pids+=("$apart")
  finish "$apart"
  code=$?
  rm -rf "$runtime"
  [ "$code" = 0 ] && grep -q "b: 10 keys set" "$logs/apart" ||
    { fail "unreachable: the copy did not run its page (exit code $code)"; show apart; }
  named apart "$running" && grep -q "local storage stays in memory" "$logs/apart" ||
    { fail "unreachable: the copy did not say that its storage stays in memory"; show apart; }
  kill "$running"
  finish "$running"
  [ "$(stored a)" = 10 ] || fail "unreachable: the running copy's keys are not all in the store"
  [ "$(stored b)" = 0 ] || fail "unreachable: the copy that kept its storage in memory wrote to the store"
}

row_together
row_while_running
row_killed
row_unreachable
[ $failed = 0 ] && echo "storage instances: ok"
exit $failed
