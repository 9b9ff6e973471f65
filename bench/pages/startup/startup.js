// Reports the load event: to native code through Vyn.log and quits in the runtime (or through the
// same two slots of `FloorHost` in the floor program, bench/floor); in a browser through the console,
// whose lines the browser writes to its output.
window.addEventListener("load", function () {
    var host = window.Vyn || window.FloorHost;
    if (host) {
        host.log("BENCH-LOADED");
        host.exit(0);
    } else {
        console.log("BENCH-LOADED");
    }
});
