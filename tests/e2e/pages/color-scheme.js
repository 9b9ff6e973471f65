// The colour scheme as a page sees it: the scheme it expects is its first argument.
window.addEventListener("load", function () {
    var expected = Vyn.app.arguments[0];
    var dark = expected === "dark";
    T.eq("Vyn.ui.colorScheme", Vyn.ui.colorScheme, expected);
    [[window, "the page"], [document.getElementById("child").contentWindow, "a child frame"]]
        .forEach(function (row) {
            var w = row[0], where = row[1];
            T.eq(where + ": (prefers-color-scheme: dark)",
                 w.matchMedia("(prefers-color-scheme: dark)").matches, dark);
            T.eq(where + ": (prefers-color-scheme: light)",
                 w.matchMedia("(prefers-color-scheme: light)").matches, !dark);
        });
    var list = matchMedia("screen and (prefers-color-scheme: " + expected + ")");
    T.eq("within a longer query", list.matches, true);
    T.eq("the list keeps the query as given", list.media,
         "screen and (prefers-color-scheme: " + expected + ")");
    T.eq("another value never holds", matchMedia("(prefers-color-scheme: no-preference)").matches,
         false);
    T.eq("other queries are the engine's own", matchMedia("(min-width: 1px)").media,
         "(min-width: 1px)");
    T.done();
});
