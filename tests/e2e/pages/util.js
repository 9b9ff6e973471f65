var u = Vyn.util;
var frameTag = "main";
var shotDir = Vyn.app.userDataPath;
var TRANSPARENT = [0, 0, 0, 0];

T.eq("eval of a string", u.eval("1 + 1"), 2);
T.eq("eval of a record", u.eval({ script: "1 + 1" }), 2);
T.eq("eval returns records", u.eval("({ a: [1, 'b'] })"), { a: [1, "b"] });
(function () {
    // The failing script reports its error to this window like any uncaught one.
    var onerror = window.onerror;
    window.onerror = null;
    var result = u.eval("throw new Error('expected by the test')");
    window.onerror = onerror;
    T.eq("eval of a failing script gives the empty result", result, null);
})();
T.eq("eval of a record without script", u.eval({}), null);

// Loads an image file written by takeScreenshot and hands its size and pixels to `check`.
function withImage(name, check, next) {
    var img = new Image();
    img.onload = function () {
        var canvas = document.createElement("canvas");
        canvas.width = img.naturalWidth;
        canvas.height = img.naturalHeight;
        var ctx = canvas.getContext("2d");
        ctx.drawImage(img, 0, 0);
        check([img.naturalWidth, img.naturalHeight], function (x, y) {
            return Array.prototype.slice.call(ctx.getImageData(x, y, 1, 1).data);
        });
        next();
    };
    img.onerror = function () {
        T.check("image " + name + " loads", false);
        next();
    };
    img.src = "file://" + shotDir + name;
}

function shot(name, options) {
    options.filePath = shotDir + name;
    return u.takeScreenshot(options);
}

// Runs the steps one after another; each calls its argument when it is done.
function inSequence(steps) {
    var next = steps.shift();
    if (next)
        next(function () { T.later(0, function () { inSequence(steps); }); });
}

function checkFrames() {
    [["alpha", "alpha"], ["beta", "beta"], ["deep", "main"], ["Beta", "main"], ["nosuch", "main"]]
        .forEach(function (c) {
            T.eq("eval in frame named " + c[0], u.eval({ script: "frameTag", frameName: c[0] }), c[1]);
        });
    T.eq("eval of a string runs in the current frame", u.eval("frameTag"), "main");
    T.eq("a frame's declarations are its own globals",
         [u.eval({ script: "var declaredByEval = 5; declaredByEval", frameName: "alpha" }),
          u.eval({ script: "typeof declaredByEval", frameName: "alpha" }), typeof declaredByEval],
         [5, "number", "undefined"]);
    T.eq("the script reaches a frame character for character",
         u.eval({ script: "'\ud800\"\\\\'", frameName: "alpha" }), "\ud800\"\\");
    // The frame's own script takes the frame out of the page while it is evaluated.
    var doomed = document.createElement("iframe");
    doomed.name = "doomed";
    document.body.appendChild(doomed);
    T.eq("a frame's script may remove its frame", u.eval({
        script: "frameElement.parentNode.removeChild(frameElement); 1", frameName: "doomed" }), 1);
    T.check("and the frame is gone", !document.querySelector("iframe[name=doomed]"));
}

// A page whose contents pass the pixel budget (2^26) is not rendered, cropped or not.
function checkTallPage() {
    var tall = document.createElement("div");
    tall.style.height = "100000px";
    document.body.appendChild(tall);
    T.check("the page is tall now", document.body.scrollHeight > 100000, document.body.scrollHeight);
    T.eq("a page beyond the pixel budget is not rendered", shot("tall.png", {}), false);
    T.eq("nor a crop of it", shot("tall-crop.png", { x: 0, y: 0, width: 10, height: 10 }), false);
    document.body.removeChild(tall);
    T.check("the page is short again", document.body.scrollHeight < 2000, document.body.scrollHeight);
}

function checkScreenshots() {
    checkTallPage();
    T.check("PNG written", shot("full.png", {}));
    T.check("crop only when all four keys are given", shot("uncropped.png", { x: 5, y: 5, width: 10 }));
    T.check("crop over the top left corner", shot("corner.png", { x: -5, y: -5, width: 20, height: 20 }));
    T.check("crop past the bottom right corner",
            shot("far.png", { x: 1190, y: 1490, width: 20, height: 30 }));
    T.check("frame chosen by name", shot("beta.png", { frameName: "beta" }));
    T.eq("path without suffix", shot("nosuffix", {}), false);
    T.eq("suffix without image writer", shot("image.nosuchformat", {}), false);
    T.eq("unwritable path", u.takeScreenshot({ filePath: "/nonexistent-dir/shot.png" }), false);
    T.eq("no path", u.takeScreenshot({}), false);

    inSequence([
        function (next) {
            withImage("full.png", function (size, px) {
                T.eq("whole contents, not only the visible part", size, [1200, 1500]);
                T.eq("page background painted", px(10, 10), [255, 255, 255, 255]);
            }, next);
        },
        function (next) {
            withImage("uncropped.png", function (size) {
                T.eq("three crop keys give the whole contents", size, [1200, 1500]);
            }, next);
        },
        function (next) {
            withImage("corner.png", function (size, px) {
                T.eq("corner crop has the requested size", size, [20, 20]);
                T.eq("outside the contents is transparent", px(2, 2), TRANSPARENT);
                T.eq("inside the contents is the page", px(10, 10), [255, 255, 255, 255]);
            }, next);
        },
        function (next) {
            withImage("far.png", function (size, px) {
                T.eq("far crop has the requested size", size, [20, 30]);
                T.eq("past the contents is transparent", px(15, 20), TRANSPARENT);
            }, next);
        },
        function (next) {
            withImage("beta.png", function (size, px) {
                T.eq("named frame's contents size", size, [300, 200]);
                T.eq("named frame's own page", px(150, 100), [0, 0, 255, 255]);
            }, next);
        },
        function () { T.done(); }
    ]);
}

window.onload = function () {
    T.later(0, function () {
        checkFrames();
        checkScreenshots();
    });
};
