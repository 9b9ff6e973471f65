// Message boxes answered by real keys: message-box.sh presses, for each box in this order, the key
// that its title names. The window stays hidden, so that each box is the only visible window.
(function () {
    var unsaved = { text: "Save the changes to notes.txt?", informativeText: "<b>not markup</b>",
                    icon: "warning", buttons: ["Save", "Don't Save", "Cancel"],
                    defaultButton: "Save", escapeButton: 2 };
    function ask(title, options) {
        var asked = JSON.parse(JSON.stringify(options));
        asked.title = title;
        return Vyn.ui.messageBox(asked);
    }

    T.eq("Return gives the default button", ask("box Return", unsaved),
         { button: "Save", checked: false, index: 0 });
    T.eq("Escape gives the escape button", ask("box Escape", unsaved),
         { button: "Cancel", checked: false, index: 2 });
    var chosen = JSON.parse(JSON.stringify(unsaved));
    chosen.defaultButton = 1;
    chosen.checkboxLabel = "Do not ask again";
    T.eq("the default button by index, the check box left as it was", ask("box Return", chosen),
         { button: "Don't Save", checked: false, index: 1 });
    T.eq("the check box ticked by its mnemonic, then Return", ask("box mnemonic",
         { text: "Remember?", buttons: ["Yes", "No"], checkboxLabel: "&Always" }).checked, true);

    Vyn.window.setTitle("Notes window");
    T.eq("confirm() has the window's title and answers Escape as Cancel", confirm("Discard?"), false);
    T.eq("confirm() answers Return as OK", confirm("Discard?"), true);
    T.done();
})();
