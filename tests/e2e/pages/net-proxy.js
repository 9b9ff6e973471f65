// Run by net-proxy.sh with the port of a loopback test server that also serves as an HTTP proxy.
// Each step loads a script from that server; the script calls proxyProbeAnswered with the request
// line the server saw: an absolute URL when the request came through the proxy, a path when it
// came directly.
var port = Number(Vyn.app.arguments[0]);
var answered = null;

function proxyProbeAnswered(requestLine) {
    answered = requestLine;
}

function load(url, expectedLine, next) {
    answered = null;
    var script = document.createElement("script");
    script.onload = function () {
        T.eq("request line for " + url, answered, expectedLine);
        next();
    };
    script.onerror = function () {
        T.check("loaded " + url, false, "load failed");
        next();
    };
    script.src = url;
    document.head.appendChild(script);
}

// Nothing but the test server answers, and only as the proxy: a direct request fails.
function loadFails(url, next) {
    var script = document.createElement("script");
    script.onload = function () {
        T.check("no answer for " + url, false, "answered: " + answered);
        next();
    };
    script.onerror = function () {
        T.check("no answer for " + url, true);
        next();
    };
    script.src = url;
    document.head.appendChild(script);
}

var steps = [
    function (next) {
        // The environment names the test server as the platform's proxy, but until the first
        // setProxyConfig connections are direct.
        loadFails("http://made-up-host.example/startup.js", next);
    },
    function (next) {
        T.eq("setProxyConfig returns nothing",
             Vyn.net.setProxyConfig({ host: "127.0.0.1", port: port }), undefined);
        load("http://made-up-host.example/custom.js",
             "GET http://made-up-host.example/custom.js HTTP/1.1", next);
    },
    function (next) {
        load("http://localhost:" + port + "/direct.js", "GET /direct.js HTTP/1.1", next);
    },
    function (next) {
        // The environment names the same server as the platform's proxy.
        Vyn.net.setProxyConfig({});
        load("http://made-up-host.example/system.js",
             "GET http://made-up-host.example/system.js HTTP/1.1", next);
    },
    function (next) {
        // A port past 65535 is no port: the request fails rather than reach the proxy's port
        // that it would wrap around to.
        Vyn.net.setProxyConfig({ use_system: false, host: "127.0.0.1", port: String(port + 65536) });
        loadFails("http://made-up-host.example/wrapped-port.js", next);
    }
];

T.check("port argument given", port > 0, Vyn.app.arguments);

function run(index) {
    if (index === steps.length) {
        T.done();
        return;
    }
    steps[index](function () {
        run(index + 1);
    });
}
window.onload = function () {
    run(0);
};
