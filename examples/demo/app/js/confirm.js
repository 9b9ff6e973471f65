// The delete confirmation, a dialog window of its own. It reads what to ask about from its URL and
// hands the answer to the main window's page, which deletes and closes this window.
(function () {
    /** @param {string} key */
    function query(key) {
        const match = new RegExp("[?&]" + key + "=([^&]*)").exec(location.search);
        return match ? decodeURIComponent(match[1]) : "";
    }

    const path = query("path");
    const isDir = query("dir") === "1";
    Ui.byId("confirm-title").textContent = isDir ? "Delete this folder?" : "Delete this file?";
    Ui.byId("confirm-text").textContent = path + (isDir ? "\nThe folder and everything in it will be removed." : "");

    /** @param {string} call */
    function answer(call) {
        const main = Vyn.ui.appWindow;
        if (main)
            main.eval(call);
    }

    const confirmButton = Ui.byId("confirm-delete");
    confirmButton.addEventListener("click", function () { answer("Files.confirmDelete()"); });
    Ui.byId("confirm-cancel").addEventListener("click", function () { answer("Files.closeDialog()"); });
    document.addEventListener("keydown", function (event) {
        if (event.keyCode === 27)
            answer("Files.closeDialog()");
    });
    confirmButton.focus();
})();
