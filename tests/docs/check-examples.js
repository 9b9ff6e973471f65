#!/usr/bin/env node
// Every JavaScript example of the API reference (the ```js blocks of docs/api.md) type-checks
// against docs/vyn.d.ts with the TypeScript of package.json under "strict", each block a module of
// its own; the names an example leaves to its application are declared in examples/prelude.d.ts.
// Errors name the line of docs/api.md.
//   node check-examples.js SOURCE_DIR NODE_MODULES
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawnSync } = require("child_process");

const [source, nodeModules] = process.argv.slice(2).map((p) => path.resolve(p));
const reference = path.join(source, "docs", "api.md");
const lines = fs.readFileSync(reference, "utf8").split("\n");

// [{line: first line of the code in api.md (1-based), code}]
const blocks = [];
for (let i = 0; i < lines.length; i++) {
    if (lines[i].trim() !== "```js")
        continue;
    const end = lines.indexOf("```", i + 1);
    blocks.push({ line: i + 2, code: lines.slice(i + 1, end).join("\n") });
    i = end;
}
if (blocks.length === 0) {
    console.log("FAIL - no ```js blocks in docs/api.md");
    process.exit(1);
}

const folder = fs.mkdtempSync(path.join(os.tmpdir(), "vyn-examples-"));
const files = blocks.map((block, n) => {
    const file = path.join(folder, `example${n}.js`);
    fs.writeFileSync(file, block.code + "\nexport {};\n");
    return file;
});
fs.writeFileSync(path.join(folder, "tsconfig.json"), JSON.stringify({
    compilerOptions: { allowJs: true, checkJs: true, noEmit: true, strict: true, target: "es2015",
                       module: "es2015", lib: ["es2015", "dom"], types: [] },
    files: [path.join(source, "docs", "vyn.d.ts"),
            path.join(source, "tests", "docs", "examples", "prelude.d.ts")].concat(files),
}));
const tsc = spawnSync(process.execPath, [path.join(nodeModules, "typescript", "bin", "tsc"), "-p",
                                         folder, "--pretty", "false"], { encoding: "utf8" });
// "FILE(LINE,COLUMN): error TS…" of an example becomes "docs/api.md:LINE:COLUMN: error TS…".
const errors = (tsc.stdout + tsc.stderr).split("\n").filter(Boolean).map((message) => {
    const at = /example(\d+)\.js\((\d+),(\d+)\): (.*)$/.exec(message);
    return at ? `docs/api.md:${blocks[+at[1]].line + +at[2] - 1}:${at[3]}: ${at[4]}` : message;
});
fs.rmSync(folder, { recursive: true });
errors.forEach((error) => console.log("FAIL - " + error));
console.log(`${blocks.length} examples checked, ${errors.length} error(s)`);
process.exit(tsc.status === 0 && errors.length === 0 ? 0 : 1);
