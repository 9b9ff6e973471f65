// Put into every document's isolated application world with --probe-worlds: whether a script
// there reaches the host over both channels (the host logs a PROBE line for each call), and
// whether the page's own world sees its globals.
(function () {
    "use strict";
    window.floorIsolatedWorld = true;
    function message(channel) {
        return JSON.stringify({ m: "probe", a: ["isolated world", channel, location.href], t: "isolated" });
    }
    try {
        window.prompt("\u0001vyn-floor-call", message("prompt"));
        var request = new XMLHttpRequest();
        request.open("GET", "vyn-floor://call/?" + encodeURIComponent(message("xhr")), false);
        request.send();
    } catch (e) {
        console.log("isolated world: a call threw " + e);
    }
})();
