// Drives the demo application in the main window through Vyn.ui.appWindow.eval, the way a user
// would through its menus, lists and dialogs, and checks what it did on disk and on screen.
var demo = Vyn.ui.appWindow;
var work = Vyn.io.tempPath + "vyn-demo-e2e-" + Date.now() + "/";

function inDemo(script) {
    return demo.eval(script);
}

// Polls `condition` every 100 ms, at most `tries` times, then runs `next`.
function whenReady(name, condition, next, tries) {
    tries = tries === undefined ? 100 : tries;
    var ok = false;
    try { ok = condition(); } catch (e) { ok = false; }
    if (ok) {
        T.check(name, true);
        return next();
    }
    if (tries === 0) {
        T.check(name, false, "timed out");
        return T.done();
    }
    T.later(100, function () { whenReady(name, condition, next, tries - 1); });
}

function notes(next) {
    inDemo("document.getElementById('note-title').value = 'E2E note';" +
           "document.getElementById('note-body').value = 'first line\\nsecond line';" +
           "document.getElementById('note-body').dispatchEvent(new Event('input'));");
    T.eq("the editor shows unsaved changes", inDemo("Notes.isDirty()"), true);
    inDemo("App.action('file.save').trigger()");
    whenReady("File > Save saves the note", function () {
        return inDemo("Notes.isDirty()") === false;
    }, function () {
        var saved = Vyn.io.readFile("-/notes/E2E note.txt");
        T.eq("under -/notes", saved.data, "first line\nsecond line");
        T.eq("the saved note is listed", inDemo("Notes.names()"), ["E2E note.txt"]);
        unsavedOnClose();
        next();
    });
}

function unsavedOnClose() {
    inDemo("document.getElementById('note-body').value += '\\nthird';" +
           "document.getElementById('note-body').dispatchEvent(new Event('input'));");
    // The question is a native message box (message-box.sh answers real ones); here the demo's
    // own box function answers Cancel and keeps what it was asked.
    inDemo("window.asked = null; Ui.messageBox = function (options) { window.asked = options;" +
           " return { button: 'Cancel', index: 2, checked: false }; }");
    demo.close();
    T.check("closing with unsaved changes keeps the window", Vyn.ui.appWindow !== null);
    T.eq("and asks about the changes", inDemo("[asked.title, asked.buttons.join('/'), asked.defaultButton, asked.escapeButton]"),
         ["Unsaved changes", "Save/Don't Save/Cancel", "Save", "Cancel"]);
    T.eq("Cancel leaves the note unsaved", Vyn.io.readFile("-/notes/E2E note.txt").data, "first line\nsecond line");
    T.eq("and the editor as it was", inDemo("Notes.isDirty()"), true);
}

function files(next) {
    Vyn.io.writeFile(work + "a.txt", "alpha\n");
    Vyn.io.writeFile(work + "b.txt", "hello\n");
    Vyn.io.writeFile(work + "sub/inner.txt", "inner");
    inDemo("App.action('view.files').trigger()");
    T.eq("View > Files shows the folder browser", inDemo("App.page()"), "files");
    inDemo("Files.show(" + JSON.stringify(work) + ")");
    T.eq("folders are listed first", inDemo("Files.names()"), ["sub", "a.txt", "b.txt"]);
    inDemo("Files.select('a.txt'); Files.activate()");
    T.eq("opening a file previews it", inDemo("document.getElementById('files-preview').textContent"), "alpha\n");
    inDemo("Files.select('sub'); Files.askDelete()");
    whenReady("the delete dialog loads", function () {
        return inDemo("Files.dialogWindow().eval('document.readyState')") === "complete" &&
               inDemo("Files.dialogWindow().eval('!!document.getElementById(\"confirm-delete\")')") === true;
    }, function () {
        T.eq("the dialog is a dialog window", inDemo("Files.dialogWindow().type"), "dialog");
        T.check("it names the folder", String(inDemo("Files.dialogWindow().eval('document.getElementById(\"confirm-text\").textContent')"))
                .indexOf(work + "sub") === 0);
        T.check("nothing is deleted before the answer", Vyn.io.pathExists(work + "sub/inner.txt"));
        inDemo("Files.dialogWindow().eval('document.getElementById(\"confirm-delete\").click()')");
        T.check("Delete in the dialog removes the folder", !Vyn.io.pathExists(work + "sub"));
        T.eq("the list follows", inDemo("Files.names()"), ["a.txt", "b.txt"]);
        T.eq("and the dialog is gone", inDemo("Files.dialogWindow() === null"), true);
        next();
    });
}

function systemAndDigests() {
    inDemo("App.action('view.system').trigger()");
    T.eq("the command's output is shown", inDemo("SystemPage.run('echo vyn-e2e'); document.getElementById('exec-output').textContent"),
         "vyn-e2e\n");
    T.eq("every interface has a row", inDemo("document.querySelectorAll('.iface').length"), Vyn.net.interfaces.length);
    T.check("the platform is shown", String(inDemo("document.getElementById('system-facts').textContent")).indexOf(Vyn.sys.os) >= 0);

    inDemo("Digests.showFile(" + JSON.stringify(work + "b.txt") + ")");
    T.eq("a file's digests page", inDemo("App.page()"), "digests");
    var shown = String(inDemo("document.getElementById('digest-file').textContent"));
    T.check("shows the MD5 of the file", shown.indexOf("b1946ac92492d2347c6235b4d2611184") >= 0, shown);
    T.check("and its SHA-1", shown.indexOf("f572d396fae9206628714fb2ce00f72e94f2258f") >= 0, shown);
}

function screenshotAndCompanion(next) {
    var shot = work + "shot.png";
    T.eq("the screenshot command writes the file it names", inDemo("App.screenshot(" + JSON.stringify(shot) + ")"), shot);
    var bytes = Vyn.io.readFile({ filePath: shot, mode: "binary" }).data || [];
    T.eq("as a PNG image", [bytes[0], bytes[1], bytes[2], bytes[3]], [0x89, 0x50, 0x4e, 0x47]);

    inDemo("App.action('window.companion').trigger()");
    T.eq("Window > Companion opens a second window", inDemo("App.companion().title"), "Vyn Demo \u2014 Companion");
    whenReady("the companion lists the notes", function () {
        return inDemo("App.companion().eval('document.querySelectorAll(\"#companion-notes li\").length')") === 1;
    }, function () {
        inDemo("App.companion().eval('document.getElementById(\"companion-close\").click()')");
        whenReady("the companion's Close button closes its window", function () {
            return inDemo("(function () { try { App.companion().title; return false; } catch (e) { return true; } })()") === true;
        }, next);
    });
}

whenReady("the demo starts", function () {
    return inDemo("typeof App === 'object' && App.page()") === "notes";
}, function () {
    T.eq("the demo's window is shown with its title", demo.title, "Vyn Demo");
    notes(function () {
        files(function () {
            systemAndDigests();
            screenshotAndCompanion(function () {
                Vyn.io.deletePath(work);
                T.done();
            });
        });
    });
});
