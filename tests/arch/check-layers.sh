#!/usr/bin/env bash
# The source folders form one-way layers: a file includes only headers of its own folder or of the
# folders below it, the core includes no toolkit header outside QtCore and QtNetwork, no file
# outside an engine backend's folder (src/web/webkit/, src/web/webengine/) includes that engine's
# headers, the host sees only the runtime library's header and the core's manifest reader, and
# vyn-pack only the core. (The layers' CMake targets make an upward include fail to compile as
# well.)
#   check-layers.sh SOURCE_DIR QT_INCLUDE_DIRS...   (the folder that holds QtCore/ among them)
set -u
root=$1
qt=""
for dir in "${@:2}"; do
  [ -e "$dir/QtCore/QString" ] && qt=$dir
done
[ -n "$qt" ] || { echo "check-layers.sh: no Qt include folder among ${*:2}"; exit 2; }
layers=(core engine services bridge web window launch)
failed=0

# The source files of a layer: its folder and, for the web layer, its backend folders.
layer_files() {
  ls "$root/src/$1"/*.h "$root/src/$1"/*.cpp "$root/src/$1"/*/*.h "$root/src/$1"/*/*.cpp 2>/dev/null
}

# The folder of the layer that holds HEADER, or nothing when no layer does.
layer_of() {
  for layer in "${layers[@]}"; do
    [ -f "$root/src/$layer/$1" ] && { echo "$layer"; return; }
    compgen -G "$root/src/$layer/*/$1" >/dev/null && { echo "$layer"; return; }
  done
}

rank_of() {
  for i in "${!layers[@]}"; do
    [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
  done
}

complain() {
  echo "$1"
  failed=1
}

for i in "${!layers[@]}"; do
  layer=${layers[$i]}
  for file in $(layer_files "$layer"); do
    while read -r header; do
      [ -f "$(dirname "$file")/$header" ] && continue
      owner=$(layer_of "$header")
      [ -z "$owner" ] && continue  # generated, such as the key material
      [ "$(rank_of "$owner")" -le "$i" ] ||
        complain "${file#$root/}: includes $header of the layer above it ($owner)"
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  done
done

for file in "$root/src/core"/*.h "$root/src/core"/*.cpp; do
  while read -r header; do
    case $header in Q*) ;; *) continue ;; esac
    [ -e "$qt/QtCore/$header" ] || [ -e "$qt/QtNetwork/$header" ] ||
      complain "${file#$root/}: includes <$header>, which is neither QtCore nor QtNetwork"
  done < <(sed -n 's/^#include <\([^>]*\)>.*/\1/p' "$file")
done

# Each engine's own headers stay in its backend folder (and the tests of that backend and its
# benchmark floor, which are about the engine itself).
engine_headers() { # ENGINE: the include pattern of its headers
  case $1 in
    webkit) echo '^#include <\(QtWebKit\|QWeb\)' ;;
    webengine) echo '^#include <\(QtWebEngine\|QWebEngine\)' ;;
  esac
}
for engine in webkit webengine; do
  pattern=$(engine_headers $engine)
  [ $engine = webkit ] && floor=bench/floor/ || floor=bench/floor-webengine/
  while read -r file; do
    case $file in "$root/src/web/$engine/"* | "$root/tests/unit/$engine/"* | "$root/$floor"*) continue ;; esac
    if [ $engine = webkit ]; then
      grep -v '^#include <QWebEngine' "$file" | grep -q "$pattern"
    else
      grep -q "$pattern" "$file"
    fi && complain "${file#$root/}: includes a header of $engine outside src/web/$engine/"
  done < <(find "$root/src" "$root/host" "$root/tools" "$root/tests" "$root/bench" -name '*.h' -o -name '*.cpp')
done

# tool folder and the source headers it may see
check_tool() {
  local folder=$1 allowed=$2
  for file in "$root/$folder"/*.h "$root/$folder"/*.cpp; do
    [ -e "$file" ] || continue
    while read -r header; do
      [ -f "$root/$folder/$header" ] && continue
      owner=$(layer_of "$header")
      [ -z "$owner" ] && continue
      [[ " $allowed " == *" $owner/$header "* || " $allowed " == *" $owner/* "* ]] ||
        complain "${file#$root/}: includes $header ($owner), which it does not link"
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  done
}
check_tool host "launch/vyninit.h core/vynappmanifest.h core/vynfoldername.h core/vynsettingkeys.h"
check_tool tools/pack "core/*"

[ $failed = 0 ] && echo "layers: every include points down"
exit $failed
