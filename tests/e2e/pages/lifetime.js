// The rows of the lifetime table (tests/unit/runtime/tst_vynlifetimetable.cpp). Each row takes native
// objects away while script, a signal or the toolkit is still using them, in an order that ordinary
// application code produces; the run must end with the page's verdict, never with a crash.
//
// The main page runs the row that Vyn.app.arguments[0] names. Windows and frames that a row opens
// load this page again with "?role=NAME" and further parameters. A line "driver: VERB [TITLE]" asks
// the test driver for what script cannot do itself: "press" Ctrl+K in the window titled TITLE,
// "choose" the first entry of its first menu with the mouse, "trigger" that entry from native code,
// "answer" (cancel) the next dialog.
//
// Dialogs open from a menu entry that the driver triggers: while a dialog that a page timer opened
// is up, the engine fires no page's timers, and the rows need the other windows' timers.
var Lifetime = (function () {
    var params = {};
    location.search.replace(/^\?/, "").split("&").forEach(function (pair) {
        var parts = pair.split("=");
        if (parts[0])
            params[decodeURIComponent(parts[0])] = decodeURIComponent(parts[1] || "");
    });

    function driver(verb) {
        Vyn.log("driver: " + verb);
    }

    function pageUrl(query) {
        var pairs = Object.keys(query).map(function (key) {
            return encodeURIComponent(key) + "=" + encodeURIComponent(query[key]);
        });
        return sibling("lifetime.html") + "?" + pairs.join("&");
    }

    // Ends the page if a row never gets to its verdict.
    function deadline() {
        T.later(15000, function () {
            T.check("the row finished in time", false);
            T.done();
        });
    }

    // --- a menu entry chosen three ways, its handler taking menu objects away ----------------------

    var handlerActions = {
        "destroy-action": function (m) { Vyn.destroy(m.entry); },
        "clear-menu": function (m) { m.menu.clear(); },
        "destroy-menu": function (m) { Vyn.destroy(m.menu); },
        "destroy-bar": function (m) { Vyn.destroy(m.bar); },
        "destroy-window": function (m) { Vyn.destroy(m.window); }
    };

    // What is left afterwards, for each handler action: true where the object must still live.
    var survivors = {
        "destroy-action": { window: true, bar: true, menu: true, entry: false },
        "clear-menu": { window: true, bar: true, menu: true, entry: false },
        "destroy-menu": { window: true, bar: true, menu: false, entry: false },
        "destroy-bar": { window: true, bar: false, menu: false, entry: false },
        "destroy-window": { window: false, bar: false, menu: false, entry: false }
    };

    function menuRow(path, action) {
        var target = Vyn.ui.createWindow({ title: "target", width: 400, height: 300 });
        target.show();
        var m = { window: target, bar: target.menuBar };
        m.menu = m.bar.addMenu("File");
        m.entry = m.menu.addAction("Remove", "Ctrl+K");
        var runs = 0;
        m.bar.triggered.connect(function (chosen) {
            runs++;
            T.check("the chosen entry is reported", chosen === m.entry);
            handlerActions[action](m);
            Vyn.log("the handler returned");
            T.later(300, verify);
        });
        function verify() {
            T.eq("the handler ran once", runs, 1);
            var expected = survivors[action];
            Object.keys(expected).forEach(function (name) {
                T.eq(name + (expected[name] ? " lives" : " is gone"), !T.isGone(m[name]), expected[name]);
            });
            T.check("the main window lives", Vyn.ui.appWindow !== null);
            T.done();
        }
        if (path === "trigger") {
            T.later(100, function () {
                m.entry.trigger();
                Vyn.log("trigger() returned");
            });
        } else {
            T.later(100, function () { driver((path === "shortcut" ? "press" : "choose") + " target"); });
        }
    }

    // --- destroying windows across windows through eval ----------------------------------------------

    // The child asks the main page to destroy the child, whose script is still running the request.
    function evalMainDestroysChild() {
        var child = Vyn.ui.createWindow({ title: "child", url: pageUrl({ role: "asks-for-its-end" }) });
        window.closeChild = function () {
            Vyn.destroy(child);
            Vyn.log("the child was destroyed from the main page");
        };
        waitFor("the child asked", function () { return window.childAsked === true; }, function () {
            T.later(300, function () {
                T.check("the child is gone", T.isGone(child));
                T.done();
            });
        });
    }

    var roles = {};
    roles["asks-for-its-end"] = function () {
        var main = Vyn.ui.appWindow;
        main.eval("closeChild()");
        Vyn.log("the child's script goes on after its window was destroyed");
        main.eval("childAsked = true");
    };

    // The main page asks a second window to destroy the main window, whose script waits for the
    // answer; the second window ends the run.
    function evalChildDestroysMain() {
        var second = Vyn.ui.createWindow({ title: "second", url: pageUrl({ role: "outlives-main" }) });
        waitFor("the second window loaded", function () {
            return second.eval("typeof secondReady") === "boolean";
        }, function () {
            second.eval("Vyn.destroy(Vyn.app.appWindow)");
            Vyn.log("the main page's script goes on after its window was destroyed");
        });
    }

    roles["outlives-main"] = function () {
        window.secondReady = true;
        waitFor("the main window is gone", function () { return Vyn.ui.appWindow === null; }, function () {
            T.later(300, function () { T.done(); });
        });
    };

    // --- the main window closed or destroyed under each kind of file dialog --------------------------

    var dialogs = {
        "open": function () { return Vyn.io.readFile(""); },
        "open-several": function () { return Vyn.io.browseFiles({ type: "open", multiFile: true }); },
        "save": function () { return Vyn.io.writeFile("", "text"); },
        "directory": function () { return Vyn.io.listDirectory(""); }
    };

    // Runs `call` when the driver chooses File > Open of the main window.
    function fromOpenEntry(call) {
        var bar = Vyn.ui.appWindow.menuBar;
        bar.addMenu("File").addAction("Open");
        bar.triggered.connect(call);
        driver("trigger lifetime");
    }

    function dialogRow(kind, how) {
        var closer = Vyn.ui.createWindow({ title: "closer", url: pageUrl({ role: "closer", how: how }) });
        closer.show();
        Vyn.ui.appWindow.show();
        waitFor("the closer loaded", function () {
            return closer.eval("typeof closerReady") === "boolean";
        }, function () {
            fromOpenEntry(function () {
                var result = dialogs[kind]();
                Vyn.log("the dialog call returned " + JSON.stringify(result));
                closer.eval("dialogReturned(" + JSON.stringify(result) + ")");
            });
        });
    }

    roles["closer"] = function () {
        window.closerReady = true;
        var returned;
        window.dialogReturned = function (result) { returned = result; };
        T.later(500, function () {
            if (params.how === "close")
                Vyn.ui.appWindow.close();
            else
                Vyn.destroy(Vyn.ui.appWindow);
            T.check("the main window is gone for script at once", Vyn.ui.appWindow === null);
            driver("answer");
            waitFor("the dialog call returned", function () { return returned !== undefined; }, function () {
                T.check("nothing was chosen", !returned.success && !returned.length, JSON.stringify(returned));
                T.later(300, function () { T.done(); });
            });
        });
    };

    // --- exit while handlers of destruction signals are connected ------------------------------------

    function connectDestroyed(object, name) {
        object.destroyed.connect(function () {
            Vyn.log("destroyed: " + name);
            Vyn.ui.createWindow({ title: "made while " + name + " went" });
            Vyn.util.eval("1");
        });
    }

    function exitWithDestroyedHandlers() {
        var second = Vyn.ui.createWindow({ title: "second" });
        var main = Vyn.ui.appWindow;
        connectDestroyed(second, "second window");
        connectDestroyed(main, "main window");
        connectDestroyed(main.webView, "main web view");
        connectDestroyed(main.menuBar, "main menu bar");
        connectDestroyed(Vyn, "root object");
        connectDestroyed(Vyn.io, "io service");
        T.later(50, function () { Vyn.exit(0); });
    }

    // The main window goes first, taking its page with it; another window's page ends the run.
    function exitAfterMainClosed() {
        var second = Vyn.ui.createWindow({ title: "second", url: pageUrl({ role: "exits-later" }) });
        second.show();
        Vyn.ui.appWindow.show();
        connectDestroyed(second, "second window");
        connectDestroyed(Vyn.io, "io service");
        waitFor("the second window loaded", function () {
            return second.eval("typeof exiterReady") === "boolean";
        }, function () {
            Vyn.ui.appWindow.close();
        });
    }

    roles["exits-later"] = function () {
        window.exiterReady = true;
        connectDestroyed(Vyn.ui.appWindow, "main window, seen from the second");
        waitFor("the main window is gone", function () { return Vyn.ui.appWindow === null; }, function () {
            T.later(200, function () { Vyn.exit(0); });
        });
    };

    // Another window ends the run while the main window shows a dialog.
    function exitUnderDialog() {
        var exiter = Vyn.ui.createWindow({ title: "exiter", url: pageUrl({ role: "exits-under-dialog" }) });
        connectDestroyed(exiter, "exiter");
        waitFor("the exiter loaded", function () {
            return exiter.eval("typeof exiterReady") === "boolean";
        }, function () {
            fromOpenEntry(function () {
                Vyn.io.readFile("");
                Vyn.log("the dialog call returned while the application ends");
            });
        });
    }

    roles["exits-under-dialog"] = function () {
        window.exiterReady = true;
        T.later(300, function () { Vyn.exit(3); });
    };

    // --- connections of pages that have gone ---------------------------------------------------------

    // Each load of the page connects a handler; after the third reload one trigger must run only the
    // handler of the page that is there now.
    function reloadThenTrigger() {
        var loads = parseInt(sessionStorage.getItem("loads") || "0", 10) + 1;
        sessionStorage.setItem("loads", String(loads));
        var main = Vyn.ui.appWindow;
        main.menuBar.triggered.connect(function () { main.setTitle(main.title + "|" + loads); });
        if (loads < 4) {
            T.later(50, function () { location.reload(); });
            return;
        }
        main.setTitle("");
        main.menuBar.addMenu("File").addAction("Entry").trigger();
        T.eq("only the handler of the last load ran", main.title, "|4");
        T.done();
    }

    // A frame of the main page connects, reloads twice, and the main page triggers.
    function reloadFrameThenTrigger() {
        var frame = document.createElement("iframe");
        frame.src = pageUrl({ role: "reloading-frame" });
        document.body.appendChild(frame);
        waitFor("the frame loaded three times", function () { return window.frameLoads === 3; }, function () {
            var main = Vyn.ui.appWindow;
            main.setTitle("");
            main.menuBar.addMenu("File").addAction("Entry").trigger();
            T.eq("only the handler of the frame's last load ran", main.title, "|frame 3");
            T.done();
        });
    }

    roles["reloading-frame"] = function () {
        var loads = parseInt(sessionStorage.getItem("frameLoads") || "0", 10) + 1;
        sessionStorage.setItem("frameLoads", String(loads));
        var main = Vyn.ui.appWindow;
        main.menuBar.triggered.connect(function () { main.setTitle(main.title + "|frame " + loads); });
        if (loads < 3)
            T.later(50, function () { location.reload(); });
        else
            parent.frameLoads = loads;
    };

    // A second window's page connects to the main window's menu bar; the second window is destroyed
    // and the main page triggers.
    function destroyedPageThenTrigger() {
        var listener = Vyn.ui.createWindow({ title: "listener", url: pageUrl({ role: "listener" }) });
        waitFor("the listener connected", function () {
            return listener.eval("typeof listening") === "boolean";
        }, function () {
            Vyn.destroy(listener);
            T.later(300, function () {
                var main = Vyn.ui.appWindow;
                main.setTitle("");
                main.menuBar.addMenu("File").addAction("Entry").trigger();
                T.eq("the destroyed page's handler did not run", main.title, "");
                T.done();
            });
        });
    }

    roles["listener"] = function () {
        var main = Vyn.ui.appWindow;
        main.menuBar.triggered.connect(function () { main.setTitle(main.title + "|listener"); });
        window.listening = true;
    };

    // --- objects that script may ask to go ---------------------------------------------------------

    function applicationDeleteLater() {
        Vyn.app.deleteLater();
        T.later(300, function () {
            T.eq("the application object stays", Vyn.app.arguments, ["application-delete-later"]);
            T.done();
        });
    }

    function destroyedServiceComesBack() {
        var io = Vyn.io;
        Vyn.destroy(io);
        T.later(300, function () {
            T.check("the destroyed service is gone", T.isGone(io));
            T.eq("a new one answers", Vyn.io.canonicalizePath("x"), "x");
            T.eq("and the services that use it work", Vyn.crypto.md5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
            T.done();
        });
    }

    var rows = {
        "eval-main-destroys-child": evalMainDestroysChild,
        "eval-child-destroys-main": evalChildDestroysMain,
        "exit-with-destroyed-handlers": exitWithDestroyedHandlers,
        "exit-after-main-closed": exitAfterMainClosed,
        "exit-under-dialog": exitUnderDialog,
        "reload-then-trigger": reloadThenTrigger,
        "reload-frame-then-trigger": reloadFrameThenTrigger,
        "destroyed-page-then-trigger": destroyedPageThenTrigger,
        "application-delete-later": applicationDeleteLater,
        "destroyed-service-comes-back": destroyedServiceComesBack
    };
    ["shortcut", "trigger", "popup"].forEach(function (path) {
        Object.keys(handlerActions).forEach(function (action) {
            rows["menu-" + path + "-" + action] = function () { menuRow(path, action); };
        });
    });
    Object.keys(dialogs).forEach(function (kind) {
        ["close", "destroy"].forEach(function (how) {
            rows["dialog-" + kind + "-" + how] = function () { dialogRow(kind, how); };
        });
    });

    function start() {
        if (params.role) {
            roles[params.role]();
            return;
        }
        var row = Vyn.app.arguments[0];
        if (!rows[row]) {
            T.check("the row " + row + " exists", false);
            T.done();
            return;
        }
        deadline();
        rows[row]();
    }

    return { start: start };
})();
