// The promise forms: each resolves with what its synchronous form returns for the same arguments,
// misuse rejects, a signal cancels (a read stops, a write leaves the old file whole, a program
// goes with its process group), onProgress follows long work, and several calls run at once. The
// fixture folder (the first argument) comes from promise-forms.sh.
(function () {
    var dir = Vyn.app.arguments[0] + "/";
    var io = Vyn.io, crypto = Vyn.crypto, sys = Vyn.sys;

    function same(a, b) {
        if (a instanceof Uint8ClampedArray || b instanceof Uint8ClampedArray) {
            if (!(a instanceof Uint8ClampedArray && b instanceof Uint8ClampedArray) ||
                a.length !== b.length)
                return false;
            for (var i = 0; i < a.length; ++i) {
                if (a[i] !== b[i])
                    return false;
            }
            return true;
        }
        if (a !== null && b !== null && typeof a === "object" && typeof b === "object") {
            var keys = Object.keys(a).sort();
            if (keys.join() !== Object.keys(b).sort().join())
                return false;
            return keys.every(function (key) { return same(a[key], b[key]); });
        }
        return a === b;
    }

    // A value for a message, large ones by their size.
    function shown(value) {
        if (value instanceof Uint8ClampedArray)
            return "bytes of " + value.length;
        if (typeof value === "string" && value.length > 80)
            return "text of " + value.length;
        if (Array.isArray(value) && value.length > 10)
            return "list of " + value.length;
        if (value !== null && typeof value === "object") {
            return "{" + Object.keys(value).sort().map(function (key) {
                return key + ": " + shown(value[key]);
            }).join(", ") + "}";
        }
        return JSON.stringify(value);
    }

    function bytes(size) {
        var data = new Uint8Array(size);
        for (var i = 0; i < size; ++i)
            data[i] = (i * 7 + (i >> 9)) & 0xff;
        return data;
    }

    function abortSignal() {
        var listeners = [];
        return {
            aborted: false,
            abort: function () {
                this.aborted = true;
                listeners.slice().forEach(function (listener) { listener(); });
            },
            addEventListener: function (type, listener) { listeners.push(listener); },
            removeEventListener: function (type, listener) {
                listeners = listeners.filter(function (l) { return l !== listener; });
            }
        };
    }

    var bigBytes = bytes((40 << 20) + 5);
    var longText = new Array((9 << 20) / 16 + 2).join("\u00e9 long text 0123");

    // [row, the synchronous call, its promise form], compared after the promise settles. A
    // synchronous call that writes or deletes runs after the promise form on a fixture of its own.
    var equalRows = [
        ["readFile text", function () { return io.readFile(dir + "text.txt"); },
         function () { return io.readFileAsync(dir + "text.txt"); }],
        ["readFile bytes in parts", function () { return io.readFile({ filePath: dir + "big.bin", mode: "b" }); },
         function () { return io.readFileAsync({ filePath: dir + "big.bin", mode: "b" }); }],
        ["readFile text in parts", function () { return io.readFile(dir + "long.txt"); },
         function () { return io.readFileAsync(dir + "long.txt", {}); }],
        ["readFile of a missing file", function () { return io.readFile(dir + "missing"); },
         function () { return io.readFileAsync(dir + "missing"); }],
        ["readFile of a folder", function () { return io.readFile({ filePath: dir + "names" }); },
         function () { return io.readFileAsync({ filePath: dir + "names" }); }],
        ["readFile of a bundle path", function () { return io.readFile(":/nothing-here"); },
         function () { return io.readFileAsync(":/nothing-here"); }],
        ["listDirectory of 150001 names in parts", function () { return io.listDirectory(dir + "names"); },
         function () { return io.listDirectoryAsync(dir + "names"); }],
        ["listDirectory with options", function () { return io.listDirectory({ path: dir + "names", hidden: true, files: true }); },
         function () { return io.listDirectoryAsync({ path: dir + "names", hidden: true, files: true }); }],
        ["listDirectory of a missing folder", function () { return io.listDirectory(dir + "missing"); },
         function () { return io.listDirectoryAsync(dir + "missing"); }],
        ["pathExists", function () { return [io.pathExists(dir), io.pathExists(dir + "missing")]; },
         function () { return Promise.all([io.pathExistsAsync(dir), io.pathExistsAsync(dir + "missing")]); }],
        ["fileMd5Sum", function () { return [crypto.fileMd5Sum(dir + "big.bin"), crypto.fileMd5Sum(dir)]; },
         function () { return Promise.all([crypto.fileMd5SumAsync(dir + "big.bin"), crypto.fileMd5SumAsync(dir)]); }],
        ["calculateHash of text, SHA-1 in Base64", function () { return crypto.calculateHash("abc", 2, "base64"); },
         function () { return crypto.calculateHashAsync("abc", 2, "base64"); }],
        ["calculateHash of bytes sent in pieces", function () { return crypto.calculateHash(bigBytes, 4); },
         function () { return crypto.calculateHashAsync(bigBytes, 4, { onProgress: function () {} }); }],
        ["calculateHash of a long string sent in pieces", function () { return crypto.calculateHash(longText); },
         function () { return crypto.calculateHashAsync(longText); }],
        ["calculateHash of data with no byte form", function () { return crypto.calculateHash({ a: 1 }); },
         function () { return crypto.calculateHashAsync({ a: 1 }, 1, "hex", {}); }],
        ["exec through the shell", function () { return sys.exec("echo one; echo two >&2"); },
         function () { return sys.execAsync("echo one; echo two >&2"); }],
        ["exec with arguments", function () { return sys.exec("printf", ["%s-%s", "a b", "c"]); },
         function () { return sys.execAsync("printf", ["%s-%s", "a b", "c"], {}); }],
        ["run with input", function () { return sys.run({ command: "sort", stdin: "b\na\n" }); },
         function () { return sys.runAsync({ command: "sort", stdin: "b\na\n" }); }],
        ["run with large input and output", function () { return sys.run({ command: "cat", stdin: longText }); },
         function () { return sys.runAsync({ command: "cat", stdin: longText }); }],
        ["run with output as bytes", function () { return sys.run({ command: "head", args: ["-c", "20000000", dir + "big.bin"], encoding: "bytes" }); },
         function () { return sys.runAsync({ command: "head", args: ["-c", "20000000", dir + "big.bin"], encoding: "bytes" }); }],
        ["run of a missing program", function () { return sys.run({ command: "no-such-program-here" }); },
         function () { return sys.runAsync({ command: "no-such-program-here" }); }],
        ["writeFile of text", function () { return io.writeFile(dir + "out/sync.txt", "h\u00e9llo"); },
         function () { return io.writeFileAsync(dir + "out/async.txt", "h\u00e9llo").then(function (r) {
             r.filePath = r.filePath.replace("async", "sync");
             return r;
         }); }],
        ["writeFile of data with no byte form", function () { return io.writeFile({ filePath: dir + "out/none", data: new Date(0) }); },
         function () { return io.writeFileAsync({ filePath: dir + "out/none", data: new Date(0) }); }],
        ["deletePath of a missing path", function () { return io.deletePath(dir + "missing"); },
         function () { return io.deletePathAsync(dir + "missing"); }]
    ];

    function equalRow(row) {
        return row[2]().then(function (result) {
            var expected = row[1]();
            var equal = same(result, expected);
            T.check(row[0] + ": the promise form gives what the synchronous form gives", equal,
                    equal ? "" : "got " + shown(result) + ", expected " + shown(expected));
        }, function (error) {
            T.check(row[0] + ": resolves", false, String(error));
        });
    }

    function fileOf(path) {
        return io.readFile({ filePath: path, mode: "b" }).data;
    }

    // Data written in pieces reaches the file whole, in the mode the synchronous form chooses.
    function writesInPieces() {
        var buffer = bigBytes.buffer.slice(3);
        return Promise.all([
            io.writeFileAsync(dir + "out/bytes.bin", buffer),
            io.writeFileAsync({ filePath: dir + "out/text.txt", data: longText })
        ]).then(function (results) {
            T.eq("large writes succeed", results.map(function (r) { return r.success; }), [true, true]);
            T.check("an ArrayBuffer sent in pieces is written as its bytes",
                    same(fileOf(dir + "out/bytes.bin"), new Uint8ClampedArray(buffer)));
            T.check("a long string sent in pieces is written as UTF-8",
                    io.readFile(dir + "out/text.txt").data === longText);
        });
    }

    function rejects(name, promise, check) {
        return promise.then(function (result) {
            T.check(name + ": rejects", false, "resolved with " + shown(result));
        }, function (error) {
            T.check(name, check(error), String(error) + " (" + (error && error.name) + ")");
        });
    }

    function misuse() {
        var aborted = abortSignal();
        aborted.abort();
        return Promise.all([
            rejects("no argument is refused", io.readFileAsync(), function (e) { return /too few arguments/.test(e); }),
            rejects("a signal of the wrong kind is a TypeError",
                    io.readFileAsync(dir + "text.txt", { signal: 5 }), function (e) { return e instanceof TypeError; }),
            rejects("an onProgress that is no function is a TypeError",
                    io.readFileAsync({ filePath: dir + "text.txt", onProgress: "often" }),
                    function (e) { return e instanceof TypeError; }),
            rejects("a signal that has aborted already rejects with AbortError",
                    io.writeFileAsync(dir + "out/never.txt", "x", { signal: aborted }),
                    function (e) { return e.name === "AbortError"; })
        ]).then(function () {
            T.eq("and the call was not made", io.pathExists(dir + "out/never.txt"), false);
        });
    }

    // Cancels the call once its first progress arrives, or at once without one.
    function cancelled(name, start, afterwards) {
        var signal = abortSignal();
        var reports = 0;
        return rejects(name + " rejects with AbortError", start(signal, function () {
            if (reports++ === 0)
                signal.abort();
        }), function (e) { return e.name === "AbortError"; }).then(afterwards);
    }

    function cancellations() {
        var old = "the old contents";
        io.writeFile(dir + "out/kept.txt", old);
        io.writeFile(dir + "out/kept-early.txt", old);
        return cancelled("a read of 2 GiB", function (signal, onProgress) {
            return io.readFileAsync({ filePath: dir + "huge.bin", mode: "b", signal: signal, onProgress: onProgress });
        }).then(function () {
            return cancelled("a digest of 2 GiB", function (signal, onProgress) {
                return crypto.fileMd5SumAsync(dir + "huge.bin", { signal: signal, onProgress: onProgress });
            });
        }).then(function () {
            return cancelled("a write of 512 MiB while it writes", function (signal, onProgress) {
                return io.writeFileAsync(dir + "out/kept.txt", new Uint8Array(512 << 20),
                                         { signal: signal, onProgress: onProgress });
            }, function () {
                T.eq("the old file is whole", io.readFile(dir + "out/kept.txt").data, old);
                T.eq("and nothing is left beside it", io.listDirectory({ path: dir + "out", hidden: true })
                    .filter(function (name) { return /^\.vyn-write-/.test(name); }), []);
            });
        }).then(function () {
            return cancelled("a write of 64 MiB while its data goes over", function (signal) {
                var promise = io.writeFileAsync(dir + "out/kept-early.txt", new Uint8Array(64 << 20),
                                                { signal: signal });
                signal.abort();
                return promise;
            }, function () {
                T.eq("the old file is untouched", io.readFile(dir + "out/kept-early.txt").data, old);
            });
        }).then(function () {
            return cancelled("a deletion of 20000 files", function (signal, onProgress) {
                return io.deletePathAsync(dir + "many", { signal: signal, onProgress: onProgress });
            }, function () {
                T.check("the deletion stopped before the end", io.pathExists(dir + "many"));
            });
        }).then(function () {
            var pidFile = dir + "out/program.pid";
            return cancelled("a program", function (signal) {
                setTimeout(function waitForPid() {
                    if (io.pathExists(pidFile))
                        signal.abort();
                    else
                        setTimeout(waitForPid, 20);
                }, 20);
                return sys.runAsync({ command: "sh", args: ["-c", "sleep 60 & echo $! > " + pidFile + "; wait"],
                                      signal: signal });
            }, function () {
                var pid = io.readFile(pidFile).data.trim();
                var gone = function () { return !io.pathExists("/proc/" + pid + "/exe"); };
                return new Promise(function (resolve) {
                    waitFor("the program's background child goes", gone, resolve);
                }).then(function () {
                    T.check("the program's background child went with its process group", gone());
                });
            });
        });
    }

    function progress() {
        var reports = [];
        return io.writeFileAsync(dir + "out/followed.bin", new Uint8Array(300 << 20), {
            onProgress: function (done, total) { reports.push([Date.now(), done, total]); }
        }).then(function (result) {
            T.eq("a followed write succeeds", result.success, true);
            T.check("onProgress was called", reports.length > 0, reports.length);
            T.check("with done growing up to the total", reports.every(function (r, i) {
                return r[1] <= r[2] && r[2] === 300 << 20 && (i === 0 || r[1] >= reports[i - 1][1]);
            }), JSON.stringify(reports));
            T.check("at most every 50 ms", reports.every(function (r, i) {
                return i === 0 || r[0] - reports[i - 1][0] >= 40;
            }), JSON.stringify(reports));
        });
    }

    // Four digests at once, each of its own file, come back as the synchronous ones.
    function severalAtOnce() {
        var paths = ["big.bin", "long.txt", "text.txt", "mid.bin"].map(function (name) { return dir + name; });
        return Promise.all(paths.map(function (path) { return crypto.fileMd5SumAsync(path); })).then(function (digests) {
            T.eq("four digests at once", digests, paths.map(function (path) { return crypto.fileMd5Sum(path); }));
        });
    }

    // A service that script destroyed is made anew with its promise forms.
    function remadeService() {
        var before = Vyn.io;
        Vyn.destroy(before);
        return new Promise(function (resolve) { setTimeout(resolve, 50); }).then(function () {
            T.check("the old service is gone", T.isGone(before));
            T.eq("the new one has its promise forms", typeof Vyn.io.readFileAsync, "function");
            return Vyn.io.readFileAsync(dir + "text.txt");
        }).then(function (result) {
            T.eq("and they work", result.data, "h\u00e9llo\n");
            io = Vyn.io;
        });
    }

    var steps = equalRows.map(function (row) { return function () { return equalRow(row); }; })
        .concat([writesInPieces, misuse, cancellations, progress, severalAtOnce, remadeService]);
    steps.reduce(function (done, step) { return done.then(step); }, Promise.resolve()).then(function () {
        T.done();
    }, function (error) {
        T.check("no step threw", false, String(error) + (error && error.stack ? "\n" + error.stack : ""));
        T.done();
    });
})();
