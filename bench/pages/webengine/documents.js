// Which documents get the channel script, and how the host tells them apart by their tokens:
// the main document, a same-origin child, a srcdoc child, an about:blank child made by script and
// a data: child (whose calls the host must refuse: REFUSED lines); then the child is reloaded and
// then the whole page. Logs RESULT lines with the number of documents the host has seen.
function documents() { return FloorChannel.call("prompt", "documents").count; }

B.start(function (args, finish) {
    var step = sessionStorage.getItem("documents-step") || "first";
    window.addEventListener("load", function () {
        var blank = document.createElement("iframe");
        document.body.appendChild(blank);
        B.result("about:blank frame has the channel", String(!!blank.contentWindow.FloorChannel));
        B.result("main world sees the isolated world's globals", String(!!window.floorIsolatedWorld));
        if (step === "first") {
            B.result("documents after the first load", documents());
            var child = document.getElementById("child");
            child.onload = function () {
                B.result("documents after the child's reload", documents());
                sessionStorage.setItem("documents-step", "reloaded");
                location.reload();
            };
            child.contentWindow.location.reload();
        } else {
            B.result("documents after the page's reload", documents());
            finish();
        }
    });
});
