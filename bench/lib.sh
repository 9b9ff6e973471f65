# Shared by the benchmark scripts (sourced): the build to measure, a scratch home that is removed
# on exit, a headless platform, and small timing helpers.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VYN_BUILD_DIR:-build}
vyn=$build/bin/vyn
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen HOME=$work XDG_RUNTIME_DIR=$work

now_ms() { date +%s%3N; }

# keep_least NAME VALUE: sets the variable NAME to VALUE when it is empty or larger.
keep_least() {
  if [ -z "${!1}" ] || [ "$2" -lt "${!1}" ]; then
    printf -v "$1" '%s' "$2"
  fi
}
