#!/usr/bin/env bash
# Starts the loopback test proxy, runs the proxy page against it and checks what the proxy saw.
#   net-proxy.sh VYN PAGES
set -u
vyn=$1
pages=$2
here=$(cd "$(dirname "$0")" && pwd)
helper=$(dirname "$vyn")/vyn-test-proxy
. "$here/../lib/checks.sh"
scratch

# The helper picks a free loopback port, writes it to a file and quits by itself after 60 s.
"$helper" "$work/port" "$work/log" 60 &
end_at_exit $!
eventually [ -s "$work/port" ] || { echo "net-proxy: the test proxy did not start"; exit 1; }
port=$(cat "$work/port")

# The platform's proxy is the same helper; only the page's "use_system" step may use it.
unset HTTP_PROXY HTTPS_PROXY ALL_PROXY all_proxy https_proxy no_proxy NO_PROXY
export http_proxy="http://127.0.0.1:$port"

"$here/run-e2e.sh" -- "$vyn" "$pages/net-proxy.html" -- "$port"
failed=$?

echo "--- requests seen by the test proxy:"
cat "$work/log"
expected=(
    "GET http://made-up-host.example/custom.js HTTP/1.1"
    "GET /direct.js HTTP/1.1"
    "GET http://made-up-host.example/system.js HTTP/1.1"
)
for line in "${expected[@]}"; do
    if ! grep -qxF "$line" "$work/log"; then
        echo "net-proxy: the proxy did not see: $line"
        failed=1
    fi
done
if grep -q "startup.js" "$work/log"; then
    echo "net-proxy: a request before the first setProxyConfig went through the platform's proxy"
    failed=1
fi
if grep -q "wrapped-port.js" "$work/log"; then
    echo "net-proxy: a port past 65535 wrapped around to the proxy's port"
    failed=1
fi
if grep -q "^GET http://localhost" "$work/log"; then
    echo "net-proxy: a request to localhost went through the proxy"
    failed=1
fi
exit $failed
