// Calls every slot of every object reachable from Vyn with wrong, missing, extra, huge, deep and
// cyclic arguments. Every call must return or be refused by the bridge (its "too few arguments" or
// "incompatible type" errors, or a conversion the engine gives up on); any other exception is ours
// and fails the page. A crash or hang fails the run that drives the page. Afterwards the services
// must still work and every window the page opened is gone again.
//
// Arguments: the sandbox folder (the working directory; the only place writes and deletions go)
// and, optionally, a JSON file of the script interface in the form `vyn --api-json` prints; without
// it the members are taken from the wrappers themselves (for-in lists each method as
// "name(types)").
var Stress = (function () {
    var sandbox = Vyn.app.arguments[0];
    var interfaceFile = Vyn.app.arguments[1];
    var counts = { calls: 0, returned: 0, refused: 0, own: 0, skipped: 0, slots: 0, evaluationErrors: 0 };
    var skipped = {};
    var created = [];

    function repeat(text, times) {
        return new Array(times + 1).join(text);
    }

    var huge = repeat("x", 1 << 20);
    var deepObject = {}, deepArray = [];
    for (var i = 0, o = deepObject, a = deepArray; i < 10000; ++i) {
        o.next = {};
        o = o.next;
        a.push([]);
        a = a[0];
    }
    var cyclic = { name: "cyclic" };
    cyclic.self = cyclic;
    cyclic.list = [cyclic, 1];

    // Real arrays with a huge "length" are left out: the bridge's own conversion allocates the
    // whole length and aborts the process before any slot is reached.
    var values = [
        undefined, null, true, false, 0, -1, 0.5, NaN, Infinity, -Infinity, 4294967301,
        -2147483649, 9007199254740993, "", "0", "a\u0000b", "\ud800", "\u00e9\u20ac", huge,
        {}, [], [1, "a", null, {}], deepObject, deepArray, cyclic,
        { length: 2e9, 0: 1 }, { length: -1, 0: 1 }, { length: 4294967301, 0: 1 },
        { length: NaN }, { length: "12", 3: 4 }, { 0: 1, 1: 2 },
        function () { return 1; }, new Date(0), /x/, new Uint8ClampedArray(4),
        new Float64Array(3), Vyn.io
    ];

    function show(value) {
        if (typeof value === "string")
            return value.length > 40 ? "string of " + value.length : JSON.stringify(value);
        if (typeof value === "function")
            return "function";
        try {
            var text = JSON.stringify(value);
            return text === undefined ? String(value) : text.slice(0, 40);
        } catch (e) {
            return "cyclic object";
        }
    }

    // The bridge's refusals, as opposed to exceptions of our own.
    function refusedByBridge(error) {
        var text = String(error);
        return /too few arguments in call to|incompatible type of argument\(s\) in call to|cannot call .*(deleted|unknown type)|Maximum call stack size exceeded/.test(text)
            || error instanceof RangeError;
    }

    function isNative(value) {
        return value !== null && typeof value === "object" && "deleteLater()" in value;
    }

    function noop() {
    }

    function isSignal(fn) {
        try {
            fn.connect(noop);
        } catch (e) {
            return false;
        }
        fn.disconnect(noop);
        return true;
    }

    function membersFromScript(object) {
        var slots = [];
        for (var key in object) {
            var match = /^(\w+)\((.*)\)$/.exec(key);
            if (match && typeof object[key] === "function" && !isSignal(object[key]))
                slots.push({ name: match[1], signature: key, arity: match[2] ? match[2].split(",").length : 0 });
        }
        return slots;
    }

    function membersFromInterface(description, className) {
        var slots = [];
        description.classes.forEach(function (c) {
            if (c.name !== className)
                return;
            c.methods.forEach(function (m) {
                if (m.kind !== "slot")
                    return;
                var types = m.arguments.map(function (argument) { return argument.type; });
                slots.push({ name: m.name, signature: m.name + "(" + types.join(",") + ")",
                             arity: types.length });
            });
        });
        return slots;
    }

    // Slots that are not called, and why. Everything else is, deleteLater included: it and close
    // only schedule the object's end, which comes once this run of calls has returned, and the
    // application's object refuses it.
    var exclusions = {
        "exit": "ends the run",
        "restart": "ends the run and starts another copy"
    };

    // Arguments that would harm more than the run: paths outside the sandbox, commands other than
    // harmless ones, the objects under test destroyed, the log flooded.
    function guarded(target, slot, args) {
        var key = target.name + "." + slot.name;
        if (/^VynApiIO\.(writeFile|deletePath)$/.test(key))
            return args.map(function (v) { return typeof v === "string" ? sandbox + "/w" + v.slice(0, 100) : v; });
        if (/\.exec$/.test(key) && target.name !== "VynWindow" && target.name !== "VynWebView")
            return args.map(function (v, i) { return i === 0 && typeof v === "string" && v !== huge ? "true" : v; });
        if (key === "VynApi.destroy")
            return args.map(function (v) { return isNative(v) ? Vyn.ui.createWindow({}) : v; });
        // The toolkit lays out every item's text again for each item added or removed: forty items
        // of a megabyte each take it minutes. Menus get texts of 64 KiB instead.
        if (/^(VynMenu|VynMenuBar)\./.test(key))
            return args.map(function (v) { return v === huge ? huge.slice(0, 1 << 16) : v; });
        if (/\.(log|debug)$/.test(key))
            return args.map(function (v) { return v === huge ? "huge" : v === deepObject ? {} : v; });
        return args;
    }

    // Every value alone in every position, each with the rest of the arguments taken from further
    // along the list, then no arguments and two too many.
    function argumentLists(arity) {
        var lists = [[], values.slice(0, arity + 2)];
        values.forEach(function (v, i) {
            var list = [];
            for (var position = 0; position < Math.max(arity, 1); ++position)
                list.push(values[(i + position * 7) % values.length]);
            lists.push(list);
        });
        return lists;
    }

    // Script that an eval slot runs in this page reports its errors here, not to the caller.
    function countEvaluationError() {
        counts.evaluationErrors++;
        return true;
    }

    function call(target, slot, args) {
        counts.calls++;
        var onerror = window.onerror;
        if (slot.name === "eval")
            window.onerror = countEvaluationError;
        try {
            var result = target.object[slot.signature].apply(target.object, args);
            counts.returned++;
            if (slot.name === "createWindow" && isNative(result))
                created.push(result);
        } catch (e) {
            if (refusedByBridge(e)) {
                counts.refused++;
            } else {
                counts.own++;
                T.check(target.name + "." + slot.signature + "(" + args.map(show).join(", ") + ") throws no exception of its own",
                        false, String(e));
            }
        } finally {
            window.onerror = onerror;
        }
    }

    function stressObject(target, description) {
        // Every slot script can reach, Qt's inherited ones included; the interface description, when
        // given, must name none that script cannot reach.
        var slots = membersFromScript(target.object);
        if (description) {
            var reachable = {};
            slots.forEach(function (slot) { reachable[slot.signature] = true; });
            var unreachable = membersFromInterface(description, target.name).filter(function (slot) {
                return !reachable[slot.signature];
            }).map(function (slot) { return slot.signature; });
            T.eq(target.name + ": every described slot is reachable", unreachable, []);
        }
        T.check(target.name + " has slots to call", slots.length > 0);
        slots.forEach(function (slot) {
            if (exclusions[slot.name]) {
                counts.skipped++;
                skipped[slot.name] = exclusions[slot.name];
                return;
            }
            counts.slots++;
            argumentLists(slot.arity).forEach(function (args) {
                call(target, slot, guarded(target, slot, args));
            });
        });
        for (var key in target.object) {
            if (!/\(/.test(key))
                target.object[key];
        }
    }

    // The objects reachable from Vyn. The main window is the page's own, so its class is stressed
    // on a window made for the purpose; its menus and actions are stressed before their creators,
    // whose clear() destroys them.
    function targets() {
        var window = Vyn.ui.createWindow({ title: "stress" });
        created.push(window);
        var menu = window.menuBar.addMenu("menu");
        var action = menu.addAction("action");
        return [
            { name: "VynAction", object: action }, { name: "VynMenu", object: menu },
            { name: "VynMenuBar", object: window.menuBar }, { name: "VynWebView", object: window.webView },
            { name: "VynWindow", object: window }, { name: "VynApi", object: Vyn },
            { name: "VynApp", object: Vyn.app }, { name: "VynApiCrypto", object: Vyn.crypto },
            { name: "VynApiIO", object: Vyn.io }, { name: "VynApiNet", object: Vyn.net },
            { name: "VynApiSystem", object: Vyn.sys }, { name: "VynApiUI", object: Vyn.ui },
            { name: "VynApiUtility", object: Vyn.util },
            { name: "VynCall", object: Vyn.io.startPathExists(sandbox) }
        ];
    }

    function readInterface() {
        if (!interfaceFile)
            return null;
        var read = Vyn.io.readFile(interfaceFile);
        T.check("the interface file reads", read.success, interfaceFile);
        return JSON.parse(read.data);
    }

    function stillWorks() {
        Vyn.net.setProxyConfig({});
        Vyn.app.setFileToOpen("");
        T.eq("the root object answers", Vyn.version, "1.2.0");
        T.eq("the sandbox is the working directory", Vyn.sys.exec("pwd"), sandbox + "\n");
        var path = sandbox + "/after.txt";
        T.eq("a file is written", Vyn.io.writeFile(path, "after").success, true);
        T.eq("and read back", Vyn.io.readFile(path).data, "after");
        T.eq("and deleted", [Vyn.io.deletePath(path), Vyn.io.pathExists(path)], [true, false]);
        T.eq("a digest is computed", Vyn.crypto.md5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
        T.eq("a program runs", Vyn.sys.exec("echo", ["ran"]), "ran\n");
        var window = Vyn.ui.createWindow({ title: "after" });
        T.eq("a window opens", window.setTitle("after the stress").title, "after the stress");
        Vyn.destroy(window);
        T.eq("the page's own window is there", Vyn.ui.appWindow.title, mainTitle);
    }

    var mainTitle;

    function run() {
        var started = Date.now();
        mainTitle = Vyn.ui.appWindow.title;
        var description = readInterface();
        targets().forEach(function (target) {
            stressObject(target, description);
        });
        created.forEach(function (window) {
            Vyn.destroy(window);
        });
        stillWorks();
        T.check("no call threw an exception of its own", counts.own === 0, counts.own + " did");
        Vyn.log("stress: " + counts.slots + " slots, " + counts.calls + " calls: " + counts.returned
                + " returned, " + counts.refused + " refused by the bridge, " + counts.own
 + " threw, " + counts.evaluationErrors + " errors in evaluated text, "
                + created.length + " windows destroyed, in " + (Date.now() - started) + " ms");
        for (var name in skipped)
            Vyn.log("stress: not called: " + name + ": " + skipped[name]);
        T.done();
    }

    return { run: run };
})();
