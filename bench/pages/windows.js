// Opens N windows of a small page, shown, and reports how long they took until every page had
// loaded ("ms") and how much the process's resident memory grew ("kib"), taken once the windows
// have painted. Resident memory, not the proportional set size: that changes whenever other
// processes map or unmap the same libraries. In vyn each window is Vyn.ui.createWindow's; in the
// floor program (bench/floor) a bare web view. Arguments: N, the URL of the page (opened.html).
var WIDTH = 400, HEIGHT = 300, SETTLE_MS = 300;

// The process's resident memory in KiB.
function rssKib() {
    var text = B.floor ? FloorHost.readText("/proc/self/smaps_rollup")
                       : Vyn.io.readFile("/proc/self/smaps_rollup").data;
    return Number(/^Rss:\s+(\d+)/m.exec(text)[1]);
}

function open(url) {
    if (B.floor)
        FloorHost.createView(url, WIDTH, HEIGHT);
    else
        Vyn.ui.createWindow({ url: url, width: WIDTH, height: HEIGHT }).show();
}

B.start(function (args, finish) {
    var count = Number(args[0]), url = args[1], loaded = 0, before = rssKib(), t0;
    // Each opened page calls this from its load handler in vyn; the floor's views signal it.
    window.windowLoaded = function () {
        if (++loaded !== count)
            return;
        B.result("ms", (B.now() - t0).toFixed(1));
        setTimeout(function () {
            B.result("kib", rssKib() - before);
            finish();
        }, SETTLE_MS);
    };
    if (B.floor)
        FloorHost.viewLoaded.connect(window.windowLoaded);
    t0 = B.now();
    for (var i = 0; i < count; ++i)
        open(url);
});
