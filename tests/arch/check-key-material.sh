#!/usr/bin/env bash
# The bundle key set is compiled into the runtime library alone: no other program or library that
# the build puts in bin/ or lib/ carries the private key's PEM text or its passphrase, and every
# other file of the build tree that does (the key files, the generated header, the library's
# objects) is for its owner alone.
#   check-key-material.sh BUILD_DIR KEY_DIR
set -u
build=$1 keys=$2
passphrase=$(tr -d '\r\n' <"$keys/passphrase")
# A line from the middle of the key's Base64 body, and its encryption header.
body=$(sed -n '10p' "$keys/private_key.pem")
failed=0
found_in_library=0
for file in "$build"/bin/* "$build"/lib/*; do
  [ -f "$file" ] || continue
  holds=0
  for needle in "$passphrase" "$body" "Proc-Type: 4,ENCRYPTED"; do
    grep -qaF -- "$needle" "$file" && holds=1
  done
  case $(basename "$file") in
    libvyn1.so*) [ $holds = 1 ] && found_in_library=1 ;;
    *) [ $holds = 1 ] && { echo "key material in ${file#$build/}"; failed=1; } ;;
  esac
done
[ $found_in_library = 1 ] || { echo "the runtime library holds no key set"; failed=1; }

# True when the file, or a folder on its way down from the build folder, is closed to group and
# others.
owner_only() {
  local path=$1
  while [ "$path" != "$build" ] && [ "$path" != / ]; do
    [ $(( 8#$(stat -c %a "$path") & 8#077 )) = 0 ] && return 0
    path=$(dirname "$path")
  done
  return 1
}
while IFS= read -r file; do
  case $file in "$build"/lib/libvyn1.so*) continue ;; esac
  owner_only "$file" || { echo "key material readable by others: ${file#$build/}"; failed=1; }
done < <(grep -rlaF -e "$passphrase" -e "$body" "$build")

[ $failed = 0 ] && echo "key material: only in the runtime library; every other copy owner-only"
exit $failed
