// From inside a call, the host evaluates script in a second view and in the calling page itself,
// over each channel, and answers with the result or, after 3 s, with an error. Logs RESULT lines
// "other:CHANNEL" and "self:CHANNEL": the value, or "error: ..." with the time the call took.
B.start(function (args, finish) {
    var other = FloorChannel.call("prompt", "createView", [location.href.replace(/[^/]*$/, "other.html")]);
    function measure() {
        FloorChannel.channels.forEach(function (channel) {
            [["other", other, "answer"], ["self", 0, "document.title"]].forEach(function (target) {
                var t0 = B.now(), value;
                try {
                    value = JSON.stringify(FloorChannel.call(channel, "evalIn", [target[1], target[2], 3000]));
                } catch (e) {
                    value = "error: " + e.message;
                }
                B.result(target[0] + ":" + channel, value + " after " + (B.now() - t0).toFixed(1) + " ms");
            });
        });
        finish();
    }
    (function wait() {
        if (FloorChannel.call("prompt", "viewLoaded", [other]))
            measure();
        else
            setTimeout(wait, 20);
    })();
});
