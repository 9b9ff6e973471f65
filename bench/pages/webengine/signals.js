// A signal that native code emits during a call reaches the page as script that the host sends
// (runJavaScript) before it answers. Logs, per channel: whether the script had run when the call
// returned, after 50 ms more of this task, and how long after the call it ran (RESULT lines).
var signalTime = null;
function onSignal() { signalTime = B.now(); }

B.start(function (args, finish) {
    var channels = FloorChannel.channels.slice();
    (function next() {
        var channel = channels.shift();
        if (!channel)
            return finish();
        signalTime = null;
        FloorChannel.call(channel, "signalLater", ["onSignal()"]);
        var returned = B.now();
        B.result(channel + ":ran-before-return", String(signalTime !== null));
        while (B.now() - returned < 50) { /* the same task goes on */ }
        B.result(channel + ":ran-within-the-task", String(signalTime !== null));
        (function wait() {
            if (signalTime === null)
                return setTimeout(wait, 0);
            B.result(channel + ":ms-after-return", (signalTime - returned).toFixed(2));
            next();
        })();
    })();
});
