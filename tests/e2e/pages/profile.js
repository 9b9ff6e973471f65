// The engine profile: each row of the table under "Engine profile" in docs/web-platform.md is
// measured here and must give the result documented in one of its columns: QtWebKit without the
// polyfill bundle or with it, or Qt WebEngine. A row may answer at once or with a promise.
// Arguments: the path of docs/web-platform.md, then the heading of the column.

// Whether the engine compiles `code` as a classic script (it runs it too: the code only declares).
function compiles(code) {
    var handler = window.onerror;
    window.onerror = function () { return true; };
    window.profileCompiled = false;
    var script = document.createElement("script");
    script.textContent = "{ " + code + " }\nwindow.profileCompiled = true;";
    document.head.appendChild(script);
    window.onerror = handler;
    return window.profileCompiled;
}

function presence(exists) {
    return exists ? "present" : "absent";
}

function acceptedFlags(flags) {
    try {
        new RegExp("a", flags);
        return "accepted";
    } catch (e) {
        return "refused";
    }
}

// Whether a property takes a value in an element's style (the engine drops what it cannot parse).
function styleTakes(property, value) {
    var probe = document.createElement("div");
    probe.style.setProperty(property, value);
    return probe.style.getPropertyValue(property) !== "" ? "works" : "ignored";
}

// Lays out `html` (a container with children) in the document, runs `measure` on the container
// and takes the layout away again.
function laidOut(html, measure) {
    var holder = document.createElement("div");
    holder.innerHTML = html;
    document.body.appendChild(holder);
    try {
        return measure(holder.firstChild) ? "works" : "ignored";
    } finally {
        document.body.removeChild(holder);
    }
}

function selectorWorks(selector) {
    try {
        document.querySelector(selector);
        return "works";
    } catch (e) {
        return "refused";
    }
}

// What an asynchronous row answers: "works" when `start(resolve, reject)` resolves, the reason
// when it rejects or throws, "no answer" when it does neither within five seconds.
function settles(start) {
    return new Promise(function (resolve) {
        var timer = setTimeout(function () { resolve("no answer"); }, 5000);
        var answer = function (value) {
            clearTimeout(timer);
            resolve(value);
        };
        try {
            start(function () { answer("works"); },
                  function (reason) { answer("fails: " + reason); });
        } catch (e) {
            answer("fails: " + e);
        }
    });
}

// Writes a record and reads it back, in a database of its own that goes again afterwards.
function indexedDbRoundTrip(resolve, reject) {
    var name = "vyn-profile-" + Date.now();
    var request = indexedDB.open(name, 1);
    request.onupgradeneeded = function () { request.result.createObjectStore("rows"); };
    request.onerror = function () { reject(request.error && request.error.name); };
    request.onsuccess = function () {
        var db = request.result;
        var transaction = db.transaction("rows", "readwrite");
        transaction.objectStore("rows").put({ a: 1 }, "key");
        transaction.oncomplete = function () {
            var read = db.transaction("rows").objectStore("rows").get("key");
            read.onsuccess = function () {
                db.close();
                indexedDB.deleteDatabase(name);
                read.result && read.result.a === 1 ? resolve() : reject("read back nothing");
            };
            read.onerror = function () { reject(read.error && read.error.name); };
        };
        transaction.onerror = function () { reject(transaction.error && transaction.error.name); };
    };
}

function digestOfAbc(resolve, reject) {
    crypto.subtle.digest("SHA-256", new Uint8Array([97, 98, 99])).then(function (digest) {
        // The first bytes of SHA-256("abc").
        var bytes = new Uint8Array(digest);
        bytes[0] === 0xba && bytes[1] === 0x78 ? resolve() : reject("a wrong digest");
    }, function (error) { reject(error && error.name); });
}

// The smallest WebAssembly module, exporting a function that adds two numbers.
var ADD_MODULE = [0, 97, 115, 109, 1, 0, 0, 0, 1, 7, 1, 96, 2, 127, 127, 1, 127, 3, 2, 1, 0, 7, 7,
                  1, 3, 97, 100, 100, 0, 0, 10, 9, 1, 7, 0, 32, 0, 32, 1, 106, 11];

