// Runs first in the polyfill bundle. The runtime puts the bundle into a frame when the frame's
// window object is cleared for a new document, and the microtask queue that core-js would build
// there (a MutationObserver on a text node) never runs. core-js takes `queueMicrotask` when it
// exists; this one queues the engine's own promise jobs, through the engine's own `then`, which
// core-js later wraps.
if (typeof window.queueMicrotask !== "function") {
    const resolved = Promise.resolve();
    const nativeThen = Promise.prototype.then;
    window.queueMicrotask = function queueMicrotask(callback) {
        nativeThen.call(resolved, () => {
            try {
                callback();
            } catch (error) {
                setTimeout(() => { throw error; });
            }
        });
    };
}
