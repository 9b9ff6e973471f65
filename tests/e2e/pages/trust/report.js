// Pages of every origin report what they see to the test site, never through Vyn: a request to
// BASE/report?row=NAME&vyn=VALUE, where VALUE is what `typeof Vyn` gave.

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

// The address that records `seen` for `row`, once the seen value is appended.
function reportPrefix(base, row) {
    return base + "/report?row=" + encodeURIComponent(row) + "&vyn=";
}

// Script text that reports, from the document it runs in, what `typeof Vyn` gives there.
function reportingScript(base, row) {
    return "window.reportBeacon = new Image(); reportBeacon.src = " +
        JSON.stringify(reportPrefix(base, row)) + " + typeof Vyn;";
}

function sendReport(base, row, seen) {
    window.reportBeacon = new Image();
    reportBeacon.src = reportPrefix(base, row) + encodeURIComponent(seen);
}
