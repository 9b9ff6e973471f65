// The cost of one synchronous call from page script to the native object of the WebEngine floor
// (bench/floor-webengine) for each call shape, over each of its two channels: the page's prompt()
// hook and a synchronous request to the floor's scheme. Each call includes the channel script's
// work (JSON both ways, bytes as Base64). Logs RESULT lines "us:CHANNEL:SHAPE" (microseconds per
// call) and "check:CHANNEL:SHAPE" (a value both channels must give alike). Argument 0, if given:
// the one channel; argument 1: the one shape.
var TEXT = "notes/today.txt";
var PROXY_RECORD = { use_system: true, a: "alpha", b: 2, c: "gamma", d: 4.5, e: "epsilon",
                     f: 6, g: "eta", h: 8, i: "iota" };

function pattern(size) {
    var bytes = new Uint8Array(size);
    for (var i = 0; i < size; ++i)
        bytes[i] = (i * 7) & 0xff;
    return bytes;
}

function recordList(count) {
    var list = [];
    for (var i = 0; i < count; ++i)
        list.push(Object.assign({}, PROXY_RECORD, { b: i }));
    return list;
}

// Each shape makes n calls over the channel and returns the last result for the check.
function shapes(bytes, records) {
    var call = FloorChannel.call, i, r;
    return {
        "no-argument": function (c, n) { for (i = 0; i < n; ++i) r = call(c, "noArgument"); return r; },
        "string": function (c, n) { for (i = 0; i < n; ++i) r = call(c, "echo", [TEXT]); return r; },
        "record-in": function (c, n) { for (i = 0; i < n; ++i) r = call(c, "takeRecord", [PROXY_RECORD]); return r; },
        "record-out": function (c, n) { for (i = 0; i < n; ++i) r = call(c, "record"); return JSON.stringify(r); },
        "bytes-in": function (c, n) { for (i = 0; i < n; ++i) r = call(c, "byteCount", [bytes]); return r; },
        "bytes-out": function (c, n) {
            for (i = 0; i < n; ++i) r = call(c, "bytes");
            return r.length + " " + r[12345];
        },
        "records-in": function (c, n) { for (i = 0; i < n; ++i) r = call(c, "takeRecords", [records]); return r; },
        "records-out": function (c, n) {
            for (i = 0; i < n; ++i) r = call(c, "records");
            return r.length + " " + r[999].b;
        }
    };
}

B.main(function (args) {
    var all = shapes(pattern(1 << 20), recordList(1000));
    FloorChannel.channels.forEach(function (channel) {
        if (args[0] && args[0] !== channel)
            return;
        for (var name in all) {
            if (args[1] && args[1] !== name)
                continue;
            var shape = all[name], key = channel + ":" + name;
            B.result("check:" + key, String(shape(channel, 1)));
            B.result("us:" + key, (1e6 / B.rate(function (n) { shape(channel, n); })).toFixed(3));
        }
    });
});
