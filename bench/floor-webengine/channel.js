// The floor's script in every document (main world, every frame, at document creation): one
// synchronous call to the native host over either channel, and the harness that the benchmark
// pages use (`FloorHost`, as in the QtWebKit floor). Each call carries this document's token, made
// here before any script of the page runs, so that the host tells documents apart.
//   FloorChannel.call(channel, method, args): channel "prompt" or "xhr"; throws the host's error.
// `Floor` gives the call shapes of the QtWebKit floor's object of that name (bench/floor), each a
// call over prompt(), the runtime's channel for all of them, so that pages/shapes.js measures this
// floor as it does that one.
(function () {
    "use strict";
    var nativePrompt = window.prompt.bind(window);
    var Request = window.XMLHttpRequest;
    var stringify = JSON.stringify, parse = JSON.parse;
    var promptMark = "\u0001vyn-floor-call";

    var token = (function () {
        var words = new Uint32Array(4);
        crypto.getRandomValues(words);
        return Array.prototype.map.call(words, function (w) { return w.toString(16); }).join("-");
    })();

    // Bytes cross as Base64 in a record {"$bytes": text}, at the top level of arguments and result.
    function toBase64(bytes) {
        var parts = [];
        for (var i = 0; i < bytes.length; i += 0x8000)
            parts.push(String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000)));
        return btoa(parts.join(""));
    }
    function fromBase64(text) {
        var binary = atob(text), bytes = new Uint8Array(binary.length);
        for (var i = 0; i < binary.length; ++i)
            bytes[i] = binary.charCodeAt(i);
        return bytes;
    }
    // Byte arrays of every kind (Uint8Array, Uint8ClampedArray) cross as bytes.
    function isBytes(value) {
        return ArrayBuffer.isView(value) && value.BYTES_PER_ELEMENT === 1 && !(value instanceof Int8Array);
    }
    function encode(method, args) {
        var list = [];
        for (var i = 0; i < args.length; ++i)
            list.push(isBytes(args[i]) ? { $bytes: toBase64(args[i]) } : args[i]);
        return stringify({ m: method, a: list, t: token });
    }
    function decode(text) {
        if (text === null || text === undefined)
            throw new Error("the call did not reach the host");
        var reply = parse(text);
        if (reply.e !== undefined)
            throw new Error(reply.e);
        var value = reply.v;
        return value && typeof value.$bytes === "string" ? fromBase64(value.$bytes) : value;
    }

    var channels = {
        prompt: function (message) { return nativePrompt(promptMark, message); },
        xhr: function (message) {
            var request = new Request();
            request.open("GET", "vyn-floor://call/?" + encodeURIComponent(message), false);
            request.send();
            return request.status === 200 ? request.responseText : null;
        }
    };

    function call(channel, method, args) {
        return decode(channels[channel](encode(method, args || [])));
    }

    // Signals from the host: it evaluates FloorChannel.signal(name, args) in the page.
    var listeners = {};
    function signal(name, args) {
        (listeners[name] || []).slice().forEach(function (listener) { listener.apply(null, args); });
    }
    function connectable(name) {
        return { connect: function (listener) { (listeners[name] = listeners[name] || []).push(listener); } };
    }

    window.FloorChannel = { call: call, channels: Object.keys(channels), signal: signal };
    window.FloorHost = {
        log: function (message) { call("prompt", "log", [String(message)]); },
        exit: function (code) { call("prompt", "exit", [code || 0]); },
        get arguments() { return call("prompt", "arguments"); },
        readText: function (path) { return call("prompt", "readText", [path]); },
        // A shown view of WIDTH x HEIGHT, whose load the host signals as viewLoaded(ok).
        createView: function (url, width, height) { return call("prompt", "createView", [url, width, height]); },
        viewLoaded: connectable("viewLoaded"),
        // Closes every view but this page's own.
        closeViews: function () { call("prompt", "closeViews"); }
    };

    var shapes = {};
    function shape(method) {
        return function () { return call("prompt", method, Array.prototype.slice.call(arguments)); };
    }
    ["noArgument", "echo", "takeRecord", "record", "bytes", "byteCount", "records", "takeRecords",
     "md5Hash", "readFile", "pathExists", "listDirectory"].forEach(function (method) {
        shapes[method] = shape(method);
    });
    shapes["version()"] = shape("version");
    Object.defineProperty(shapes, "version", { get: shape("version") });
    // No engine can evaluate script in a page that waits in a call to native code, so script in the
    // page's own frame is evaluated by the page itself, as the runtime does it: no call at all, and
    // the value as it is (the runtime's copy of it is what the runtime adds).
    shapes.eval = function (script) { return (0, eval)(script); };
    window.Floor = shapes;
})();
