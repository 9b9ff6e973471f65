#pragma once

#include <QString>

// The engine's own word on script text, for vyn check: each text is compiled as a classic script in
// a fresh page of its own, behind a first line that throws, so that nothing of it runs (the engine
// parses the whole script before it runs anything). Built into vyn-check, not into the runtime.
class VynEngineCompiler
{
public:
    struct Verdict
    {
        QString message;  // the engine's own, e.g. "SyntaxError: Unexpected token ':'"; empty when it compiled
        int line = 0;     // within the text, from 1
        bool operator==(const Verdict& other) const
        {
            return message == other.message && line == other.line;
        }
    };

    // `strict` puts the text in strict mode, as its own directive prologue would.
    static Verdict compile(const QString& text, bool strict);
    // Whether the engine evaluates `expression` to true, in a fresh page.
    static bool holds(const QString& expression);
};
