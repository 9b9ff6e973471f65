// Times one file, digest or process operation of the services, named by argument 0; the figure
// script times its baseline command itself. In the floor program (bench/floor) the operations it
// offers run through its object instead (reading and writing a whole file). Logs RESULT lines: "ms"
// for the operation's median time, "check" for a value the script verifies, or "missing" with the
// slot this build (or the floor) lacks.
var operations = {
    read: {
        slot: ["io", "readFile"],
        ours: function (path) {
            var size = 0;
            return { ms: B.ms(1, function () { size = Vyn.io.readFile({ filePath: path, mode: "b" }).data.length; }),
                     check: size };
        },
        floor: function (path) {
            var size = 0;
            return { ms: B.ms(1, function () { size = Floor.readFile(path).length; }), check: size };
        }
    },
    write: {
        slot: ["io", "writeFile"],
        ours: function (source, target) {
            var data = Vyn.io.readFile({ filePath: source, mode: "b" }).data, ok = false;
            return { ms: B.ms(1, function () { ok = Vyn.io.writeFile({ filePath: target, data: data, mode: "b" }).success; }),
                     check: ok };
        },
        floor: function (source, target) {
            var data = Floor.readFile(source), ok = false;
            return { ms: B.ms(1, function () { ok = Floor.writeFile(target, data); }), check: ok };
        }
    },
    delete: {
        slot: ["io", "deletePath"],
        ours: function (path) {
            var ok = false;
            return { ms: B.once(function () { ok = Vyn.io.deletePath(path); }), check: ok };
        }
    },
    list: {
        slot: ["io", "listDirectory"],
        ours: function (path, runs) {
            var count = 0;
            return { ms: B.ms(Number(runs), function () { count = Vyn.io.listDirectory(path).length; }),
                     check: count };
        }
    },
    md5: {
        slot: ["crypto", "fileMd5Sum"],
        ours: function (path) {
            var digest = "";
            return { ms: B.ms(1, function () { digest = Vyn.crypto.fileMd5Sum(path); }), check: digest };
        }
    },
    exec: {
        slot: ["sys", "exec"],
        ours: function (calls) {
            var output = "";
            return { ms: B.ms(1, function () {
                         for (var i = 0; i < Number(calls); ++i)
                             output += Vyn.sys.exec("true");
                     }),
                     check: output.length };
        }
    },
    // A program's output read whole: cat of the file given, without a shell.
    output: {
        slot: ["sys", "exec"],
        ours: function (path) {
            var output = "";
            return { ms: B.ms(1, function () { output = Vyn.sys.exec("cat", [path]); }), check: output.length };
        }
    }
};

B.main(function (args) {
    var op = operations[args[0]], run = B.floor ? op.floor : op.ours;
    if (!run || (!B.floor && !B.has(Vyn[op.slot[0]], op.slot[1]))) {
        B.result("missing", B.floor ? "floor's " + args[0] : op.slot[1]);
        return;
    }
    var outcome = run.apply(null, args.slice(1));
    B.result("ms", outcome.ms.toFixed(2));
    B.result("check", outcome.check);
});