var ROWS = {
    "`for (let x …)` beside a parameter `x`": function () {
        return compiles("function f(t) { for (let t of [1]) {} }") ? "compiles" : "refused";
    },
    "`for (let x …)` in a block of its own": function () {
        return compiles("function f(t) { { for (let t of [1]) {} } }") ? "compiles" : "refused";
    },
    "arrow function as the middle operand of `?:`": function () {
        return compiles("var pick = true ? x => x : 0;") ? "compiles" : "refused";
    },
    "arrow function in parentheses in `?:`": function () {
        return compiles("var pick = true ? (x => x) : 0;") ? "compiles" : "refused";
    },
    "`async` functions": function () {
        return compiles("async function f() { await 0; }") ? "compiles" : "refused";
    },
    "`<script type=\"module\">`": function () {
        return window.moduleScriptRan ? "runs" : "skipped";
    },
    "`<script nomodule>`": function () {
        return window.noModuleScriptRan ? "runs" : "skipped";
    },
    "RegExp flag `u`": function () { return acceptedFlags("u"); },
    "RegExp flag `y` (constructor)": function () { return acceptedFlags("y"); },
    "RegExp flag `s` (constructor)": function () { return acceptedFlags("s"); },
    "RegExp literal with flag `s`": function () {
        try {
            eval("/a/s");
            return "works";
        } catch (e) {
            return "throws";
        }
    },
    "RegExp lookbehind": function () {
        return compiles("var r = /(?<=a)b/;") ? "compiles" : "refused";
    },
    "minified arrow function with an expression body before a method's `}`": function () {
        try {
            (0, eval)("({m(){var f=()=>1}}).m()");
            return "runs";
        } catch (e) {
            return "throws when called";
        }
    },
    "`Proxy`": function () { return presence(typeof Proxy === "function"); },
    "`Reflect.construct`": function () {
        return presence(typeof Reflect.construct === "function");
    },
    "`new File(…)`": function () {
        try {
            return new File(["ab"], "a.txt").size === 2 ? "works" : "wrong size";
        } catch (e) {
            return "throws";
        }
    },
    "`Intl.PluralRules`, `RelativeTimeFormat`, `ListFormat`": function () {
        return presence(typeof Intl.PluralRules === "function"
                        || typeof Intl.RelativeTimeFormat === "function"
                        || typeof Intl.ListFormat === "function");
    },
    "`formatToParts` of `Intl.DateTimeFormat`, `Intl.NumberFormat`": function () {
        return presence(typeof Intl.DateTimeFormat.prototype.formatToParts === "function"
                        || typeof Intl.NumberFormat.prototype.formatToParts === "function");
    },
    "`fetch`": function () { return presence(typeof fetch === "function"); },
    "`Object.entries`": function () { return presence(typeof Object.entries === "function"); },
    "`AbortController`": function () { return presence(typeof AbortController === "function"); },
    "`TextEncoder`, `TextDecoder`": function () {
        return presence(typeof TextEncoder === "function" && typeof TextDecoder === "function"
                        && new TextDecoder().decode(new TextEncoder().encode("é")) === "é");
    },
    "`FormData.prototype.get`": function () {
        return presence(typeof FormData.prototype.get === "function");
    },
    "`ResizeObserver`": function () { return presence(typeof ResizeObserver === "function"); },
    "`IntersectionObserver`": function () {
        return presence(typeof IntersectionObserver === "function");
    },
    "`URL`, `URLSearchParams`": function () {
        try {
            return presence(new URL("http://h/p?q=1").searchParams.get("q") === "1");
        } catch (e) {
            return "absent";
        }
    },
    "class fields": function () {
        return compiles("class A { x = 1; static y = 2; }") ? "compiles" : "refused";
    },
    "private class members": function () {
        return compiles("class A { #x = 1; m() { return this.#x; } }") ? "compiles" : "refused";
    },
    "class static blocks": function () {
        return compiles("class A { static { A.ready = true; } }") ? "compiles" : "refused";
    },
    "optional chaining `?.`": function () {
        return compiles("var v = window?.document;") ? "compiles" : "refused";
    },
    "nullish coalescing `??`": function () {
        return compiles("var v = null ?? 1;") ? "compiles" : "refused";
    },
    "logical assignment `??=`": function () {
        return compiles("var v; v ??= 1;") ? "compiles" : "refused";
    },
    "exponent operator `**`": function () {
        return compiles("var v = 2 ** 3;") ? "compiles" : "refused";
    },
    "object rest and spread": function () {
        return compiles("var { a, ...rest } = { a: 1, b: 2 }; var o = { ...rest };")
            ? "compiles" : "refused";
    },
    "`catch` without a binding": function () {
        return compiles("try {} catch {}") ? "compiles" : "refused";
    },
    "BigInt literals": function () {
        return compiles("var v = 1n;") ? "compiles" : "refused";
    },
    "numeric separators": function () {
        return compiles("var v = 1_000;") ? "compiles" : "refused";
    },
    "async iteration": function () {
        return compiles("async function f(s) { for await (var x of s) {} }") ? "compiles" : "refused";
    },
    "RegExp named groups": function () {
        return compiles("var r = /(?<year>a)/;") ? "compiles" : "refused";
    },
    "RegExp flag `v`": function () { return acceptedFlags("v"); },
    "`WeakRef`": function () { return presence(typeof WeakRef === "function"); },
    "`structuredClone`": function () { return presence(typeof structuredClone === "function"); },
    "`Array.prototype.at`, `Object.hasOwn`": function () {
        return presence(typeof [].at === "function" && typeof Object.hasOwn === "function");
    },
    "`Array.prototype.toSorted`": function () {
        return presence(typeof [].toSorted === "function");
    },
    "IndexedDB": function () {
        return typeof indexedDB === "object" && indexedDB ? settles(indexedDbRoundTrip) : "absent";
    },
    "`crypto.subtle`": function () {
        return typeof crypto === "object" && crypto.subtle ? settles(digestOfAbc) : "absent";
    },
    "WebAssembly": function () {
        if (typeof WebAssembly !== "object")
            return "absent";
        var module = new WebAssembly.Module(new Uint8Array(ADD_MODULE));
        return new WebAssembly.Instance(module).exports.add(2, 3) === 5 ? "works" : "wrong sum";
    },
    "custom elements": function () {
        if (typeof customElements !== "object")
            return "absent";
        var made = false;
        customElements.define("vyn-profile-probe", class extends HTMLElement {
            constructor() {
                super();
                made = true;
            }
        });
        document.createElement("vyn-profile-probe");
        return made ? "works" : "no constructor call";
    },
    "shadow DOM (`attachShadow`)": function () {
        var host = document.createElement("div");
        if (typeof host.attachShadow !== "function")
            return "absent";
        host.attachShadow({ mode: "open" }).innerHTML = "<p>in the shadow</p>";
        return host.shadowRoot.querySelector("p") && !host.querySelector("p") ? "works" : "leaks";
    },
    "CSS grid": function () {
        return laidOut("<div style='display: grid; grid-template-columns: 10px 20px'>"
                       + "<span></span><span></span></div>",
                       function (grid) { return grid.children[1].offsetLeft - grid.offsetLeft === 10; });
    },
    "flex `gap`": function () {
        return laidOut("<div style='display: flex; gap: 5px'><span style='flex: none; width: 10px'></span>"
                       + "<span style='flex: none; width: 10px'></span></div>",
                       function (row) { return row.children[1].offsetLeft - row.offsetLeft === 15; });
    },
    "`clamp()`": function () {
        return laidOut("<div style='width: clamp(10px, 5px, 20px)'></div>",
                       function (box) { return box.offsetWidth === 10; });
    },
    "`aspect-ratio`": function () {
        return laidOut("<div style='width: 40px; aspect-ratio: 2'></div>",
                       function (box) { return box.offsetHeight === 20; });
    },
    "`:is()`, `:where()`": function () {
        return selectorWorks(":is(body) :where(div)");
    },
    "`:has()`": function () { return selectorWorks("body:has(div)"); },
    "`prefers-color-scheme` in style sheets": function () {
        var style = document.createElement("style");
        style.textContent = "@media (prefers-color-scheme: light), (prefers-color-scheme: dark) "
                            + "{ .vyn-scheme-probe { width: 7px; } }";
        document.head.appendChild(style);
        var answer = laidOut("<div class='vyn-scheme-probe'></div>",
                             function (box) { return box.offsetWidth === 7; });
        document.head.removeChild(style);
        return answer === "works" ? "applies" : "never applies";
    },
    "`position: sticky`": function () { return styleTakes("position", "sticky"); },
    "`inset`": function () { return styleTakes("inset", "0px"); },
    "`backdrop-filter`": function () { return styleTakes("backdrop-filter", "blur(2px)"); },
    "`rgb()` with spaces and `/ alpha`": function () {
        return styleTakes("color", "rgb(1 2 3 / 50%)");
    },
    "`@container` queries": function () {
        return styleTakes("container-type", "inline-size");
    },
    "`innerWidth` in the first script of a 1024 × 700 window": function () {
        return String(firstLayout.innerWidth);
    }
};

