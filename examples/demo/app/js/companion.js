// The companion window: lists the notes and opens one in the main window, shows and moves the main
// window, reached through Vyn.ui.appWindow, and closes itself as any page does, with window.close().
(function () {
    function main() {
        return Vyn.ui.appWindow;
    }

    function refresh() {
        const list = Ui.byId("companion-notes");
        list.textContent = "";
        const names = Vyn.io.listDirectory({ path: "-/notes", files: true });
        if (names.length === 0)
            list.appendChild(Ui.el("li", "placeholder", "No notes yet"));
        names.forEach(function (name) {
            const item = Ui.el("li", "", name.replace(/\.txt$/, ""));
            item.tabIndex = 0;
            const open = function () {
                const window = main();
                if (window)
                    window.eval("Notes.whenSettled(function () { Notes.open(" + JSON.stringify(name) + "); App.showPage('notes'); })");
            };
            item.addEventListener("click", open);
            item.addEventListener("keydown", function (event) { if (event.keyCode === 13) open(); });
            list.appendChild(item);
        });
        const window = main();
        const facts = Ui.byId("companion-geometry");
        facts.textContent = "";
        if (!window)
            return;
        const g = window.geometry;
        const screen = window.desktopSize;
        Ui.facts(facts, [["Title", window.title], ["Position", g.x + ", " + g.y],
                         ["Size", g.width + " \u00d7 " + g.height],
                         ["Screen", screen.width + " \u00d7 " + screen.height]]);
    }

    Ui.byId("companion-center").addEventListener("click", function () {
        const window = main();
        if (window)
            window.center();
        refresh();
    });
    Ui.byId("companion-refresh").addEventListener("click", refresh);
    Ui.byId("companion-close").addEventListener("click", function () { window.close(); });
    refresh();
})();
