// Loads the same small document into 20 frames, one after another, and logs the time per document
// from adding its frame to its load event: each frame is a document of its own that gets Vyn (and,
// with polyfills set, the polyfill bundle) before its scripts run.
var DOCUMENTS = 20;

function loadOne(done) {
    var frame = document.createElement("iframe");
    var start = performance.now();
    frame.onload = function () {
        var ms = performance.now() - start;
        document.body.removeChild(frame);
        done(ms);
    };
    frame.src = location.href.replace(/[^\/]*$/, "frame.html");
    document.body.appendChild(frame);
}

function run(left, total) {
    if (left === 0) {
        Vyn.log("RESULT\tms\t" + (total / DOCUMENTS).toFixed(2));
        Vyn.exit(0);
        return;
    }
    loadOne(function (ms) { run(left - 1, total + ms); });
}

window.addEventListener("load", function () {
    loadOne(function () { run(DOCUMENTS, 0); });  // the first load warms the cache
});
