// The key table: nothing of the bundle key set is reachable from a page, by any way that reads a
// resource. Where a bundle is loaded, the same ways do read its files, so each check can fail.

function xhrText(url) {
    try {
        var xhr = new XMLHttpRequest();
        xhr.open("GET", url, false);
        xhr.send();
        return xhr.responseText;
    } catch (e) {
        return "";
    }
}

function entryCount(listing) {
    return (listing && listing.length) || 0;
}

function checkKeyTable(env) {
    [":/libvyn/private_key", ":/libvyn/", "qrc:/libvyn/private_key"].forEach(function (path) {
        T.eq("key: readFile " + path + " fails", Vyn.io.readFile(path).success, false);
        T.eq("key: pathExists " + path, Vyn.io.pathExists(path), false);
        T.eq("key: listDirectory " + path + " lists nothing",
             entryCount(Vyn.io.listDirectory(path)), 0);
        T.eq("key: fileMd5Sum " + path + " fails", Vyn.crypto.fileMd5Sum(path) || "", "");
    });
    ["qrc:/libvyn/private_key", "qrc:/libvyn/"].forEach(function (url) {
        T.eq("key: XHR " + url + " gets nothing", xhrText(url), "");
    });
    var root = Vyn.io.listDirectory(":/");
    T.check("key: the resource root has no libvyn folder", root.indexOf("libvyn") < 0,
            JSON.stringify(root));

    if (!env.bundled)
        return;
    var page = ":/trust/report.html";
    T.check("bundle: readFile reads a bundled file", Vyn.io.readFile(page).success === true);
    T.check("bundle: pathExists finds it", Vyn.io.pathExists(page) === true);
    T.check("bundle: fileMd5Sum digests it", /^[0-9a-f]{32}$/.test(Vyn.crypto.fileMd5Sum(page)));
    T.check("bundle: the resource root lists its folder",
            Vyn.io.listDirectory(":/").indexOf("trust") >= 0);
    if (location.protocol === "qrc:")
        T.check("bundle: XHR reads it", xhrText("qrc" + page).indexOf("report") >= 0);
}
