#!/bin/sh
# Starts the application @COMMAND@ in the Vyn runtime: its launch settings and its bundle lie in
# ../share/@COMMAND@ beside this script's folder (the settings name the bundle relative to
# themselves), and the runtime's host vyn in this folder (or on the PATH), so the installed tree
# works wherever it was unpacked.
# Every argument reaches the application as Vyn.app.arguments. The first one that names an
# existing file and does not begin with "-" is also the file to open, Vyn.app.fileToOpen, and the
# first URL of one of the application's schemes the URL to open, Vyn.app.urlToOpen: the desktop
# entry passes the files and URLs it is asked to open that way, files as file: URLs where the
# application has URL schemes.
set -e
here=$(dirname "$(readlink -f "$0")")
share="$here/../share/@COMMAND@"
vyn="$here/vyn"
[ -x "$vyn" ] || vyn=vyn

# The path of a file: URL of this machine, its %XX escapes decoded; fails for any other URL.
file_url_path() {
    rest=${1#file://}
    rest=${rest#localhost}
    case $rest in /*) ;; *) return 1 ;; esac
    decoded=
    while [ -n "$rest" ]; do
        case $rest in
            %[0-9A-Fa-f][0-9A-Fa-f]*)
                hex=${rest#%}
                hex=${hex%"${hex#??}"}
                decoded="$decoded$(printf '\\0%03o' "$((0x$hex))")"
                rest=${rest#%??} ;;
            \\*)
                decoded="$decoded\\\\"
                rest=${rest#?} ;;
            *)
                decoded="$decoded${rest%"${rest#?}"}"
                rest=${rest#?} ;;
        esac
    done
    printf '%b' "$decoded"
}

file= url=
for arg in "$@"; do
    case $arg in
        -*) ;;
        @SCHEMES@) [ -n "$url" ] || url=$arg ;;
        file://*)
            if [ -z "$file" ] && path=$(file_url_path "$arg") && [ -f "$path" ]; then
                file=$(readlink -f -- "$path")
            fi ;;
        *) if [ -z "$file" ] && [ -f "$arg" ]; then file=$(readlink -f -- "$arg"); fi ;;
    esac
done
set -- -- "$@"
[ -z "$url" ] || set -- --set "urlToOpen=$url" "$@"
[ -z "$file" ] || set -- --set "fileToOpen=$file" "$@"
exec "$vyn" --settings "$share/settings.json" "$@"
