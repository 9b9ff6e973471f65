# Sourced by the io-*.sh tests: takes the vyn binary and the pages folder from the arguments and
# makes an empty fixture folder $dir that is removed on exit. $runner checks one run of a page.
set -u
vyn=$1
pages=$2
runner="$(dirname "${BASH_SOURCE[0]}")/run-e2e.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
