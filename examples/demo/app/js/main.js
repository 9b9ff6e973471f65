// The demo's start: pages, the native menu bar, screenshots, the companion window, files it is
// asked to open or that are dropped on it, links of its own scheme, later launches, the colour
// scheme and closing.
//   Application arguments: --page NAME starts on that page; --screenshot FILE writes a screenshot
//   of the main window to FILE once the demo has started, then quits (exit code 0 when written).
//   A file to open (Vyn.app.fileToOpen, openFile) is shown on the Files page.
var App = (function () {
    const win = (function () {
        const main = Vyn.ui.appWindow;
        if (!main)
            throw new Error("the demo runs as the main window");
        return main;
    })();
    const pages = ["notes", "files", "system", "digests"];
    let page = "";
    /** @type {VynWindow | null} */
    let companion = null;
    /** The menu actions by command name. @type {{[name: string]: VynAction}} */
    const actions = {};

    /** @param {string} name @param {string[]} [args] */
    function argument(name, args) {
        args = args || Vyn.app.arguments;
        const at = args.indexOf(name);
        return at >= 0 && at + 1 < args.length ? args[at + 1] : "";
    }

    /** @param {string} name */
    function showPage(name) {
        if (pages.indexOf(name) < 0)
            return;
        page = name;
        pages.forEach(function (other) {
            Ui.byId("page-" + other).className = "page" + (other === name ? " active" : "");
        });
        Array.prototype.forEach.call(document.querySelectorAll(".nav-item"), function (item) {
            item.className = "nav-item" + (item.getAttribute("data-page") === name ? " active" : "");
        });
        if (name === "system")
            SystemPage.refresh();
        if (name === "files" && !Files.folder())
            Files.show(Vyn.io.userHomePath);
        if (name === "digests")
            Digests.computeText();
    }

    /** A screenshot of the main window's page. @param {string} [path] @returns {string} "" on failure */
    function screenshot(path) {
        const stamp = new Date().toISOString().replace(/[-:]/g, "").replace(/\..*$/, "");
        const file = path || Vyn.io.tempPath + "vyn-demo-" + stamp + ".png";
        const written = Vyn.util.takeScreenshot({ filePath: file });
        if (!written) {
            Ui.toast("Could not write " + file, true);
            return "";
        }
        Vyn.util.setClipboardText(file);
        Ui.toast("Screenshot saved to " + file + " (path copied)");
        return file;
    }

    /** Opens the companion window, or brings it back. @returns {VynWindow} */
    function openCompanion() {
        try {
            if (companion)
                return companion.show();
        } catch (e) {
            // closed meanwhile; open a new one
        }
        const place = win.geometry;
        companion = Vyn.ui.createWindow({
            url: "companion.html", title: "Vyn Demo \u2014 Companion",
            width: 340, height: 460, x: place.x + place.width + 16, y: place.y
        });
        return companion.show();
    }

    /** Shows a file that the demo was asked to open. @param {string} path */
    function openDocument(path) {
        showPage("files");
        const shown = Files.open(path);
        Ui.toast(shown ? "Opened " + path : "Could not open " + path, !shown);
        Vyn.log((shown ? "Opened " : "Could not open ") + path);
    }

    /**
     * A link of the demo's own scheme, vyndemo://note/NAME, opens that note.
     * @param {string} url
     */
    function openLink(url) {
        const note = /^vyndemo:\/\/note\/(.+)$/.exec(url);
        Vyn.log("Asked to open " + url);
        if (!note)
            return;
        showPage("notes");
        Notes.whenSettled(function () { Notes.open(decodeURIComponent(note[1]) + ".txt"); });
    }

    /** The page follows the application's colour scheme. */
    function applyScheme() {
        document.documentElement.className = Vyn.ui.colorScheme === "dark" ? "dark" : "";
    }

    /** The demo was launched again: it may name another page. @param {string[]} args */
    function launchedAgain(args) {
        Vyn.log("Launched again with " + JSON.stringify(args));
        showPage(argument("--page", args));
    }

    function quit() {
        Notes.whenSettled(function () { Vyn.exit(0); });
    }

    /** @type {{[name: string]: () => void}} */
    const commands = {
        "file.new": function () { showPage("notes"); Notes.create(); },
        "file.open": function () { showPage("notes"); Notes.importFile(); },
        "file.save": function () { Notes.save(); },
        "file.saveAs": function () { Notes.exportFile(); },
        "file.exportPdf": function () { showPage("notes"); Notes.exportPdf(); },
        "file.print": function () { win.print(); },
        "file.quit": quit,
        "view.notes": function () { showPage("notes"); },
        "view.files": function () { showPage("files"); },
        "view.system": function () { showPage("system"); },
        "view.digests": function () { showPage("digests"); },
        "window.companion": function () { openCompanion(); },
        "window.screenshot": function () { screenshot(); },
        "window.center": function () { win.center(); },
        "window.show": function () { win.show(); win.resetState(); },
        "help.about": function () {
            Ui.ask("About Vyn Demo", "A small application built on the Vyn runtime " + Vyn.version +
                   ": HTML, CSS and script with native menus, files, dialogs and windows.",
                   [{ label: "Close", kind: "primary", run: function () {} }]);
        }
    };

    /**
     * @param {VynMenu} menu
     * @param {string} text
     * @param {string} command
     * @param {VynStandardKey | string} [shortcut] a standard key number or a key sequence
     */
    function add(menu, text, command, shortcut) {
        const action = shortcut === undefined ? menu.addAction(text)
            : typeof shortcut === "number" ? menu.addAction(text, shortcut) : menu.addAction(text, shortcut);
        action.objectName = command;
        actions[command] = action;
        return action;
    }

    function buildMenus() {
        const bar = win.menuBar;
        bar.clear();
        const file = bar.addMenu("&File");
        add(file, "&New Note", "file.new", 6);
        add(file, "&Open\u2026", "file.open", 3);
        add(file, "&Save", "file.save", 5);
        add(file, "Save &As\u2026", "file.saveAs", 63);
        add(file, "&Export as PDF\u2026", "file.exportPdf", "Ctrl+E");
        add(file, "&Print\u2026", "file.print", 18);
        file.addSeparator();
        add(file, "&Quit", "file.quit", "Ctrl+Q");
        const view = bar.addMenu("&View");
        add(view, "&Notes", "view.notes", "Ctrl+1");
        add(view, "&Files", "view.files", "Ctrl+2");
        add(view, "S&ystem", "view.system", "Ctrl+3");
        add(view, "&Digests", "view.digests", "Ctrl+4");
        const windows = bar.addMenu("&Window");
        add(windows, "&Companion Window", "window.companion", "Ctrl+Shift+N");
        add(windows, "Take &Screenshot", "window.screenshot", "Ctrl+Shift+P");
        add(windows, "C&enter", "window.center");
        const help = bar.addMenu("&Help");
        add(help, "&About", "help.about", "F1");
        bar.triggered.connect(function (action) {
            const command = commands[action.objectName];
            if (command)
                command();
        });
    }

    /** Runs a menu command by name, as choosing it does. @param {string} name */
    function run(name) {
        const command = commands[name];
        if (command)
            command();
        return Boolean(command);
    }

    /** A tray icon whose menu offers the main commands; none where the desktop has no tray. */
    function addTrayIcon() {
        const tray = Vyn.ui.createTrayIcon({ icon: Ui.siblingPath("icon.svg"), tooltip: "Vyn Demo" });
        if (!tray)
            return;
        const menu = tray.menu;
        menu.addAction("Show Vyn Demo").objectName = "window.show";
        menu.addAction("New Note").objectName = "file.new";
        menu.addSeparator();
        menu.addAction("Quit").objectName = "file.quit";
        tray.triggered.connect(function (action) { run(action.objectName); });
        tray.activated.connect(function (reason) {
            if (reason === "trigger")
                run("window.show");
        });
    }

    function start() {
        Ui.byId("runtime-version").textContent = Vyn.version;
        Array.prototype.forEach.call(document.querySelectorAll(".nav-item"), function (item) {
            item.addEventListener("click", function () { showPage(item.getAttribute("data-page") || ""); });
        });
        Ui.byId("btn-screenshot").addEventListener("click", function () { screenshot(); });
        Ui.byId("btn-window").addEventListener("click", function () { openCompanion(); });
        buildMenus();
        addTrayIcon();
        Notes.start();
        showPage(argument("--page") || "notes");
        Vyn.app.openFile.connect(openDocument);
        Vyn.app.secondInstance.connect(launchedAgain);
        Vyn.app.urlOpened.connect(openLink);
        if (Vyn.app.fileToOpen)
            openDocument(Vyn.app.fileToOpen);
        if (Vyn.app.urlToOpen)
            openLink(Vyn.app.urlToOpen);
        // Files dropped on the window open as those the system hands over do.
        win.filesDropped.connect(function (paths) { openDocument(paths[0]); });
        applyScheme();
        Vyn.ui.colorSchemeChanged.connect(applyScheme);

        // The page decides about closing: unsaved notes are offered for saving first.
        win.setManagedCloseEvent(true);
        win.closing.connect(quit);
        // Its place, size and state come from the launch settings and, once it has been shown,
        // from where the user left it (stateName "main").
        win.setTitle("Vyn Demo").show();

        const shotFile = argument("--screenshot");
        if (shotFile) {
            setTimeout(function () {
                const written = screenshot(shotFile);
                Vyn.log(written ? "Screenshot written to " + written : "Screenshot failed: " + shotFile);
                Vyn.exit(written ? 0 : 1);
            }, 800);
        }
    }

    return {
        start: start, showPage: showPage, screenshot: screenshot, openCompanion: openCompanion, run: run,
        page: function () { return page; },
        /** @param {string} name */
        action: function (name) { return actions[name] || null; },
        companion: function () { return companion; }
    };
})();

App.start();
