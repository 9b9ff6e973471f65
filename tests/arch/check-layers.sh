#!/usr/bin/env bash
# The source folders form one-way layers: a file includes only headers of its own folder or of the
# folders below it, the core includes no toolkit header outside QtCore and QtNetwork, the host sees
# only the runtime library's header and the core's manifest reader, and vyn-pack only the core.
#   check-layers.sh SOURCE_DIR QT_INCLUDE_DIRS...   (the folder that holds QtCore/ among them)
set -u
root=$1
qt=""
for dir in "${@:2}"; do
  [ -e "$dir/QtCore/QString" ] && qt=$dir
done
[ -n "$qt" ] || { echo "check-layers.sh: no Qt include folder among ${*:2}"; exit 2; }
layers=(core services bridge web window launch)
failed=0

# The folder of the layer that holds HEADER, or nothing when no layer does.
layer_of() {
  for layer in "${layers[@]}"; do
    [ -f "$root/src/$layer/$1" ] && { echo "$layer"; return; }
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
  for file in "$root/src/$layer"/*.h "$root/src/$layer"/*.cpp; do
    [ -e "$file" ] || continue
    while read -r header; do
      [ -f "$root/src/$layer/$header" ] && continue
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
check_tool host "launch/vyninit.h core/vynappmanifest.h core/vynsettingkeys.h"
check_tool tools/pack "core/*"

[ $failed = 0 ] && echo "layers: every include points down"
exit $failed
