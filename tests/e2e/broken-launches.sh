#!/usr/bin/env bash
# Broken launches, as a new user makes them: each ends within five seconds with its exit code and a
# line on stderr that names the cause; a correct launch prints nothing but what its page logs.
#   broken-launches.sh VYN VYN_PACK PAGES
set -u
vyn=$1 pack=$2 pages=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# launch NAME CODE [--has TEXT]... [--lacks TEXT]... [--exactly TEXT] [--in DIR] [--wait S]
#        [--env NAME=VALUE | --unset NAME]... -- ARGS...
# Runs vyn with ARGS in DIR (the work folder by default) and checks its exit code (124: still
# running after S seconds, 5 by default) and stderr. TEXT may hold \n.
launch() {
    local name=$1 want=$2; shift 2
    local has=() lacks=() exactly="" exact=0 dir=$work wait=5 env=()
    while [ "$1" != "--" ]; do
        case $1 in
            --has) has+=("$(printf '%b' "$2")") ;;
            --lacks) lacks+=("$(printf '%b' "$2")") ;;
            --exactly) exactly=$(printf '%b' "$2"); exact=1 ;;
            --in) dir=$2 ;;
            --wait) wait=$2 ;;
            --env) env+=("$2") ;;
            --unset) env+=(-u "$2") ;;
        esac
        shift 2
    done
    shift
    local start end code stderr problems=()
    start=$(date +%s%N)
    (cd "$dir" && env "${env[@]+"${env[@]}"}" timeout -k 1 "$wait" "$vyn" "$@") \
        >/dev/null 2>"$work/stderr"
    code=$?
    end=$(date +%s%N)
    stderr=$(cat "$work/stderr")
    [ "$code" = "$want" ] || problems+=("exit code $code, expected $want")
    for text in "${has[@]+"${has[@]}"}"; do
        [[ "$stderr" == *"$text"* ]] || problems+=("stderr lacks: $text")
    done
    for text in "${lacks[@]+"${lacks[@]}"}"; do
        [[ "$stderr" != *"$text"* ]] || problems+=("stderr has: $text")
    done
    if [ $exact = 1 ] && [ "$stderr" != "$exactly" ]; then
        problems+=("stderr is not exactly: $exactly")
    fi
    local took=$(((end - start) / 1000000))
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok - $name (exit $code, $took ms)"
    else
        echo "FAIL - $name (exit $code, $took ms)"
        printf '    %s\n' "${problems[@]}"
        sed 's/^/    stderr: /' "$work/stderr"
        failures=$((failures + 1))
    fi
}

# The fixtures: an application folder, a folder without index.html, bundles of this build's key
# set and of another, and settings files that name them relative to their own folder.
cp -r "$pages/launch/app" "$work/app"
cp -r "$pages/launch/parts" "$work/parts"
cp "$pages/launch/hidden.html" "$pages/launch/shown.html" "$work/"
mkdir -p "$work/noindex" "$work/elsewhere" "$work/dist"
cp "$work/app/index.html" "$work/noindex/page.html"
"$pack" --no-check "$work/app" -o "$work/dist/app.vynb" || exit 1
"$pack" keygen "$work/other-keys" >/dev/null || exit 1
"$pack" --no-check --keys "$work/other-keys" "$work/app" -o "$work/dist/other.vynb" || exit 1
settings() { # NAME JSON
    printf '%s\n' "$2" >"$work/$1.json"
}
settings bundle '{"vynResources": ["dist/app.vynb"], "applicationEntryPoint": "qrc:/index.html"}'
settings gone '{"vynResources": ["dist/gone.vynb"], "applicationEntryPoint": "qrc:/index.html"}'
settings string '{"vynResources": "dist/app.vynb", "applicationEntryPoint": "qrc:/index.html"}'
settings resource '{"vynResource": ["dist/app.vynb"], "applicationEntryPoint": "qrc:/index.html"}'
settings entry '{"vynResources": ["dist/app.vynb"], "entryPoint": "qrc:/index.html"}'
settings other '{"vynResources": ["dist/other.vynb"], "applicationEntryPoint": "qrc:/index.html"}'
settings file-entry '{"applicationEntryPoint": "app/index.html"}'
settings far '{"applicationEntryPoint": "app/index.html", "frobnicate": true}'
loaded="Loading Vyn resource: $work/dist/app.vynb\nLoad result: Success"

