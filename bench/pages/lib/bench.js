// Shared by the benchmark pages: timing, and the lines the figure scripts read from the log.
var B = (function () {
    var now = function () { return performance.now(); };

    // Calls per second of body(n), which makes n calls: batches grow until one takes 100 ms, then
    // the median of five batches of that size.
    function rate(body) {
        var n = 256;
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

    // Milliseconds that one call of f takes, median of `runs` calls.
    function ms(runs, f) {
        var times = [];
        for (var i = 0; i < runs; ++i) {
            var t0 = now();
            f(i);
            times.push(now() - t0);
        }
        return median(times);
    }

    function line(fields) { Vyn.log(fields.join("\t")); }

    return {
        rate: rate,
        ms: ms,
        // A table row, as bench/README.md describes it.
        figure: function (name, ours, baseline, unit, target, note) {
            line(["FIGURE", name, ours, baseline, unit, target, note || ""]);
        },
        // A named value for the figure script, which sets it against its own baseline.
        result: function (key, value) { line(["RESULT", key, value]); },
        has: function (object, slot) { return !!object && typeof object[slot] === "function"; },
        // Runs the page's work and quits, also when it throws.
        main: function (work) {
            try {
                work(Vyn.app.arguments);
            } catch (e) {
                line(["RESULT", "error", String(e)]);
                Vyn.log("bench page failed: " + e);
            }
            Vyn.exit(0);
        }
    };
})();
