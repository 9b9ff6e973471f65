// Everything that script reaches from Vyn is the documented interface, and nothing else: each
// object's members, as the engine lists them, are exactly those that `vyn --api-json` (its first
// argument) describes for the object's class and the classes it extends, the functions that the
// runtime's own script gives the services (the promise forms) among them. Objects are found by
// walking every object-valued property from Vyn and by the calls that make objects (menus,
// actions, a window, a tray icon where the desktop has one, a call of a promise form).
(function () {
    var description = JSON.parse(Vyn.io.readFile(Vyn.app.arguments[0]).data);
    var classes = {};
    description.classes.forEach(function (c) { classes[c.name] = c; });

    // The members of a class as the engine names them: properties by name, methods by signature,
    // script's functions by name.
    function expectedMembers(name) {
        var members = [];
        for (var c = classes[name]; c; c = classes[c.extends]) {
            c.properties.forEach(function (p) { members.push(p.name); });
            c.methods.forEach(function (m) {
                if (m.kind === "function")
                    members.push(m.name);
                else
                    members.push(m.name + "(" + m.arguments.map(function (a) { return a.type; }).join(",") + ")");
            });
        }
        return unique(members);
    }

    function unique(list) {
        return list.filter(function (x, i) { return list.indexOf(x) === i; }).sort();
    }

    function membersOf(object) {
        var names = [];
        for (var name in object)
            names.push(name);
        return unique(names);
    }

    function isScriptObject(value) {
        return value !== null && typeof value === "object" && "deleteLater()" in value;
    }

    // The described class whose members are exactly the object's; null when none is.
    function classOf(object) {
        var found = membersOf(object).join(" ");
        for (var name in classes) {
            if (classes[name].extends && expectedMembers(name).join(" ") === found)
                return name;
        }
        return null;
    }

    var seen = [];
    var reached = {};
    function walk(path, object) {
        if (seen.indexOf(object) >= 0)
            return;
        seen.push(object);
        var name = classOf(object);
        if (!name) {
            var closest = expectedFor(path);
            T.check(path + " has exactly the members of a described class", false,
                    "undocumented: " + JSON.stringify(membersOf(object).filter(function (m) {
                        return closest.indexOf(m) < 0;
                    })) + ", missing: " + JSON.stringify(closest.filter(function (m) {
                        return membersOf(object).indexOf(m) < 0;
                    })));
            return;
        }
        reached[name] = true;
        classes[name].properties.forEach(function (p) {
            var value = object[p.name];
            if (isScriptObject(value))
                walk(path + "." + p.name, value);
        });
    }

    // For a report: the class that the path was meant to reach.
    var intended = {
        "Vyn": "VynApi", "Vyn.app": "VynApp", "Vyn.window": "VynWindow", "Vyn.crypto": "VynApiCrypto",
        "Vyn.io": "VynApiIO", "Vyn.net": "VynApiNet", "Vyn.sys": "VynApiSystem", "Vyn.ui": "VynApiUI",
        "Vyn.util": "VynApiUtility"
    };
    function expectedFor(path) {
        var last = path.split(".").pop();
        var byName = { webView: "VynWebView", menuBar: "VynMenuBar", appWindow: "VynWindow",
                       menu: "VynMenu", window: "VynWindow" };
        var name = intended[path] || byName[last] || "QtObject";
        return classes[name] ? expectedMembers(name) : [];
    }

    walk("Vyn", Vyn);
    var bar = Vyn.window.menuBar;
    var menu = bar.addMenu("File");
    walk("a menu", menu);
    walk("a menu's action", menu.addAction("Open"));
    walk("a submenu", menu.addMenu("Recent"));
    walk("a bar's action", bar.addAction("Help"));
    var created = Vyn.ui.createWindow({ title: "created" });
    walk("a created window", created);
    var call = Vyn.io.startPathExists("/");
    walk("a call", call);
    call.cancel();
    var tray = Vyn.ui.createTrayIcon({ tooltip: "interface" });
    if (tray)
        walk("a tray icon", tray);
    else
        Vyn.log("no tray on this desktop: tray icons not walked");

    var described = Object.keys(classes).filter(function (name) {
        return classes[name].extends && (name !== "VynTrayIcon" || tray);
    });
    T.eq("every described class was reached", described.filter(function (name) {
        return !reached[name];
    }), []);

    // Toolkit members that script once reached through the native objects.
    T.eq("no toolkit members", [
        typeof Vyn.app.aboutQt, typeof Vyn.app.closeAllWindows, typeof Vyn.app.setStyleSheet,
        typeof Vyn.window.grab, typeof Vyn.window.webView.print, typeof Vyn.window.setStyleSheet,
        typeof bar.setNativeMenuBar, typeof menu.popup, typeof Vyn.app.quit
    ], ["undefined", "undefined", "undefined", "undefined", "undefined", "undefined",
        "undefined", "undefined", "undefined"]);

    Vyn.destroy(created);
    if (tray)
        tray.destroy();
    T.done();
})();