# The host explains and ends.
launch "no entry point anywhere" 2 --has "vyn: no entry point" --has "Usage: vyn" --
launch "a folder loads its index.html" 0 --exactly "page ran" -- app/
launch "a folder without index.html" 2 --has "vyn: no index.html in the folder $work/noindex" \
    -- noindex
launch "a file entry that does not exist" 2 --has "vyn: no such file: $work/app/indx.html" \
    -- app/indx.html
launch "a file entry" 0 --exactly "page ran" -- app/index.html
launch "bundles relative to the settings file's folder" 0 --in "$work/elsewhere" \
    --exactly "$loaded\npage ran" -- --settings ../bundle.json
launch "a file entry point relative to the settings file's folder" 0 --in "$work/elsewhere" \
    --exactly "page ran" -- --settings ../file-entry.json
launch "an entry point set relative to the working folder" 0 --in "$work/app" \
    --exactly "page ran" -- --set applicationEntryPoint=index.html
launch "vynResources as a string" 3 \
    --has "vyn: warning: setting \"vynResources\" in string.json should be a list, not the text" \
    --has "an empty list is used" --has "Vyn: cannot load the entry point qrc:/index.html" \
    -- --settings string.json
launch "a misspelled vynResources" 3 \
    --has "setting \"vynResource\" in resource.json is not a known setting; did you mean \"vynResources\"?" \
    -- --settings resource.json
launch "a misspelled applicationEntryPoint" 2 \
    --has "setting \"entryPoint\" in entry.json is not a known setting; did you mean \"applicationEntryPoint\"?" \
    --has "vyn: no entry point" -- --settings entry.json
launch "an unknown key far from every known one" 0 \
    --has "setting \"frobnicate\" in far.json is not a known setting (none is close" \
    -- --settings far.json
launch "a boolean that is no boolean word" 0 \
    --has "setting \"escToClose\" given with --set is the text \"no\", which counts as true" \
    -- --set escToClose=no app/
launch "settings that --kind 3 leaves out" 3 \
    --has "with --kind 3 the runtime gets no settings" \
    --has "Vyn: no entry point to load: applicationEntryPoint is empty or missing" \
    -- --kind 3 app/

# The runtime explains and ends.
launch "an entry point missing from the bundles" 3 \
    --has "Vyn: cannot load the entry point qrc:/nothere.html: " -- qrc:/nothere.html
launch "a file URL that names no file" 3 \
    --has "Vyn: cannot load the entry point file://$work/gone.html: " -- "file://$work/gone.html"
launch "a bundle that is not there" 3 \
    --has "Load result: Failed\nVyn resource $work/dist/gone.vynb: no such file" \
    --has "Vyn: cannot load the entry point qrc:/index.html" -- --settings gone.json
launch "a bundle of another key set" 3 \
    --has "Load result: Failed\nVyn resource $work/dist/other.vynb: made with another key set" \
    --has "Vyn: cannot load the entry point qrc:/index.html" -- --settings other.json
launch "missing scripts, images and frames of a page that loads" 0 --exactly "page ran" -- parts/
launch "a page that loads and shows no window keeps running" 124 --wait 1.5 --exactly "" \
    -- hidden.html
launch "a failed load after the entry point loaded" 124 --wait 1.5 \
    --lacks "cannot load the entry point" -- shown.html

# Data folders that cannot be created.
data_probe="launch-probe-$$"
launch "no HOME" 0 --unset HOME --unset XDG_DATA_HOME --has "page ran" \
    --has "Vyn: cannot create the data folder /.local/share/Tessor, Inc./$data_probe (HOME is not set); local storage and \"-/\" paths use " \
    -- --set "applicationName=$data_probe" app/
[ ! -e "/.local/share/Tessor, Inc./$data_probe" ] ||
    { echo "FAIL - no HOME: a data folder was made under the root"; failures=$((failures + 1)); }
printf x >"$work/a-file"
# The application has no name, so its data folder is named after its entry point too.
launch "a data folder under a file" 0 --env "XDG_DATA_HOME=$work/a-file/data" --has "page ran" \
    --has "Vyn: cannot create the data folder $work/a-file/data/Tessor, Inc./Tessor Vyn index.html-" \
    --has " ($work/a-file is not a folder)" -- app/

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
