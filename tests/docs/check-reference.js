#!/usr/bin/env node
// Compares the script interface that the runtime's meta-objects describe (`vyn --api-json`) with
// the member tables of the reference, docs/api.md, both ways: every slot, signal and property of
// a class (the promise forms of the runtime's script among them) is in that class's tables, and
// every member the tables name is one of the class's (or of QtObject's, which every script object
// has). A table belongs to the class of the section it stands in, or to the class a line before it
// names as "Name (`VynClass`):".
//   node check-reference.js VYN_BINARY API_MD
"use strict";
const fs = require("fs");
const { execFileSync } = require("child_process");

const [vyn, referencePath] = process.argv.slice(2);
if (!vyn || !referencePath) {
    console.error("usage: check-reference.js VYN_BINARY API_MD");
    process.exit(2);
}
// The sections whose tables describe one class.
const sectionClasses = new Map([
    ["Promise forms", "VynCall"],
    ["`Vyn`: the root object", "VynApi"],
    ["`Vyn.app`: the application", "VynApp"],
    ["`Vyn.ui`: windows", "VynApiUI"],
    ["Tray icons", "VynTrayIcon"],
    ["Windows", "VynWindow"],
    ["Web views", "VynWebView"],
    ["`Vyn.io`: files and dialogs", "VynApiIO"],
    ["`Vyn.net`: network", "VynApiNet"],
    ["`Vyn.sys`: system", "VynApiSystem"],
    ["`Vyn.crypto`: digests", "VynApiCrypto"],
    ["`Vyn.util`: utilities", "VynApiUtility"],
]);
const memberKinds = /^(slots?|signals?|property|properties|functions?)\b/;

const api = JSON.parse(execFileSync(vyn, ["--api-json"], { encoding: "utf8" }));
const classes = new Map(api.classes.map((c) => [c.name, c]));
const documented = documentedMembers(fs.readFileSync(referencePath, "utf8"));

const problems = [];
const inherited = memberNames(classes.get("QtObject"));
for (const cls of api.classes) {
    if (cls.name === "QtObject")
        continue;
    const names = memberNames(cls);
    const inTables = documented.get(cls.name) || new Set();
    for (const name of names)
        if (!inherited.has(name) && !inTables.has(name))
            problems.push(`${cls.name}.${name}: not in the reference's tables of ${cls.name}`);
    for (const name of inTables)
        if (!names.has(name) && !inherited.has(name))
            problems.push(`${cls.name}.${name}: in the reference, but ${cls.name} has no such member`);
}
for (const name of documented.keys())
    if (!classes.has(name))
        problems.push(`${name}: the reference has tables for a class the runtime does not describe`);
for (const p of problems)
    console.log("FAIL - " + p);
const count = [...documented.values()].reduce((n, s) => n + s.size, 0);
console.log(`${count} documented members of ${documented.size} classes compared`);
process.exit(problems.length === 0 && documented.size > 0 ? 0 : 1);

function memberNames(cls) {
    return new Set([...cls.methods.map((m) => m.name), ...cls.properties.map((p) => p.name)]);
}

// Class name -> the member names that its tables' rows of a member kind give in backticks.
function documentedMembers(text) {
    const result = new Map();
    let current = null;
    for (const line of text.split("\n")) {
        const heading = /^#+ (.*)$/.exec(line);
        if (heading) {
            current = sectionClasses.get(heading[1]) || null;
            continue;
        }
        const marker = /^[A-Z][A-Za-z ]*\(`(Vyn\w+)`[,)]/.exec(line);
        if (marker) {
            current = marker[1];
            continue;
        }
        const row = /^\| (.+?) \| ([^|]+) \|/.exec(line);
        if (!row || !current || !memberKinds.test(row[2].trim()))
            continue;
        if (!result.has(current))
            result.set(current, new Set());
        for (const name of row[1].matchAll(/`([A-Za-z_]\w*)/g))
            result.get(current).add(name[1]);
    }
    return result;
}
