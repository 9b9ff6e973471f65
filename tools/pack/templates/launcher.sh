#!/bin/sh
# Starts the application @COMMAND@ in the Vyn runtime: its launch settings and its bundle lie in
# ../share/@COMMAND@ beside this script's folder (the settings name the bundle relative to
# themselves), and the runtime's host vyn in this folder (or on the PATH), so the installed tree
# works wherever it was unpacked.
# Every argument reaches the application as Vyn.app.arguments. The first one that names an
# existing file and does not begin with "-" is also the file to open, Vyn.app.fileToOpen: the
# desktop entry passes the files it is asked to open that way.
set -e
here=$(dirname "$(readlink -f "$0")")
share="$here/../share/@COMMAND@"
vyn="$here/vyn"
[ -x "$vyn" ] || vyn=vyn
file=
for arg in "$@"; do
    case $arg in
        -*) ;;
        *) if [ -z "$file" ] && [ -f "$arg" ]; then file=$(readlink -f -- "$arg"); fi ;;
    esac
done
if [ -n "$file" ]; then
    exec "$vyn" --settings "$share/settings.json" --set "fileToOpen=$file" -- "$@"
fi
exec "$vyn" --settings "$share/settings.json" -- "$@"
