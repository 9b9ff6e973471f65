#!/usr/bin/env node
// Compares the script interface that the runtime's meta-objects describe (`vyn --api-json`) with
// the TypeScript declarations in docs/vyn.d.ts, both ways:
//  - every class has an interface of its name;
//  - every property is declared as a property, every signal as a VynSignal with as many
//    arguments, every slot and every function of the runtime's document script (a promise form) as
//    a method with an overload that takes its arguments; a slot that shares its name with a
//    property is declared as the property only, because script sees that;
//  - argument, result and property types agree with the Qt types (string for QString, ...), with
//    the declarations' type aliases expanded (a union of string literals is a QString, one of
//    numbers an int);
//  - nothing is declared in those interfaces that the meta-objects do not have.
//   node check-dts.js VYN_BINARY DTS_FILE
"use strict";
const fs = require("fs");
const { execFileSync } = require("child_process");

const [vyn, dtsPath] = process.argv.slice(2);
if (!vyn || !dtsPath) {
    console.error("usage: check-dts.js VYN_BINARY DTS_FILE");
    process.exit(2);
}
const api = JSON.parse(execFileSync(vyn, ["--api-json"], { encoding: "utf8" }));
const declarations = fs.readFileSync(dtsPath, "utf8");
const interfaces = parseInterfaces(declarations);
const aliases = parseAliases(declarations);

const problems = [];
let checked = 0;
for (const cls of api.classes) {
    const declared = interfaces.get(cls.name);
    if (!declared) {
        problems.push(`${cls.name}: no interface ${cls.name}`);
        continue;
    }
    checkClass(cls, declared);
}
for (const p of problems)
    console.log("FAIL - " + p);
console.log(`${checked} members of ${api.classes.length} classes checked`);
console.log(`${checked - problems.length} passed, ${problems.length} failed`);
process.exit(problems.length === 0 ? 0 : 1);

function checkClass(cls, declared) {
    const where = (name) => `${cls.name}.${name}`;
    const propertyNames = new Set(cls.properties.map((p) => p.name));
    const names = new Set(propertyNames);

    for (const prop of cls.properties) {
        checked++;
        const d = declared.get(prop.name);
        if (!d || d.kind !== "property")
            problems.push(`${where(prop.name)}: property not declared as a property`);
        else if (!typeMatches(prop.type, d.type, "result"))
            problems.push(`${where(prop.name)}: declared as ${d.type}, meta-object says ${prop.type}`);
    }
    for (const m of cls.methods) {
        names.add(m.name);
        checked++;
        const d = declared.get(m.name);
        if (m.kind === "signal") {
            if (!d || d.kind !== "signal")
                problems.push(`${where(m.name)}: signal not declared as a VynSignal`);
            else if (m.arguments.length < d.minArity || m.arguments.length > d.arity)
                problems.push(`${where(m.name)}: signal declared with ${d.arity} arguments, has ${m.arguments.length}`);
            continue;
        }
        if (propertyNames.has(m.name))
            continue; // script sees the property; checked above
        if (!d || d.kind !== "method") {
            problems.push(`${where(m.name)}: ${m.kind} not declared as a method`);
            continue;
        }
        const fits = d.overloads.some((o) => overloadTakes(o, m));
        if (!fits) {
            const sig = m.arguments.map((a) => a.type).join(", ");
            problems.push(`${where(m.name)}(${sig}) -> ${m.result}: no declared overload matches`);
        }
    }
    for (const [name, d] of declared) {
        if (!names.has(name)) {
            checked++;
            problems.push(`${where(name)}: declared but not in the meta-objects`);
        } else if (d.kind === "method") {
            for (const o of d.overloads) {
                for (let n = o.min; n <= o.params.length; n++) {
                    if (!cls.methods.some((m) => m.name === name && m.arguments.length === n))
                        problems.push(`${where(name)}: declared with ${n} arguments, no such slot`);
                }
            }
        }
    }
}

function overloadTakes(overload, method) {
    const n = method.arguments.length;
    if (n < overload.min || n > overload.params.length)
        return false;
    if (!typeMatches(method.result, overload.result, "result"))
        return false;
    return method.arguments.every((a, i) => typeMatches(a.type, overload.params[i].type, "argument"));
}

