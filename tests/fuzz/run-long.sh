#!/usr/bin/env bash
# A long fuzzing run, outside the test suite: FUZZER CORPUS [SECONDS, default 600] [ARTIFACTS].
# Grows a scratch copy of the corpus, so the seeds in the repository stay small; inputs that crash
# or hang are kept in ARTIFACTS (default: a folder under /tmp), which is printed at the end.
#   tests/fuzz/run-long.sh build/tests/fuzz/target-build/fuzz_vynresource tests/fuzz/corpus
set -euo pipefail
fuzzer=$1 corpus=$2 seconds=${3:-600}
artifacts=${4:-$(mktemp -d /tmp/vyn-fuzz-artifacts.XXXXXX)}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$artifacts"
status=0
"$fuzzer" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$scratch" "$corpus" || status=$?
echo "corpus grew to $(ls "$scratch" | wc -l) inputs; artifacts in $artifacts: $(ls "$artifacts" | wc -l)"
exit $status