// The table under the "Engine profile" heading: its column headings and its rows,
// {name: [cell per column]}; and the counts of the line that follows it.
function documentedTable(markdown) {
    var table = { columns: [], rows: {}, counts: {} };
    var lines = markdown.split("\n");
    var start = lines.indexOf("## Engine profile");
    for (var i = start + 1; start >= 0 && i < lines.length && !/^## /.test(lines[i]); i++) {
        var cells = lines[i].split("|").map(function (c) { return c.trim(); }).slice(1, -1);
        if (cells[0] === "Row")
            table.columns = cells.slice(1);
        else if (cells.length > 1 && !/^-+$/.test(cells[0]))
            table.rows[cells[0]] = cells.slice(1);
        var counted = /^Rows answered as Qt WebEngine answers them: (.*)\.$/.exec(lines[i]);
        if (counted)
            counted[1].split(", ").forEach(function (part) {
                var count = /^(.*) (\d+) of (\d+)$/.exec(part);
                if (count)
                    table.counts[count[1]] = [Number(count[2]), Number(count[3])];
            });
    }
    return table;
}

// Each measurement, as its promise; a row that throws answers with the exception.
function measureAll(names) {
    return Promise.all(names.map(function (name) {
        try {
            return Promise.resolve(ROWS[name]());
        } catch (e) {
            return Promise.resolve("throws: " + e);
        }
    }));
}

