// The folder browser: lists a folder, previews files, opens them with the desktop and deletes them
// after a confirmation asked in a dialog window of its own (confirm.html).
var Files = (function () {
    let folder = "";
    /** @type {{name: string, isDir: boolean} | null} */
    let selected = null;
    /** @type {VynWindow | null} */
    let dialog = null;
    /** The path that the open dialog asks about. */
    let pendingDelete = "";

    const list = Ui.byId("files-list");
    const pathInput = Ui.input("files-path");

    /** @param {string} path */
    function withSlash(path) {
        return /\/$/.test(path) ? path : path + "/";
    }

    /** @param {string} name */
    function fullPath(name) {
        return withSlash(folder) + name;
    }

    /** @param {string} path */
    function parentOf(path) {
        const trimmed = path.replace(/\/+$/, "");
        const cut = trimmed.lastIndexOf("/");
        return cut <= 0 ? "/" : trimmed.slice(0, cut + 1);
    }

    /** @returns {Array<{name: string, isDir: boolean}>} folders first, then files */
    function entries(path) {
        const dirs = Vyn.io.listDirectory({ path: path, directories: true });
        const files = Vyn.io.listDirectory({ path: path, files: true });
        return dirs.map(function (name) { return { name: name, isDir: true }; })
            .concat(files.map(function (name) { return { name: name, isDir: false }; }));
    }

    /** Shows a folder. @param {string} path @returns {boolean} whether it is a folder */
    function show(path) {
        const resolved = withSlash(Vyn.io.canonicalizePath(path));
        if (!Vyn.io.pathExists(resolved)) {
            Ui.toast("No such folder: " + path, true);
            return false;
        }
        folder = resolved;
        pathInput.value = folder;
        list.textContent = "";
        const all = entries(folder);
        all.forEach(function (entry) {
            const item = Ui.el("li", entry.isDir ? "dir" : "file");
            item.setAttribute("data-key", entry.name);
            item.appendChild(Ui.icon(entry.isDir ? "folder" : "file"));
            item.appendChild(document.createTextNode(entry.name));
            item.addEventListener("click", function () { select(entry, item); });
            item.addEventListener("dblclick", function () { activate(entry); });
            list.appendChild(item);
        });
        if (all.length === 0)
            list.appendChild(Ui.el("li", "placeholder", "This folder is empty"));
        select(null, null);
        return true;
    }

    /** @param {{name: string, isDir: boolean} | null} entry @param {Element | null} item */
    function select(entry, item) {
        selected = entry;
        Ui.markSelected(list, item);
        Ui.byId("files-empty").className = entry ? "empty hidden" : "empty";
        Ui.byId("files-info").className = entry ? "" : "hidden";
        if (!entry)
            return;
        Ui.byId("files-name").textContent = entry.name + (entry.isDir ? "/" : "");
        Ui.byId("files-full").textContent = fullPath(entry.name);
        Ui.byId("files-preview").textContent = "";
        Ui.byId("files-digest").className = entry.isDir ? "hidden" : "";
    }

    /** The list item of an entry of the shown folder. @param {string} name */
    function itemNamed(name) {
        return list.querySelector('li[data-key="' + name.replace(/"/g, '\\"') + '"]');
    }

    /** Opens a folder, or previews a file. @param {{name: string, isDir: boolean}} entry */
    function activate(entry) {
        if (entry.isDir)
            return show(fullPath(entry.name));
        const result = Vyn.io.readFile(fullPath(entry.name));
        const text = result.success ? String(result.data) : "(cannot be read)";
        Ui.byId("files-preview").textContent = text.length > 20000 ? text.slice(0, 20000) + "\n\u2026" : text;
        return true;
    }

    /** Asks in a dialog window whether to delete the selected entry. */
    function askDelete() {
        if (!selected)
            return;
        closeDialog();
        pendingDelete = fullPath(selected.name);
        dialog = Vyn.ui.createWindow({
            url: "confirm.html?path=" + encodeURIComponent(pendingDelete) +
                 "&dir=" + (selected.isDir ? "1" : "0"),
            title: "Delete " + selected.name, type: "dialog", width: 440, height: 170
        });
        dialog.center().show();
    }

    /** The dialog's answer: deletes the path it asked about. @returns {boolean} */
    function confirmDelete() {
        const path = pendingDelete;
        closeDialog();
        if (!path)
            return false;
        const done = Vyn.io.deletePath(path);
        Ui.toast(done ? "Deleted " + path : "Could not delete " + path, !done);
        show(folder);
        return done;
    }

    function closeDialog() {
        pendingDelete = "";
        try {
            if (dialog)
                dialog.close();
        } catch (e) {
            // The user closed it through its title bar: the window is gone already.
        }
        dialog = null;
    }

    function choose() {
        const choice = Vyn.io.browseDirectories({ caption: "Choose a folder", path: folder });
        if (choice.success)
            show(choice.selectedFile);
    }

    Ui.keyboardList(list, function (item) {
        const name = item.getAttribute("data-key") || "";
        select({ name: name, isDir: item.className.indexOf("dir") >= 0 }, item);
    }, function () { if (selected) activate(selected); });
    list.addEventListener("keydown", function (event) {
        if (event.keyCode === 46)
            askDelete();
        else if (event.keyCode === 8) {
            event.preventDefault();
            show(parentOf(folder));
        }
    });
    Ui.byId("files-form").addEventListener("submit", function (event) {
        event.preventDefault();
        show(pathInput.value);
    });
    Ui.byId("files-up").addEventListener("click", function () { show(parentOf(folder)); });
    Ui.byId("files-home").addEventListener("click", function () { show(Vyn.io.userHomePath); });
    Ui.byId("files-data").addEventListener("click", function () { show("-/"); });
    Ui.byId("files-choose").addEventListener("click", choose);
    Ui.byId("files-open").addEventListener("click", function () { if (selected) activate(selected); });
    Ui.byId("files-system").addEventListener("click", function () {
        if (selected)
            Vyn.util.openUrl("file://" + encodeURI(fullPath(selected.name)));
    });
    Ui.byId("files-digest").addEventListener("click", function () {
        if (selected)
            Digests.showFile(fullPath(selected.name));
    });
    Ui.byId("files-delete").addEventListener("click", askDelete);

    return {
        show: show, askDelete: askDelete, confirmDelete: confirmDelete, closeDialog: closeDialog,
        /** Selects an entry of the shown folder by name. @param {string} name */
        select: function (name) {
            const item = itemNamed(name);
            if (item)
                select({ name: name, isDir: item.className.indexOf("dir") >= 0 }, item);
            return Boolean(item);
        },
        activate: function () { return selected ? activate(selected) : false; },
        /** Shows a file's folder with the file selected and previewed. @param {string} path */
        open: function (path) {
            const cut = path.lastIndexOf("/");
            if (cut < 0 || !show(path.slice(0, cut + 1)))
                return false;
            const name = path.slice(cut + 1);
            const item = itemNamed(name);
            if (!item)
                return false;
            const entry = { name: name, isDir: false };
            select(entry, item);
            return activate(entry);
        },
        folder: function () { return folder; },
        dialogWindow: function () { return dialog; },
        names: function () {
            return Array.prototype.map.call(list.querySelectorAll("li[data-key]"),
                function (item) { return item.getAttribute("data-key"); });
        }
    };
})();
