// Evaluated in the main frame with the path of a child frame (its indexes in window.frames from the
// main frame down) and a script: runs the script in the child's global scope, as the child's own
// evaluation would, from the main frame's evaluation.
(function (path, script) {
    "use strict";
    var target = window;
    for (var i = 0; i < path.length; ++i)
        target = target.frames[path[i]];
    return target.eval(script);
})
