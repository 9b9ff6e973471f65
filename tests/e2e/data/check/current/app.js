// Syntax of 2022 that Chromium 102 compiles, and RegExp flags it has.
class Counter {
    #count = 0;
    static created = 0;
    static { Counter.created = 1; }
    increment() { return ++this.#count; }
}
async function load(source) { for await (const part of source) { part?.close?.(); } }
const options = { ...{ a: 1 }, b: 2n ** 3n, c: 1_000 };
let fallback = options.d ?? 0;
fallback ||= 1;
try { load([]); } catch { fallback = 2; }
const date = /(?<year>\d{4})-(?<=\d{4}-)(\d\d)/su, sticky = /a/y, indices = /a/d;
const made = new RegExp("a.b", "su");
