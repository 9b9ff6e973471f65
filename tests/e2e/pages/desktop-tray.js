// Run by desktop-tray.sh on a virtual X display with a tray. This page checks the icon and its
// menu; then a hidden keeper window checks that closing the last visible window does not end an
// application that holds a tray icon, and that removing the icon then does. Failures are "FAIL"
// lines; the run must end with 0. The tray host starts with the page, so the page waits for it.
function withTray(tries) {
    var tray = Vyn.ui.createTrayIcon({ icon: "", tooltip: "Notes" });
    if (!tray && tries > 0)
        return setTimeout(function () { withTray(tries - 1); }, 100);
    checkTray(tray);
}

function checkTray(tray) {
    T.check("the display has a tray", tray !== null);
    if (!tray)
        return T.done();
    T.eq("the tooltip is the one given", tray.tooltip, "Notes");
    T.check("setters return the icon",
            tray.setTooltip("Notes: 2") === tray && tray.setIcon("") === tray);
    T.eq("the tooltip changed", tray.tooltip, "Notes: 2");
    // Icons are read like URLs against the page; one that cannot be shown is no icon at all.
    var iconed = Vyn.ui.createTrayIcon({ icon: "tray-icon.svg", tooltip: "with an icon" });
    T.check("an icon beside the page makes a tray icon", iconed !== null);
    if (iconed)
        iconed.destroy();
    T.eq("an icon that cannot be read makes none",
         Vyn.ui.createTrayIcon({ icon: "no-such-icon.svg", tooltip: "none" }), null);
    var chosen = [];
    tray.triggered.connect(function (action) { chosen.push(action.objectName); });
    var show = tray.menu.addAction("Show");
    show.objectName = "show";
    tray.menu.addSeparator();
    var quit = tray.menu.addMenu("More").addAction("Quit");
    quit.objectName = "quit";
    show.trigger();
    quit.trigger();
    T.eq("actions of the menu and of its submenus are reported", chosen, ["show", "quit"]);
    // The menu may go before the icon that shows it.
    Vyn.destroy(tray.menu);
    tray.destroy();
    Vyn.log("tray checks done");
    Vyn.ui.appWindow.show();
    Vyn.ui.createWindow({ url: location.href.replace(/[^\/]*$/, "") + "desktop-tray-keeper.html" });
}

withTray(50);
