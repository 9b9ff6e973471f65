// Shared by the benchmark pages: timing, and the lines the figure scripts read from the log. A page
// runs in vyn or in the floor program (bench/floor), whose object `FloorHost` offers the same
// logging, quitting and arguments; `B.floor` tells which.
var B = (function () {
    var now = function () { return performance.now(); };
    var floor = !window.Vyn && !!window.FloorHost;
    var host = floor ? FloorHost : { log: function (m) { Vyn.log(m); }, exit: function (c) { Vyn.exit(c); } };
    var hostArguments = function () { return floor ? FloorHost.arguments : Vyn.app.arguments; };

    // Calls per second of body(n), which makes n calls: batches grow from one call until one takes
    // 100 ms, then the median of five batches of that size.
    function rate(body) {
        var n = 1;
        for (;;) {
            var t0 = now();
            body(n);
            if (now() - t0 >= 100)
                break;
            n *= 2;
        }
        var rates = [];
        for (var i = 0; i < 5; ++i) {
            var t1 = now();
            body(n);
            rates.push(n / ((now() - t1) / 1000));
        }
        return median(rates);
    }

    function median(values) {
        var v = values.slice().sort(function (a, b) { return a - b; });
        var m = v.length >> 1;
        return v.length % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
    }

    // Milliseconds that one call of f takes: the median of `runs` timings. The clock counts whole
    // milliseconds in this engine, so each timing repeats f until 20 ms have passed and divides.
    function ms(runs, f) {
        var times = [];
        for (var i = 0; i < runs; ++i) {
            var t0 = now(), calls = 0, elapsed;
            do {
                f(i);
                ++calls;
                elapsed = now() - t0;
            } while (elapsed < 20);
            times.push(elapsed / calls);
        }
        return median(times);
    }

    // Milliseconds that the one call of f takes, for work that cannot be repeated.
    function once(f) {
        var t0 = now();
        f();
        return now() - t0;
    }

    function line(fields) { host.log(fields.join("\t")); }

    // Runs work(args, finish) and quits when it calls finish, or when it throws.
    function start(work) {
        var finish = function () { host.exit(0); };
        try {
            work(hostArguments(), finish);
        } catch (e) {
            line(["RESULT", "error", String(e)]);
            host.log("bench page failed: " + e);
            finish();
        }
    }

    return {
        floor: floor,
        now: now,
        rate: rate,
        ms: ms,
        once: once,
        // A table row, as bench/README.md describes it.
        figure: function (name, ours, baseline, unit, target, note) {
            line(["FIGURE", name, ours, baseline, unit, target, note || ""]);
        },
        // A named value for the figure script, which sets it against its own baseline.
        result: function (key, value) { line(["RESULT", key, value]); },
        has: function (object, slot) { return !!object && typeof object[slot] === "function"; },
        // Runs the page's work and quits, also when it throws.
        main: function (work) {
            start(function (args, finish) {
                work(args);
                finish();
            });
        },
        start: start
    };
})();
