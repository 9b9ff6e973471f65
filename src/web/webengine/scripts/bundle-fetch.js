// fetch() of the application's bundled files (qrc: URLs), which this engine's fetch refuses
// ("URL scheme qrc is not supported"): answered from XMLHttpRequest, which reads them. Every other
// URL goes to the engine's own fetch. Run at the start of every document.
(function () {
    "use strict";
    var engineFetch = window.fetch;
    if (typeof engineFetch !== "function" || window.__vynBundleFetch)
        return;
    Object.defineProperty(window, "__vynBundleFetch", { value: true });

    function bundledUrl(input) {
        var text = typeof Request === "function" && input instanceof Request ? input.url : String(input);
        try {
            var url = new URL(text, document.baseURI);
            return url.protocol === "qrc:" ? url : null;
        } catch (e) {
            return null;
        }
    }

    function option(input, init, name, fallback) {
        if (init && init[name] !== undefined)
            return init[name];
        if (typeof Request === "function" && input instanceof Request)
            return input[name];
        return fallback;
    }

    function abortError() {
        return new DOMException("The user aborted a request.", "AbortError");
    }

    window.fetch = function fetch(input, init) {
        var url = bundledUrl(input);
        if (!url)
            return engineFetch.apply(this, arguments);
        var method = String(option(input, init, "method", "GET")).toUpperCase();
        var signal = option(input, init, "signal", null);
        return new Promise(function (resolve, reject) {
            if (method !== "GET" && method !== "HEAD")
                return reject(new TypeError("Failed to fetch " + url.href + ": bundled files are read-only"));
            if (signal && signal.aborted)
                return reject(abortError());
            var request = new XMLHttpRequest();
            request.open("GET", url.href);
            request.responseType = "arraybuffer";
            request.onload = function () {
                var type = request.getResponseHeader("Content-Type");
                resolve(new Response(method === "HEAD" ? null : request.response, {
                    status: 200, statusText: "OK", headers: type ? { "Content-Type": type } : {}
                }));
            };
            request.onerror = function () {
                reject(new TypeError("Failed to fetch " + url.href + ": no such bundled file"));
            };
            if (signal)
                signal.addEventListener("abort", function () {
                    request.abort();
                    reject(abortError());
                });
            request.send();
        });
    };
})();
