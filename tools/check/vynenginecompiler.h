#pragma once

#include <QString>

// The engine's own word on script text, for vyn check: each text is compiled in a fresh global
// scope of its own, behind a first line that throws, so that nothing of it runs (the engine parses
// the whole script before it runs anything). Each engine's backend folder implements it
// (vynenginecompiler.cpp there); it is built into vyn-check, not into the runtime.
class VynEngineCompiler
{
public:
    struct Verdict
    {
        QString message;  // the engine's own, e.g. "SyntaxError: Unexpected token ':'"; empty when it compiled
        int line = 0;     // within the text, from 1
        int column = 0;   // within the line, from 1; 0 where the engine names no column
        bool operator==(const Verdict& other) const
        {
            return message == other.message && line == other.line && column == other.column;
        }
    };

    // `strict` puts the text in strict mode, as its own directive prologue would.
    static Verdict compile(const QString& text, bool strict);
    // The text as a module script (strict, with import and export), for an engine that runs
    // module scripts; nothing it imports is loaded.
    static Verdict compileModule(const QString& text);
    // Whether the engine evaluates `expression` to true, in a fresh global scope.
    static bool holds(const QString& expression);
};
