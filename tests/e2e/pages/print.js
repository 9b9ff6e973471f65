// Printing to PDF: each document that printToPdf writes is checked by print-pdf.sh with pdfinfo
// (its first argument is the folder to write them to). The window stays hidden.
(function () {
    var folder = Vyn.app.arguments[0];
    var win = Vyn.window;
    function pdf(name, options) {
        options.filePath = folder + "/" + name;
        return win.printToPdf(options);
    }

    T.eq("the default page: A4 portrait", pdf("a4.pdf", {}),
         { filePath: folder + "/a4.pdf", success: true });
    T.eq("Letter landscape with backgrounds and a margin each side",
         pdf("letter.pdf", { pageSize: "letter", orientation: "landscape", background: true,
                             margins: { top: 5, right: 5, bottom: 5, left: 5 } }).success, true);
    T.eq("a size in millimetres", pdf("custom.pdf", { pageSize: { width: 100, height: 150 },
                                                      margins: 0 }).success, true);
    var data = win.printToPdf({ filePath: "-/notes/export.pdf" });
    T.eq("the -/ rule", data.filePath, Vyn.io.userDataPath + "notes/export.pdf");
    T.check("a PDF in the data folder",
            Vyn.io.readFile({ filePath: "-/notes/export.pdf", mode: "binary" }).data.length > 1000);

    [["an unknown page size", { pageSize: "A99" }],
     ["an unknown orientation", { orientation: "sideways" }],
     ["a negative margin", { margins: -1 }],
     ["margins larger than the page", { margins: 200 }]].forEach(function (row) {
        var r = pdf("refused.pdf", row[1]);
        T.eq(row[0] + " is refused", [r.success, r.error], [false, "invalidOptions"]);
        T.check(row[0] + ": the message says why", /^Cannot print to PDF: /.test(r.message), r.message);
    });
    T.check("nothing was written for refused options",
            !Vyn.io.pathExists(folder + "/refused.pdf"));
    var blocked = win.printToPdf({ filePath: folder + "/a4.pdf/inside.pdf" });
    T.eq("a path that cannot be written fails as writeFile does", [blocked.success, blocked.error],
         [false, "exists"]);
    T.done();
})();
