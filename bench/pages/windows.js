// Opens N windows of a small page, shown, and reports how long they took until every page had
// loaded ("ms") and how much memory they added ("kib"), taken once the windows have painted: the
// process's resident memory, or with "tree" the Pss summed over the process and all its
// descendants, for an engine whose pages live in processes of their own. Resident memory, not the
// proportional set size, for one process: that changes whenever other processes map or unmap the
// same libraries. In vyn each window is Vyn.ui.createWindow's; in the floor programs (bench/floor,
// bench/floor-webengine) a bare web view. With "close" it then closes them all, as closing ends
// with a window (destroyed with all it owns: in vyn Vyn.destroy, which unlike close() leaves the
// application running when its last visible window goes), and reports how long that took until
// the event loop ran again ("ms-close") and how much of the memory stays 1 s later ("kib-left"). Arguments: N, the URL of
// the page (opened.html), then any of "tree" and "close".
var WIDTH = 400, HEIGHT = 300, SETTLE_MS = 300, CLOSED_SETTLE_MS = 1000;

function readText(path) {
    return B.floor ? FloorHost.readText(path) : Vyn.io.readFile(path).data;
}

// A figure of the process's memory rollup in KiB (Rss, Pss), 0 once the process has gone.
function rollupKib(pid, field) {
    try {
        var found = new RegExp("^" + field + ":\\s+(\\d+)", "m").exec(readText("/proc/" + pid + "/smaps_rollup"));
        return found ? Number(found[1]) : 0;
    } catch (e) {
        return 0;
    }
}

// The process's own id and those of all its descendants, from the parents that /proc names.
function processTree() {
    var self = Number(/^\d+/.exec(readText("/proc/self/stat"))[0]), parents = {};
    var names = B.floor ? Floor.listDirectory("/proc") : Vyn.io.listDirectory("/proc");
    names.forEach(function (name) {
        if (!/^\d+$/.test(name))
            return;
        try {
            var stat = readText("/proc/" + name + "/stat");
            // The fields after the command's name, which may itself hold spaces and parentheses.
            parents[name] = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
        } catch (e) {
            // The process has gone.
        }
    });
    var tree = [self], grew = true;
    while (grew) {
        grew = false;
        for (var pid in parents) {
            if (tree.indexOf(Number(pid)) < 0 && tree.indexOf(parents[pid]) >= 0) {
                tree.push(Number(pid));
                grew = true;
            }
        }
    }
    return tree;
}

function memoryKib(tree) {
    if (!tree)
        return rollupKib("self", "Rss");
    return processTree().reduce(function (sum, pid) { return sum + rollupKib(pid, "Pss"); }, 0);
}

function open(url) {
    if (B.floor)
        return FloorHost.createView(url, WIDTH, HEIGHT);
    return Vyn.ui.createWindow({ url: url, width: WIDTH, height: HEIGHT }).show();
}

function closeAll(windows) {
    if (B.floor)
        FloorHost.closeViews();
    else
        windows.forEach(function (w) { Vyn.destroy(w); });
}

B.start(function (args, finish) {
    var count = Number(args[0]), url = args[1], loaded = 0, windows = [], t0;
    var tree = args.indexOf("tree") >= 2, close = args.indexOf("close") >= 2;
    var before = memoryKib(tree);
    var closed = function () {
        var t1 = B.now();
        closeAll(windows);
        // Until the event loop has run again: what a host defers to it has then been done.
        setTimeout(function () {
            B.result("ms-close", (B.now() - t1).toFixed(1));
            setTimeout(function () {
                B.result("kib-left", memoryKib(tree) - before);
                finish();
            }, CLOSED_SETTLE_MS);
        }, 0);
    };
    // Each opened page calls this from its load handler in vyn; the floor's views signal it.
    window.windowLoaded = function () {
        if (++loaded !== count)
            return;
        B.result("ms", (B.now() - t0).toFixed(1));
        setTimeout(function () {
            B.result("kib", memoryKib(tree) - before);
            if (close)
                closed();
            else
                finish();
        }, SETTLE_MS);
    };
    if (B.floor)
        FloorHost.viewLoaded.connect(window.windowLoaded);
    t0 = B.now();
    for (var i = 0; i < count; ++i)
        windows.push(open(url));
});
