// The polyfill bundle's fetch settles for every URL the engine itself cannot answer: local files,
// data: and blob: URLs, as browsers answer them. Run with polyfills: true.
var CASES = [
    // [name, request, what the response should read as, or "TypeError"]
    ["a data: URL with a media type and a charset",
     function () { return fetch("data:text/plain;charset=utf-8,h%C3%A9llo"); },
     function (r) { return r.text().then(function (t) { return [r.status, r.ok, r.headers.get("Content-Type"), t]; }); },
     [200, true, "text/plain;charset=utf-8", "héllo"]],
    ["a data: URL in base64",
     function () { return fetch("data:application/json;base64,eyJhIjpbMSwyXX0="); },
     function (r) { return r.json(); },
     { a: [1, 2] }],
    ["a data: URL without a media type",
     function () { return fetch("data:,a%20b"); },
     function (r) { return r.text().then(function (t) { return [r.headers.get("Content-Type"), t]; }); },
     ["text/plain;charset=US-ASCII", "a b"]],
    ["a data: URL posted to",
     function () { return fetch("data:,x", { method: "POST" }); },
     function (r) { return r.text(); },
     "x"],
    ["a blob: URL",
     function () { return fetch(URL.createObjectURL(new Blob(["bytes"], { type: "text/x-test" }))); },
     function (r) { return r.text().then(function (t) { return [r.status, r.headers.get("Content-Type"), t]; }); },
     [200, "text/x-test", "bytes"]],
    ["a revoked blob: URL",
     function () {
         var url = URL.createObjectURL(new Blob(["gone"]));
         URL.revokeObjectURL(url);
         return fetch(url);
     }, null, "TypeError"],
    ["a blob: URL posted to",
     function () { return fetch(URL.createObjectURL(new Blob(["b"])), { method: "POST" }); },
     null, "TypeError"],
    ["a file beside the page",
     function () { return fetch("polyfill-fetch.js"); },
     function (r) { return r.text().then(function (t) { return [r.status, t.indexOf("CASES") > 0]; }); },
     [200, true]],
    ["a file that does not exist", function () { return fetch("no-such-file.json"); }, null, "TypeError"]
];

var pending = CASES.length;
CASES.forEach(function (c) {
    var name = c[0], expected = c[3];
    var settled = function (outcome) {
        T.eq(name, outcome, expected);
        if (--pending === 0)
            T.done();
    };
    Promise.resolve().then(c[1]).then(function (response) {
        return c[2] ? c[2](response) : "a response of status " + response.status;
    }).then(settled, function (error) {
        settled(error instanceof TypeError ? "TypeError" : String(error));
    });
});
T.later(5000, function () {
    T.check("every fetch settles within five seconds", pending === 0, pending + " pending");
    T.done();
});
