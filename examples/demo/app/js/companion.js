// The companion window: lists the notes and opens one in the main window, and shows and moves
// the main window, reached through Vyn.ui.appWindow.
(function () {
    /** @param {string} id */
    function byId(id) {
        const element = document.getElementById(id);
        if (!element)
            throw new Error("no element #" + id);
        return element;
    }

    function main() {
        return Vyn.ui.appWindow;
    }

    function refresh() {
        const list = byId("companion-notes");
        list.textContent = "";
        Vyn.io.listDirectory({ path: "-/notes", files: true }).forEach(function (name) {
            const item = document.createElement("li");
            item.textContent = name.replace(/\.txt$/, "");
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
        const facts = byId("companion-geometry");
        facts.textContent = "";
        if (!window)
            return;
        const g = window.geometry;
        const screen = window.desktopSize;
        [["Title", window.title], ["Position", g.x + ", " + g.y], ["Size", g.width + " \u00d7 " + g.height],
         ["Screen", screen.width + " \u00d7 " + screen.height]].forEach(function (pair) {
            const dt = document.createElement("dt");
            dt.textContent = pair[0];
            const dd = document.createElement("dd");
            dd.textContent = pair[1];
            facts.appendChild(dt);
            facts.appendChild(dd);
        });
    }

    byId("companion-center").addEventListener("click", function () {
        const window = main();
        if (window)
            window.center();
        refresh();
    });
    byId("companion-refresh").addEventListener("click", refresh);
    refresh();
})();
