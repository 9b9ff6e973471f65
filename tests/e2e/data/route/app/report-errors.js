// A script that the engine refuses, or that throws, ends the page with a failure.
window.onerror = function (message, source, line) {
    Vyn.log("FAIL - " + message + " (" + source + ":" + line + ")");
    Vyn.exit(101);
};
