# The checker's cases, sourced by its tests: `expect NAME TARGET EXIT OUTPUT` runs `$vyn check
# TARGET` from inside $data and compares its exit code and its whole output, counting failures.
expect() {
    local name=$1 target=$2 exit=$3 expected=$4 output code
    output=$(cd "$data" && "$vyn" check "$target" 2>&1)
    code=$?
    if [ "$code" = "$exit" ] && [ "$output" = "$expected" ]; then
        echo "ok - $name"
    else
        echo "FAIL - $name: exit $code (expected $exit), output:"
        printf '%s\n' "$output"
        echo "expected:"
        printf '%s\n' "$expected"
        failures=$((failures + 1))
    fi
}
