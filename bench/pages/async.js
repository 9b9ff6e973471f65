// Runs one promise form, named by argument 1, and its synchronous form on the same input, in the
// order that argument 0 names ("async-first" or "sync-first": what the first leaves behind in the
// allocator favours the second), each while a 16 ms timer runs as a page's animation would: logs
// RESULT lines "async_ms" and "sync_ms" (the time until the promise settles, until the call
// returns), "async_gap" and "sync_gap" (the longest the timer waited meanwhile), and "check"
// ("same" when both gave the same result). In the floor program (bench/floor) the form "list"
// times the floor's listing instead, and "array" the engine's making of a typed array of the size
// given in MiB, which it clears ("floor_ms").
var forms = {
    read: function (path) {
        var options = { filePath: path, mode: "b" };
        return [function () { return Vyn.io.readFileAsync(options); },
                function () { return Vyn.io.readFile(options); }];
    },
    readtext: function (path) {
        return [function () { return Vyn.io.readFileAsync(path); },
                function () { return Vyn.io.readFile(path); }];
    },
    // Writes the bytes of `source` to two targets, one by each form.
    write: function (source, asyncTarget, syncTarget) {
        var data = Vyn.io.readFile({ filePath: source, mode: "b" }).data;
        var own = function (result) { result.filePath = "target"; return result; };
        return [function () { return Vyn.io.writeFileAsync(asyncTarget, data).then(own); },
                function () { return own(Vyn.io.writeFile(syncTarget, data)); }];
    },
    list: function (path) {
        return [function () { return Vyn.io.listDirectoryAsync(path); },
                function () { return Vyn.io.listDirectory(path); }];
    },
    // Deletes one of two equal trees with each form.
    delete: function (asyncTree, syncTree) {
        return [function () { return Vyn.io.deletePathAsync(asyncTree); },
                function () { return Vyn.io.deletePath(syncTree); }];
    },
    exists: function (path) {
        return [function () { return Vyn.io.pathExistsAsync(path); },
                function () { return Vyn.io.pathExists(path); }];
    },
    md5: function (path) {
        return [function () { return Vyn.crypto.fileMd5SumAsync(path); },
                function () { return Vyn.crypto.fileMd5Sum(path); }];
    },
    // The MD5 digest of the bytes of a file, read first.
    hash: function (path) {
        var data = Vyn.io.readFile({ filePath: path, mode: "b" }).data;
        return [function () { return Vyn.crypto.calculateHashAsync(data, 1); },
                function () { return Vyn.crypto.calculateHash(data, 1); }];
    },
    run: function (seconds) {
        var options = { command: "sleep", args: [seconds] };
        return [function () { return Vyn.sys.runAsync(options); },
                function () { return Vyn.sys.run(options); }];
    },
    exec: function (path) {
        return [function () { return Vyn.sys.execAsync("cat", [path]); },
                function () { return Vyn.sys.exec("cat", [path]); }];
    },
    // Four files digested at once, against one after the other.
    digests: function () {
        var paths = Array.prototype.slice.call(arguments);
        return [function () {
                    return Promise.all(paths.map(function (p) { return Vyn.crypto.fileMd5SumAsync(p); }));
                },
                function () { return paths.map(function (p) { return Vyn.crypto.fileMd5Sum(p); }); }];
    }
};

// A result as comparable text: keys in order, large bytes and text by their digest.
function comparable(value) {
    if (value instanceof Uint8ClampedArray || (typeof value === "string" && value.length > 1000))
        return "md5 " + Vyn.crypto.md5Hash(value) + " of " + value.length;
    if (value === null || typeof value !== "object" || Array.isArray(value))
        return JSON.stringify(value);
    return "{" + Object.keys(value).sort().map(function (key) {
        return key + ": " + comparable(value[key]);
    }).join(", ") + "}";
}

// Calls run(settled) with the 16 ms timer running and, once run has called settled(result),
// done(result, ms, longest wait of the timer).
function timed(run, done) {
    var last = B.now(), longest = 0;
    var timer = setInterval(function () {
        var now = B.now();
        longest = Math.max(longest, now - last);
        last = now;
    }, 16);
    setTimeout(function () {
        last = B.now();
        longest = 0;
        var began = B.now();
        run(function (result) {
            var now = B.now();
            clearInterval(timer);
            done(result, now - began, Math.max(longest, now - last));
        });
    }, 200);
}

B.start(function (args, finish) {
    if (B.floor) {
        var count = 0;
        var floors = {
            list: function () { count = Floor.listDirectory(args[2]).length; },
            array: function () { count = new Uint8ClampedArray(Number(args[2]) << 20).length; }
        };
        B.result("floor_ms", B.once(floors[args[1]]).toFixed(1));
        B.result("check", count);
        finish();
        return;
    }
    var calls = forms[args[1]].apply(null, args.slice(2));
    var runs = {
        async: function (settled) { calls[0]().then(settled); },
        sync: function (settled) { settled(calls[1]()); }
    };
    var order = args[0] === "sync-first" ? ["sync", "async"] : ["async", "sync"];
    var outcomes = {};
    timed(runs[order[0]], function (result, ms, gap) {
        outcomes[order[0]] = { result: result, ms: ms, gap: gap };
        timed(runs[order[1]], function (result, ms, gap) {
            outcomes[order[1]] = { result: result, ms: ms, gap: gap };
            ["async", "sync"].forEach(function (form) {
                B.result(form + "_ms", outcomes[form].ms.toFixed(1));
                B.result(form + "_gap", outcomes[form].gap.toFixed(0));
            });
            var async = comparable(outcomes.async.result), sync = comparable(outcomes.sync.result);
            B.result("check", async === sync ? "same" : async.slice(0, 200));
            finish();
        });
    });
});
