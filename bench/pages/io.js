// Times one file, digest or process operation of the services, named by argument 0; the figure
// script times its baseline command itself. Logs RESULT lines: "ms" for the operation's median
// time, "check" for a value the script verifies, or "missing" with the slot this build lacks.
var operations = {
    read: {
        slot: [Vyn.io, "readFile"],
        run: function (path) {
            var size = 0;
            return { ms: B.ms(1, function () { size = Vyn.io.readFile({ filePath: path, mode: "b" }).data.length; }),
                     check: size };
        }
    },
    write: {
        slot: [Vyn.io, "writeFile"],
        run: function (source, target) {
            var data = Vyn.io.readFile({ filePath: source, mode: "b" }).data, ok = false;
            return { ms: B.ms(1, function () { ok = Vyn.io.writeFile({ filePath: target, data: data, mode: "b" }).success; }),
                     check: ok };
        }
    },
    delete: {
        slot: [Vyn.io, "deletePath"],
        run: function (path) {
            var ok = false;
            return { ms: B.ms(1, function () { ok = Vyn.io.deletePath(path); }), check: ok };
        }
    },
    list: {
        slot: [Vyn.io, "listDirectory"],
        run: function (path, runs) {
            var count = 0;
            return { ms: B.ms(Number(runs), function () { count = Vyn.io.listDirectory(path).length; }),
                     check: count };
        }
    },
    md5: {
        slot: [Vyn.crypto, "fileMd5Sum"],
        run: function (path) {
            var digest = "";
            return { ms: B.ms(1, function () { digest = Vyn.crypto.fileMd5Sum(path); }), check: digest };
        }
    },
    exec: {
        slot: [Vyn.sys, "exec"],
        run: function (calls) {
            var output = "";
            return { ms: B.ms(1, function () {
                         for (var i = 0; i < Number(calls); ++i)
                             output += Vyn.sys.exec("true");
                     }),
                     check: output.length };
        }
    }
};

B.main(function (args) {
    var op = operations[args[0]];
    if (!B.has(op.slot[0], op.slot[1])) {
        B.result("missing", op.slot[1]);
        return;
    }
    var outcome = op.run.apply(null, args.slice(1));
    B.result("ms", outcome.ms.toFixed(1));
    B.result("check", outcome.check);
});
