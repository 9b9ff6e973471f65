// The cost of one call across the script bridge for each call shape that the runtime's script
// interface uses: in vyn through the runtime's closest slot of that shape, in the floor program
// (bench/floor) through the floor object's slot of the same shape; 21-floor-bridge.sh pairs the
// two hosts' runs, 23-webengine-bridge.sh those of vyn on Qt WebEngine, the floor of Qt WebEngine
// (bench/floor-webengine, whose `Floor` carries each call over its channel) and vyn on QtWebKit.
// Logs RESULT lines "us:SHAPE" (microseconds per call) and "check:SHAPE" (a value both hosts must
// give alike), or "error:SHAPE" when the call throws. Argument 0: the path of a file of 1 MiB, whose
// folder the listing shape lists; argument 1, if given: the one shape to measure.
var sink = 0;

// Ten keys, strings and numbers; the record-in rows send it, and evaluating BENCH_RECORD gives it.
var BENCH_RECORD = { script: "BENCH_RECORD", a: "alpha", b: 2, c: "gamma", d: 4.5, e: "epsilon",
                     f: 6, g: "eta", h: 8, i: "iota" };
var PROXY_RECORD = { use_system: true, a: "alpha", b: 2, c: "gamma", d: 4.5, e: "epsilon",
                     f: 6, g: "eta", h: 8, i: "iota" };
var TEXT = "notes/today.txt";

function pattern(size) {
    var bytes = new Uint8ClampedArray(size);
    for (var i = 0; i < size; ++i)
        bytes[i] = (i * 7) & 0xff;
    return bytes;
}

// A record as text with its keys in order, whichever order the host gave them in.
function canonical(record) {
    return JSON.stringify(record, Object.keys(record).sort());
}

// Each shape: what vyn calls, what the floor calls; each function makes n calls and returns the
// last result for the check.
function shapes(path, bytes) {
    var floor = window.Floor, root = window.Vyn;
    var io = root && root.io, net = root && root.net, util = root && root.util,
        crypto = root && root.crypto;
    // Reached when a shape first needs them, so that a failure there fails that shape alone.
    var win = function () { return root.ui.appWindow; };
    var folder = path.replace(/\/[^/]*$/, "");
    var i, r;
    return {
        "no-argument-name": {
            ours: function (n) { var bar = win().menuBar; for (i = 0; i < n; ++i) bar.clear(); },
            floor: function (n) { for (i = 0; i < n; ++i) floor.noArgument(); }
        },
        "no-argument-signature": {
            ours: function (n) { for (i = 0; i < n; ++i) r = root["version()"](); return r; },
            floor: function (n) { for (i = 0; i < n; ++i) r = floor["version()"](); return r; }
        },
        "property": {
            ours: function (n) { for (i = 0; i < n; ++i) r = root.version; return r; },
            floor: function (n) { for (i = 0; i < n; ++i) r = floor.version; return r; }
        },
        "string": {
            ours: function (n) { for (i = 0; i < n; ++i) r = io.canonicalizePath(TEXT); return r; },
            floor: function (n) { for (i = 0; i < n; ++i) r = floor.echo(TEXT); return r; }
        },
        "record-in": {
            ours: function (n) { for (i = 0; i < n; ++i) net.setProxyConfig(PROXY_RECORD); },
            floor: function (n) { for (i = 0; i < n; ++i) floor.takeRecord(PROXY_RECORD); }
        },
        "record-out": {
            ours: function (n) { for (i = 0; i < n; ++i) r = util.eval("BENCH_RECORD"); return canonical(r); },
            floor: function (n) { for (i = 0; i < n; ++i) r = floor.eval("BENCH_RECORD"); return canonical(r); }
        },
        "window-eval": {
            ours: function (n) { var w = win(); for (i = 0; i < n; ++i) r = w.eval("BENCH_RECORD"); return canonical(r); },
            floor: function (n) { for (i = 0; i < n; ++i) r = floor.eval("BENCH_RECORD"); return canonical(r); }
        },
        "path-exists": {
            ours: function (n) { for (i = 0; i < n; ++i) r = io.pathExists(path); return r; },
            floor: function (n) { for (i = 0; i < n; ++i) r = floor.pathExists(path); return r; }
        },
        "list-out": {
            ours: function (n) { for (i = 0; i < n; ++i) r = io.listDirectory(folder); return r.length + " " + r[0]; },
            floor: function (n) { for (i = 0; i < n; ++i) r = floor.listDirectory(folder); return r.length + " " + r[0]; }
        },
        "bytes-in": {
            ours: function (n) { for (i = 0; i < n; ++i) r = crypto.md5Hash(bytes); return r; },
            floor: function (n) { for (i = 0; i < n; ++i) r = floor.md5Hash(bytes); return r; }
        },
        "bytes-out": {
            ours: function (n) {
                for (i = 0; i < n; ++i) r = io.readFile({ filePath: path, mode: "b" }).data;
                return r.length + " " + r[12345];
            },
            floor: function (n) { for (i = 0; i < n; ++i) r = floor.readFile(path); return r.length + " " + r[12345]; }
        },
        // The floor alone: the bare shapes beside the jobs above, and a call on a bare menu bar
        // (hidden, so that update() returns at once), to split their cost.
        "no-argument-name-menubar": {
            floor: function (n) { var bar = FloorMenuBar; for (i = 0; i < n; ++i) bar.update(); }
        },
        "record-out-bare": {
            floor: function (n) { for (i = 0; i < n; ++i) r = floor.record(); return canonical(r); }
        },
        "bytes-in-bare": {
            floor: function (n) { for (i = 0; i < n; ++i) r = floor.byteCount(bytes); return r; }
        },
        "bytes-out-bare": {
            floor: function (n) { for (i = 0; i < n; ++i) r = floor.bytes(); return r.length; }
        }
    };
}

B.main(function (args) {
    var all = shapes(args[0], pattern(1 << 20)), side = B.floor ? "floor" : "ours";
    for (var name in all) {
        var call = all[name][side];
        if (!call || (args[1] && args[1] !== name))
            continue;
        try {
            B.result("check:" + name, String(call(1)));
        } catch (e) {
            B.result("error:" + name, String(e).replace(/\s+/g, " "));
            continue;
        }
        B.result("us:" + name, (1e6 / B.rate(call)).toFixed(3));
    }
    B.result("sink", sink);
});
