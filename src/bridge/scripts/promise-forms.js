// Run in every document that got Vyn, before its own scripts: the promise forms of the services'
// long calls. Each form (io.readFileAsync, ...) takes the arguments of its synchronous form and
// hands them to the start slot of the same name (io.startReadFile), which makes a call object
// (VynCall) that does the work off the GUI thread; the form resolves with what the synchronous
// form returns. After the positional arguments, or inside the one option record, the form also
// takes `signal` (an AbortSignal, or an object with `aborted` and an "abort" event) and
// `onProgress(done, total)`. Large input (bytes, text) goes to the call in pieces, a few
// milliseconds of them per task, and large values of the result (bytes, listings) come back in
// pieces likewise, so that the page goes on drawing and taking input. Running it again (a service that script
// destroyed is made anew) gives the forms to the services that lack them.
(function (vyn) {
    "use strict";
    var bytesPerPiece = 16 << 20;
    var charactersPerPiece = 8 << 20;
    var millisecondsPerTask = 8;

    // For each form: how many positional arguments its synchronous form takes (the call options
    // may follow any number of them in that range), whether it has a form that takes one option
    // record (run has only that), and where large input stands: the record key and the position.
    var forms = {
        io: {
            readFile: { least: 1, most: 1, record: true },
            writeFile: { least: 2, most: 2, record: true, input: "data", inputAt: 1 },
            listDirectory: { least: 1, most: 1, record: true },
            deletePath: { least: 1, most: 1 },
            pathExists: { least: 1, most: 1 }
        },
        crypto: {
            calculateHash: { least: 1, most: 3, input: "data", inputAt: 0 },
            fileMd5Sum: { least: 1, most: 1 }
        },
        sys: {
            exec: { least: 1, most: 2 },
            run: { least: 1, most: 0, record: true, input: "stdin" }
        }
    };

    function isRecord(value) {
        return value !== null && typeof value === "object" && !Array.isArray(value) &&
            !(value instanceof ArrayBuffer) && !ArrayBuffer.isView(value);
    }

    function isLarge(value) {
        if (typeof value === "string")
            return value.length > charactersPerPiece;
        if (value instanceof ArrayBuffer || ArrayBuffer.isView(value))
            return value.byteLength > bytesPerPiece;
        return false;
    }

    // The arguments for the start slot, the call options and the large input taken out of them.
    function split(args, form) {
        var input = null, callOptions = {};
        if (form.record && args.length === 1 && isRecord(args[0])) {
            var record = {};
            for (var key in args[0])
                record[key] = args[0][key];
            callOptions = { signal: record.signal, onProgress: record.onProgress };
            delete record.signal;
            delete record.onProgress;
            if (form.input && isLarge(record[form.input])) {
                input = record[form.input];
                delete record[form.input];
            }
            return { args: [record], callOptions: callOptions, input: input };
        }
        args = args.slice();
        var last = args.length - 1;
        if (last >= form.least && last <= form.most && isRecord(args[last]))
            callOptions = args.pop();
        if (form.inputAt !== undefined && isLarge(args[form.inputAt])) {
            input = args[form.inputAt];
            args[form.inputAt] = undefined;
        }
        return { args: args, callOptions: callOptions, input: input };
    }

    function checked(callOptions) {
        var signal = callOptions.signal, onProgress = callOptions.onProgress;
        if (signal !== undefined && signal !== null &&
            (typeof signal !== "object" || typeof signal.addEventListener !== "function" ||
             !("aborted" in signal)))
            throw new TypeError("signal is neither an AbortSignal nor an object with aborted " +
                                "and an abort event");
        if (onProgress !== undefined && onProgress !== null && typeof onProgress !== "function")
            throw new TypeError("onProgress is not a function");
        return { signal: signal || null, onProgress: onProgress || null };
    }

    function abortReason(signal) {
        if (signal && signal.reason !== undefined)
            return signal.reason;
        try {
            return new DOMException("The call was aborted.", "AbortError");
        } catch (e) {
            var error = new Error("The call was aborted.");
            error.name = "AbortError";
            return error;
        }
    }

    // The pieces of large input: text as strings, bytes as views of the memory they are in.
    function pieceOf(input, index) {
        if (typeof input === "string")
            return input.substring(index * charactersPerPiece, (index + 1) * charactersPerPiece);
        var buffer = input instanceof ArrayBuffer ? input : input.buffer;
        var offset = input instanceof ArrayBuffer ? 0 : input.byteOffset;
        var begin = index * bytesPerPiece;
        var length = Math.min(bytesPerPiece, input.byteLength - begin);
        return new Uint8Array(buffer, offset + begin, length);
    }

    function pieceCount(input) {
        return typeof input === "string" ? Math.ceil(input.length / charactersPerPiece)
                                         : Math.ceil(input.byteLength / bytesPerPiece);
    }

    // Adds the large input to the call, some pieces per task, then `next()`.
    function feed(call, key, input, state, next, fail) {
        var index = 0, count = input === null ? 0 : pieceCount(input);
        function step() {
            var began = Date.now();
            while (index < count && !state.stopped) {
                if (!call.addInput(key, pieceOf(input, index++))) {
                    call.cancel();
                    fail(new RangeError(key + " is larger than one string or byte array holds"));
                    return;
                }
                if (index < count && Date.now() - began >= millisecondsPerTask) {
                    setTimeout(step, 0);
                    return;
                }
            }
            if (!state.stopped)
                next();
        }
        step();
    }

    // The large values of the result, put together from their parts.
    function assembler() {
        var values = {};
        return {
            add: function (key, form, piece, total) {
                var held = values[key];
                if (form === "bytes") {
                    held = held ||
                        (values[key] = { value: new Uint8ClampedArray(total), length: 0 });
                    held.value.set(piece, held.length);
                    held.length += piece.length;
                } else if (form === "text") {
                    // Joined at the end: the engine's collector does not always survive a string
                    // made of strings from native code that lives across tasks.
                    held = held || (values[key] = { pieces: [] });
                    held.pieces.push(piece);
                } else {
                    held = held || (values[key] = { value: [] });
                    var names = piece.split("\u0000");
                    for (var i = 0; i < names.length; ++i)
                        held.value.push(names[i]);
                }
            },
            into: function (result) {
                for (var key in values) {
                    var held = values[key];
                    var value = held.pieces ? held.pieces.join("") : held.value;
                    if (key === "")
                        result = value;
                    else
                        result[key] = value;
                }
                return result;
            }
        };
    }

    // Hands the call its input, starts it and settles the promise with its result.
    function settle(call, parts, form, options, resolve, reject) {
        var signal = options.signal;
        var state = { stopped: false };
        var result = assembler();
        function onAbort() {
            state.stopped = true;
            call.cancel();
        }
        call.part.connect(result.add);
        call.finished.connect(function (value, cancelled) {
            if (signal)
                signal.removeEventListener("abort", onAbort);
            if (cancelled)
                reject(abortReason(signal));
            else
                resolve(result.into(value));
        });
        if (options.onProgress)
            call.progress.connect(options.onProgress);
        if (signal)
            signal.addEventListener("abort", onAbort);
        feed(call, form.input, parts.input, state, function () { call.start(); }, reject);
    }

    // Misuse (a missing argument, a signal or onProgress of the wrong kind) rejects at once, and
    // so does a signal that has aborted already; nothing starts then.
    function promiseForm(service, name, form) {
        var start = "start" + name.charAt(0).toUpperCase() + name.slice(1);
        return function () {
            var args = Array.prototype.slice.call(arguments);
            return new Promise(function (resolve, reject) {
                var parts = split(args, form);
                var options = checked(parts.callOptions);
                if (options.signal && options.signal.aborted)
                    throw abortReason(options.signal);
                var call = service[start].apply(service, parts.args);
                settle(call, parts, form, options, resolve, reject);
            });
        };
    }

    for (var serviceName in forms) {
        var service = vyn[serviceName];
        var made = false;
        for (var name in forms[serviceName]) {
            if (typeof service[name + "Async"] === "function")
                continue;
            service[name + "Async"] = promiseForm(service, name, forms[serviceName][name]);
            made = true;
        }
        // The engine keeps script's properties of a native object only while script holds the
        // object; a connection of its own holds it as long as the document lives.
        if (made)
            service.objectNameChanged.connect(function (held) {
                return function () { return held; };
            }(service));
    }
})(window.Vyn);
