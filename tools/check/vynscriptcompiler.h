#pragma once

#include "vynenginecompiler.h"

#include <QString>

#include <optional>

// Where and why the engine refuses a script. Line and column count from 1 within the script
// text; the column is where the token that the engine stopped at begins.
struct VynScriptError
{
    QString message;  // the engine's own, e.g. "SyntaxError: Unexpected token ':'"
    int line = 0;
    int column = 0;
    int offset = 0;   // the same position as an offset into the text
};

// Compiles script text in the runtime's web engine without running any of it (VynEngineCompiler),
// as a page compiles a script file or an inline script. Where the engine reports the line of an
// error but no column, the column is found by compiling ever shorter beginnings of the text and
// taking the shortest that still fails in the same way, which ends with the token the engine
// stopped at.
class VynScriptCompiler
{
public:
    // Nothing when the engine compiles `text`.
    std::optional<VynScriptError> compile(const QString& text) const;
    // The same for a module script; asked only of an engine that runs them.
    std::optional<VynScriptError> compileModule(const QString& text) const;
    // Whether the engine runs <script type="module">.
    bool runsModules() const;
    // Whether the engine's RegExp accepts this flag set, e.g. "gu" (yes) or "s" (no).
    bool acceptsRegExpFlags(const QString& flags) const;

private:
    std::optional<VynScriptError> errorOf(const QString& text, bool strict,
                                          const VynEngineCompiler::Verdict& full) const;
    int failingEnd(const QString& text, bool strict, const VynEngineCompiler::Verdict& full,
                   int from) const;
};
