// Reports the load event: to native code through Vyn.log and quits in the runtime; in a browser
// through the console, whose lines the browser writes to its output.
window.addEventListener("load", function () {
    if (window.Vyn) {
        Vyn.log("BENCH-LOADED");
        Vyn.exit(0);
    } else {
        console.log("BENCH-LOADED");
    }
});
