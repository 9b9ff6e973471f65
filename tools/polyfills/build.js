// Builds the polyfill bundle: one classic script holding the core-js modules that the engine's
// target lacks and the web interfaces of polyfills.js, minified for the engine.
//   node build.js OUT.js [NODE_MODULES]
// NODE_MODULES holds the npm packages of package.json; by default node_modules/ of the source tree.
"use strict";
const path = require("path");

const nodeModules = path.resolve(process.argv[3] || path.join(__dirname, "..", "..", "node_modules"));
const compat = require(path.join(nodeModules, "core-js-compat"));
const esbuild = require(path.join(nodeModules, "esbuild"));

// The browserslist target whose built-ins are closest to the engine's (docs/web-platform.md).
const browserslistTarget = "safari 9";

const out = process.argv[2];
if (!out) {
    console.error("usage: node build.js OUT.js [NODE_MODULES]");
    process.exit(2);
}

// Left out: replacements of the engine's own binary data types (the runtime hands out typed arrays),
// of Number and JSON, additions after ES2023 that no library of docs/web-platform.md needs, and
// the large structuredClone and the non-standard setImmediate.
const excluded = [
    /^es\.(typed-array|uint8-array|array-buffer|data-view)\./, /^es\.data-view$/,
    /^es\.number\.(constructor|to-)/, /^es\.json\.(parse|stringify|raw-json|is-raw-json)$/,
    /^es\.(async-)?iterator\./, /^es\.(async-)?disposable-stack\./, /^es\.suppressed-error\./,
    /^es\.symbol\.(async-)?dispose$/, /^es\.set\..*\.v2$/, /get-or-insert/, /^es\.math\.(f16round|sum-precise)$/,
    /^es\.regexp\.escape$/, /^es\.error\.is-error$/, /^es\.promise\.try$/, /^es\.array\.from-async$/,
    /^web\.(structured-clone|immediate)$/,
];
const { list } = compat({
    targets: browserslistTarget,
    modules: ["core-js/stable"],
    exclude: excluded,
});
const entry = [`import "./microtask.js";`]
    .concat(list.map((name) => `import "core-js/modules/${name}.js";`))
    .concat([`import "./polyfills.js";`])
    .join("\n");

esbuild.buildSync({
    stdin: { contents: entry, resolveDir: __dirname, sourcefile: "vyn-polyfills-entry.js" },
    nodePaths: [nodeModules],
    bundle: true,
    format: "iife",
    minify: true,
    // ES2015 syntax. The packages' arrow functions become function expressions, so that none
    // meets the engine's parser bug in `?:`; none of them uses `super`.
    target: "es2015",
    supported: { arrow: false },
    legalComments: "none",
    outfile: out,
    logLevel: "warning",
});
