// Polls until `condition()` holds, then runs `next`; after about five seconds the wait counts as a
// failed check named `name` and ends the page. Uses the harness's T.
function waitFor(name, condition, next, triesLeft) {
    if (triesLeft === undefined)
        triesLeft = 100;
    if (condition()) {
        next();
    } else if (triesLeft === 0) {
        T.check(name, false, "timed out");
        T.done();
    } else {
        T.later(50, function () { waitFor(name, condition, next, triesLeft - 1); });
    }
}

// The URL of a page beside this one.
function sibling(file) {
    return location.href.replace(/[^\/]*$/, file);
}
