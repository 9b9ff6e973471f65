// Runs first in the polyfill bundle. The runtime puts the bundle into a frame when the frame's
// window object is cleared for a new document; the microtask queue that core-js builds otherwise
// (a MutationObserver on a text node of the document of that moment) never runs there. core-js
// takes `queueMicrotask` when it exists, and this one is the engine's own promise jobs.
if (typeof window.queueMicrotask !== "function") {
    const resolved = Promise.resolve();
    window.queueMicrotask = function queueMicrotask(callback) {
        resolved.then(callback).catch((error) => setTimeout(() => { throw error; }));
    };
}
