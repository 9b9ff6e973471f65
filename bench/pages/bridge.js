// Calls per second across the script bridge, each against a plain script function that does the
// same work in this page. Argument 0: the path of an existing file.
var sink = 0;

// The same ten keys the record rows send and receive: strings and numbers.
var BENCH_RECORD = { script: "BENCH_RECORD", a: "alpha", b: 2, c: "gamma", d: 4.5, e: "epsilon",
                     f: 6, g: "eta", h: 8, i: "iota" };

var plain = {
    "version()": function () { return "1.2.0"; },
    // What the bridge does for a record argument and result: read the record, return a new one.
    eval: function (options) {
        var source = window[options.script], copy = {};
        for (var key in source)
            copy[key] = source[key];
        return copy;
    },
    pathExists: function (path) { return known.hasOwnProperty(path); }
};
Object.defineProperty(plain, "version", { get: function () { return "1.2.0"; } });
var known = {};

function row(name, ours, baseline, target, note) {
    var perCall = (1e6 / ours).toFixed(2) + " us per call";
    B.figure(name, ours.toFixed(0), baseline.toFixed(0), "calls/s", target,
             note ? perCall + "; " + note : perCall);
}

B.main(function (args) {
    var root = Vyn, util = Vyn.util, io = Vyn.io, win = Vyn.ui.appWindow, path = args[0];
    known[path] = true;

    row("bridge: no-argument slot returning a string, Vyn[\"version()\"]()",
        B.rate(function (n) { for (var i = 0; i < n; ++i) sink += root["version()"]().length; }),
        B.rate(function (n) { for (var i = 0; i < n; ++i) sink += plain["version()"]().length; }),
        "ours>=200000", "target: under 5 us per call");
    row("bridge: read-only string property, Vyn.version",
        B.rate(function (n) { for (var i = 0; i < n; ++i) sink += root.version.length; }),
        B.rate(function (n) { for (var i = 0; i < n; ++i) sink += plain.version.length; }),
        "-", "baseline: a getter function");
    if (B.has(util, "eval")) {
        row("bridge: record of ten keys in and out, Vyn.util.eval(record)",
            B.rate(function (n) { for (var i = 0; i < n; ++i) sink += util.eval(BENCH_RECORD).b; }),
            B.rate(function (n) { for (var i = 0; i < n; ++i) sink += plain.eval(BENCH_RECORD).b; }),
            "-", "the record's script names a global of ten keys, evaluated in this page");
    } else {
        B.figure("bridge: record of ten keys in and out, Vyn.util.eval(record)", "n/a", "n/a",
                 "calls/s", "-", "n/a: Vyn.util.eval is not in this build");
    }
    row("bridge: string in, record of ten keys out, window eval(\"BENCH_RECORD\")",
        B.rate(function (n) { for (var i = 0; i < n; ++i) sink += win.eval("BENCH_RECORD").b; }),
        B.rate(function (n) { for (var i = 0; i < n; ++i) sink += plain.eval(BENCH_RECORD).b; }),
        "-", "includes compiling the one-word script");
    if (B.has(io, "pathExists")) {
        row("bridge: Vyn.io.pathExists(existing file)",
            B.rate(function (n) { for (var i = 0; i < n; ++i) sink += io.pathExists(path); }),
            B.rate(function (n) { for (var i = 0; i < n; ++i) sink += plain.pathExists(path); }),
            "-", "baseline: lookup in a script object (script alone cannot test a path)");
    } else {
        B.figure("bridge: Vyn.io.pathExists(existing file)", "n/a", "n/a", "calls/s", "-",
                 "n/a: Vyn.io.pathExists is not in this build");
    }
    B.result("sink", sink);
});
