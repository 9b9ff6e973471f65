#!/usr/bin/env bash
# The log file: every Vyn.log line and every line of the runtime goes to stderr and, stamped, to
# the file; an uncaught error is reported with its line, column and stack in both; a file that
# cannot be written is said so and the application runs on.
#   log-file.sh VYN PAGES
set -u
vyn=$1 pages=$2
. "$(dirname "$0")/../lib/checks.sh"
scratch
log=$work/logs/app.log
"$vyn" --log "$log" "$pages/log-file.html" 2>"$work/stderr"
check "the page ran to its end" [ $? = 0 ]
cat "$work/stderr"
stamp='[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3} '
js="file://$pages/log-file.js"
in_log() { grep -Eq "^$stamp$1\$" "$log"; }
in_stderr() { grep -Fxq -- "$1" "$work/stderr"; }
for line in "first line of the run" "second line" "spread over two" "last line of the run" \
            "Message: a console message"; do
  check "the log has \"$line\"" in_log "$line"
  check "stderr has \"$line\"" in_stderr "$line"
done
error="$js:6:16: TypeError: null is not an object (evaluating 'null.property')"
check "stderr has the error with its line and column" in_stderr "$error"
check "stderr has the error's stack" in_stderr "inner@$js:6:16"
check "stderr has the stack's next frame" in_stderr "outer@$js:9:36"
check "the log has the error" grep -Fq -- " $error" "$log"
check "the log has the stack" grep -Fq -- " inner@$js:6:16" "$log"
check "the log is the user's alone" [ "$(stat -c %a "$log")" = 600 ]

touch "$work/blocker"
"$vyn" --log "$work/blocker/app.log" "$pages/exit-code.html" -- 0 2>"$work/stderr"
check "an unwritable log file does not stop the application" [ $? = 0 ]
check "it says why" grep -q "^Vyn: cannot write the log file $work/blocker/app.log (" "$work/stderr"
finish
