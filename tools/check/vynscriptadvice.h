#pragma once

#include "vynscriptcompiler.h"

#include <QString>

// What an author can do about a script the engine refuses: the two known parser bugs of QtWebKit
// with the rewrite that avoids each, the newer syntax that the engine lacks, which the build route
// of docs/web-platform.md compiles away, and module syntax in a classic script, whose remedy
// depends on whether the engine runs modules. Read from the engine's message and the text around
// the token it stopped at.
class VynScriptAdvice
{
public:
    enum class Kind { None, ParserBug, NewerSyntax, ModuleSyntax };

    struct Advice
    {
        Kind kind = Kind::None;
        QString text;
    };

    static Advice explain(const QString& script, const VynScriptError& error, bool runsModules);
};
