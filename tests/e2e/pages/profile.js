// The engine profile: each row of the table under "Engine profile" in docs/web-platform.md is
// measured here and must give the documented result, without the polyfill bundle or with it.
// Arguments: the path of docs/web-platform.md, then "plain" or "polyfills".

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
    "`innerWidth` in the first script of a 1024 × 700 window": function () {
        return String(firstLayout.innerWidth);
    }
};

// The rows of the table under the "Engine profile" heading: {name: [plain, polyfills]}.
function documentedRows(markdown) {
    var rows = {};
    var lines = markdown.split("\n");
    var start = lines.indexOf("## Engine profile");
    for (var i = start + 1; start >= 0 && i < lines.length && !/^## /.test(lines[i]); i++) {
        var cells = lines[i].split("|").map(function (c) { return c.trim(); });
        if (cells.length === 5 && cells[1] && !/^-+$/.test(cells[2]) && cells[1] !== "Row")
            rows[cells[1]] = [cells[2], cells[3]];
    }
    return rows;
}

function profile() {
    var args = Vyn.app.arguments;
    var doc = Vyn.io.readFile(args[0]);
    T.check("docs/web-platform.md is readable", doc.success, args[0]);
    var column = args[1] === "polyfills" ? 1 : 0;
    var rows = documentedRows(doc.success ? doc.data : "");
    var names = Object.keys(rows);
    T.check("the documented table has rows", names.length > 0);
    names.forEach(function (name) {
        var measure = ROWS[name];
        T.check("a measurement for the documented row " + name, !!measure);
        if (measure)
            T.eq(name, measure(), rows[name][column]);
    });
    Object.keys(ROWS).forEach(function (name) {
        T.check("the measured row " + name + " is documented", rows.hasOwnProperty(name));
    });
    resizedOnShow();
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
