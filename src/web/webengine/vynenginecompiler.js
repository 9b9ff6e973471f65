// The page of vyn-check's compiler on this engine. Each text is compiled in an <iframe> of its own,
// so that the global declarations of one never meet the next, behind a first line that throws, so
// that none of it runs. The engine tells what it refused through the frame's onerror, with line
// and column; the verdict goes to the native side as one console message.
(function () {
    var marker = "vyn-check: compiled";
    var verdictPrefix = "vyn-check-verdict:";

    function report(frame, verdict) {
        frame.remove();
        console.log(verdictPrefix + JSON.stringify(verdict));
    }

    var compiled = { message: "", line: 0, column: 0 };

    // A syntax error of the text, with its place; anything else that ends the script (the first
    // line's marker, a module specifier that cannot be resolved) comes after the text compiled.
    // The error belongs to the frame's realm: it is known by its name.
    function verdictOf(error, line, column) {
        if (!error || typeof error !== "object" || error.name !== "SyntaxError")
            return compiled;
        return { message: String(error), line: line - 1, column: column };
    }

    window.vynCompile = function (text, strict, module) {
        var frame = document.createElement("iframe");
        document.body.appendChild(frame);
        var scope = frame.contentWindow;
        var done = false;
        var settle = function (verdict) {
            if (!done) {
                done = true;
                report(frame, verdict);
            }
        };
        scope.onerror = function (message, source, line, column, error) {
            settle(verdictOf(error, line, column));
            return true;
        };
        var script = scope.document.createElement("script");
        if (module)
            script.type = "module";
        // A module whose dependency cannot be loaded: the text compiled.
        script.onerror = function () { settle(compiled); };
        var stop = "throw " + JSON.stringify(marker) + ";\n";
        script.textContent = (strict && !module ? "\"use strict\";" : "") + stop + text;
        scope.document.head.appendChild(script);
    };

    window.vynHolds = function (expression) {
        var frame = document.createElement("iframe");
        document.body.appendChild(frame);
        var holds = false;
        try {
            holds = !!frame.contentWindow.eval(expression);
        } catch (e) {
            holds = false;
        }
        report(frame, { holds: holds });
    };
})();
