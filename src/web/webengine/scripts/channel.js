// Put into every document at its creation, before its own scripts, in every frame
// (VynWebEngineEngine). It introduces the document to the runtime, which answers a trusted document
// with `Vyn`'s handle and the scripts it runs next, and any other with why it gets nothing; a
// document that is not trusted keeps nothing of this script.
//
// `Vyn` and every native object script meets are handles: objects made here from the description
// of their class (methods by name and by signature, properties, signals with connect/disconnect)
// whose members are synchronous calls to the runtime, which checks each request's origin. A call
// goes over the page's prompt() hook, or, for a method that waits for another page, over a
// synchronous request to the runtime's scheme. Bytes cross as Base64 (and come back as a
// Uint8ClampedArray, as the engine's bridge gives a byte array), dates as milliseconds; a
// handle whose native object has gone throws a TypeError. Signals are queued by the runtime and
// delivered here, in order, once the call that emitted them has returned, or when the runtime
// wakes the document (window.__vynWake).
(function vynChannel(scheme) {
    "use strict";
    // A frame's first document may get this script twice: from the engine and from its parent.
    if (Object.prototype.hasOwnProperty.call(window, "__vynRan"))
        return;
    Object.defineProperty(window, "__vynRan", { value: true });
    var nativePrompt = window.prompt.bind(window);
    var Request = window.XMLHttpRequest;
    var stringify = JSON.stringify, parse = JSON.parse;
    var defineProperty = Object.defineProperty;
    var promptMark = "\u0001vyn-call";
    var token = (function () {
        var words = new Uint32Array(4);
        crypto.getRandomValues(words);
        return Array.prototype.map.call(words, function (w) { return w.toString(16); }).join("-");
    })();

    function isBytes(value) {
        return value instanceof ArrayBuffer || ArrayBuffer.isView(value);
    }
    function toBase64(value) {
        var bytes = value instanceof ArrayBuffer ? new Uint8Array(value)
            : new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
        var parts = [];
        for (var i = 0; i < bytes.length; i += 0x8000)
            parts.push(String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000)));
        return btoa(parts.join(""));
    }
    function fromBase64(text) {
        var binary = atob(text), bytes = new Uint8ClampedArray(binary.length);
        for (var i = 0; i < binary.length; ++i)
            bytes[i] = binary.charCodeAt(i);
        return bytes;
    }

    var classes = {};      // name -> prototype of its handles
    var handles = new Map(); // id -> handle object
    var ids = new WeakMap(); // handle object -> id
    var depth = 0;           // calls under way from this document
    var pending = [];        // signals received, not yet delivered
    var listeners = new Map(); // "id/signal" -> functions connected
    var base = "";

    // Script values to the wire: bytes, dates and handles get records of their own.
    function encode(value, seen) {
        // A function reaches native code as an object without properties.
        if (typeof value === "function")
            return {};
        if (value === undefined || value === null || typeof value !== "object")
            return value === undefined ? null : value;
        if (isBytes(value))
            return { $b: toBase64(value) };
        if (value instanceof Date)
            return { $d: value.getTime() };
        if (ids.has(value))
            return { $h: ids.get(value) };
        if (seen.indexOf(value) >= 0)
            return null;
        seen.push(value);
        var copy;
        if (Array.isArray(value)) {
            copy = value.map(function (item) { return encode(item, seen); });
        } else {
            copy = {};
            Object.keys(value).forEach(function (key) { copy[key] = encode(value[key], seen); });
        }
        seen.pop();
        return copy;
    }
    function decode(value) {
        if (value === null || typeof value !== "object")
            return value;
        if (Array.isArray(value))
            return value.map(decode);
        if (typeof value.$b === "string")
            return fromBase64(value.$b);
        if (typeof value.$d === "number")
            return new Date(value.$d);
        if (typeof value.$h === "number")
            return handleOf(value.$h, value.$c);
        var copy = {};
        Object.keys(value).forEach(function (key) { copy[key] = decode(value[key]); });
        return copy;
    }

    var channels = {
        prompt: function (message) { return nativePrompt(promptMark, message); },
        xhr: function (message) {
            var request = new Request();
            request.open("GET", scheme + "://call/?" + encodeURIComponent(message), false);
            request.send();
            return request.status === 200 ? request.responseText : null;
        }
    };

    function send(request, channel) {
        request.t = token;
        if (document.baseURI !== base) {
            base = document.baseURI;
            request.b = base;
        }
        var text = channels[channel || "prompt"](stringify(request));
        if (text === null || text === undefined)
            throw new Error("Vyn: the call did not reach the runtime (it is refused while the " +
                            "page is being dismissed)");
        var reply = parse(text);
        learn(reply.k);
        if (reply.s)
            pending.push.apply(pending, reply.s);
        if (reply.e !== undefined) {
            var Kind = reply.y === "TypeError" ? TypeError : Error;
            throw new Kind(reply.e);
        }
        var value = decode(reply.v);
        (reply.x || []).forEach(function (script) {
            (0, eval)(script);
        });
        return value;
    }
    function call(request, channel) {
        ++depth;
        try {
            return send(request, channel);
        } finally {
            if (--depth === 0)
                deliver();
        }
    }

    function deliver() {
        while (pending.length && depth === 0) {
            var signal = pending.shift();
            var connected = listeners.get(signal.h + "/" + signal.i);
            if (!connected)
                continue;
            var args = decode(signal.a);
            connected.slice().forEach(function (entry) {
                try {
                    entry.fn.apply(entry.self, args);
                } catch (error) {
                    setTimeout(function () { throw error; }, 0);
                }
            });
        }
    }

    function signalObject(id, index) {
        var key = id + "/" + index;
        function find(self, fn) {
            var list = listeners.get(key) || [];
            for (var i = 0; i < list.length; ++i) {
                if (list[i].fn === fn && list[i].self === self)
                    return i;
            }
            return -1;
        }
        function target(args) {
            var self = args.length > 1 ? args[0] : undefined;
            var fn = args.length > 1 ? args[1] : args[0];
            if (typeof fn === "string" && self)
                fn = self[fn];
            if (typeof fn !== "function")
                throw new TypeError("connect: the argument is not a function");
            return { self: self, fn: fn };
        }
        return {
            connect: function () {
                var entry = target(arguments);
                if (!listeners.has(key)) {
                    call({ c: "connect", h: id, i: index });
                    listeners.set(key, []);
                }
                listeners.get(key).push(entry);
            },
            disconnect: function () {
                var entry = target(arguments);
                var at = find(entry.self, entry.fn);
                if (at < 0)
                    throw new Error("disconnect: the function is not connected");
                var list = listeners.get(key);
                list.splice(at, 1);
                if (!list.length) {
                    listeners.delete(key);
                    call({ c: "disconnect", h: id, i: index });
                }
            }
        };
    }

    // A class description: {m: [[name, channel]], g: [[signature, index, channel]], p: [[name,
    // index, writable]], s: [[name, index, signature]]}. The runtime picks the overload of a method
    // called by name from the arguments, as the meta-object lists them.
    function learn(described) {
        if (!described)
            return;
        Object.keys(described).forEach(function (name) {
            if (!classes[name])
                classes[name] = prototypeOf(name, described[name]);
        });
    }
    function method(name, index, channel) {
        return function () {
            return call({ c: "call", h: ids.get(this), n: name, i: index,
                          a: encode(Array.prototype.slice.call(arguments), []) }, channel);
        };
    }
    function prototypeOf(name, description) {
        var prototype = {};
        // Script lists an object's properties by name and its methods and signals by signature,
        // as the engine's bridge does; methods and signals are reached by name too.
        function member(key, value, enumerable) {
            defineProperty(prototype, key, { value: value, enumerable: enumerable, configurable: true,
                                             writable: true });
        }
        description.m.forEach(function (m) {
            member(m[0], method(m[0], undefined, m[1]), false);
        });
        description.g.forEach(function (g) {
            member(g[0], method(undefined, g[1], g[2]), true);
        });
        description.p.forEach(function (property) {
            var index = property[1];
            var accessor = {
                get: function () { return call({ c: "get", h: ids.get(this), i: index }); },
                enumerable: true,
                configurable: true
            };
            if (property[2]) {
                accessor.set = function (value) {
                    call({ c: "set", h: ids.get(this), i: index, a: [encode(value, [])] });
                };
            }
            defineProperty(prototype, property[0], accessor);
        });
        description.s.forEach(function (signal) {
            var index = signal[1];
            var getter = {
                configurable: true,
                get: function () {
                    var id = ids.get(this);
                    var cache = signalCache.get(this);
                    if (!cache)
                        signalCache.set(this, cache = {});
                    return cache[index] || (cache[index] = signalObject(id, index));
                }
            };
            // An overloaded signal's name stands for its first overload.
            if (!Object.prototype.hasOwnProperty.call(prototype, signal[0]))
                defineProperty(prototype, signal[0], getter);
            defineProperty(prototype, signal[2], { configurable: true, enumerable: true,
                                                   get: getter.get });
        });
        var here = evaluatesHere[name];
        if (here && prototype.eval) {
            var elsewhere = prototype.eval;
            member("eval", function () {
                var target = here(this, arguments[0]);
                return target ? evaluateIn(target.frame, target.script) : elsewhere.apply(this, arguments);
            }, false);
        }
        member("toString", function () { return name + "(handle " + ids.get(this) + ")"; }, false);
        return prototype;
    }

    // Script evaluated in this document's own page: the engine cannot run it while the page is
    // inside a call, so this script runs it, in the frame the runtime would choose, and gives its
    // value as the runtime converts values (null when it threw, or gave nothing). The error that a
    // script throws is reported to its window as an uncaught one.
    var evaluatesHere = {
        VynApiUtility: function (self, options) {
            var record = options !== null && typeof options === "object";
            var script = record ? options.script : options;
            if (script === undefined || script === null)
                return null;
            var frame = window.top;
            if (record && options.frameName !== undefined) {
                for (var i = 0; i < window.top.frames.length; ++i) {
                    var child = window.top.frames[i];
                    try {
                        if (child.name === String(options.frameName)) {
                            frame = child;
                            break;
                        }
                    } catch (e) {
                        return null;  // the runtime refuses frames of other origins, with a line
                    }
                }
            }
            return { frame: frame, script: script };
        },
        VynWindow: function (self, script) {
            return self === welcome.root.window ? { frame: window.top, script: script } : null;
        }
    };
    function evaluateIn(frame, script) {
        var value;
        try {
            value = frame.eval(String(script));
        } catch (error) {
            try {
                frame.reportError(error);
            } catch (e) { /* a frame of another origin */ }
            return null;
        }
        if (value === undefined || typeof value === "function")
            return null;
        return decode(encode(value, []));
    }
    var signalCache = new WeakMap();

    function handleOf(id, className) {
        var known = handles.get(id);
        if (known)
            return known;
        var handle = Object.create(classes[className] || Object.prototype);
        ids.set(handle, id);
        handles.set(id, handle);
        return handle;
    }

    var introduction = {
        c: "hello",
        main: window === window.top,
        path: (function () {
            var path = [];
            try {
                for (var w = window; w !== w.parent; w = w.parent) {
                    var siblings = w.parent.frames, at = -1;
                    for (var i = 0; i < siblings.length; ++i) {
                        if (siblings[i] === w)
                            at = i;
                    }
                    path.unshift(at);
                }
            } catch (e) {
                path.unshift(-1);
            }
            return path;
        })(),
        name: window.name,
        url: location.href,
        ancestors: location.ancestorOrigins ? Array.prototype.slice.call(location.ancestorOrigins) : []
    };
    var welcome;
    try {
        welcome = call(introduction);
    } catch (refused) {
        // A document without `Vyn` says nothing of it; anything else went wrong here.
        if (/^Vyn: /.test(refused.message))
            return;
        throw refused;
    }
    defineProperty(window, "Vyn", { value: welcome.root, configurable: true, enumerable: false,
                                    writable: true });
    // The runtime wakes the page's main frame when signals wait; each document takes its own, and
    // tells the runtime which documents of the page are still there.
    defineProperty(window, "__vynWake", {
        value: function () {
            var live = [token];
            for (var i = 0; i < window.frames.length; ++i) {
                try {
                    var child = window.frames[i].__vynWake;
                    if (typeof child === "function")
                        live = live.concat(child());
                } catch (e) { /* a frame of another origin wakes by itself */ }
            }
            if (depth === 0) {
                try {
                    call({ c: "poll", live: window === window.top ? live : [] });
                } catch (e) { /* the document is going */ }
            }
            return live;
        }
    });
    // The engine runs no document script in a frame's first, empty document (an <iframe> without
    // an address): this document introduces such a frame of its own origin the first time its
    // script reaches the frame's window, from the frame's own global scope.
    function introduceFirstDocument(frameWindow) {
        try {
            if (frameWindow && !Object.prototype.hasOwnProperty.call(frameWindow, "__vynRan")) {
                frameWindow.eval("(" + vynChannel.toString() + ")(" + stringify(scheme) + ")");
            }
        } catch (e) { /* a frame of another origin introduces itself */ }
        return frameWindow;
    }
    var frames = window.HTMLIFrameElement && HTMLIFrameElement.prototype;
    var windowOf = frames && Object.getOwnPropertyDescriptor(frames, "contentWindow");
    if (windowOf && windowOf.get) {
        ["contentWindow", "contentDocument"].forEach(function (name) {
            var original = Object.getOwnPropertyDescriptor(frames, name);
            defineProperty(frames, name, {
                configurable: true, enumerable: original.enumerable,
                get: function () {
                    introduceFirstDocument(windowOf.get.call(this));
                    return original.get.call(this);
                }
            });
        });
    }
    welcome.scripts.forEach(function (script) {
        (0, eval)(script);
    });
})
