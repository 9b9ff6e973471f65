// How long a reload takes when the page made N connections to native signals, all of which the
// reload cuts: "one" connects N functions to one signal of one object (the window's closing),
// "spread" makes N menu actions and connects one function to each. Arguments: N and the kind. The
// first load connects and reloads; the second reports the time from the reload's request to its
// own script (the wall clock: the two documents share no other) and ends the run.
B.start(function (args, finish) {
    var n = Number(args[0]), kind = args[1];
    if (window.name) {
        var asked = Number(window.name);
        B.result("ms", String(Date.now() - asked));
        finish();
        return;
    }
    var handler = function () {};
    if (kind === "spread") {
        var menu = Vyn.window.menuBar.addMenu("Many");
        for (var i = 0; i < n; ++i)
            menu.addAction("action").triggered.connect(handler);
    } else {
        for (var j = 0; j < n; ++j)
            Vyn.window.closing.connect(handler);
    }
    window.name = String(Date.now());
    location.reload();
});
