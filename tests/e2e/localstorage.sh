# Local storage written in one run is there in the next, and lives in the runtime's own folder in
# the user data directory.
set -u
vyn=$1 pages=$2
rm -rf "$XDG_DATA_HOME"  # start from a fresh data directory
"$vyn" "$pages/storage.html" -- write || { echo "write run failed"; exit 1; }
"$vyn" "$pages/storage.html" -- read || { echo "read run failed"; exit 1; }
# The page names no application, so its data folder is one of its own: the default name, the
# entry point's file name and a digest.
datadir=$(ls -d "$XDG_DATA_HOME/Tessor, Inc./Tessor Vyn storage.html-"* 2>/dev/null)
if [ "$(printf '%s\n' "$datadir" | grep -c .)" != 1 ]; then
  echo "expected one data folder for storage.html:"; ls -la "$XDG_DATA_HOME/Tessor, Inc."; exit 1
fi
if ! ls "$datadir/.vyn-storage" | grep -q localstorage; then
  echo "no local storage file in $datadir/.vyn-storage:"; ls -laR "$datadir"; exit 1
fi
# Earlier versions kept the storage in the data folder itself: it moves into the runtime's folder.
mv "$datadir/.vyn-storage/"*.localstorage "$datadir/"
rmdir "$datadir/.vyn-storage"
"$vyn" "$pages/storage.html" -- read || { echo "read run after the move failed"; exit 1; }
if ls "$datadir" | grep -q localstorage; then
  echo "the storage file stayed in $datadir:"; ls -laR "$datadir"; exit 1
fi
# The same page in another folder is another unnamed application: it does not see that storage.
other=$(mktemp -d)
trap 'rm -rf "$other"' EXIT
mkdir -p "$other/lib"
cp "$pages/storage.html" "$other/"
cp "$pages/lib/harness.js" "$other/lib/"
if "$vyn" "$other/storage.html" -- read 2>/dev/null; then
  echo "another unnamed application read the first one's local storage"; exit 1
fi