function profile() {
    var args = Vyn.app.arguments;
    var doc = Vyn.io.readFile(args[0]);
    T.check("docs/web-platform.md is readable", doc.success, args[0]);
    var table = documentedTable(doc.success ? doc.data : "");
    var column = table.columns.indexOf(args[1]);
    var reference = table.columns.indexOf("Qt WebEngine");
    T.check("the documented table has the column " + args[1], column >= 0, table.columns.join(", "));
    var names = Object.keys(table.rows).filter(function (name) { return ROWS[name]; });
    Object.keys(table.rows).forEach(function (name) {
        T.check("a measurement for the documented row " + name, !!ROWS[name]);
    });
    Object.keys(ROWS).forEach(function (name) {
        T.check("the measured row " + name + " is documented", table.rows.hasOwnProperty(name));
    });
    measureAll(names).then(function (answers) {
        var asReference = 0;
        names.forEach(function (name, i) {
            T.eq(name, answers[i], table.rows[name][column]);
            asReference += answers[i] === table.rows[name][reference] ? 1 : 0;
        });
        Vyn.log(args[1] + ": " + asReference + " of " + names.length
                + " rows answered as Qt WebEngine answers them");
        if (column !== reference)
            T.eq("the count of rows answered as Qt WebEngine answers them", [asReference, names.length],
                 table.counts[args[1]]);
        resizedOnShow();
    }).catch(function (error) {
        // An exception in a promise's reaction reaches no onerror: end the page with it.
        T.check("no exception after the measurements", false, String(error));
        T.done();
    });
}

// A window resized while hidden and then shown gives its page a resize event in the new size.
function resizedOnShow() {
    var resized = null;
    window.addEventListener("resize", function () { resized = innerWidth; });
    Vyn.ui.appWindow.setDimensions(800, 600).show();
    waitFor("a resize event after show()", function () { return resized !== null; }, function () {
        T.eq("innerWidth in the resize event", resized, 800);
        T.done();
    });
}
