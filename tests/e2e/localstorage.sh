# Local storage written in one run is there in the next, and lives in the user data directory.
set -u
vyn=$1 pages=$2
rm -rf "$XDG_DATA_HOME"  # start from a fresh data directory
"$vyn" "$pages/storage.html" -- write || { echo "write run failed"; exit 1; }
"$vyn" "$pages/storage.html" -- read || { echo "read run failed"; exit 1; }
datadir="$XDG_DATA_HOME/Tessor, Inc./Tessor Vyn"
if ! ls "$datadir" | grep -q localstorage; then
  echo "no local storage file in $datadir:"; ls -la "$datadir"; exit 1
fi
