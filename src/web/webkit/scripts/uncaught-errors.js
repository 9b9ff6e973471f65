// Uncaught errors with where they happened and how they got there: this engine's error event has
// a line and a column but not the error itself, and its own report has neither a column nor a
// stack. Functions that the engine calls later (timers, animation frames, event listeners) run
// through a guard that keeps the error that leaves them; the error event then tells the runtime
// "source:line:column: message" and the error's stack on the console, marked, and the runtime
// prints that in place of the engine's report. Run at the start of every document.
(function () {
    "use strict";
    if (window.__vynUncaughtErrors)
        return;
    Object.defineProperty(window, "__vynUncaughtErrors", { value: true });
    var marker = "\u0000vyn-uncaught\u0000";
    var nativeError = console.error;
    var left = null;

    function guarded(fn) {
        if (typeof fn !== "function")
            return fn;
        return function vynGuardedCall() {
            try {
                return fn.apply(this, arguments);
            } catch (error) {
                left = error;
                throw error;
            }
        };
    }

    // The stack without the guard's own frames.
    function stackOf(error) {
        var stack = error && typeof error.stack === "string" ? error.stack : "";
        return stack.split("\n").filter(function (frame) {
            return frame && frame.split("@")[0] !== "vynGuardedCall";
        }).join("\n");
    }

    window.addEventListener("error", function (event) {
        var error = left;
        left = null;
        var thrown = error !== null && typeof error === "object" && String(error) === event.message;
        var where = thrown && error.sourceURL
            ? error.sourceURL + ":" + error.line + ":" + error.column
            : (event.filename || "") + ":" + event.lineno + ":" + event.colno;
        var text = where + ": " + event.message;
        var stack = stackOf(thrown ? error : null);
        if (stack)
            text += "\n" + stack;
        nativeError.call(console, marker + event.message + marker + text);
    }, true);

    ["setTimeout", "setInterval"].forEach(function (name) {
        var original = window[name];
        window[name] = function (handler) {
            var args = Array.prototype.slice.call(arguments);
            args[0] = guarded(handler);
            return original.apply(window, args);
        };
    });
    if (typeof window.requestAnimationFrame === "function") {
        var frame = window.requestAnimationFrame;
        window.requestAnimationFrame = function (callback) {
            return frame.call(window, guarded(callback));
        };
    }

    // Each listener has one guard, so that removeEventListener finds the guard that was added.
    var guards = new WeakMap();
    function guardOf(listener) {
        if (!listener || (typeof listener !== "function" && typeof listener !== "object"))
            return listener;
        var guard = guards.get(listener);
        if (!guard) {
            guard = guarded(typeof listener === "function" ? listener : function (event) {
                return listener.handleEvent(event);
            });
            guards.set(listener, guard);
        }
        return guard;
    }
    var target = window.EventTarget ? EventTarget.prototype : null;
    if (target && target.addEventListener) {
        var add = target.addEventListener;
        var remove = target.removeEventListener;
        target.addEventListener = function (type, listener, options) {
            return add.call(this, type, guardOf(listener), options);
        };
        target.removeEventListener = function (type, listener, options) {
            return remove.call(this, type, listener && guards.get(listener) || listener, options);
        };
    }
})();