// How a Qt type reaches script, as a test on the declared TypeScript type text.
function typeMatches(qtType, rawType, role) {
    const tsType = expandAliases(rawType);
    const t = tsType.replace(/\s+/g, "");
    const objectType = /^(Vyn[A-Za-z]*|QtObject)(\|null)?$/;
    switch (qtType) {
    case "void": return t === "void";
    case "QString": return /(^|\|)string($|\|)/.test(t) || /^\(*"/.test(t);
    case "bool": return t === "boolean";
    case "int": case "double": return /number/.test(t) || /^\d+(\|\d+)*$/.test(t);
    case "QStringList": return t === "string[]";
    case "QVariantList": return /\[\]$/.test(t);
    case "QVariantMap": return /^Vyn[A-Za-z]*(<.+>)?$/.test(rawType.replace(/\s+/g, ""));
    case "QVariant": return role === "argument" ? /^(any|VynData)$/.test(rawType.trim()) : t === "any";
    case "Promise": return /^Promise<.+>$/.test(rawType.replace(/\s+/g, ""));
    default:
        if (qtType.endsWith("*"))
            return objectType.test(t) || t === "unknown";
        return false;
    }
}

// type NAME = TEXT; -> Map(NAME -> TEXT), for aliases without type parameters.
function parseAliases(text) {
    const clean = text.replace(/\/\*[\s\S]*?\*\//g, "").replace(/\/\/.*$/gm, "");
    const result = new Map();
    const alias = /\btype\s+(\w+)\s*=\s*([^;]+);/g;
    let match;
    while ((match = alias.exec(clean)))
        result.set(match[1], match[2].trim().replace(/^\|/, "").trim());
    return result;
}

// The type text with every alias without type parameters replaced by its text, and the letter-case
// wrapper VynAnyCase<T> by T, which it only widens.
function expandAliases(type) {
    let text = type;
    for (let round = 0; round < 10; round++) {
        const next = text.replace(/\bVynAnyCase<([^<>]+)>/g, "$1")
            .replace(/\b(Vyn\w+)\b(?!\s*<)/g, (name) =>
                aliases.has(name) ? "(" + aliases.get(name) + ")" : name);
        if (next === text)
            break;
        text = next;
    }
    return text.replace(/\(([^()]*)\)/g, (all, inner) => (/[<>]/.test(inner) ? all : inner));
}

// interface NAME ... { members } -> Map(member name -> {kind, type | arity | overloads})
function parseInterfaces(text) {
    const clean = text.replace(/\/\*[\s\S]*?\*\//g, "").replace(/\/\/.*$/gm, "");
    const result = new Map();
    const head = /interface\s+(\w+)[^{]*\{/g;
    let match;
    while ((match = head.exec(clean))) {
        const bodyStart = head.lastIndex;
        const bodyEnd = matchingBrace(clean, bodyStart - 1);
        result.set(match[1], parseMembers(clean.slice(bodyStart, bodyEnd)));
        head.lastIndex = bodyEnd;
    }
    return result;
}

function matchingBrace(text, open) {
    let depth = 0;
    for (let i = open; i < text.length; i++) {
        if (text[i] === "{") depth++;
        else if (text[i] === "}" && --depth === 0) return i;
    }
    throw new Error("unbalanced braces in declarations");
}

function parseMembers(body) {
    const members = new Map();
    for (const raw of splitTopLevel(body, ";")) {
        const member = raw.trim();
        if (!member)
            continue;
        const method = /^(\w+)\s*(<[^(]*>)?\s*\(([\s\S]*)\)\s*:\s*([\s\S]+)$/.exec(member);
        if (method) {
            const entry = members.get(method[1]) || { kind: "method", overloads: [] };
            const params = splitTopLevel(method[3], ",").map((p) => p.trim()).filter(Boolean).map(parseParam);
            const min = params.filter((p) => !p.optional).length;
            entry.overloads.push({ params, min, result: method[4].trim() });
            members.set(method[1], entry);
            continue;
        }
        const prop = /^(?:readonly\s+)?(\w+)\??\s*:\s*([\s\S]+)$/.exec(member);
        if (!prop)
            throw new Error("cannot read declaration: " + member);
        const signal = /^VynSignal(?:<\s*\[([\s\S]*)\]\s*>)?$/.exec(prop[2].trim());
        if (signal) {
            // An optional element ("(T | null)?") stands for a second signal of the same name
            // without that argument, such as QObject's destroyed() beside destroyed(QObject*).
            const elements = splitTopLevel(signal[1] || "", ",").map((s) => s.trim()).filter(Boolean);
            const required = elements.filter((e) => !e.endsWith("?")).length;
            members.set(prop[1], { kind: "signal", arity: elements.length, minArity: required });
        }
        else
            members.set(prop[1], { kind: "property", type: prop[2].trim() });
    }
    return members;
}

function parseParam(text) {
    const m = /^(?:this|\w+)(\?)?\s*:\s*([\s\S]+)$/.exec(text);
    if (!m)
        throw new Error("cannot read parameter: " + text);
    return { optional: Boolean(m[1]), type: m[2].trim() };
}

function splitTopLevel(text, separator) {
    const parts = [];
    let depth = 0;
    let start = 0;
    for (let i = 0; i < text.length; i++) {
        const c = text[i];
        if ("([{<".includes(c)) depth++;
        else if (")]}>".includes(c) && text[i - 1] !== "=") depth--;
        else if (c === separator && depth === 0) {
            parts.push(text.slice(start, i));
            start = i + 1;
        }
    }
    parts.push(text.slice(start));
    return parts;
}
