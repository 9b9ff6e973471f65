#!/usr/bin/env bash
# vyn-pack app: the package tree of a small application, its launcher, and the errors, each one
# line with nothing written.   pack-app.sh VYN_PACK VERSION
set -u
pack=$1 version=$2
. "$(dirname "$0")/../lib/checks.sh"
scratch
run() { run_tool "$pack" "$@"; }
# A PNG file's signature and header chunk: all that the icon check reads. png WIDTH HEIGHT FILE
png() {
    { printf '\211PNG\r\n\032\n\0\0\0\015IHDR\0\0\0'; printf "\\$(printf %03o "$1")"
      printf '\0\0\0'; printf "\\$(printf %03o "$2")"; printf '\010\006\0\0\0'; } >"$3"
}
manifest() { # EXTRA MEMBERS
    printf '{"id": "org.example.notes", "name": "Example Notes", "version": "2.1",
             "maintainer": "Ann Example <ann@example.org>", "icon": "icon.png"%s}\n' "$1" \
        >"$work/app/vyn.json"
}
mkdir -p "$work/app"
printf '<p>notes</p>\n' >"$work/app/index.html"
png 48 48 "$work/app/icon.png"
manifest ""

run app "$work/app" -o "$work/out-deb"
package=$work/out-deb/example-notes_2.1_all.deb
check "a Debian package is written and its path printed" \
    [ "$code" -eq 0 ] && [ -f "$package" ] && [ "$(cat "$work/out")" = "$package" ]
dpkg-deb -c "$package" | awk '{print $1, $NF}' >"$work/listing"
listed() { grep -qxF -- "$1" "$work/listing"; }
check "the launcher is executable" listed "-rwxr-xr-x ./usr/bin/example-notes"
check "a square PNG icon goes to its size in hicolor" \
    listed "-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/org.example.notes.png"
check "the desktop entry is named after the id" \
    listed "-rw-r--r-- ./usr/share/applications/org.example.notes.desktop"
check "the package depends on this runtime's version" \
    [ "$(dpkg-deb -f "$package" Depends)" = "vyn (>= $version)" ]

run app "$work/app" -o "$work/out-tar" --format tar
check "the tarball holds the same tree without the control files" \
    sh -c "tar -tzf '$work/out-tar/example-notes-2.1.tar.gz' | grep -q '^usr/bin/example-notes$' &&
           ! tar -tzf '$work/out-tar/example-notes-2.1.tar.gz' | grep -q DEBIAN"

# The launcher, with a stand-in for vyn beside it that prints what it is given.
dpkg-deb -x "$package" "$work/root"
printf '#!/bin/sh\nfor a in "$@"; do echo "$a"; done\n' >"$work/root/usr/bin/vyn"
chmod +x "$work/root/usr/bin/vyn"
printf 'a note\n' >"$work/note.txt"
(cd "$work" && "$work/root/usr/bin/example-notes" --page x note.txt missing.txt) >"$work/args"
share=$work/root/usr/share/example-notes
expected=$(printf '%s\n' --settings "$share/settings.json" --set "fileToOpen=$work/note.txt" -- \
    --page x note.txt missing.txt)
same_arguments() { [ "$(sed "s|/usr/bin/../share|/usr/share|" "$work/args")" = "$expected" ]; }
check "the launcher passes its settings, the file to open and its arguments" same_arguments
names_bundle() { grep -q '"vynResources": \[\s*"example-notes.vynb"' <(tr -d '\n' <"$share/settings.json"); }
check "the settings name the bundle beside them" names_bundle
"$work/root/usr/bin/example-notes" -x missing.txt >"$work/args"
check "without an existing file it sets no file to open" sh -c "! grep -q fileToOpen '$work/args'"

# URL schemes: the desktop entry claims them and hands over URLs, files as file: URLs.
manifest ', "urlSchemes": ["notes", "x-notes"], "mimeTypes": ["text/plain"]'
run app "$work/app" -o "$work/out-schemes" --format tar
mkdir -p "$work/schemes" && tar -xzf "$work/out-schemes/example-notes-2.1.tar.gz" -C "$work/schemes"
entry=$work/schemes/usr/share/applications/org.example.notes.desktop
check "the desktop entry claims the schemes" \
    grep -qx "MimeType=text/plain;x-scheme-handler/notes;x-scheme-handler/x-notes;" "$entry"
check "the desktop entry hands over URLs" grep -qx "Exec=example-notes %U" "$entry"
check "desktop-file-validate takes the entry" sh -c "! command -v desktop-file-validate >/dev/null ||
    desktop-file-validate '$entry'"
cp "$work/root/usr/bin/vyn" "$work/schemes/usr/bin/vyn"
latin1=$(printf 'caf\351 note.txt')
printf 'a note\n' >"$work/$latin1"
"$work/schemes/usr/bin/example-notes" x-notes://open/1 "file://$work/caf%E9%20note.txt" notes:b \
    >"$work/args"
share=$work/schemes/usr/share/example-notes
expected=$(printf '%s\n' --settings "$share/settings.json" --set "fileToOpen=$work/$latin1" \
    --set "urlToOpen=x-notes://open/1" -- x-notes://open/1 "file://$work/caf%E9%20note.txt" notes:b)
check "the launcher passes the first URL of a scheme and the file of a file: URL" same_arguments
has_schemes() { grep -q '"urlSchemes": \[\s*"notes",\s*"x-notes"' <(tr -d '\n' <"$share/settings.json"); }
check "the settings name the schemes" has_schemes
manifest ""

png 100 100 "$work/app/icon.png"
run app "$work/app" -o "$work/bad"
check "an icon of an odd size is refused" one_error_line "is 100x100 pixels"
png 48 48 "$work/app/icon.png"
run app "$work/app" -o "$work/bad" --format zip
check "an unknown format is refused" one_error_line "--format must be deb or tar"
run app "$work/app"
check "a missing output folder is refused" one_error_line "-o OUTDIR is missing"
manifest ', "entry": "start.html"'
run app "$work/app" -o "$work/bad"
check "a missing entry point is refused" one_error_line "the entry point start.html is not a file"
printf '{"id": "notes", "name": "Notes", "version": "1"}' >"$work/app/vyn.json"
run app "$work/app" -o "$work/bad"
check "a bad manifest is refused, naming the file" one_error_line "$work/app/vyn.json: \"id\" must be"
printf '{"id": "org.example.notes", "name": "Notes", "version": "1"}' >"$work/app/vyn.json"
run app "$work/app" -o "$work/bad"
check "a Debian package needs a maintainer" one_error_line "needs \"maintainer\""
rm "$work/app/vyn.json"
run app "$work/app" -o "$work/bad"
check "a folder without a manifest is refused" one_error_line "cannot read $work/app/vyn.json"
check "nothing was written for the refused ones" [ ! -e "$work/bad" ]

finish
