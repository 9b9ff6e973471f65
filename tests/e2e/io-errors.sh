#!/usr/bin/env bash
# Failing reads, writes and dialogs from script, each with the "error" code it must give, on a
# fixture made here. Root passes every permission check, so when run as root the host runs as the
# unprivileged user nobody. Afterwards nothing the failed writes named may exist.
source "$(dirname "$0")/io-fixture.sh"
chmod 755 "$dir"
mkdir "$dir/sub" "$dir/readonly" "$dir/out" "$dir/home"
printf 'x' >"$dir/file.txt"
printf 'kept' >"$dir/readonly/kept.txt"
printf 'secret' >"$dir/secret.txt"
mkfifo -m 666 "$dir/fifo"
truncate -s 2146435073 "$dir/big.bin"
chmod 444 "$dir/readonly/kept.txt"
chmod 555 "$dir/readonly"
chmod 000 "$dir/secret.txt"
chmod 777 "$dir/out"

as_user=()
home=$dir/home
mkdir -p "$home/.runtime" && chmod 700 "$home/.runtime"
if [ "$(id -u)" = 0 ]; then
  chown -R nobody "$home"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
"${as_user[@]}" env HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
  XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/.runtime" \
  "$runner" -- "$vyn" "$pages/io-errors.html" -- "$dir"
status=$?
for made in out/x.sh out/new readonly/new.txt sub/x; do
  if [ -e "$dir/$made" ]; then
    echo "io-errors: a failed write made $made"
    status=1
  fi
done
[ "$(cat "$dir/file.txt")" = x ] || { echo "io-errors: file.txt changed"; status=1; }
[ -p "$dir/fifo" ] || { echo "io-errors: the pipe is no pipe any more"; status=1; }
chmod -R u+rwx "$dir"
exit $status
