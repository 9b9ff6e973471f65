// The web interfaces of the polyfill bundle. build.js puts the core-js modules for the engine's
// target before these. Each package installs itself only where the interface is missing or lacks
// what the package adds (FormData without get, fetch without AbortSignal).
import "whatwg-fetch";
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
