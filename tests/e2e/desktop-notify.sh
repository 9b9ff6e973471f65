#!/usr/bin/env bash
# Notifications through the desktop's notification service: a stand-in on a private session bus
# records what reaches it and clicks each notification; the page checks what script sees, this
# script what the service was given. Without the service on the bus, notify answers false at once.
#   desktop-notify.sh VYN PAGES
set -u
if [ -z "${VYN_PRIVATE_BUS:-}" ]; then
  VYN_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
vyn=$1 pages=$2
bin=$(dirname "$vyn")
. "$(dirname "$0")/../lib/checks.sh"
scratch
fail() { echo "desktop-notify: $*"; exit 1; }

# An icon as a file, and one inside a bundle.
mkdir -p "$work/app"
printf '\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89\0\0\0\rIDATx\x9cc\xf8\xcf\xc0\xf0\x1f\0\x05\0\x01\xff\x89\x99=\x1d\0\0\0\0IEND\xaeB`\x82' >"$work/app/icon.png"
cp "$work/app/icon.png" "$work/icon.png"
"$bin/vyn-pack" "$work/app" -o "$work/app.vynb" >/dev/null || fail "cannot pack the icon bundle"
printf '{ "vynResources": ["%s"] }\n' "$work/app.vynb" >"$work/settings.json"

# Without the service on the bus.
"$vyn" --settings "$work/settings.json" "$pages/desktop-notify-absent.html" || fail "the page without a service failed"

# start_service CLICK_AFTER_MS: the stand-in service on the bus, recording into $work/log.
start_service() {
  rm -f "$work/stub-input" "$work/stub-output"
  mkfifo "$work/stub-input"
  "$bin/vyn-test-notifications" "$work/log" "$1" <"$work/stub-input" >"$work/stub-output" &
  service=$!
  end_at_exit $service
  exec 3>"$work/stub-input"
  eventually grep -q ready "$work/stub-output" || fail "the stand-in service did not start"
}
stop_service() {
  exec 3>&-
  wait "$service"
}

start_service 100

"$vyn" --settings "$work/settings.json" "$pages/desktop-notify.html" -- "$work/icon.png"
code=$?
stop_service
cat "$work/log"
[ "$code" = 0 ] || fail "the page reported $code failed checks"

expect() {
  grep -qF -- "$1" "$work/log" || fail "the service was not given: $1"
}
expect "\"title\":\"Saved\""
expect "\"body\":\"notes.txt\""
expect "\"icon\":\"$work/icon.png\""
expect "\"timeout\":3000"
expect "\"title\":\"From the bundle\""
expect "\"image\":true"
expect "\"title\":\"From the page\""
expect "\"body\":\"web API\""
[ "$(wc -l <"$work/log")" = 3 ] || fail "expected 3 notifications, the service was given $(wc -l <"$work/log")"
echo "desktop-notify: 3 notifications reached the service, each clicked once"

# Page ids start again with every load: a click on an earlier load's notification, arriving after
# the reload, must not reach the notification of the same id that the new load shows.
start_service 1000
"$vyn" "$pages/desktop-notify-reload.html" || fail "the reload page reported $? failed checks"
stop_service
