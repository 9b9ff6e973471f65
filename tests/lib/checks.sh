# Named checks for the test scripts, sourced by them: `check NAME COMMAND...` prints "ok - NAME"
# or "FAIL - NAME" and counts the failures; `finish` reports the count and is the script's verdict.
# `eventually COMMAND...` waits up to 20 s for COMMAND to hold, trying every 50 ms.
# `run_tool TOOL ARGS...` runs a tool with its exit code in $code and its output in $work/out and
# $work/err, and `one_error_line TEXT` holds when it failed with one line on stderr that has TEXT.
failures=0

check() { # NAME COMMAND...
    local name=$1; shift
    if "$@"; then echo "ok - $name"; else echo "FAIL - $name"; failures=$((failures + 1)); fi
}

finish() {
    echo "$failures failure(s)"
    [ "$failures" -eq 0 ]
}

run_tool() { # TOOL ARGS...
    "$@" >"$work/out" 2>"$work/err"
    code=$?
}

one_error_line() { # TEXT
    [ "$code" -ne 0 ] && [ "$(wc -l <"$work/err")" -eq 1 ] && grep -q -- "$1" "$work/err"
}

eventually() { # COMMAND...
    for _ in $(seq 400); do "$@" && return 0; sleep 0.05; done
    return 1
}
