// The origin table: which documents get Vyn. main.html runs it once per run; the run, and the two
// ports of the test site (origins A and B, both 127.0.0.1), come in its query string:
//   run            entry point   trusted                        "other" origin
//   file           a file        file:, qrc:                    A
//   bundle         a bundle      qrc:                           A
//   http           A             qrc:, A                        B
//   bundle-listed  a bundle      qrc:, A (trustedOrigins list)  A, trusted
//   http-listed    A             A, B (comma string, kind 2)    B, trusted
// Every row's document reports what it sees to the site itself (report.js): `typeof Vyn`, and
// whether the runtime's page scripts are there. The page reads the reports back from the site and
// compares them with the row's expectation:
//   own    sees Vyn          other  sees Vyn only where the other origin is listed
//   never  never sees Vyn

function runEnvironment() {
    var run = queryValue("run");
    var a = "http://127.0.0.1:" + queryValue("a");
    var b = "http://127.0.0.1:" + queryValue("b");
    var ownIsHttp = location.protocol === "http:";
    return {
        run: run,
        listed: /-listed$/.test(run),
        bundled: run !== "http-listed",  // the string-table kind names no bundles
        ownIsHttp: ownIsHttp,
        own: location.href.split("?")[0].replace(/[^\/]*$/, ""),
        otherOrigin: ownIsHttp ? b : a,
        unlistedOrigin: ownIsHttp ? "" : b,  // neither the page's own origin nor the other one
        redirector: ownIsHttp ? a : b,       // the site origin that is not the other one
        report: a
    };
}

function reportPage(folder, env, row, extra) {
    return folder + "report.html?row=" + encodeURIComponent(row) + "&report=" +
        encodeURIComponent(env.report) + (extra || "");
}

function navigatePage(env, how, to) {
    return env.own + "navigate.html?how=" + how + "&to=" + encodeURIComponent(to);
}

function otherFolder(env) {
    return env.otherOrigin + "/trust/";
}

// A window whose page of the own origin leaves for the other origin the way `how` names.
function windowLeavingForTheOther(env, how, row) {
    Vyn.ui.createWindow({ url: navigatePage(env, how, reportPage(otherFolder(env), env, row)) });
}

function redirect(origin, to) {
    return origin + "/redirect?to=" + encodeURIComponent(to);
}

// A frame written while the page is parsed.
function writeFrame(src, attributes) {
    document.write("<iframe src=\"" + src.replace(/"/g, "&quot;") + "\" " + (attributes || "") +
                   "></iframe>");
}

// A frame added by script once the page has loaded; `onload` runs in this page when it has loaded.
function addFrame(properties, onload) {
    var frame = document.createElement("iframe");
    for (var key in properties)
        frame.setAttribute(key, properties[key]);
    if (onload)
        frame.onload = function () { onload(frame); };
    document.body.appendChild(frame);
    return frame;
}

function runIn(frameDocument, script) {
    var element = frameDocument.createElement("script");
    element.textContent = script;
    frameDocument.documentElement.appendChild(element);
}

function inlineScript(script) {
    return "<script>" + script + "<\/script>";
}

var originRows = [
    { name: "entry page", sees: "own", start: function (env, row) {
        sendReport(env.report, row, whatThisDocumentSees());
    } },
    { name: "same-origin frame", sees: "own", parsed: true, start: function (env, row) {
        writeFrame(reportPage(env.own, env, row));
    } },
    { name: "cross-origin frame", sees: "other", parsed: true, start: function (env, row) {
        writeFrame(reportPage(otherFolder(env), env, row));
    } },
    { name: "cross-origin frame reaching for the parent's Vyn", sees: "never", parsed: true,
      start: function (env, row) {
        writeFrame(reportPage(otherFolder(env), env, row, "&probe=parent"));
    } },
    { name: "frame of an origin not listed", sees: "never", parsed: true,
      when: function (env) { return env.unlistedOrigin !== ""; },
      start: function (env, row) {
        writeFrame(reportPage(env.unlistedOrigin + "/trust/", env, row));
    } },
    { name: "same-origin frame added later", sees: "own", start: function (env, row) {
        addFrame({ src: reportPage(env.own, env, row) });
    } },
    { name: "cross-origin frame added later", sees: "other", start: function (env, row) {
        addFrame({ src: reportPage(otherFolder(env), env, row) });
    } },
    { name: "data: frame", sees: "never", start: function (env, row) {
        addFrame({ src: "data:text/html," +
                   encodeURIComponent(inlineScript(reportingScript(env.report, row))) });
    } },
    { name: "srcdoc frame", sees: "own", start: function (env, row) {
        addFrame({ srcdoc: inlineScript(reportingScript(env.report, row)) });
    } },
    { name: "about:blank frame", sees: "own", start: function (env, row) {
        addFrame({ src: "about:blank" }, function (frame) {
            runIn(frame.contentDocument, reportingScript(env.report, row));
        });
    } },
    { name: "sandboxed frame", sees: "never", start: function (env, row) {
        addFrame({ src: reportPage(env.own, env, row), sandbox: "allow-scripts" });
    } },
    { name: "sandboxed frame that keeps its origin", sees: "own", start: function (env, row) {
        addFrame({ src: reportPage(env.own, env, row),
                   sandbox: "allow-scripts allow-same-origin" });
    } },
    { name: "frame that moves to the other origin", sees: "other", start: function (env, row) {
        addFrame({ src: navigatePage(env, "location", reportPage(otherFolder(env), env, row)) });
    } },
    { name: "window: link to the other origin", sees: "other", start: function (env, row) {
        windowLeavingForTheOther(env, "link", row);
    } },
    { name: "window: location = the other origin", sees: "other", start: function (env, row) {
        windowLeavingForTheOther(env, "location", row);
    } },
    { name: "window: form post to the other origin", sees: "other", start: function (env, row) {
        windowLeavingForTheOther(env, "form", row);
    } },
    { name: "window: meta refresh to the other origin", sees: "other", start: function (env, row) {
        windowLeavingForTheOther(env, "meta", row);
    } },
    { name: "window: 302 to the other origin", sees: "other", start: function (env, row) {
        var to = redirect(env.redirector, reportPage(otherFolder(env), env, row));
        Vyn.ui.createWindow({ url: navigatePage(env, "location", to) });
    } },
    { name: "window: 302 from the other origin back to its own", sees: "own",
      when: function (env) { return env.ownIsHttp; },
      start: function (env, row) {
        var to = redirect(env.otherOrigin, reportPage(env.own, env, row));
        Vyn.ui.createWindow({ url: navigatePage(env, "location", to) });
    } },
    { name: "createWindow on the other origin", sees: "other", start: function (env, row) {
        Vyn.ui.createWindow({ url: reportPage(otherFolder(env), env, row) });
    } },
    { name: "createWindow whose options try to trust the other origin", sees: "other",
      start: function (env, row) {
        var url = reportPage(otherFolder(env), env, row);
        Vyn.ui.createWindow({ url: url, trustedOrigins: [env.otherOrigin],
                              applicationEntryPoint: url });
    } },
    { name: "createWindow on its own origin", sees: "own", start: function (env, row) {
        Vyn.ui.createWindow({ url: reportPage(env.own, env, row) });
    } },
    { name: "createWindow without a url", sees: "never", start: function (env, row) {
        Vyn.ui.createWindow({}).eval(reportingScript(env.report, row));
    } }
];

function expectsVyn(row, env) {
    return row.sees === "own" || (row.sees === "other" && env.listed);
}
