// Lines for the log file (log-file.sh): Vyn.log lines, a console message, and an uncaught error in
// a timer, whose report names line 6, column 16 and the stack.
Vyn.log("first line of the run");
Vyn.util.log("second line\nspread over two");
function inner() {
    return null.property;
}
console.log("a console message");
setTimeout(function outer() { inner(); }, 10);
setTimeout(function () { Vyn.log("last line of the run"); Vyn.exit(0); }, 100);
