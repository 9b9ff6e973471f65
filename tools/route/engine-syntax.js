// The last step of the build route of docs/web-platform.md: rewrites compiled scripts in place so
// that the engine's parser takes them, around its parser bugs.
//  - An arrow function with an expression body is refused before `:` (as the middle operand of
//    `?:`), and fails when its function is called where it ends the body of a method or of a
//    function expression (before `}`): such an arrow function is put in parentheses,
//    `c ? (x => x) : y`.
//  - A `for (let …)` or `for (const …)` loop that stands directly in a function body or in the
//    script is refused where a parameter or `var` has the loop variable's name: every such loop
//    is put in a block of its own, `{ for (let x …) … }`, which changes nothing else.
// Nothing else in the text changes. The scripts are read with the parser of the npm package
// typescript, found from the working folder first (npm install --save-dev typescript), or on
// NODE_PATH.
//   node engine-syntax.js FILE.js...
"use strict";
const fs = require("fs");

function loadTypeScript() {
    try {
        return require(require.resolve("typescript", { paths: [process.cwd(), __dirname] }));
    } catch (error) {
        console.error("engine-syntax: needs the npm package typescript (npm install --save-dev "
                      + "typescript in the application's folder)");
        process.exit(2);
    }
}

const ts = loadTypeScript();

function isFunctionBody(node) {
    return ts.isBlock(node) && node.parent && ts.isFunctionLike(node.parent);
}

function declaresLexically(initializer) {
    return initializer && ts.isVariableDeclarationList(initializer)
        && (initializer.flags & (ts.NodeFlags.Let | ts.NodeFlags.Const)) !== 0;
}

function isLexicalLoop(node) {
    return (ts.isForStatement(node) || ts.isForOfStatement(node) || ts.isForInStatement(node))
        && declaresLexically(node.initializer);
}

// The first character after `end` that is neither white space nor part of a comment.
function nextCharacter(text, end) {
    const trivia = /(?:\s|\/\/[^\n\r\u2028\u2029]*|\/\*[\s\S]*?\*\/)*/y;
    trivia.lastIndex = end;
    trivia.exec(text);
    return text.charAt(trivia.lastIndex);
}

function isExpressionArrow(node) {
    return ts.isArrowFunction(node) && !ts.isBlock(node.body);
}

// The insertions that make `source` acceptable: {offset, text, depth, opens}.
function insertions(source) {
    const text = source.text;
    const edits = [];
    const enclosedEnds = new Set();  // where an arrow function put in parentheses ends
    let depth = 0;
    const enclose = (node, open, close) => {
        edits.push({ offset: node.getStart(source), text: open, depth, opens: true },
                   { offset: node.end, text: close, depth, opens: false });
    };
    const visit = (node) => {
        // Outer nodes come first: an arrow function that ends where an enclosed one ends is
        // followed by the closing parenthesis already.
        if (isExpressionArrow(node) && !enclosedEnds.has(node.end)
            && ":}".includes(nextCharacter(text, node.end))) {
            enclose(node, "(", ")");
            enclosedEnds.add(node.end);
        }
        if (isLexicalLoop(node)) {
            let statement = node;
            while (ts.isLabeledStatement(statement.parent))
                statement = statement.parent;
            if (ts.isSourceFile(statement.parent) || isFunctionBody(statement.parent))
                enclose(statement, "{", "}");
        }
        ++depth;
        ts.forEachChild(node, visit);
        --depth;
    };
    visit(source);
    return edits;
}

// The order of the insertions in the text; at one offset openings go outer first and closings
// inner first.
function textOrder(a, b) {
    if (a.offset !== b.offset)
        return a.offset - b.offset;
    return a.opens ? a.depth - b.depth : b.depth - a.depth;
}

function rewrite(path) {
    const text = fs.readFileSync(path, "utf8");
    const source = ts.createSourceFile(path, text, ts.ScriptTarget.Latest, true, ts.ScriptKind.JS);
    const problem = (source.parseDiagnostics || [])[0];
    if (problem) {
        const { line, character } = source.getLineAndCharacterOfPosition(problem.start);
        const message = ts.flattenDiagnosticMessageText(problem.messageText, " ");
        console.error(`engine-syntax: ${path}:${line + 1}:${character + 1}: ${message}`);
        return false;
    }
    const edits = insertions(source).sort(textOrder);
    if (edits.length === 0)
        return true;
    const pieces = [];
    let copied = 0;
    for (const edit of edits) {
        pieces.push(text.slice(copied, edit.offset), edit.text);
        copied = edit.offset;
    }
    pieces.push(text.slice(copied));
    const result = pieces.join("");
    fs.writeFileSync(path, result);
    return true;
}

const files = process.argv.slice(2);
if (files.length === 0) {
    console.error("usage: node engine-syntax.js FILE.js...");
    process.exit(2);
}
let ok = true;
for (const file of files) {
    try {
        ok = rewrite(file) && ok;
    } catch (error) {
        console.error(`engine-syntax: ${file}: ${error.message}`);
        ok = false;
    }
}
process.exit(ok ? 0 : 1);
