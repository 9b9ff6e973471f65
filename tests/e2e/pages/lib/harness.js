// A tiny test harness for pages run by the vyn host. Each check logs one line through Vyn.log;
// done() exits with the number of failed checks, so the host's exit code is the verdict.
var T = (function () {
    var failures = 0;
    var finished = false;

    function show(value) {
        try {
            return JSON.stringify(value);
        } catch (e) {
            return String(value);
        }
    }

    function check(name, condition, detail) {
        if (condition) {
            Vyn.log("ok - " + name);
        } else {
            failures++;
            Vyn.log("FAIL - " + name + (detail !== undefined ? ": " + detail : ""));
        }
    }

    function eq(name, actual, expected) {
        var a = show(actual), e = show(expected);
        check(name, a === e, "got " + a + ", expected " + e);
    }

    function throws(name, fn) {
        var threw = false;
        try {
            fn();
        } catch (e) {
            threw = true;
        }
        check(name, threw, "no exception");
    }

    // A wrapper whose native object has been destroyed reads its members as undefined, or throws
    // where the engine had looked the member up before.
    function isGone(object) {
        try {
            return object.objectName === undefined;
        } catch (e) {
            return true;
        }
    }

    function done() {
        if (finished)
            return;
        finished = true;
        Vyn.log(failures === 0 ? "all checks passed" : failures + " check(s) failed");
        Vyn.exit(failures);
    }

    // Runs fn later, after `ms`; an exception inside counts as a failure and ends the page.
    function later(ms, fn) {
        setTimeout(function () {
            try {
                fn();
            } catch (e) {
                check("no exception in deferred step", false, String(e));
                done();
            }
        }, ms);
    }

    window.onerror = function (message, source, line) {
        failures++;
        Vyn.log("FAIL - uncaught error: " + message + " at " + source + ":" + line);
        done();
    };

    return { check: check, eq: eq, throws: throws, isGone: isGone, done: done, later: later };
})();
