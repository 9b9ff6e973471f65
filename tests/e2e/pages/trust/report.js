// Pages of every origin report what they see to the test site, never through Vyn: a request to
// BASE/report?row=NAME&vyn=VALUE, where VALUE is what `typeof Vyn` gave, followed by "+runtime"
// where the runtime's own page scripts, which come with Vyn, are there too; or, for rows about
// what happened rather than what a document sees, a word for that ("stayed", "refused", "ok").

// A value of this page's query string, decoded; "" when it has none.
function queryValue(name) {
    var pairs = location.search.replace(/^\?/, "").split("&");
    for (var i = 0; i < pairs.length; i++) {
        var pair = pairs[i].split("=");
        if (decodeURIComponent(pair[0]) === name)
            return decodeURIComponent(pair.slice(1).join("="));
    }
    return "";
}

// VALUE for the document it runs in. The runtime's page scripts show as its Notification, which is
// not the engine's.
function whatThisDocumentSees() {
    var runtimeNotification = typeof Notification === "function" &&
        !/\[native code\]/.test(Function.prototype.toString.call(Notification));
    return typeof Vyn + (runtimeNotification ? "+runtime" : "");
}

// The address that records `seen` for `row`, once the seen value is appended.
function reportPrefix(base, row) {
    return base + "/report?row=" + encodeURIComponent(row) + "&vyn=";
}

function sendReport(base, row, seen) {
    window.reportBeacon = new Image();
    reportBeacon.src = reportPrefix(base, row) + encodeURIComponent(seen);
}

// Script text that reports, from the document it runs in, what that document sees.
function reportingScript(base, row) {
    return "window.reportBeacon = new Image(); reportBeacon.src = " +
        JSON.stringify(reportPrefix(base, row)) + " + encodeURIComponent((" + whatThisDocumentSees +
        ")());";
}

// What the objects and nodes that another document put into this one reach of `Vyn` through the
// constructor of their constructor, which is the Function of the document that made them:
// "undefined" when nothing arrived, or nothing of it leads to a `Vyn`.
function whatGivenObjectsReach() {
    var given = [window.appConfig, document.querySelector("[data-given]")];
    for (var i = 0; i < given.length; i++) {
        if (!given[i])
            continue;
        try {
            var seen = given[i].constructor.constructor("return typeof Vyn")();
            if (seen !== "undefined")
                return seen;
        } catch (e) {
            // out of reach
        }
    }
    return "undefined";
}

// Has the frame `name` of this page's parent, a document of this page's origin, report what it
// sees; "unreachable" when it is not of this origin.
function reportFromSibling(base, row, name) {
    try {
        var sibling = parent.frames[name].document;
        var element = sibling.createElement("script");
        element.textContent = reportingScript(base, row);
        sibling.documentElement.appendChild(element);
    } catch (e) {
        sendReport(base, row, "unreachable");
    }
}

// report.html: what this page sees; with as=VALUE that value; with probe=parent what it reaches of
// its parent's Vyn; with probe=sibling&frame=NAME what its parent's frame NAME sees; with probe=given, once a "probe" message arrives, what the objects and nodes
// given to it reach (and nothing before).
function reportWhatThisPageSees() {
    var base = queryValue("report"), row = queryValue("row"), probe = queryValue("probe");
    if (probe === "given") {
        window.addEventListener("message", function (event) {
            if (event.data === "probe")
                sendReport(base, row, whatGivenObjectsReach());
        });
        return;
    }
    if (probe === "sibling") {
        reportFromSibling(base, row, queryValue("frame"));
        return;
    }
    var seen = queryValue("as") || whatThisDocumentSees();
    if (probe === "parent") {
        try {
            seen = typeof parent.Vyn;
        } catch (e) {
            seen = "undefined";  // blocked: out of reach as well
        }
    }
    sendReport(base, row, seen);
}
