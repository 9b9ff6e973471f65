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

// URLs that the fetch package cannot answer. The engine answers requests for local files (file:,
// and qrc: for files in bundles) and data: URLs with status 0, which the package takes for a failed
// request: it then builds a response that cannot exist and never settles. Local files are what an
// application fetches most, so the fetch that the bundle puts in place answers these URLs as
// browsers do: a file with status 200 and its contents, a data: URL with status 200, its media type
// and its data (decoded here: a local page may not request a data: URL), a blob: URL (GET only)
// with the blob; anything else with a TypeError, and never leaves a request unsettled.
const isNative = (f) => /\[native code\]/.test(Function.prototype.toString.call(f));

function dataUrlType(url) {
    const header = /^data:([^,]*),/i.exec(url);
    const type = header ? header[1].replace(/;base64$/i, "") : "";
    return type || "text/plain;charset=US-ASCII";
}

// The bytes of a data: URL, from its Base64 or percent-encoded text; nothing when it has no comma.
function dataUrlBytes(url) {
    const comma = url.indexOf(",");
    if (comma < 0)
        return null;
    const data = url.slice(comma + 1);
    const binary = /;base64$/i.test(url.slice(0, comma)) ? atob(decodeURIComponent(data))
                                                         : unescape(data);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i)
        bytes[i] = binary.charCodeAt(i) & 0xff;
    return bytes;
}

function fetchDataUrl(url) {
    try {
        const bytes = dataUrlBytes(url);
        if (!bytes)
            return Promise.reject(failed(url));
        const type = dataUrlType(url);
        return Promise.resolve(new Response(new Blob([bytes], { type }), {
            status: 200, statusText: "OK", url, headers: { "Content-Type": type },
        }));
    } catch (error) {
        return Promise.reject(failed(url));
    }
}

// For each scheme: whether `method` may be used, and the response's status and headers once the
// engine has read the URL with `status`, or nothing when the request failed.
const ownSchemes = {
    "file:": { takes: (method) => method === "GET", answer: () => ({ status: 200 }) },
    "qrc:": { takes: (method) => method === "GET", answer: () => ({ status: 200 }) },
    "blob:": {
        takes: (method) => method === "GET",
        answer: (status) => (status === 200 ? { status: 200 } : null),
    },
};

function failed(url) {
    return new TypeError("Failed to fetch " + url);
}

function fetchOwnScheme(url, scheme, init) {
    return new Promise((resolve, reject) => {
        const request = new XMLHttpRequest();
        request.open("GET", url, true);
        request.responseType = "blob";
        request.onload = () => {
            try {
                const head = request.response && scheme.answer(request.status, url);
                if (!head)
                    return reject(failed(url));
                resolve(new Response(request.response,
                                     Object.assign({ statusText: "OK", url }, head)));
            } catch (error) {
                reject(failed(url));
            }
        };
        request.onerror = () => reject(failed(url));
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
        const method = ((init && init.method) || (input && input.method) || "GET").toUpperCase();
        const scheme = ownSchemes[url.protocol];
        if (url.protocol === "data:")
            return fetchDataUrl(url.href);
        if (!scheme)
            return fetchPackage.apply(this, arguments);
        if (!scheme.takes(method))
            return Promise.reject(new TypeError("Cannot " + method + " " + url.href));
        return fetchOwnScheme(url.href, scheme, init);
    };
}
