#!/usr/bin/env bash
# Runs one command and checks its outcome.
#   run-e2e.sh [--expect-exit N] [--stderr-has TEXT]... [--stderr-lacks TEXT]... -- COMMAND...
# TEXT may hold \n for a line break. Prints the command's output, then what did not match.
set -u
expect_exit=0
has=()
lacks=()
while [ $# -gt 0 ]; do
  case "$1" in
    --expect-exit) expect_exit=$2; shift 2 ;;
    --stderr-has) has+=("$2"); shift 2 ;;
    --stderr-lacks) lacks+=("$2"); shift 2 ;;
    --) shift; break ;;
    *) echo "run-e2e.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

errfile=$(mktemp)
trap 'rm -f "$errfile"' EXIT
"$@" 2>"$errfile"
code=$?
stderr=$(cat "$errfile")
printf '%s\n' "$stderr"

failed=0
if [ "$code" != "$expect_exit" ]; then
  echo "run-e2e: exit code $code, expected $expect_exit"
  failed=1
fi
for text in "${has[@]+"${has[@]}"}"; do
  needle=$(printf '%b' "$text")
  if [[ "$stderr" != *"$needle"* ]]; then
    echo "run-e2e: stderr lacks: $text"
    failed=1
  fi
done
for text in "${lacks[@]+"${lacks[@]}"}"; do
  needle=$(printf '%b' "$text")
  if [[ "$stderr" == *"$needle"* ]]; then
    echo "run-e2e: stderr unexpectedly has: $text"
    failed=1
  fi
done
exit $failed
