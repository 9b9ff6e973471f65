// The web interfaces of the polyfill bundle. build.js puts the core-js modules for the engine's
// target before these. Each package installs itself only where the interface is missing or lacks
// what the package adds (FormData without get, fetch without AbortSignal).
import "whatwg-fetch";
import { Response } from "whatwg-fetch";
import "abortcontroller-polyfill/dist/polyfill-patch-fetch";
import "formdata-polyfill";
import "intersection-observer";
import { ResizeObserver } from "@juggle/resize-observer";
// A UTF-8 encoder and decoder in plain script (no synchronous requests of blob: URLs).
import { TextDecoder, TextEncoder } from "text-encoding-utf-8";

if (typeof window.ResizeObserver !== "function")
    window.ResizeObserver = ResizeObserver;
if (typeof window.TextEncoder !== "function")
    window.TextEncoder = TextEncoder;
if (typeof window.TextDecoder !== "function")
    window.TextDecoder = TextDecoder;

// The engine answers requests for local files (file:, and qrc: for files in bundles) with status
// 0, which the fetch package takes for a failed request. A page's own files are what an
// application fetches most, so the fetch that the bundle puts in place answers them as browsers
// do: with status 200 and the file's contents, or a TypeError when there is no such file.
const isNative = (f) => /\[native code\]/.test(Function.prototype.toString.call(f));
const localSchemes = ["file:", "qrc:"];

function fetchLocalFile(url, init) {
    return new Promise((resolve, reject) => {
        const request = new XMLHttpRequest();
        request.open("GET", url, true);
        request.responseType = "blob";
        request.onload = () => {
            if (request.response && request.response.size >= 0)
                resolve(new Response(request.response, { status: 200, statusText: "OK", url }));
            else
                reject(new TypeError("Failed to fetch " + url));
        };
        request.onerror = () => reject(new TypeError("Failed to fetch " + url));
        const signal = init && init.signal;
        if (signal) {
            if (signal.aborted)
                return reject(new DOMException("The request was aborted", "AbortError"));
            signal.addEventListener("abort", () => request.abort());
            request.onabort = () => reject(new DOMException("The request was aborted", "AbortError"));
        }
        request.send();
    });
}

if (!isNative(window.fetch)) {
    const fetchPackage = window.fetch;
    window.fetch = function fetch(input, init) {
        const target = typeof input === "string" || input instanceof URL ? String(input) : input.url;
        const url = new URL(target, document.baseURI);
        const method = (init && init.method) || (input && input.method) || "GET";
        if (localSchemes.indexOf(url.protocol) >= 0 && method.toUpperCase() === "GET")
            return fetchLocalFile(url.href, init);
        return fetchPackage.apply(this, arguments);
    };
}
