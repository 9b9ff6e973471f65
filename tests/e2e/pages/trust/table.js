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
// Rows about what happened rather than what a document sees (what a frame of another origin reached
// or navigated, what the application's script was refused) report a word, and name the word they
// expect in `expect`.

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

// Qt WebEngine differs in a few rows, each named where it does.
var onWebEngine = typeof Vyn === "object" && Vyn.engine === "webengine";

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
    // Qt WebEngine refuses prompt(), which carries Vyn there, to a sandboxed frame that may not
    // show dialogs: such a frame gets no Vyn on that engine.
    { name: "sandboxed frame that keeps its origin", sees: onWebEngine ? "never" : "own",
      start: function (env, row) {
        addFrame({ src: reportPage(env.own, env, row),
                   sandbox: "allow-scripts allow-same-origin" });
    } },
    { name: "sandboxed frame that keeps its origin and may show dialogs", sees: "own",
      start: function (env, row) {
        addFrame({ src: reportPage(env.own, env, row),
                   sandbox: "allow-scripts allow-same-origin allow-modals" });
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
    { name: "createWindow without a url: win.eval is refused", expect: "refused",
      start: function (env, row) {
        reportUnlessRan(env, row, Vyn.ui.createWindow({}).eval(scriptReportingRan(env, row)));
    } },

    // What reaches a frame of another origin, and what it reaches.
    { name: "frame of the other origin: its contentDocument is null", expect: "null",
      start: function (env, row) {
        addFrame({ src: givenProbe(env, row) }, function (frame) {
            sendReport(env.report, row, frame.contentDocument === null ? "null" : "a document");
        });
    } },
    { name: "frame of the other origin: an object given to it leads to no Vyn", expect: "undefined",
      start: function (env, row) { giveToFrame({ src: givenProbe(env, row) }, "object"); } },
    { name: "frame of the other origin: a node given to it leads to no Vyn", expect: "undefined",
      start: function (env, row) { giveToFrame({ src: givenProbe(env, row) }, "node"); } },
    // Frames of an opaque origin share the page's process, where nothing but the origin rule
    // keeps them from the page's objects.
    { name: "data: frame: an object given to it leads to no Vyn", expect: "undefined",
      start: function (env, row) {
        giveToFrame({ src: "data:text/html," +
                      encodeURIComponent(inlineScript(givenProbeScript(env.report, row))) },
                    "object");
    } },
    { name: "sandboxed frame: an object given to it leads to no Vyn", expect: "undefined",
      start: function (env, row) {
        giveToFrame({ src: reportPage(env.own, env, row, "&probe=given"),
                      sandbox: "allow-scripts" }, "object");
    } },
    { name: "frame of the other origin: an object given to its first document leads to no Vyn",
      expect: "undefined", start: function (env, row) {
        var frame = addFrame({ src: givenProbe(env, row) }, function () {
            frame.contentWindow.postMessage("probe", "*");
        });
        frame.contentWindow.appConfig = { theme: "dark" };
    } },
    { name: "frame of the own origin inside a frame of the other origin", sees: "other",
      when: function (env) { return env.ownIsHttp; },
      start: function (env, row) {
        addFrame({ src: otherFolder(env) + "holder.html?frame=" +
                        encodeURIComponent(reportPage(env.own, env, row)) });
    } },

    // What a frame that is not trusted may navigate. Qt WebEngine lets no frame of another origin
    // navigate the main frame without a gesture of the user in that frame, whatever the runtime
    // allows.
    { name: "frame of the other origin: navigating its window's main frame",
      expect: function (env) { return env.listed && !onWebEngine ? "navigated" : "stayed"; },
      start: function (env, row) {
        holderWindow(env, row, topNavigator(env, row));
    } },
    { name: "frame of the other origin: navigating the main frame with allowTopNavigation",
      expect: onWebEngine ? "stayed" : "navigated", start: function (env, row) {
        holderWindow(env, row, topNavigator(env, row), { allowTopNavigation: true });
    } },
    { name: "data: frame: navigating its window's main frame is refused", expect: "stayed",
      start: function (env, row) {
        var target = reportPage(otherFolder(env), env, row, "&as=navigated");
        holderWindow(env, row, "data:text/html," + encodeURIComponent(inlineScript(
            "try { top.location = " + JSON.stringify(target) + "; } catch (e) {}" +
            "parent.postMessage('tried', '*');")));
    } },
    // QtWebKit gives that about:blank the parent's origin, so the row runs its script from the
    // parent; Qt WebEngine gives it the origin of the document that navigated, which the parent
    // cannot reach, so a second frame of the other origin runs it (probe=sibling).
    { name: "frame of the other origin: the about:blank it navigates itself to", sees: "other",
      start: function (env, row) {
        var loads = 0;
        addFrame({ src: otherFolder(env) + "navigate.html?how=location&to=about:blank",
                   name: "other-to-blank" }, function (frame) {
            if (++loads !== 2)
                return;
            if (Vyn.engine === "webengine")
                addFrame({ src: reportPage(otherFolder(env), env, row,
                                           "&probe=sibling&frame=other-to-blank") });
            else
                runIn(frame.contentDocument, reportingScript(env.report, row));
        });
    } },
    { name: "frame of the other origin: the about:srcdoc it navigates itself to", sees: "other",
      start: function (env, row) {
        // The srcdoc document sends its frame to the other origin, whose page sends it back.
        var away = otherFolder(env) + "navigate.html?how=location&to=about:srcdoc";
        addFrame({ srcdoc: inlineScript(
            "if (parent.srcdocSentAway) { " + reportingScript(env.report, row) + " } else { " +
            "parent.srcdocSentAway = true; location = " + JSON.stringify(away) + "; }") });
    } },

    // What the application's script may do to documents that are not trusted.
    { name: "a focused frame of the other origin: Vyn.util.eval runs in the main frame",
      sees: "own", start: function (env, row) {
        addFrame({ src: givenProbe(env, row) }, function (frame) {
            frame.contentWindow.focus();
            if (document.activeElement !== frame)
                sendReport(env.report, row, "the frame did not take the focus");
            else
                Vyn.util.eval(reportingScript(env.report, row));
        });
    } },
    { name: "Vyn.util.eval in a frame of the other origin by name", expect: refusedUnlessListed,
      start: function (env, row) {
        addFrame({ src: givenProbe(env, row), name: "other-for-eval" }, function () {
            reportUnlessRan(env, row, Vyn.util.eval({ script: scriptReportingRan(env, row),
                                                     frameName: "other-for-eval" }));
        });
    } },
    { name: "Vyn.util.takeScreenshot of a frame of the other origin by name",
      expect: function (env) { return env.listed ? "written" : "refused"; },
      start: function (env, row) {
        addFrame({ src: givenProbe(env, row), name: "other-for-screenshot" }, function () {
            var frame = { frameName: "other-for-screenshot" };
            // A frame has no size to render before it has been laid out; reading a size lays it
            // out, where evaluating in it is allowed at all.
            frame.script = "document.body.offsetWidth";
            Vyn.util.eval(frame);
            frame.filePath = Vyn.io.tempPath + "vyn-trust-" + env.run + "-" + Date.now() + ".png";
            var written = Vyn.util.takeScreenshot(frame);
            Vyn.io.deletePath(frame.filePath);
            sendReport(env.report, row, written ? "written" : "refused");
        });
    } },
    { name: "win.eval of a window on the other origin", expect: refusedUnlessListed,
      start: function (env, row) {
        var url = givenProbe(env, row);
        var win = Vyn.ui.createWindow({ url: url });
        var shown = function () { return win.webView.url.indexOf(otherFolder(env)) === 0; };
        waitUntil(shown, function () {
            reportUnlessRan(env, row, win.eval(scriptReportingRan(env, row)));
        });
    } }
].concat(networkRows());

// What a local page of the application fetches from a web host: one window, with the polyfill
// bundle for fetch, reports a row for each (network.html).
function networkRows() {
    var opened = false;
    function openNetworkWindow(env) {
        if (opened)
            return;
        opened = true;
        Vyn.ui.createWindow({ polyfills: true, url: env.own + "network.html?other=" +
            encodeURIComponent(otherFolder(env)) + "&report=" + encodeURIComponent(env.report) +
            "&prefix=" + encodeURIComponent(env.run + "/") });
    }
    return ["XHR with a header of its own", "XHR posting JSON", "fetch", "image", "script",
            "style sheet"].map(function (what) {
        return { name: "network: " + what, expect: "ok", start: openNetworkWindow,
                 when: function (env) { return !env.ownIsHttp; } };
    });
}

function refusedUnlessListed(env) {
    return env.listed ? "ran" : "refused";
}

// The other origin's report page that reports nothing until it is probed (report.js).
function givenProbe(env, row) {
    return reportPage(otherFolder(env), env, row, "&probe=given");
}

// Script text for a document of its own that reports, once probed, what was given to it
// (report.js, probe=given).
function givenProbeScript(base, row) {
    return [reportPrefix, sendReport, whatGivenObjectsReach].join("\n") +
        "\nwindow.addEventListener('message', function (event) { if (event.data === 'probe') " +
        "sendReport(" + JSON.stringify(base) + ", " + JSON.stringify(row) +
        ", whatGivenObjectsReach()); });";
}

// Adds a frame whose document reports what is given to it, puts an object into its window or a
// node into its document, as far as the engine lets it, and asks the frame what that reaches.
function giveToFrame(properties, what) {
    addFrame(properties, function (frame) {
        try {
            if (what === "object") {
                frame.contentWindow.appConfig = { theme: "dark" };
            } else {
                var style = document.createElement("style");
                style.setAttribute("data-given", "");
                frame.contentDocument.head.appendChild(style);
            }
        } catch (e) {
            // refused: nothing was given
        }
        frame.contentWindow.postMessage("probe", "*");
    });
}

// The other origin's page that sends its window's main frame to a page that reports "navigated".
function topNavigator(env, row) {
    return otherFolder(env) + "navigate.html?how=top&to=" +
        encodeURIComponent(reportPage(otherFolder(env), env, row, "&as=navigated"));
}

// A window of the own origin whose page holds `frame`, and reports "stayed" if the frame's try to
// navigate it away came to nothing (holder.html).
function holderWindow(env, row, frame, options) {
    options = options || {};
    options.url = env.own + "holder.html?row=" + encodeURIComponent(row) + "&report=" +
        encodeURIComponent(env.report) + "&frame=" + encodeURIComponent(frame);
    Vyn.ui.createWindow(options);
}

// Script that reports "ran" from the document it runs in.
function scriptReportingRan(env, row) {
    return "window.reportBeacon = new Image(); reportBeacon.src = " +
        JSON.stringify(reportPrefix(env.report, row) + "ran") + "; 'ran'";
}

// An evaluation that was refused gives nothing; one that ran has reported itself.
function reportUnlessRan(env, row, result) {
    if (result === undefined || result === null)
        sendReport(env.report, row, "refused");
}

// Runs `then` once `condition()` holds, or after about two seconds.
function waitUntil(condition, then, triesLeft) {
    if (triesLeft === undefined)
        triesLeft = 100;
    if (condition() || triesLeft === 0)
        then();
    else
        setTimeout(function () { waitUntil(condition, then, triesLeft - 1); }, 20);
}

function expectsVyn(row, env) {
    return row.sees === "own" || (row.sees === "other" && env.listed);
}

// What the row's report should say.
function expectedReport(row, env) {
    if (row.expect === undefined)
        return expectsVyn(row, env) ? "object+runtime" : "undefined";
    return typeof row.expect === "function" ? row.expect(env) : row.expect;
}
