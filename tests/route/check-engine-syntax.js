// tools/route/engine-syntax.js on a table of inputs: what it rewrites, byte for byte, and what it
// leaves alone; a file it cannot parse stays as it was, with one line saying where.
//   node check-engine-syntax.js SOURCE_DIR
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawnSync } = require("child_process");

const tool = path.join(process.argv[2], "tools", "route", "engine-syntax.js");
const cases = [
    ["an arrow function as the middle operand of ?:",
     "var a = c ? x => x : y;", "var a = c ? (x => x) : y;"],
    ["one that ends an assignment there",
     "var a = c ? b = x => x : y;", "var a = c ? b = (x => x) : y;"],
    ["one that returns an arrow function, enclosed once",
     "var a = c ? x => y => 1 : z;", "var a = c ? (x => y => 1) : z;"],
    ["the last operand, and one already in parentheses, stay",
     "var a = c ? (x => x) : y => y;", null],
    ["a block body stays", "var a = c ? x => { return x; } : y;", null],
    ["one at the end of a method, a comment before the brace",
     "var o = { m() { return () => 1 /* one */ } };", "var o = { m() { return (() => 1) /* one */ } };"],
    ["one before a comma or a closing parenthesis stays",
     "var o = { a: x => x, b: f(() => 1) };", null],
    ["for (let) and for (const) directly in a function body, labels included",
     "function f(t) { for (let t of [1]) g(t); outer: for (const k in o) continue outer; }",
     "function f(t) { {for (let t of [1]) g(t);} {outer: for (const k in o) continue outer;} }"],
    ["and in the script", "for (let i = 0; i < 2; i++) g(i);", "{for (let i = 0; i < 2; i++) g(i);}"],
    ["a loop in a block of its own, under if, or with var stays",
     "function f() { { for (let t of a) g(t); } if (c) for (let i of a) g(i); for (var v of a) g(v); }",
     null],
    ["a loop that ends in an arrow function before the brace",
     "function f() { for (let t of a) h = () => t }", "function f() { {for (let t of a) h = (() => t)} }"],
];

const folder = fs.mkdtempSync(path.join(os.tmpdir(), "engine-syntax-"));
let failures = 0;
const report = (name, ok, detail) => {
    console.log(`${ok ? "ok" : "FAIL"} - ${name}${ok ? "" : ": " + detail}`);
    failures += ok ? 0 : 1;
};
const run = (file) => spawnSync(process.execPath, [tool, file], { encoding: "utf8" });

cases.forEach(([name, input, expected], i) => {
    const file = path.join(folder, `case${i}.js`);
    fs.writeFileSync(file, input);
    const result = run(file);
    const output = fs.readFileSync(file, "utf8");
    const wanted = expected === null ? input : expected;
    report(name, result.status === 0 && output === wanted,
           `exit ${result.status} ${result.stderr.trim()}, got ${JSON.stringify(output)}`);
});

const broken = path.join(folder, "broken.js");
fs.writeFileSync(broken, "var a = c ? x => x :;\n");
const result = run(broken);
report("a file that does not parse is left as it was, with one line naming the place",
       result.status === 1 && fs.readFileSync(broken, "utf8") === "var a = c ? x => x :;\n"
       && /^engine-syntax: .*broken\.js:1:\d+: .+\n$/.test(result.stderr),
       `exit ${result.status}, stderr ${JSON.stringify(result.stderr)}`);

fs.rmSync(folder, { recursive: true });
console.log(`${failures} failure(s)`);
process.exit(failures === 0 ? 0 : 1);
