// Calls while the page is dismissed: in beforeunload, pagehide and unload each channel calls the
// host's probe (a PROBE line in the host's log when it arrives) and writes what the call did to the
// console (CONSOLE lines). The first load navigates to the second; the second reports and quits.
if (location.hash === "#second") {
    B.main(function () { B.result("arrived", "second document"); });
} else {
    ["beforeunload", "pagehide", "unload"].forEach(function (event) {
        window.addEventListener(event, function () {
            FloorChannel.channels.forEach(function (channel) {
                var outcome;
                try {
                    outcome = "returned " + JSON.stringify(FloorChannel.call(channel, "probe", [event, channel]));
                } catch (e) {
                    outcome = "threw " + e;
                }
                console.log("dismissal: " + event + " over " + channel + " " + outcome);
            });
        });
    });
    window.addEventListener("load", function () {
        setTimeout(function () {
            location.href = location.href.replace(/#.*$/, "") + "#second";
            location.reload();
        }, 0);
    });
}
