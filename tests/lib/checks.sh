# Named checks for the test scripts, sourced by them: `check NAME COMMAND...` prints "ok - NAME"
# or "FAIL - NAME" and counts the failures; `finish` reports the count and is the script's verdict.
# `eventually COMMAND...` waits up to 20 s for COMMAND to hold, trying every 50 ms.
# `scratch` makes $work, the script's own folder, which goes when the script exits; a helper process
# that the script starts in the background is named by `end_at_exit PID` and ended then, by its id;
# `virtual_display` starts an X server of the script's own for real windows and keys.
# `run_tool TOOL ARGS...` runs a tool with its exit code in $code and its output in $work/out and
# $work/err, and `one_error_line TEXT` holds when it failed with one line on stderr that has TEXT.
failures=0
helpers=()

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

scratch() {
    work=$(mktemp -d)
    trap end_scratch EXIT
}

end_at_exit() { # PID
    helpers+=("$1")
}

# virtual_display: starts an X server of its own (ended at exit) and exports its DISPLAY; false
# when it does not start.
virtual_display() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
    end_at_exit $!
    eventually [ -s "$work/display" ] || return 1
    export DISPLAY=":$(cat "$work/display")"
}

end_scratch() {
    local helper
    for helper in "${helpers[@]}"; do
        kill "$helper" 2>/dev/null && wait "$helper" 2>/dev/null
    done
    rm -rf "$work"
}
