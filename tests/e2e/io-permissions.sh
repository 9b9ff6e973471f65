#!/usr/bin/env bash
# Reading, listing and writing where the permissions forbid it. Root passes every permission check,
# so when run as root the host runs as the unprivileged user nobody, with a home of its own.
source "$(dirname "$0")/io-fixture.sh"
chmod 755 "$dir"
mkdir "$dir/readonly" "$dir/closed" "$dir/passthrough" "$dir/home"
printf 'earlier' >"$dir/readonly/kept.txt"
printf 'earlier' >"$dir/readonly/own.txt"
printf 'secret' >"$dir/secret.txt"
printf 'inside' >"$dir/closed/inside.txt"
printf 'through' >"$dir/passthrough/inner.txt"
chmod 444 "$dir/readonly/kept.txt"
chmod 555 "$dir/readonly"
chmod 000 "$dir/secret.txt" "$dir/closed"
chmod 311 "$dir/passthrough"

as_user=()
if [ "$(id -u)" = 0 ]; then
  chown nobody "$dir/readonly/own.txt" "$dir/home"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
home=$dir/home
mkdir -p "$home/.runtime" && chmod 700 "$home/.runtime"
[ "$(id -u)" = 0 ] && chown -R nobody "$home"
"${as_user[@]}" env HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
  XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/.runtime" \
  "$runner" -- "$vyn" "$pages/io-permissions.html" -- "$dir"
status=$?
chmod -R u+rwx "$dir"
exit $status
