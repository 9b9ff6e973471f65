#!/usr/bin/env bash
# The rows of the origin table about what the runtime keeps on this machine and hands to the desktop,
# each seen from outside the page (on disk, or on stderr): where the application's identity puts its
# data folder, data folders that are not the user's own, the modes of local storage files, and what
# Vyn.util.openUrl hands to the system's URL handler.
#   trust-local.sh VYN PAGES
set -u
vyn=$1 pages=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/checks.sh"
scratch
umask 022
page="$pages/trust/data-folder.html"

# Runs the page with XDG_DATA_HOME=$work/NAME/data and the --set arguments; stderr goes to
# $work/NAME.err.
run_page() {  # NAME SET-ARGUMENTS...
    local name=$1
    shift
    mkdir -p "$work/$name/data"
    XDG_DATA_HOME="$work/$name/data" timeout 30 "$vyn" "$@" "$page" >/dev/null 2>"$work/$name.err"
}

# QtWebKit keeps each origin's storage in a file of its own, Qt WebEngine all of it in a database
# folder of its profile.
storage_test=(\( -name '*.localstorage' -o -path '*/Local Storage/*' \) -type f)
storage_files() {  # FOLDER: the local storage files below it
    find "$1" "${storage_test[@]}"
}

# The storage is in FOLDER (a glob), and nowhere else below the row's own folder.
storage_only_in() {  # NAME FOLDER-GLOB
    local all inside IFS=$'\n'
    all=$(storage_files "$work/$1" | sort)
    inside=$(for folder in $2; do [ -d "$folder" ] && storage_files "$folder"; done | sort)
    [ -n "$all" ] && [ "$all" = "$inside" ] || { echo "  storage files: ${all:-none}"; return 1; }
}

stderr_has() {  # NAME TEXT
    grep -qF -- "$2" "$work/$1.err" || { echo "  stderr:"; sed 's/^/    /' "$work/$1.err"; return 1; }
}

stderr_lacks() {  # NAME TEXT
    ! grep -qF -- "$2" "$work/$1.err" || { echo "  stderr has: $2"; return 1; }
}

# Names that would move the data folder are refused, and the defaults name it; "." and ".." inside
# a name are only characters.
echo "=== the identity names the data folder"
names_row() {  # NAME KEY VALUE EXPECTED-FOLDER-GLOB [other --set arguments]
    local name=$1 key=$2 value=$3 expected=$4
    shift 4
    run_page "$name" --set "$key=$value" "$@"
    check "$name: the data folder is $expected" storage_only_in "$name" "$work/$name/data/$expected"
}
derived='Org/Tessor Vyn data-folder.html-*'
names_row "organisation .." organizationName ".." "Tessor, Inc./Dots" --set applicationName=Dots
names_row "organisation ../escape" organizationName "../escape" "Tessor, Inc./Dots" \
    --set applicationName=Dots
names_row "organisation with a line break" organizationName $'Evil\nOrg' "Tessor, Inc./Dots" \
    --set applicationName=Dots
names_row "application .." applicationName ".." "$derived" --set organizationName=Org
names_row "application ." applicationName "." "$derived" --set organizationName=Org
names_row "application a/b" applicationName "a/b" "$derived" --set organizationName=Org
names_row "dots inside a name" organizationName "Dots.. Inc" "Dots.. Inc/Dots" \
    --set applicationName=Dots
check "organisation ..: says so" stderr_has "organisation .." 'Vyn: ignored organizationName "..": '
check "organisation with a line break: says so in one line" \
    stderr_has "organisation with a line break" 'Vyn: ignored organizationName "Evil\nOrg": '
check "application a/b: says so" stderr_has "application a/b" 'Vyn: ignored applicationName "a/b": '
check "dots inside a name: no warning" stderr_lacks "dots inside a name" "Vyn: ignored"

# A data folder that is not the user's alone is not used: a private temporary one stands in, and
# nothing of the run is left in it. One that others may only read is used.
echo "=== data folders of others"
folder_row() {  # NAME MODE [OWNER]
    local name=$1 folder="$work/$1/data/Org/App"
    mkdir -p "$folder"
    chmod "$2" "$folder"
    [ -n "${3:-}" ] && chown "$3" "$folder"
    run_page "$name" --set organizationName=Org --set applicationName=App
}
refused_row() {  # NAME MODE [OWNER]
    folder_row "$@"
    local folder="$work/$1/data/Org/App"
    check "$1: refused, naming it" stderr_has "$1" "Vyn: not using the data folder $folder ("
    check "$1: nothing written into it" [ -z "$(ls -A "$folder")" ]
}
if [ "$(id -u)" = 0 ]; then
    refused_row "another user's folder" 700 65534
else
    echo "skip - another user's folder: making one needs root"
fi
refused_row "a folder others may write to" 777
refused_row "a folder its group may write to" 770
folder_row "a folder others may read" 755
check "a folder others may read: used" storage_only_in "a folder others may read" \
    "$work/a folder others may read/data/Org/App"

# Local storage files are the user's alone from the moment they are there, in a folder of the
# runtime's own; the page's own file keeps the mode that the user's umask gives it.
echo "=== storage file modes"
mkdir -p "$work/modes/data"
XDG_DATA_HOME="$work/modes/data" "$vyn" --set applicationName=Modes "file://$page?wait" \
    >/dev/null 2>"$work/modes.err" &
pid=$!
end_at_exit $pid
private_storage() {
    local files
    files=$(storage_files "$work/modes/data")
    [ -n "$files" ] && [ -z "$(find "$work/modes/data" "${storage_test[@]}" ! -perm 600)" ]
}
data="$work/modes/data/Tessor, Inc./Modes"
# The storage's files can be there before the page has run (Qt WebEngine makes its database first).
eventually [ -f "$data/written-by-script.txt" ]
check "storage files are 0600 while the application runs" eventually private_storage
kill -TERM $pid
wait $pid
check "storage files are 0600 after the run" private_storage
check "every folder in the data folder is 0700" \
    [ -z "$(find "$data" -type d ! -perm 700)" ]
check "the storage is not in the page's own files" \
    [ -z "$(find "$data" -maxdepth 1 -name '*.localstorage')" ]
check "the page's own file keeps its mode" \
    [ "$(stat -c %a "$data/written-by-script.txt" 2>/dev/null)" = 644 ]

# Only absolute URLs of the schemes that open in the system's handler reach it, and mail addresses
# without the fields that name files. The headless platform says what it is handed.
echo "=== what reaches the URL handler"
timeout 30 "$vyn" "$pages/trust/open-url.html" >/dev/null 2>"$work/open-url.err"
handed() { echo "does not support QPlatformServices::openUrl() for '$1'"; }
check "a web address reaches the handler" \
    stderr_has open-url "$(handed https://example.invalid/reached)"
check "openUrl(\"--help\") does not" stderr_lacks open-url "$(handed --help)"
check "openUrl(\"--help\") says why" stderr_has open-url 'Vyn.util.openUrl: not opening "--help": '
check "openUrl(\"-a\") does not" stderr_lacks open-url "$(handed -a)"
check "a relative URL does not" stderr_lacks open-url "$(handed help.html)"
check "a script URL does not" stderr_lacks open-url "$(handed 'javascript:alert(1)')"
check "a mail address does, without its attachments" \
    stderr_has open-url "$(handed 'mailto:someone@example.invalid?subject=Hi')"
finish
