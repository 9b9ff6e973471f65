#!/usr/bin/env bash
# Remembered windows: one run places them and exits, the next finds them where they were; a saved
# place that no screen shows (edited into the saved file) comes back on the screen.
#   remembered-windows.sh VYN PAGES
set -u
vyn=$1 pages=$2
. "$(dirname "$0")/../lib/checks.sh"
scratch
run() { "$vyn" --set applicationName=remembered --set stateName=main "$pages/remembered.html" -- "$1"; }
states="$XDG_DATA_HOME/Tessor, Inc./remembered/.vyn-storage/windows.json"
rm -f "$states"

check "the first run places its windows" run leave
check "the places were saved" grep -q '"tool"' "$states"
check "the second run finds them there" run back
sed -i 's/"x": 300,/"x": 50000,/' "$states"
check "the saved file was edited" grep -q '"x": 50000' "$states"
check "a place off every screen is moved onto one" run moved
finish
