// Pages of every origin report what they see to the test site, never through Vyn: a request to
// BASE/report?row=NAME&vyn=VALUE, where VALUE is what `typeof Vyn` gave, followed by "+runtime"
// where the runtime's own page scripts, which come with Vyn, are there too.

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

// report.html: what this page sees, or with probe=parent what it reaches of its parent's Vyn.
function reportWhatThisPageSees() {
    var seen = whatThisDocumentSees();
    if (queryValue("probe") === "parent") {
        try {
            seen = typeof parent.Vyn;
        } catch (e) {
            seen = "undefined";  // blocked: out of reach as well
        }
    }
    sendReport(queryValue("report"), queryValue("row"), seen);
}
