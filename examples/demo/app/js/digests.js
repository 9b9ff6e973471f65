// The digests page: MD5 and SHA-1 of a chosen file, and MD4, MD5 and SHA-1 of typed text.
var Digests = (function () {
    const pathInput = Ui.input("digest-path");
    const text = Ui.textArea("digest-text");

    /** Digests of a file. @param {string} path @returns {{md5: string, sha1: string, base64: string}} */
    function ofFile(path) {
        const md5 = Vyn.crypto.fileMd5Sum(path);
        const bytes = Vyn.io.readFile({ filePath: path, mode: "binary" });
        if (md5 === "" || !bytes.success || bytes.data === undefined)
            return { md5: "", sha1: "", base64: "" };
        return { md5: md5, sha1: Vyn.crypto.sha1Hash(bytes.data), base64: Vyn.crypto.md5Hash(bytes.data, "base64") };
    }

    /** @param {string} path */
    function computeFile(path) {
        const out = Ui.byId("digest-file");
        const sums = ofFile(path);
        if (sums.md5 === "") {
            Ui.facts(out, [["Error", "cannot read " + path]]);
            return sums;
        }
        Ui.facts(out, [["MD5", sums.md5], ["SHA-1", sums.sha1], ["MD5 b64", sums.base64]]);
        return sums;
    }

    /** Shows the digests page for a file. @param {string} path */
    function showFile(path) {
        pathInput.value = path;
        App.showPage("digests");
        return computeFile(path);
    }

    function computeText() {
        const value = text.value;
        Ui.facts(Ui.byId("digest-text-out"), [
            ["MD4", Vyn.crypto.calculateHash(value, 0)],
            ["MD5", Vyn.crypto.md5Hash(value)],
            ["SHA-1", Vyn.crypto.sha1Hash(value)]
        ]);
    }

    Ui.byId("digest-form").addEventListener("submit", function (event) {
        event.preventDefault();
        computeFile(pathInput.value);
    });
    Ui.byId("digest-choose").addEventListener("click", function () {
        const choice = Vyn.io.browseFiles({ type: "open", caption: "Choose a file to digest" });
        if (choice.success)
            showFile(choice.selectedFile);
    });
    text.addEventListener("input", computeText);

    return { showFile: showFile, computeFile: computeFile, computeText: computeText, ofFile: ofFile };
})();
