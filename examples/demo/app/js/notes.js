// The notes editor: plain-text notes kept as files in "-/notes", the notes folder inside the
// application's data directory. The file name is the note's title. Notes are opened and saved
// through the promise forms (readFileAsync, writeFileAsync), so a large note never stops the
// window while it is read or written.
var Notes = (function () {
    const folder = "-/notes/";
    /** The file name of the note in the editor; "" for a note not yet saved. */
    let current = "";
    let dirty = false;

    const list = Ui.byId("note-list");
    const title = Ui.input("note-title");
    const body = Ui.textArea("note-body");

    /** @param {string} text */
    function fileNameFor(text) {
        const name = text.replace(/[\/\\:*?"<>|]+/g, " ").replace(/\s+/g, " ").trim();
        return (name || "Untitled") + ".txt";
    }

    /** @returns {string[]} the notes' file names, sorted without regard to case */
    function names() {
        return Vyn.io.listDirectory({ path: folder, files: true })
            .filter(function (name) { return /\.txt$/.test(name); })
            .sort(function (a, b) { return a.toLowerCase() < b.toLowerCase() ? -1 : 1; });
    }

    function refreshList() {
        list.textContent = "";
        const all = names();
        all.forEach(function (name) {
            const item = Ui.el("li");
            item.setAttribute("data-key", name);
            item.appendChild(Ui.icon("notes"));
            item.appendChild(document.createTextNode(name.replace(/\.txt$/, "")));
            item.addEventListener("click", function () { openGuarded(name); });
            if (name === current)
                item.classList.add("selected");
            list.appendChild(item);
        });
        if (all.length === 0)
            list.appendChild(Ui.el("li", "placeholder", "No notes yet"));
    }

    function updateState() {
        const state = Ui.byId("note-state");
        state.textContent = dirty ? "Unsaved changes" : current ? "Saved" : "New";
        state.className = "badge" + (dirty ? " dirty" : "");
        const words = body.value.split(/\s+/).filter(function (w) { return w.length > 0; }).length;
        Ui.byId("note-count").textContent = words + (words === 1 ? " word" : " words");
    }

    /** @param {string} text @param {string} content */
    function load(text, content) {
        title.value = text;
        body.value = content;
        dirty = false;
        updateState();
    }

    /** Opens a saved note by file name. @param {string} name @returns {Promise<void>} */
    function open(name) {
        return Vyn.io.readFileAsync(folder + name).then(function (result) {
            if (!result.success)
                return Ui.toast("Could not read " + name, true);
            current = name;
            load(name.replace(/\.txt$/, ""), String(result.data));
            refreshList();
            return undefined;
        });
    }

    /**
     * Runs `then` once the user has saved or discarded unsaved changes, asked in a native message
     * box: Return saves, Escape cancels.
     * @param {() => void} then
     */
    function whenSettled(then) {
        if (!dirty)
            return then();
        const answer = Ui.messageBox({
            title: "Unsaved changes", icon: "warning",
            text: "Save the changes to the note \u201c" + (title.value || "Untitled") + "\u201d?",
            informativeText: "Your changes are lost if you don't save them.",
            buttons: ["Save", "Don't Save", "Cancel"], defaultButton: "Save", escapeButton: "Cancel"
        });
        if (answer.button === "Save") {
            save().then(function (saved) { if (saved) then(); });
        } else if (answer.button === "Don't Save") {
            dirty = false;
            then();
        } else {
            body.focus();
        }
        return undefined;
    }

    /** @param {string} name */
    function openGuarded(name) {
        if (name !== current)
            whenSettled(function () { open(name); });
    }

    function create() {
        whenSettled(function () {
            current = "";
            load("", "");
            refreshList();
            title.focus();
        });
    }

    /**
     * Saves the editor's note; a changed title renames its file. Changes made while it is written
     * stay unsaved. @returns {Promise<boolean>} whether it was saved
     */
    function save() {
        const name = fileNameFor(title.value);
        const text = body.value;
        const earlier = current;
        return Vyn.io.writeFileAsync(folder + name, text).then(function (result) {
            if (!result.success) {
                Ui.toast("Could not save " + name, true);
                return false;
            }
            if (earlier && earlier !== name)
                Vyn.io.deletePathAsync(folder + earlier);
            current = name;
            title.value = name.replace(/\.txt$/, "");
            dirty = body.value !== text;
            updateState();
            refreshList();
            Ui.toast("Saved " + result.filePath);
            // The page's own notification API reaches the desktop's notifications.
            new Notification("Note saved", { body: name, icon: "icon.svg" });
            return true;
        });
    }

    function remove() {
        if (!current)
            return create();
        const answer = Ui.messageBox({
            title: "Delete note", icon: "question",
            text: "Delete \u201c" + current.replace(/\.txt$/, "") + "\u201d?",
            informativeText: "This cannot be undone.",
            buttons: ["Delete", "Cancel"], defaultButton: "Cancel", escapeButton: "Cancel"
        });
        if (answer.button === "Delete") {
            Vyn.io.deletePath(folder + current);
            current = "";
            dirty = false;
            create();
        }
        return undefined;
    }

    /** Writes the note, title and text, as a PDF document that the user places. */
    function exportPdf() {
        Ui.byId("note-print-title").textContent = title.value || "Untitled";
        Ui.byId("note-print-body").textContent = body.value;
        const result = Vyn.window ? Vyn.window.printToPdf({
            filePath: "", caption: "Export the note as PDF", pageSize: "A4",
            defaultFileName: fileNameFor(title.value).replace(/\.txt$/, ".pdf")
        }) : null;
        if (result && result.success)
            Ui.toast("Exported to " + result.filePath);
        else if (result && result.error !== "cancelled")
            Ui.toast(result.message || "Could not export the note", true);
    }

    /** The menu of a note in the list, opened by a right click. */
    const itemMenu = Vyn.ui.createMenu();
    itemMenu.addAction("Open").objectName = "open";
    itemMenu.addAction("Export as PDF\u2026").objectName = "pdf";
    itemMenu.addSeparator();
    itemMenu.addAction("Delete").objectName = "delete";
    list.addEventListener("contextmenu", function (event) {
        const target = /** @type {HTMLElement} */ (event.target);
        const item = target && target.closest ? target.closest("li[data-key]") : null;
        if (!item)
            return;
        event.preventDefault();
        const name = item.getAttribute("data-key") || "";
        const chosen = Vyn.ui.popupMenu(itemMenu, event.clientX, event.clientY);
        if (!chosen)
            return;
        openGuarded(name);
        if (current !== name)
            return;
        if (chosen.objectName === "pdf")
            exportPdf();
        else if (chosen.objectName === "delete")
            remove();
    });

    /** Puts a file that the user picks into a new note. */
    function importFile() {
        whenSettled(function () {
            Vyn.io.readFileAsync({
                filePath: "", caption: "Open a text file",
                filter: "Text files (*.txt *.md);;All files (*)"
            }).then(function (result) {
                if (!result.success)
                    return;
                const path = result.filePath || "";
                current = "";
                load(path.replace(/^.*\//, "").replace(/\.[^.]*$/, ""), String(result.data));
                dirty = true;
                updateState();
                refreshList();
            });
        });
    }

    /** Writes the note to a file that the user picks. */
    function exportFile() {
        Vyn.io.writeFileAsync({
            filePath: "", data: body.value, caption: "Save the note as",
            defaultFileName: fileNameFor(title.value), filter: "Text files (*.txt);;All files (*)"
        }).then(function (result) {
            if (result.success)
                Ui.toast("Exported to " + result.filePath);
        });
    }

    function markDirty() {
        dirty = true;
        updateState();
    }

    title.addEventListener("input", markDirty);
    body.addEventListener("input", markDirty);
    title.addEventListener("keydown", function (event) {
        if (event.keyCode === 13)
            body.focus();
    });
    Ui.keyboardList(list, function (item) { Ui.markSelected(list, item); },
                    function (item) { openGuarded(item.getAttribute("data-key") || ""); });
    Ui.byId("note-new").addEventListener("click", create);
    Ui.byId("note-save").addEventListener("click", save);
    Ui.byId("note-import").addEventListener("click", importFile);
    Ui.byId("note-export").addEventListener("click", exportFile);
    Ui.byId("note-delete").addEventListener("click", remove);

    function start() {
        const all = names();
        if (all.length > 0) {
            open(all[0]);
        } else {
            load("Welcome", "This note lives in the application's data folder.\n\n" +
                 "Press Ctrl+S to save it, Ctrl+N for a new note.");
            refreshList();
        }
    }

    return {
        start: start, open: open, create: create, save: save, remove: remove,
        importFile: importFile, exportFile: exportFile, exportPdf: exportPdf, whenSettled: whenSettled,
        refreshList: refreshList, names: names,
        isDirty: function () { return dirty; },
        current: function () { return current; }
    };
})();
