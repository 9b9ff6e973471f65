#pragma once

#include <QString>
#include <QVariant>

class VynFrame;

// The application's script runs script in a document, or renders it, only where that document is
// trusted: a document of another origin may hold anything, and what the application's script would
// hand it, or read from it, crosses the boundary between origins. A refusal is one line on the
// debug channel, which names the operation as script calls it and the document.
class VynFrameAccess
{
public:
    // Whether `operation` may reach the document of `frame`; says why not when it may not.
    static bool allows(const VynFrame& frame, const char* operation);
    // Runs `script` in the document of `frame` when `operation` may reach it; the invalid value
    // when it may not, when `frame` is null, and when the script threw.
    static QVariant evaluate(VynFrame* frame, const QString& script, const char* operation);
};
