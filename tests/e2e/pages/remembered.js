// Remembered windows over several runs (remembered-windows.sh): "leave" places the main window
// (stateName from the settings) and a window "tool" and exits; "back" checks that both come back
// so; "moved" that a place no screen shows any more was moved onto the screen.
(function () {
    var step = Vyn.app.arguments[0];
    var main = Vyn.window;
    function geometry(win) {
        var g = win.geometry;
        return [g.x, g.y, g.width, g.height];
    }
    if (step === "leave") {
        main.setGeometry(110, 120, 500, 400).show();
        Vyn.ui.createWindow({ stateName: "tool" }).setGeometry(300, 200, 320, 240).show();
        Vyn.ui.createWindow({ stateName: "big" }).setGeometry(10, 10, 200, 100).show().maximize();
        T.later(200, function () { Vyn.exit(0); });
        return;
    }
    if (step === "back") {
        T.eq("the main window is back where it was", geometry(main), [110, 120, 500, 400]);
        var tool = Vyn.ui.createWindow({ stateName: "tool", x: 1, y: 1, width: 50, height: 50 });
        T.eq("the place wins over the options", geometry(tool), [300, 200, 320, 240]);
        var big = Vyn.ui.createWindow({ stateName: "big" });
        T.eq("a maximised window comes back maximised", big.state, "maximized");
        T.eq("a window of a new name is as its options make it",
             geometry(Vyn.ui.createWindow({ stateName: "new", x: 5, y: 6, width: 70, height: 80 })),
             [5, 6, 70, 80]);
    } else if (step === "moved") {
        var g = Vyn.ui.createWindow({ stateName: "tool" }).geometry;
        var screen = main.desktopSize;
        T.eq("the size is kept", [g.width, g.height], [320, 240]);
        T.check("the window is on the screen again",
                g.x >= 0 && g.y >= 0 && g.x + g.width <= screen.width &&
                g.y + g.height <= screen.height, JSON.stringify(g));
    }
    T.done();
})();
